// Unit and city records placed straight into the game state for tests: on
// their square and counted, without sight, notes or screens.
#pragma once

#include <cstdint>

namespace game {

// The first free record of the player: the unit with full moves (fuel for
// an air unit), no orders, seen by its owner. Returns its index.
int16_t add_unit_record(int16_t player, int8_t type, int16_t x, int16_t y, uint8_t flags = 0);
// The first free city record: size, owner, Militia in production, the name
// of its index; the square gets the city and a road.
int16_t add_city_record(int16_t owner, int16_t x, int16_t y, uint8_t size);

}  // namespace game
