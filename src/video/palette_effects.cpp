#include "video/palette_effects.h"

void fade_step() {}
void colour_cycle_step() {}
