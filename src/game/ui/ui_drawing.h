// Lines, frames, bevels and panels of the game's screens, the stone texture
// and border taken from the map page's graphics area, and the whole-screen
// save and restore through page 1.
#pragma once

#include <cstdint>

namespace game {

inline constexpr int kGameIconCount = 320;

// The game's icon sprites (sprite segments, 0 = none), filled at start-up.
extern uint16_t game_icons[kGameIconCount];
// Set once the game graphics are loaded: panels of colour 7 are stone.
extern bool stone_panels_enabled;

void draw_screen_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
// Fills the inclusive rectangle (x1, y1)..(x2, y2).
void fill_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
void draw_frame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour);
// Top and right edges dark, bottom and left edges light.
void draw_bevel(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t light, uint8_t dark);
// Tiles the 32 x 16 stone texture of the map page over the rectangle.
void fill_stone(int16_t x, int16_t y, int16_t w, int16_t h);
void draw_panel(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour);
void draw_stone_panel(int16_t x, int16_t y, int16_t w, int16_t h);
// An 8-pixel stone frame round the whole screen, in one of two styles.
void draw_stone_border();
// The whole screen to page 1, and back.
void save_screen();
void restore_screen();
void draw_icon(int16_t index, int16_t x, int16_t y);
// The 15 x 11 icon of an improvement or wonder entry (1..45) at (x, y),
// colour 0 transparent, cut at the screen's edges; nothing for another entry.
void draw_improvement_icon(int16_t improvement, int16_t x, int16_t y);

}  // namespace game
