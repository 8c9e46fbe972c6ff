// Barbarians enter the world: raiders landing from the sea and uprisings
// near the human player's cities.
#pragma once

#include <cstdint>

namespace game {

// The first turn of barbarian events: (5 - difficulty) x 30.
int16_t barbarian_start_turn();
// The sea raid and the uprising of this turn. Every search for a square is
// bounded; an event without a fitting square does not happen.
void barbarian_events();

}  // namespace game
