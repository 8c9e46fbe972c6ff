// The per-frame conversion of the emulated screen into texture words: the
// DAC to 256 XRGB8888 words, then one pass over the 64,000 pixels per layer.
#pragma once

#include <cstdint>

inline constexpr int kFramePixels = 320 * 200;

// A 6-bit DAC component as an 8-bit channel: 63 -> 255, 32 -> 130, 1 -> 4.
constexpr uint8_t dac_component_to_8bit(uint8_t c) {
    return uint8_t((c << 2) | (c >> 4));
}

// red << 16 | green << 8 | blue, top byte 0.
void convert_dac(const uint8_t (*dac)[3], uint32_t* words);

// Graphics layer: each colour index through the palette words.
void fill_graphics_words(const uint8_t* indices, const uint32_t* palette, uint32_t* out);
// The same for the pixels x0..x1-1 of the rows y0..y1-1 only.
void fill_graphics_words(const uint8_t* indices, const uint32_t* palette, uint32_t* out, int x0,
                         int y0, int x1, int y1);

// Text layer: opaque colour where the mask is set, fully transparent (0)
// elsewhere.
void fill_text_words(const uint8_t* video, const uint8_t* mask, const uint32_t* palette,
                     uint32_t* out);
// The same for the pixels x0..x1-1 of the rows y0..y1-1 only; true when any
// word there changed.
bool refresh_text_words(const uint8_t* video, const uint8_t* mask, const uint32_t* palette,
                        uint32_t* out, int x0, int y0, int x1, int y1);
