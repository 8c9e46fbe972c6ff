/*
 * Draws procedural pieces into palette-indexed Images. A hashed integer lattice feeds smooth value
 * noise, three octaves of that make fractal, and ridge reads fractal along x as a hill line. The
 * starfield, globe, crown and dithered gradient write palette indices directly, so their look
 * depends on the palette the picture is shown under. story_picture combines these into the 320 x
 * 200 creation pictures. Each picture seeds ArtRandom from its number, so every run draws it the
 * same way. No state is kept between calls.
 */
#include "mkdata/scene_drawing.h"

#include <algorithm>
#include <cmath>

namespace {

// Pseudo-random values in 0..1 on the integer lattice.
double lattice(int x, int y, uint32_t seed) {
    // uint32_t arithmetic wraps modulo 2^32, and a negative x or y converts modulo 2^32 as well,
    // so every lattice point gets a value. Dividing by 2^32 - 1 maps the final hash onto 0..1 with
    // both ends reachable.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double(h ^ (h >> 16)) / 4294967295.0;
}

}  // namespace

double value_noise(double x, double y, uint32_t seed) {
    // floor, not truncation, so a negative coordinate such as -0.3 falls in cell -1 with fraction
    // 0.7.
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    // The smoothstep 3f^2 - 2f^3 has zero slope at the cell edges, which hides the lattice lines;
    // f = 0.5 gives 0.5, and f = 0.25 gives 0.15625.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
    const double c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
    // The result is a weighted mean of the four corner values with weights that sum to 1, so it
    // stays in 0..1.
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

double fractal(double x, double y, uint32_t seed) {
    // The weights 0.5 + 0.3 + 0.2 sum to 1, so the sum stays in 0..1. Each octave doubles the
    // frequency and shifts the seed so the octaves do not line up.
    return 0.5 * value_noise(x, y, seed) + 0.3 * value_noise(2 * x, 2 * y, seed + 1) +
           0.2 * value_noise(4 * x, 4 * y, seed + 2);
}

int ridge(int x, int base, int amp, double scale, uint32_t seed) {
    // y is fixed at 0.5, so this is a one-dimensional profile. Rows grow downward, so a larger
    // fractal raises the hill: base 130, amp 40 and fractal 0.5 give row 110.
    return base - int(amp * fractal(x * scale, 0.5, seed));
}

void draw_starfield(Image& img, int x, int y, int w, int h, uint32_t seed) {
    ArtRandom rnd(seed * 7919 + 13);
    // About one star per 90 pixels. Of the stars, 6 in 10 get index 8, 3 in 10 get index 7 and 1
    // in 10 gets index 15.
    const int n = w * h / 90;
    for (int i = 0; i < n; ++i) {
        const int px = x + rnd.below(w), py = y + rnd.below(h);
        const int k = rnd.below(10);
        img.set(px, py, uint8_t(k < 6 ? 8 : k < 9 ? 7 : 15));
    }
}

void draw_globe(Image& img, int cx, int cy, int r, uint32_t seed) {
    // The screen's pixels are 6/5 as tall as wide (320 x 200 shown at 4:3):
    // r pixels across, 5/6 r rows up and down, so the globe looks round.
    const int ry = r * 5 / 6;
    for (int row = -ry; row <= ry; ++row)
        for (int i = -r; i <= r; ++i) {
            // j rescales the squashed row back to circle units: with r = 60, ry is 50, so row 50
            // gives j = 60.
            const int j = row * r / ry;
            const double d2 = double(i * i + j * j) / (r * r);
            if (d2 > 1) continue;
            const double z = std::sqrt(1 - d2);
            // z is the depth of the sphere at this point. u comes from atan2, so the noise texture
            // bends toward the rim like a longitude. |v| > 2.6 means |j| / r is above about 0.87,
            // which is the polar cap given index 60.
            const double u = std::atan2(i, z * r) * 3, v = double(j) / r * 3;
            const double n = fractal(u + 4, v + 4, seed + 5);
            // The light comes from the upper left (negative i and j) plus a term for facing the
            // viewer. Clamping at 0 keeps the darkest side at 0.35.
            const double light = 0.35 + 0.65 * std::max(0.0, (-i * 0.5 - j * 0.4) / r + z * 0.7);
            uint8_t c;
            // Noise above 0.55 is land (indices 32..37), and everything else is sea (96..103).
            // Less light moves the colour to a higher index in each range.
            if (n > 0.55)
                c = uint8_t(32 + std::min(5, int((1.1 - light) * 6)));
            else if (std::abs(v) > 2.6)
                c = 60;
            else
                c = uint8_t(96 + std::min(7, int((1.1 - light) * 7)));
            img.set(cx + i, cy + row, c);
        }
}

void draw_crown(Image& img, int x, int y, uint8_t colour) {
    // The crown fits in 11 x 11 pixels: a band on rows 6..9, three spikes at x, x + 5 and x + 10
    // rising to row 1, tips in index 89 on row 0, a jewel in 91 and a base line in 16 on row 10.
    img.fill_rect(x, y + 6, 11, 4, colour);
    for (int k = 0; k < 3; ++k) {
        const int px = x + k * 5;
        img.line(px, y + 6, px, y + 1, colour);
        img.set(px, y, 89);
    }
    img.line(x, y + 6, x + 5, y + 2, colour);
    img.line(x + 10, y + 6, x + 5, y + 2, colour);
    img.set(x + 5, y + 8, 91);
    img.fill_rect(x, y + 10, 11, 1, 16);
}

void fill_gradient(Image& img, int x, int y, int w, int h, int first, int count) {
    for (int j = 0; j < h; ++j) {
        // Ordered dither between neighbouring ramp entries.
        const double t = double(j) * (count - 1) / std::max(1, h - 1);
        const int base = int(t);
        const double frac = t - base;
        for (int i = 0; i < w; ++i) {
            // * and % bind left to right, so the j term is 0 or 3. Over each 2 x 2 cell the
            // thresholds are 0.125, 0.625, 0.875 and 1.375, so the pixel with odd i and odd j
            // always keeps the lower entry.
            const double threshold = ((i & 1) * 2 + (j & 1) * 3 % 4) / 4.0 + 0.125;
            // The min stops the last row, where base is already count - 1, from stepping past the
            // ramp.
            const int k = std::min(count - 1, base + (frac > threshold ? 1 : 0));
            img.set(x + i, y + j, uint8_t(first + k));
        }
    }
}

Image story_picture(int n) {
    Image img(320, 200, 0);
    // Any n above 5 takes the default case.
    ArtRandom rnd(uint32_t(1000 + n));
    switch (n) {
        case 0:
        case 1: {  // Title panoramas under the title palette: sky, glinting sea, land.
            // Sky indices 128..145 run down to the horizon row, and stars fill only the upper half
            // of the sky.
            const int horizon = n == 0 ? 96 : 88;
            fill_gradient(img, 0, 0, 320, horizon, 128, 18);
            draw_starfield(img, 0, 0, 320, horizon / 2, uint32_t(n + 3));
            // A low sun or moon.
            img.fill_circle(n == 0 ? 236 : 70, horizon - 6, 14, n == 0 ? 252 : 251);
            for (int y = horizon; y < 200; ++y)
                for (int x = 0; x < 320; ++x) {
                    // The sea darkens one ramp step every 7 rows below the horizon, using indices
                    // 176..191.
                    const int depth = std::min(15, (y - horizon) / 7);
                    uint8_t c = uint8_t(176 + depth);
                    // Glint band near the horizon, in the cycled colours.
                    if (y - horizon < 18 && ((x + 3 * y) % 11) < 3)
                        c = uint8_t(146 + (x / 5 + y) % 7);
                    img.set(x, y, c);
                }
            // A headland on one side falling to a low shore in the foreground.
            for (int x = 0; x < 320; ++x) {
                // For picture 0, t is 1 for x up to 60 and 0 from x = 120 on, so the headland is
                // on the left. For picture 1 it rises from 0 at x = 190 to 1 at x = 250, so the
                // headland is on the right.
                const double t = n == 0 ? (120.0 - x) / 60.0 : (x - 190.0) / 60.0;
                const double blend = std::clamp(t, 0.0, 1.0);
                const int high = ridge(x, horizon + 8, 40, 0.03, uint32_t(n + 11));
                const int low = 176 + int(8 * value_noise(x * 0.05, 1.5, uint32_t(n + 17)));
                // top moves from the low shore row (about 176..184) to the ridge height through
                // the same smoothstep used in value_noise, with blend clamped to 0..1.
                const int top = int(low + (high - low) * blend * blend * (3 - 2 * blend));
                for (int y = std::max(0, top); y < 200; ++y) {
                    const int shade =
                        std::min(15, (y - top) / 4 + int(4 * value_noise(x * 0.2, y * 0.2, 9)));
                    img.set(x, y, uint8_t(160 + shade));
                }
                // Surf where the land meets the sea.
                if (top > horizon) img.set(x, top - 1, uint8_t(146 + (x / 3) % 7));
            }
            break;
        }
        case 2: {  // Rain and the first seas.
            fill_gradient(img, 0, 0, 320, 110, 128, 16);
            for (int i = 0; i < 500; ++i) {
                const int x = rnd.below(320), y = rnd.below(110);
                // Five hundred short slanted strokes in index 141 make the rain.
                img.line(x, y, x - 2, y + 6, 141);
            }
            for (int y = 110; y < 200; ++y)
                for (int x = 0; x < 320; ++x) {
                    // Wave rows: the cycled colours run along each crest.
                    const int wave = int(3 * std::sin(x * 0.08 + y * 0.7));
                    img.set(x, y, uint8_t(144 + (y + wave + 32) % 16));
                }
            for (int x = 0; x < 320; ++x) {
                const int top = ridge(x, 140, 50, 0.03, 21);
                // Land is drawn only at the sides (x < 90 or x > 250), which leaves open sea in
                // the middle.
                for (int y = top; y < 200; ++y)
                    if (x < 90 || x > 250)
                        img.set(x, y, uint8_t(160 + std::min(15, (y - top) / 4)));
            }
            break;
        }
        case 3: {  // Life in the shallows.
            fill_gradient(img, 0, 0, 320, 200, 128, 16);
            for (int i = 0; i < 60; ++i) {
                const int x = rnd.below(320), y = 20 + rnd.below(160), r = 2 + rnd.below(5);
                // Each blob gets a random index from 144..159 and a centre pixel in index 15.
                img.fill_circle(x, y, r, uint8_t(144 + rnd.below(16)));
                img.set(x, y, 15);
            }
            for (int x = 0; x < 320; ++x)
                for (int y = 180 + int(6 * value_noise(x * 0.05, 0, 5)); y < 200; ++y)
                    img.set(x, y, uint8_t(160 + (x + y) % 4));
            break;
        }
        case 4: {  // Green land under a wide sky.
            fill_gradient(img, 0, 0, 320, 120, 128, 16);
            for (int x = 0; x < 320; ++x) {
                const int top = ridge(x, 130, 40, 0.015, 31);
                for (int y = top; y < 200; ++y)
                    img.set(
                        x, y,
                        uint8_t(144 + std::min(15, (y - top) / 5 +
                                                       int(3 * value_noise(x * 0.3, y * 0.3, 2)))));
            }
            for (int i = 0; i < 30; ++i) {  // trees
                // Each tree is a 2 x 8 trunk in 163 under a radius-5 crown in one of 150..155.
                const int x = rnd.below(320), y = 135 + rnd.below(50);
                img.fill_rect(x, y, 2, 8, 163);
                img.fill_circle(x + 1, y - 3, 5, uint8_t(150 + rnd.below(6)));
            }
            break;
        }
        case 5: {  // Great beasts on the plain.
            fill_gradient(img, 0, 0, 320, 120, 128, 16);
            fill_gradient(img, 0, 120, 320, 80, 144, 16);
            for (int i = 0; i < 5; ++i) {
                // The beasts are about 60 pixels apart. Each one is a body ellipse, a head, a neck
                // and four legs in index 168.
                const int x = 30 + i * 60 + rnd.below(20), y = 140 + rnd.below(20);
                img.fill_ellipse(x, y, 18, 9, 166);
                img.fill_ellipse(x + 18, y - 8, 6, 5, 166);
                img.fill_rect(x + 20, y - 20, 3, 14, 166);
                for (int k = 0; k < 4; ++k) img.fill_rect(x - 12 + k * 8, y + 6, 3, 10, 168);
            }
            break;
        }
        default: {  // People around the first fire.
            fill_gradient(img, 0, 0, 320, 150, 128, 16);
            draw_starfield(img, 0, 0, 320, 90, 77);
            for (int y = 150; y < 200; ++y)
                for (int x = 0; x < 320; ++x) img.set(x, y, uint8_t(166 + (y - 150) / 6));
            for (int k = 0; k < 16; ++k)
                img.fill_ellipse(160, 140 - k, 12 - k * 3 / 4, 3, uint8_t(144 + k));
            for (int i = 0; i < 6; ++i) {
                // The extra 30 after the third figure puts the figures at x = 90, 118, 146, 204,
                // 232 and 260, leaving a gap around the fire.
                const int x = 90 + i * 28 + (i >= 3 ? 30 : 0), y = 130;
                img.fill_circle(x, y - 14, 4, 161);
                img.fill_rect(x - 4, y - 10, 9, 16, 162);
                img.fill_rect(x - 3, y + 6, 3, 10, 163);
                img.fill_rect(x + 1, y + 6, 3, 10, 163);
            }
            break;
        }
    }
    return img;
}
