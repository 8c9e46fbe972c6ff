// Palette fades and colour cycling. The host's retrace steps both while the
// timer service is enabled; they change only the DAC.
#pragma once

#include <cstdint>

// Fades the whole DAC to the 256 colours of an "M0" chunk (colours from
// byte 6) over (duration & 0xFF) x 6 retraces and returns when done.
void fade_to_palette(uint16_t duration, const uint8_t* palette_chunk);
// The same towards one colour.
void fade_to_colour(uint16_t duration, uint8_t red, uint8_t green, uint8_t blue);

// Starts a fade without waiting (the two fades above wait for it). With
// the timer service disabled the target is applied at once.
void begin_fade(uint16_t duration, const uint8_t* target_colours);
bool fade_running();
// The stepping part of begin_fade, whatever the timer service's state.
void start_fade_steps(uint16_t duration, const uint8_t* target_colours);

void define_colour_cycle(uint16_t cycle, uint16_t speed, uint16_t first, uint16_t last);
// +k runs cycle k towards higher palette indices, -k towards lower ones.
void start_colour_cycle(int16_t direction);
void stop_colour_cycle(uint16_t cycle);

// One retrace's work (called by the host service routine).
void fade_step();
void colour_cycle_step();

// Test seam: no fade running, every cycle cleared.
void reset_palette_effects();
