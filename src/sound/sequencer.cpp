#include "sound/sequencer.h"

int16_t sequencer_tick() { return 0; }
void sequencer_subtick() {}
