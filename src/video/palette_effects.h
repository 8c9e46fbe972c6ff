// Palette fades and colour cycling, stepped once per enabled retrace.
#pragma once

void fade_step();
void colour_cycle_step();
