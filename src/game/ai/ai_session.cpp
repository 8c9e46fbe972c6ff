/*
 * Resets the computer players' strategy session and clears the runaway player and unit.
 */
#include "game/ai/ai_session.h"

#include "game/ai/computer_unit_turn.h"
#include "game/ai/strategy.h"

namespace game {

void reset_ai_session() {
    reset_strategy_session();
    runaway_player = -1;
    runaway_unit = -1;
}

}  // namespace game
