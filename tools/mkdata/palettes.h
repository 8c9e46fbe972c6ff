// Palettes derived from the master palette: the title palette, the era
// palettes and the palettes of the creation story pictures.
#pragma once

#include "mkdata/image.h"

// Colour ramp from `a` to `b` over entries first..first+count-1.
void put_ramp(Palette& p, int first, int count, Rgb a, Rgb b);

// logo.pic's palette: the master's 0..127 and the title colours above.
Palette title_palette(const Palette& master);
// Title colour indices.
inline constexpr int kTitleSky = 128;        // 128..145 night sky to dawn
inline constexpr int kTitleCycle = 146;      // 146..152 cycled during the title
inline constexpr int kTitleLand = 160;       // 160..175 land in the title pictures
inline constexpr int kTitleSea = 176;        // 176..191 sea
inline constexpr int kTitleLogoCycle = 224;  // 224..239 logo reveal shimmer
inline constexpr int kTitleLogoFace = 240;   // 240..247 logo lettering
// The title draws each caption three times: the shadow one row down, then
// the top edge and the body one row apart.
inline constexpr int kCreditShadow = 252, kCreditTop = 248, kCreditText = 250;

// back<digit><a|m>.pal: the master with the era's tint on 128..255 outside
// the spaceship's cycling ranges.
Palette era_palette(const Palette& master, int digit, bool modern);

// The palette of creation story picture `n` (2 and up): master 0..127, the
// scene's own colours above, 144..159 the colours the story cycles. Pictures
// 0 and 1 are the title panoramas and use the title palette.
Palette story_palette(const Palette& master, int n);
// Number of creation story pictures (birth0 .. birthN-1).
inline constexpr int kStoryPictures = 7;
