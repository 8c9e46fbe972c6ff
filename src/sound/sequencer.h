// The sound driver's music sequencer, ticked by the emulated timer.
#pragma once

#include <cstdint>

// One tick: below 0 stops the sub-ticks, above 0 starts them, 0 changes
// nothing.
int16_t sequencer_tick();
void sequencer_subtick();
