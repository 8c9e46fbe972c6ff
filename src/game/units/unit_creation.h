// Creating and deleting units, and what a unit sees where it appears.
#pragma once

#include <cstdint>

namespace game {

// A new unit of `type` for `player` at (x, y) in the first free record
// among 0..126; -1 when the table is full.
int16_t create_unit(int16_t player, int16_t type, int16_t x, int16_t y);
// Removes the unit from its square and frees its record.
void delete_unit(int16_t player, int16_t unit);
// The squares round (x, y) become seen by the player (for the human player
// also the 9 squares' improvements and the explored map).
void reveal_around(int16_t x, int16_t y, int16_t player, int16_t unit, int16_t redraw);

}  // namespace game
