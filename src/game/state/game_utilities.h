// Small routines every game layer shares: random numbers, distances on the
// wrapping map, nearest city and unit, the text builders for population,
// dates and city names, the palace threshold, the sound and colour-cycling
// switches, and far-memory copies and releases.
#pragma once

#include <cstdint>

#include "dos/conventional_memory.h"

namespace game {

// 0..n - 1 for n >= 1: (n * rand ()) >> 15. The only path from the game to
// the shared generator of the C library.
int16_t random(int16_t n);
int16_t sign(int16_t value);

// max (a, b) + min (a, b) / 2 of the absolute offsets.
int16_t distance_of(int16_t dx, int16_t dy);
// A square of the map. New code passes squares as one value where two
// coordinate pairs would stand side by side.
struct MapSquare {
    int16_t x = 0;
    int16_t y = 0;
    friend bool operator==(const MapSquare&, const MapSquare&) = default;
};

// Both x first, then both y; the horizontal offset wraps round the map.
int16_t distance(int16_t x1, int16_t x2, int16_t y1, int16_t y2);
inline int16_t distance(MapSquare a, MapSquare b) {
    return distance(a.x, b.x, a.y, b.y);
}
int16_t weighted_distance(int16_t dx, int16_t dy);
// One wrap step round the seam of the map.
int16_t wrap_x(int16_t x);

// Nearest existing city / unit of the slot other than `except`; -1 when none.
// The distance (999 when none) goes to `last_distance`.
int16_t nearest_city(int16_t x, int16_t y);
int16_t nearest_unit(int16_t slot, int16_t except, int16_t x, int16_t y);
// The existing city on the square, -1 when none (no message).
int16_t city_index_at(int16_t x, int16_t y);

// Text builders: each appends to the message buffer.
void append_text(const char* text);
void append_number(int16_t value);
void append_population(int32_t n);
// The sum of 1 + 2 + ... + size over the slot's cities, in 32 bits.
int32_t citizen_sum(int16_t slot);
// Appends the population text of citizen_sum; returns it cut to a word.
int16_t citizen_total(int16_t slot);
void append_date();
void append_city_name(int16_t city);

int16_t palace_threshold(int16_t n);
// The nation's civilized (+1) or militaristic (-1) attitude; 0 without one.
int16_t civilized_attitude(int16_t owner);

void play_game_sound(int16_t command, int16_t level);

// Set in the 256-colour mode (the only mode this port runs in); the title
// sequence sets it from the graphics driver's name.
extern bool full_colour;

void set_game_cycles();
void start_cycling();
void stop_cycling();
void set_palette_entry(int16_t index, uint8_t red, uint8_t green, uint8_t blue);
// Keeps the game's base colours (16 entries, 48 bytes of 6-bit components).
void set_base_colours(const uint8_t* colours);
void load_with_base_colours(const char* name);

void copy_far(SegmentAddress source, SegmentAddress target, uint16_t length);
uint16_t release_far(uint16_t segment, const char* name);

}  // namespace game
