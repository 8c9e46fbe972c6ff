// Map squares and units on the screen: each square composed from terrain,
// coast, river, road, improvement, fog and city pieces as the human player
// knows it, with the unit standing there on top.
#pragma once

#include <cstdint>

namespace game {

// 1 when the square lies in the map view and was drawn.
int16_t draw_square(int16_t x, int16_t y);
// The square, then the unit the human player may see on it.
void draw_square_and_unit(int16_t x, int16_t y);
// The unit that represents the unit's stack.
void draw_stack_top(int16_t slot, int16_t unit);
// 1 when drawn (a stack gets a shadow one pixel to the lower right).
int16_t draw_unit(int16_t slot, int16_t unit);
// A unit's picture with its status letters at a screen position.
void draw_unit_sprite(int16_t slot, int16_t unit, int16_t sx, int16_t sy);

// The calls the square drawing makes into the unit rules. Start-up fills
// them; an empty entry draws a stack by the unit given.
struct MapSquareLinks {
    // The unit of a stack that defends it (and stands for it on the map).
    int16_t (*best_defender)(int16_t slot, int16_t unit) = nullptr;
};
MapSquareLinks& map_square_links();

}  // namespace game
