// The hq4x pixel-art magnifier: 320 x 200 in, 1280 x 800 out.
#pragma once

#include <cstdint>

#include "host/filter_settings.h"

inline constexpr int kHq4xFactor = 4;

// The scale factor a filter selection needs: 4 for hq4x, else 0.
int hq4x_available(GraphicsFilter filter);

// Scales one frame of XRGB8888 words (320 x 200) into 1280 x 800 words.
bool hq4x_scale(const uint32_t* input, uint32_t* output);

// The same for a picture of any size (width, height >= 1): the output has
// 4 width x 4 height words. False for an empty picture.
bool hq4x_scale_image(const uint32_t* input, int width, int height, uint32_t* output);

// The presentation path: the frame as colour indices with a 256-entry table
// of XRGB8888 words. Gives the same picture as hq4x_scale, but rescales only
// what changed since the previous call. `output` must still hold the previous
// call's picture when it is the same buffer; another buffer is filled whole.
bool hq4x_scale_indexed(const uint8_t* indices, const uint32_t* palette, uint32_t* output);

// Forgets the previous indexed frame: the next hq4x_scale_indexed call
// rescales everything.
void hq4x_reset();

// The colour table: for each 24-bit colour, Y << 16 | (U + 128) << 8 |
// (V + 128). Built on the first call (64 MB), then kept for the whole run.
const uint32_t* hq4x_yuv_table();
// One entry of the table, computed directly.
uint32_t hq4x_yuv(uint32_t colour);
