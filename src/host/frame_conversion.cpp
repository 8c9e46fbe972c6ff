/*
 * Converts the emulated screen into 32-bit texture words: the 6-bit DAC becomes a 256-word
 * palette, and both layers are looked up through it, whole or over a rectangle.
 */
#include "host/frame_conversion.h"

#include "host/frame_geometry.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

}  // namespace

void convert_dac(const uint8_t (*dac)[3], uint32_t* words) {
    for (int i = 0; i < 256; ++i) {
        // Each component is widened from 6 to 8 bits, so (63, 32, 0) becomes 0x00FF8200.
        words[i] = uint32_t(dac_component_to_8bit(dac[i][0])) << 16 |
                   uint32_t(dac_component_to_8bit(dac[i][1])) << 8 |
                   dac_component_to_8bit(dac[i][2]);
    }
}

void fill_graphics_words(const uint8_t* indices, const uint32_t* palette, uint32_t* out) {
    fill_graphics_words(indices, palette, out, 0, 0, kScreenWidth, kScreenHeight);
}

void fill_graphics_words(const uint8_t* indices, const uint32_t* palette, uint32_t* out, int x0,
                         int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int i = y * kScreenWidth + x0, end = y * kScreenWidth + x1; i < end; ++i)
            out[i] = palette[indices[i]];
}

void fill_text_words(const uint8_t* video, const uint8_t* mask, const uint32_t* palette,
                     uint32_t* out) {
    refresh_text_words(video, mask, palette, out, 0, 0, kScreenWidth, kScreenHeight);
}

bool refresh_text_words(const uint8_t* video, const uint8_t* mask, const uint32_t* palette,
                        uint32_t* out, int x0, int y0, int x1, int y1) {
    uint32_t differences = 0;
    for (int y = y0; y < y1; ++y) {
        for (int i = y * kScreenWidth + x0, end = y * kScreenWidth + x1; i < end; ++i) {
            // Set pixels get an opaque top byte, because the palette words have a zero one; unset
            // pixels become 0, fully transparent.
            const uint32_t word = mask[i] ? (palette[video[i]] | kOpaque) : 0;
            // The XOR of old and new accumulates every changed bit, so the caller learns whether
            // anything changed without a second pass.
            differences |= word ^ out[i];
            out[i] = word;
        }
    }
    return differences != 0;
}
