// The end of a city: its record freed, its square cleared, its wonders
// lost for ever, the land around handed back.
#pragma once

#include <cstdint>

namespace game {

// Removes the city at (x, y). The units standing on the square are left to
// the caller; the owner's units supported by the city are deleted.
void destroy_city(int16_t city, int16_t x, int16_t y);

}  // namespace game
