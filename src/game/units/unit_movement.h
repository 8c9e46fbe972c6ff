// Moving units over the map one step at a time: the step with all its
// checks, the end of a unit's move (fuel, triremes), and the way home of
// air units.
#pragma once

#include <cstdint>

namespace game {

// Directions 1 (north) .. 8 (north-west), clockwise.
inline constexpr int16_t kNoDirection = 0;

// One step toward direction d. The caller reads the unit's moves left, its
// type (free when it died) and its goto byte (cleared when refused).
void move_unit_step(int16_t player, int16_t unit, int16_t direction);
// After a step that left the unit without moves: air units burn fuel (or
// refuel in a city or aboard a carrier), the human player's triremes may
// be lost away from the coast.
void end_unit_move(int16_t player, int16_t unit);
// The direction 1..8 toward the nearest city or carrier of the player, or
// 0 when no step brings the air unit closer.
int16_t nearest_air_base(int16_t player, int16_t unit);

}  // namespace game
