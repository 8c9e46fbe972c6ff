// Knowing and acquiring advances: the known bits, the research preference of
// a civilization, the draw of a computer civilization's next discovery and
// the acquisition with its bookkeeping.
#pragma once

#include <cstdint>

namespace game {

// True for -1; false for 71 and above and for civilization 0; otherwise the
// owner's bit.
bool has_advance(int16_t owner, int16_t advance);
// The preference value of an advance to the owner: base + weight x the
// nation's civilized/militaristic attitude.
int16_t advance_value(int16_t owner, int16_t advance);
// A research completion: a computer civilization (or any civilization on
// turn 0) draws an advance and acquires it. Returns the advance or -1.
int16_t discover(int16_t owner, int16_t source);
// Gives an advance: its bit and source; after turn 0 the count and the
// first-learner record with its replay event.
void acquire_advance(int16_t owner, int16_t advance, int16_t source);

}  // namespace game
