// The city screen: the whole screen of one city drawn as the evaluation
// runs in screen mode, its four panels, and the player's keys and clicks.
#pragma once

#include <cstdint>

namespace game {

// Panels of the lower middle of the screen.
enum CityPanel : int16_t { kPanelInfo = 0, kPanelHappy = 1, kPanelMap = 2, kPanelView = 3 };
extern int16_t city_panel;

// Opens the screen of `city` for `owner`'s player until it is left; the
// map is redrawn or the screen as it was is put back.
void open_city_screen(int16_t owner, int16_t city);

// The `CityScreens` entries of the screen mode of the evaluation.
void draw_city_screen_map(int16_t city);
void draw_city_square_yield(int16_t city, int16_t index, int16_t food, int16_t shields, int16_t trade);
void run_city_screen(int16_t city);

// Drawing pieces of the city screens.
void draw_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void fill_background(int16_t x, int16_t y, int16_t w, int16_t h);
void draw_button(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char* label, uint8_t colour);
// The citizens row of the city evaluated last, `width` pixels from (x, y).
void draw_city_citizens(int16_t city, int16_t x, int16_t y, int16_t width);

}  // namespace game
