// The boxes of founding and finding cities: the "City Name..." box, the
// find-city prompt and its answer, the founding's help texts.
#pragma once

#include <cstdint>

namespace game {

// Puts the game's own boxes into `founding_screens()`.
void install_founding_screens();
// The "City Name..." box for the city: 1 when a name was confirmed (and
// stored), 0 on Escape (the old name stays).
int16_t name_city(int16_t city);

}  // namespace game
