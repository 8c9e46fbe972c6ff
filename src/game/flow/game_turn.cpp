#include "game/flow/game_turn.h"

#include "game/state/game_state.h"
#include "game/ui/message_box.h"
#include "game/ui/ui_input.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_movement.h"

namespace game {

int16_t game_end_code = 0;
bool conquest_won = false;

namespace {

// Scan codes of the movement keys, direction 1 (north) to 8 (north-west).
constexpr uint8_t kDirectionScanCodes[9] = {0, 0x48, 0x49, 0x4D, 0x51, 0x50, 0x4F, 0x4B, 0x47};

int16_t direction_of_key(uint16_t key) {
    for (int16_t d = 1; d <= 8; ++d)
        if ((key >> 8) == kDirectionScanCodes[d]) return d;
    return 0;
}

// The human player's first unit that can still move: until the player's
// unit turn exists, movement keys go to it.
int16_t first_ready_unit() {
    const int16_t human = game_state.human_player & 7;
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        const UnitRecord& unit = game_state.units[human][u];
        if (unit.type != -1 && unit.moves_left > 0 &&
            !(unit.flags & (kUnitSentried | kUnitFortified)))
            return u;
    }
    return -1;
}

}  // namespace

// Stand-in until the turn loop and the player's unit turn exist: movement
// keys step the human player's first unit that can still move; other keys
// are dropped; Escape asks the quit question of the game menu.
void game_turn() {
    acting_player = game_state.human_player;
    uint16_t key = read_game_key();
    if (const int16_t d = direction_of_key(key)) {
        const int16_t unit = first_ready_unit();
        if (unit >= 0) {
            move_unit_step(game_state.human_player, unit, d);
            end_unit_move(game_state.human_player, unit);
        }
        return;
    }
    if (key != 27) return;
    int16_t answer =
        message_box("Are you sure you\nwant to Quit?\n Keep Playing\n Yes, Quit\n", 100, 80);
    if (answer == 1) game_end_code = 1;
}

}  // namespace game
