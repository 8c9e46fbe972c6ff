// Placing civilizations on the map: one slot's (re)start, the compensation
// of poor starting land, and the end of a civilization that lost its last
// city.
#pragma once

#include <cstdint>

namespace game {

// Searches for a start square from the first attempt; after this many
// attempts the last candidate is taken as it stands.
inline constexpr int16_t kStartSearchAttempts = 2000;

// (Re)initialises slot s and places it with one Settlers unit. Returns 1
// when set up, 0 when the slot left the game, and s itself for the human
// player's slot after turn 0 (nothing is done then).
int16_t set_up_civilization(int16_t s);
// Extra Settlers and free advances for civilizations with poor starts.
void balance_starts();
// Called when `victim` may have lost its last city to `destroyer`.
void civilization_destroyed(int16_t victim, int16_t destroyer);

// The start score of balance_starts for one slot (-1 without a first unit).
int16_t start_score(int16_t s);

}  // namespace game
