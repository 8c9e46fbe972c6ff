// The city view's pictures (the hill, houses and streets, improvements,
// wonders, citizens and the riot, celebration and invader animations) and
// the city screen's small icons of the main sprite sheet.
#pragma once

#include "mkdata/data_set.h"

void add_city_view_art(const ArtContext& art, DataSet& out);

// Small icon `index` (8..14: food, shield, trade, empty square, science,
// tax, luxury) drawn 7 x 7 with its top-left at (x, y).
void draw_city_screen_icon(Image& img, int x, int y, int index);
