// Caravans delivered to a city: the one-time revenue and the trade route of
// the caravan's home city.
#pragma once

#include <cstdint>

namespace game {

// The caravan `unit` of `owner` delivers to city `destination`; the unit is
// deleted. Returns 1.
int16_t caravan_arrives(int16_t owner, int16_t unit, int16_t destination);
// The revenue a caravan of `owner` from `home` brings (without paying it).
int16_t caravan_revenue(int16_t owner, int16_t home, int16_t destination);

}  // namespace game
