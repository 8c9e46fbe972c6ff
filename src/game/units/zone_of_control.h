// Foreign units next to a square: the zone of control and the neighbour
// tests the computer's units use. Neighbours whose row lies off the map are
// skipped.
#pragma once

#include <cstdint>

namespace game {

// One of the eight neighbours holds a unit of another civilization, on land
// when (x, y) is land, at sea when it is sea. For the human player the unit
// found is marked seen and redrawn (and the known size of a city it stands
// in brought up to date).
bool hostile_neighbour(int16_t player, int16_t x, int16_t y);
// Any of the eight neighbours holds a unit of another civilization.
bool foreign_neighbour(int16_t player, int16_t x, int16_t y);
// False on a city square, otherwise `hostile_neighbour`.
bool zoc_square(int16_t player, int16_t x, int16_t y);

}  // namespace game
