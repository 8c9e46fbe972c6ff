// Procedural scene pieces shared by the picture generators.
#pragma once

#include <cstdint>

#include "mkdata/image.h"

// A small deterministic generator (xorshift) so that every run draws the
// same pictures.
struct ArtRandom {
    uint32_t state;
    explicit ArtRandom(uint32_t seed) : state(seed ? seed : 1) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int below(int n) { return int(next() % uint32_t(n)); }
};

// Smooth value noise in 0..1, its three-octave sum, and a ridge line (the
// height of hills across x, base - amp at the most).
double value_noise(double x, double y, uint32_t seed);
double fractal(double x, double y, uint32_t seed);
int ridge(int x, int base, int amp, double scale, uint32_t seed);

void draw_starfield(Image& img, int x, int y, int w, int h, uint32_t seed);
void draw_globe(Image& img, int cx, int cy, int r, uint32_t seed);
void draw_crown(Image& img, int x, int y, uint8_t colour);
// Vertical gradient over rows y..y+h-1 through palette entries first..first+count-1.
void fill_gradient(Image& img, int x, int y, int w, int h, int first, int count);
// Creation story picture n (0..6), 320 x 200.
Image story_picture(int n);
