// A computer civilization's settlers founding a city: the record, its name
// from the owner's part of the name list, the square and the land round
// it, and the first production. Until the unit turn's founding (with the
// person's naming and screens) joins the computer's turn, this is what the
// computer's 'b' order does.
#pragma once

#include <cstdint>

namespace game {

// The new city's index, -1 when no record is free.
int16_t found_computer_city(int16_t owner, int16_t x, int16_t y, int16_t size);
// The settlers found a city where they stand and are used up; true when founded.
bool settlers_found_city(int16_t player, int16_t unit);

}  // namespace game
