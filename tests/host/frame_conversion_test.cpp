/*
 * Checks the widening of 6-bit DAC components, the packing of DAC entries into 32-bit words, and
 * how text and graphics frames are filled from a palette.
 */
#include "host/frame_conversion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The expected values fit c * 255 / 63 rounded: 1 gives 4.05, hence 4; 32 gives 129.5, hence 130;
// 63 gives 255.
TEST(FrameConversionTest, six_bit_components_widen_to_eight) {
    EXPECT_EQ(dac_component_to_8bit(63), 255);
    EXPECT_EQ(dac_component_to_8bit(1), 4);
    EXPECT_EQ(dac_component_to_8bit(32), 130);
    EXPECT_EQ(dac_component_to_8bit(0), 0);
}

TEST(FrameConversionTest, dac_words_are_red_green_blue_with_a_zero_top_byte) {
    uint8_t dac[256][3] = {};
    dac[5][0] = 63;
    dac[5][1] = 32;
    dac[5][2] = 1;
    uint32_t words[256];
    convert_dac(dac, words);
    // Red in bits 16..23, green in 8..15 and blue in 0..7: FF, 82, 04.
    EXPECT_EQ(words[5], 0x00FF8204u);
    EXPECT_EQ(words[0], 0u);
}

TEST(FrameConversionTest, text_words_are_opaque_under_the_mask_and_clear_elsewhere) {
    std::vector<uint8_t> video(kFramePixels, 7), mask(kFramePixels, 0), indices(kFramePixels, 3);
    mask[10] = 1;
    uint32_t palette[256] = {};
    palette[3] = 0x112233;
    palette[7] = 0x445566;
    std::vector<uint32_t> text(kFramePixels), graphics(kFramePixels);
    // A text word takes the colour of its video byte with an opaque top byte only where the mask
    // is set, and is zero elsewhere; a graphics word is the palette entry of its index, unchanged.
    fill_text_words(video.data(), mask.data(), palette, text.data());
    fill_graphics_words(indices.data(), palette, graphics.data());
    EXPECT_EQ(text[10], 0xFF445566u);
    EXPECT_EQ(text[11], 0u);
    EXPECT_EQ(text[kFramePixels - 1], 0u);
    EXPECT_EQ(graphics[10], 0x112233u);
    EXPECT_EQ(graphics[kFramePixels - 1], 0x112233u);
}

}  // namespace
