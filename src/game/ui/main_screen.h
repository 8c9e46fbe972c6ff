// The main screen: menu bar, miniature map, status panel with the palace
// silhouette and indicators, and the map view of 15 x 12 squares drawn in a
// scattered order with the city names on top.
#pragma once

#include <cstdint>

#include "game/ui/map_view.h"

namespace game {

// Map column and row at the miniature map's left edge and top.
extern int16_t mini_map_x0, mini_map_y0;
extern bool redrawing_main_screen;
extern int16_t population_milestone;
// Added to every civilization's research cost; the turn loop recomputes it.
extern int16_t research_cost_bonus;

void redraw_main_screen();
void draw_map_view(int16_t slot, int16_t x, int16_t y);
void draw_menu_bar();
void draw_status_panel();
void draw_palace_silhouette(int16_t slot, int16_t points, int16_t x, int16_t y);
void set_game_palette();

// The next value of the scattered draw order of the view's squares.
inline constexpr uint8_t next_scatter(uint8_t h) {
    return uint8_t(5 * h + 1);
}

}  // namespace game
