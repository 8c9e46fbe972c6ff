// Creating and deleting units, and what a unit sees where it appears.
#pragma once

#include <cstdint>

namespace game {

// Set while a battle involving the human player is resolved: every unit
// deleted meanwhile counts in `units_lost`.
extern bool counting_units_lost;
// Set while units change without being shown (a city's stored garrison
// coming back): no redraw, no sight.
extern bool silent_unit_changes;
// Set once the human player has been told the unit table is full; the turn
// loop clears it at the start of every turn.
extern bool unit_table_full_told;

// A new unit of `type` for `player` at (x, y) in the first free record
// among 0..126; -1 when the table is full.
int16_t create_unit(int16_t player, int16_t type, int16_t x, int16_t y);
// Removes the unit from its square and frees its record; a transport or
// carrier at sea takes its cargo down with it.
void delete_unit(int16_t player, int16_t unit);
// The squares round (x, y) become seen by the player, and the units and
// cities around see the unit (the sight rules of unit_sight.cpp).
void reveal_around(int16_t x, int16_t y, int16_t player, int16_t unit, int16_t redraw);

}  // namespace game
