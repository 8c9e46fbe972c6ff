// The pixel store shared by the drawing operations: one write keeps a
// page's pixels, graphics layer and text mask in step.
#pragma once

#include <cstdint>

#include "video/page_geometry.h"

struct PageImages {
    uint8_t* pixels;  // 65,536 bytes
    uint8_t* layer;   // 64,000 bytes
    uint8_t* mask;    // 64,000 bytes
};

PageImages page_images(uint16_t page);

inline uint16_t page_offset(int32_t x, int32_t y) {
    return uint16_t(y * kPageWidth + x);
}

// A non-text write: the pixel and its graphics-layer byte take v, the mask
// clears. Offsets past the 64,000 visible pixels have no layer or mask.
inline void store_pixel(const PageImages& page, uint16_t offset, uint8_t v) {
    page.pixels[offset] = v;
    if (offset < kPageSize) {
        page.layer[offset] = v;
        page.mask[offset] = 0;
    }
}

// A text write: the pixel takes v and the mask says whether it is a letter
// pixel; the layer keeps the picture's colour (transparent text) or takes
// the cell's background (opaque text, `layer` >= 0).
inline void store_text_pixel(const PageImages& page, uint16_t offset, uint8_t v, bool letter,
                             int layer) {
    page.pixels[offset] = v;
    if (offset < kPageSize) {
        if (layer >= 0) page.layer[offset] = uint8_t(layer);
        page.mask[offset] = letter ? 1 : 0;
    }
}

// Copies one pixel with its layer and mask from one page to another.
inline void copy_pixel(const PageImages& from, uint16_t from_offset, const PageImages& to,
                       uint16_t to_offset) {
    uint8_t v = from.pixels[from_offset];
    uint8_t layer = from_offset < kPageSize ? from.layer[from_offset] : v;
    uint8_t mask = from_offset < kPageSize ? from.mask[from_offset] : 0;
    to.pixels[to_offset] = v;
    if (to_offset < kPageSize) {
        to.layer[to_offset] = layer;
        to.mask[to_offset] = mask;
    }
}
