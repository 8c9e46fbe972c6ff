// A computer civilization's settlers founding a city where they stand: the
// computer's 'b' order.
#pragma once

#include <cstdint>

namespace game {

// The settlers found a city where they stand and are used up; true when founded.
bool settlers_found_city(int16_t player, int16_t unit);

}  // namespace game
