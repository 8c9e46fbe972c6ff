// TEMPORARY GLUE until the main screen and map view are merged: the calls
// the start-up makes into them. Replace each with the real function when it
// lands and delete this file.
#pragma once

#include <cstdint>

// Cuts the game's graphics from the sheets; for now the map page's
// graphics area, the advisor icons, the base colours and the portraits.
void load_game_graphics();
// Draws the main screen; for now the map page's graphics area framed on a
// cleared screen.
void redraw_main_screen();
// The map view's origin.
extern int16_t map_view_x;
extern int16_t map_view_y;
