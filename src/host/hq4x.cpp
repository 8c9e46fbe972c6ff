#include "host/hq4x.h"

int hq4x_available(GraphicsFilter filter) { return filter == GraphicsFilter::hq4x ? kHq4xFactor : 0; }

// Placeholder: nearest-pixel enlargement until the real filter lands.
bool hq4x_scale(const uint32_t* input, uint32_t* output) {
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1280; ++x) output[y * 1280 + x] = input[(y / 4) * 320 + x / 4];
    return true;
}

bool hq4x_scale_indexed(const uint8_t* indices, const uint32_t* palette, uint32_t* output) {
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1280; ++x) output[y * 1280 + x] = palette[indices[(y / 4) * 320 + x / 4]];
    return true;
}
