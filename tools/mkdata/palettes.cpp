/*
 * Builds palettes by copying the master palette and overwriting ranges of entries, mostly with
 * linear ramps. Colour channels run 0..63.
 */
#include "mkdata/palettes.h"

#include <algorithm>

// Entry first+i gets a + (b - a) * i / (count - 1) for each channel, with integer division
// truncating toward zero, so both ends are exact. From {8,6,14} to {24,16,24} over 153..159, entry
// 156 (i 3, divisor 6) is {16, 11, 19}. A count of 1 writes just `a`.
void put_ramp(Palette& p, int first, int count, Rgb a, Rgb b) {
    for (int i = 0; i < count; ++i) {
        const int d = count > 1 ? count - 1 : 1;
        p.colours[size_t(first + i)] =
            Rgb{uint8_t(a.r + (b.r - a.r) * i / d), uint8_t(a.g + (b.g - a.g) * i / d),
                uint8_t(a.b + (b.b - a.b) * i / d)};
    }
}

Palette title_palette(const Palette& master) {
    // Every entry from 128 to 255 is replaced below, and 0..127 stay the master's.
    Palette p = master;
    put_ramp(p, kTitleSky, 18, {2, 2, 10}, {40, 24, 30});
    // The title's cycling band: a glint that runs along the coast.
    const Rgb glint[7] = {{16, 28, 50}, {24, 38, 56}, {36, 50, 62}, {56, 60, 63},
                          {36, 50, 62}, {24, 38, 56}, {16, 28, 50}};
    for (int i = 0; i < 7; ++i) p.colours[size_t(kTitleCycle + i)] = glint[i];
    put_ramp(p, 153, 7, {8, 6, 14}, {24, 16, 24});
    put_ramp(p, kTitleLand, 16, {40, 46, 20}, {6, 12, 4});
    put_ramp(p, kTitleSea, 16, {20, 34, 54}, {2, 6, 20});
    put_ramp(p, 192, 16, {63, 50, 20}, {30, 10, 4});
    put_ramp(p, 208, 16, {50, 50, 56}, {10, 10, 16});
    // The shimmer that sweeps over the logo while it is revealed.
    put_ramp(p, kTitleLogoCycle, 8, {40, 26, 4}, {63, 60, 40});
    // The second half mirrors the first, so the 16 shimmer entries wrap round with no jump.
    put_ramp(p, kTitleLogoCycle + 8, 8, {63, 60, 40}, {40, 26, 4});
    put_ramp(p, kTitleLogoFace, 8, {63, 58, 30}, {30, 16, 2});
    p.colours[kCreditShadow] = {2, 2, 6};
    p.colours[249] = {20, 16, 8};
    p.colours[kCreditTop] = {63, 63, 52};
    p.colours[251] = {52, 44, 20};
    p.colours[kCreditText] = {63, 56, 30};
    p.colours[253] = {61, 61, 61};
    p.colours[254] = {32, 32, 40};
    p.colours[255] = {63, 63, 63};
    return p;
}

// `digit` indexes the four tints and must be 0..3. The modern variant adds 4 to every channel, and
// each result is clamped to 0..63. With tint 3, modern, {60, 30, 2} becomes {63, 28, 0}.
Palette era_palette(const Palette& master, int digit, bool modern) {
    // Tints per era: ancient warm, medieval red and violet, industrial grey
    // and blue, communist red; the modern ("m") variant is brighter.
    static const int tint[4][3] = {{6, 2, -4}, {4, -4, 2}, {-4, 0, 6}, {10, -6, -6}};
    Palette p = master;
    auto shift = [&](int first, int last) {
        for (int i = first; i <= last; ++i) {
            Rgb& c = p.colours[size_t(i)];
            const int bright = modern ? 4 : 0;
            c.r = uint8_t(std::clamp(c.r + tint[digit][0] + bright, 0, 63));
            c.g = uint8_t(std::clamp(c.g + tint[digit][1] + bright, 0, 63));
            c.b = uint8_t(std::clamp(c.b + tint[digit][2] + bright, 0, 63));
        }
    };
    // Only these three ranges are tinted; all other entries keep the master's colours.
    shift(130, 143);
    shift(160, 191);
    shift(240, 247);
    return p;
}

Palette story_palette(const Palette& master, int n) {
    Palette p = master;
    // Pictures 2 to 5 have their own colours on 128..175, and any other n takes the default.
    switch (n) {
        case 2:  // rain and the first seas
            put_ramp(p, 128, 16, {10, 12, 18}, {30, 34, 40});
            put_ramp(p, 144, 16, {20, 36, 56}, {4, 10, 26});
            put_ramp(p, 160, 16, {30, 24, 20}, {8, 6, 6});
            break;
        case 3:  // life in the shallows
            put_ramp(p, 128, 16, {10, 30, 50}, {2, 8, 20});
            put_ramp(p, 144, 16, {30, 56, 40}, {4, 20, 10});
            put_ramp(p, 160, 16, {56, 40, 30}, {20, 10, 6});
            break;
        case 4:  // green land
            put_ramp(p, 128, 16, {30, 44, 62}, {50, 56, 62});
            put_ramp(p, 144, 16, {40, 56, 20}, {6, 20, 4});
            put_ramp(p, 160, 16, {50, 40, 26}, {16, 10, 6});
            break;
        case 5:  // great beasts
            put_ramp(p, 128, 16, {50, 30, 20}, {60, 50, 30});
            put_ramp(p, 144, 16, {44, 40, 20}, {12, 12, 4});
            put_ramp(p, 160, 16, {40, 26, 16}, {10, 6, 4});
            break;
        default:  // people and the first fire
            put_ramp(p, 128, 16, {4, 4, 14}, {30, 16, 24});
            put_ramp(p, 144, 16, {63, 56, 20}, {40, 10, 0});
            put_ramp(p, 160, 16, {30, 24, 14}, {6, 4, 2});
            break;
    }
    // Every picture gets the same ramp on 176..191.
    put_ramp(p, 176, 16, {63, 63, 63}, {20, 20, 24});
    return p;
}
