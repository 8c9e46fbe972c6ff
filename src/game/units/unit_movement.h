// Moving units over the map one step at a time: the refill of moves at the
// start of a turn, the step with all its checks, the end of a unit's move
// (fuel, triremes), unloading, waking, and the way home of air units.
#pragma once

#include <cstdint>

// Directions 1 (north) .. 8 (north-west), clockwise.
inline constexpr int16_t kNoDirection = 0;

// The start of the player's turn for every unit: moves refilled (kept when
// the game was resumed from a save made by hand), damaged type bytes read
// as Militia, fortifying units fortified.
void refill_unit_moves(int16_t player);
// The same for one unit.
void start_unit_moves(int16_t player, int16_t unit);
// The full moves of a unit: 3 x its type's moves, and 3 more for a ship of
// a civilization with a working Lighthouse or sea-exploration wonder.
int16_t full_moves(int16_t player, int16_t unit);

// One step toward direction d. The caller reads the unit's moves left, its
// type (free when it died) and its goto byte (cleared when refused).
void move_unit_step(int16_t player, int16_t unit, int16_t direction);
// After a step that left the unit without moves: air units burn fuel (or
// refuel in a city or aboard a carrier), the human player's triremes may
// be lost away from the coast.
void end_unit_move(int16_t player, int16_t unit);
// The unload order of a transport or carrier: its stack wakes.
void unload_transport(int16_t player, int16_t unit);
// Orders cleared; a unit that was working, sentried, fortified or
// returning gets its moves back.
void wake_unit(int16_t player, int16_t unit);
// The direction 1..8 toward the nearest city or carrier of the player, or
// 0 when no step brings the air unit closer.
int16_t nearest_air_base(int16_t player, int16_t unit);
