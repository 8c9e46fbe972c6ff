// The FM synthesis chip of the AdLib card, emulated, used through its
// OPL2-compatible first register bank.
#pragma once

#include <cstdint>

inline constexpr uint32_t kFmRate = 49'716;

// Clears every register and operator for output at `rate` frames a second.
void fm_reset(uint32_t rate);
// Writes one register at once (no write delay).
void fm_write(uint8_t reg, uint8_t value);
// Produces the next `frames` stereo frames (left, right) into `out`. Once
// every operator is released and fully decayed the chip rests: it gives
// exact silence without being clocked until the next register write. (A
// decayed operator running on leaves a residue of -1 on the negative half
// of its wave, a few steps in all, far below hearing; a note after a rest
// starts from the phases the chip stopped at.)
void fm_render(uint32_t frames, int16_t* out);
// True while the chip rests (see fm_render).
bool fm_resting();
