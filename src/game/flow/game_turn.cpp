#include "game/flow/game_turn.h"

#include "game/ui/message_box.h"
#include "game/ui/ui_input.h"

namespace game {

int16_t game_end_code = 0;
bool conquest_won = false;

// Stand-in until the turn loop exists: keys are read and dropped; Escape
// asks the quit question of the game menu.
void game_turn() {
    uint16_t key = read_game_key();
    if (key != 27) return;
    // The map comes back when the player keeps playing.
    int16_t answer =
        message_box_saved("Are you sure you\nwant to Quit?\n Keep Playing\n Yes, Quit\n", 100, 80);
    if (answer == 1) game_end_code = 1;
}

}  // namespace game
