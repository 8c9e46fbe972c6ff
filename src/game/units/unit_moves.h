// Moves left and orders: the refill at the start of a turn, waking a unit
// from its orders, and the unload order of a transport.
#pragma once

#include <cstdint>

namespace game {

// The start of the player's turn for every unit: moves refilled (kept when
// the game was resumed from a save made by hand), damaged type bytes read
// as Militia, fortifying units fortified.
void refill_unit_moves(int16_t player);
// The same for one unit.
void start_unit_moves(int16_t player, int16_t unit);
// The full moves of a unit: 3 x its type's moves, and 3 more for a ship of
// a civilization with a working Lighthouse or sea-exploration wonder.
int16_t full_moves(int16_t player, int16_t unit);
// Orders cleared; a unit that was working, sentried, fortified or
// returning gets its moves back.
void wake_unit(int16_t player, int16_t unit);
// The unload order of a transport or carrier: its stack wakes.
void unload_transport(int16_t player, int16_t unit);

}  // namespace game
