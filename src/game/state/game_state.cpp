/*
 * Defines the one game state and the transient look-up results its callers share.
 */
#include "game/state/game_state.h"

namespace game {

GameState game_state;
int16_t last_found_owner = 0;
int16_t last_distance = 0;
int16_t acting_player = 0;

}  // namespace game
