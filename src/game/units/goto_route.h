// Go-to route finding. Near its target a unit walks down a flood of step
// costs over a 16 x 16 window around the target; far from it, it heads for
// the next block of a path through the 4 x 4-square blocks that the world's
// block links join; when both fail it takes a greedy step.
#pragma once

#include <cstdint>

namespace game {

// The target the levels of the route finder hand to one another.
extern int16_t route_target_x;
extern int16_t route_target_y;
// During a flood the cost limit, lowered to the unit's cost when the flood
// reaches it; read by `route_length`.
extern int16_t route_found_cost;

// The direction 1..8 of the unit's next step toward its go-to square, or 0 /
// -1 when it has none.
int16_t goto_step(int16_t player, int16_t unit);
// A step down the flood toward the route target, or -1.
int16_t local_route_step(int16_t player, int16_t unit, int16_t limit);
// 1 when a block path toward the go-to square exists; the route target then
// holds a square of the next block (or the go-to square).
int16_t block_route(int16_t player, int16_t unit);
// 1 with the block to enter from (x, y) in the route target, or 0.
int16_t entry_block(int16_t x, int16_t y, bool is_sea);
// -1 when no route within the limit joins the squares, else a non-negative
// value (the route's cost when a flood ran).
int16_t route_length(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool is_sea, int16_t limit);

// Forgets the last flood (a new world starts without one).
void reset_route_cache();

}  // namespace game
