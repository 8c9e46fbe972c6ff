// The hq4x pixel-art magnifier: 320 x 200 in, 1280 x 800 out.
#pragma once

#include <cstdint>

#include "host/video.h"

inline constexpr int kHq4xFactor = 4;

// The scale factor a filter selection needs: 4 for hq4x, else 0.
int hq4x_available(GraphicsFilter filter);

// Scales one frame of XRGB8888 words (320 x 200) into 1280 x 800 words.
bool hq4x_scale(const uint32_t* input, uint32_t* output);

// The presentation path: the frame as colour indices with a 256-entry table
// of XRGB8888 words. Gives the same picture as hq4x_scale, but rescales only
// what changed since the previous call.
bool hq4x_scale_indexed(const uint8_t* indices, const uint32_t* palette, uint32_t* output);
