#include "game/flow/game_main.h"

#include "dos/program_loader.h"
#include "host/input.h"
#include "host/video.h"

// Stand-in until the start-up sequence exists: the real first step (the
// miscellaneous overlay), then a greeting on the text screen that ends on a
// key.
int16_t game_main(int16_t, char**) {
    run_program(load_overlay("misc.exe", nullptr));
    write_text_at(0, 0, "vorrin - press a key");
    read_key();
    return 3;
}
