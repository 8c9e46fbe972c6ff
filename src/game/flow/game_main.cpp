#include "game/flow/game_main.h"

#include "host/input.h"
#include "host/video.h"

// Stand-in until the start-up sequence exists: greet on the text screen and
// end on a key.
int16_t game_main(int16_t, char**) {
    write_text_at(0, 0, "vorrin - press a key");
    read_key();
    return 3;
}
