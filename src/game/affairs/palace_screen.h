// The palace picture composed from the castle pictures, the improvement
// screen where the player raises a section or a garden, and the view of the
// palace from the map.
#pragma once

#include <cstdint>

namespace game {

// Cuts the sprites of the sections whose level bit is in `level_mask`.
void cut_palace_pieces(int16_t level_mask, bool in_palace);
// Sprite k of the section at (x, y) plus its level and the piece's drop.
void draw_palace_piece(int16_t level, int16_t section, int16_t x, int16_t y, int16_t k);
// The whole palace on page 1 over "cback.pic", or over "sad.pic" shown on
// the screen (sad).
void draw_palace(bool sad);
// One palace improvement chosen by the player.
void improve_palace();
// The palace from the map; a key or a click leaves.
void palace_view();

}  // namespace game
