/*
 * `derive_conquest_won` compares the active mask with bit 0 plus the human's bit; player 3 needs
 * 0x09.
 */
#include "game/state/game_resume.h"

#include "game/state/game_state.h"

namespace game {

int16_t resume_kind = 0;
int16_t load_marker = 0;
bool conquest_won = false;

void derive_conquest_won() {
    const int16_t human = static_cast<int16_t>(game_state.human_player & 7);
    conquest_won = game_state.active_player_mask == (1 | (1 << human));
}

}  // namespace game
