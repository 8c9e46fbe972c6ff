// The small icons of the improvements and wonders on the main sprite sheet.
#pragma once

#include "mkdata/image.h"

// Draws the 15 x 11 icon of every improvement and wonder entry (1..45) into
// its cell of the main sprite sheet.
void draw_improvement_icons(Image& sheet);
