// A screen drawn through the driver (rectangles, lines, sprites, text, the
// pointer and half a fade), captured as PNG through the DAC and compared
// with tests/video/demo_screen.png. Set VORRIN_UPDATE_GOLDEN=1 to rewrite
// the expected image on purpose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/png_file.h"
#include "host/video.h"
#include "video/drawing.h"
#include "video/fonts.h"
#include "video/graphics_driver.h"
#include "video/mouse_pointer.h"
#include "video/pages.h"
#include "video/palette_effects.h"
#include "video/sprites.h"
#include "video_test_support.h"

namespace {

// The path is built from the source directory, not the build directory, so a rewrite lands where
// the repository keeps the expected image.
constexpr const char* kGoldenPath = VORRIN_SOURCE_DIR "/tests/video/demo_screen.png";

class DemoScreenTest : public VideoTest {};

// Entries 0 to 15 take 6-bit values from the table. Entry i of 16 to 255 takes (i * (c + 1)) & 63
// for channel c. For example, entry 20 gets (20, 40, 60) and entry 40 gets (40, 16, 56), since 80
// & 63 is 16 and 120 & 63 is 56. Every value stays in the DAC's 0 to 63 range.
void set_demo_palette() {
    static const uint8_t base[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                        {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                        {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    std::vector<uint8_t> rgb(768, 0);
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c)
            rgb[3 * i + c] = i < 16 ? base[i][c] : uint8_t((i * (c + 1)) & 63);
    }
    set_dac_range(0, 256, rgb.data());
}

// The capture holds page 0's pixels with the DAC as it stands, turned from 6 bits to 8 per channel
// by dac_to_8bit. Any fade applied to the DAC therefore shows in the PNG's palette, while the
// pixel indices stay the same.
IndexedImage capture_screen() {
    IndexedImage image;
    image.width = kPageWidth;
    image.height = kPageHeight;
    image.pixels.assign(page_memory(0), page_memory(0) + kPageSize);
    std::vector<uint8_t> dac(768);
    get_dac_range(0, 256, dac.data());
    for (uint8_t c : dac) image.palette.push_back(dac_to_8bit(c));
    return image;
}

TEST_F(DemoScreenTest, drawn_screen_matches_the_expected_picture) {
    // The driver starts with a one-font file, so font 1 exists for draw_text. Page 1 is bound as
    // the work page the sprite is cut from, and the sprite heap is begun before capture_sprite is
    // called.
    start_driver(build_font_file({small_fixture_font()}));
    bind_page(1);
    begin_sprite_heap();
    set_demo_palette();
    DrawPort screen = full_port(0);

    fill_rect(screen, 1, 0, 319, 200, 1);
    fill_rect(screen, 20, 20, 120, 70, 7);
    fill_rect(screen, 180, 20, 120, 70, 8);
    // There are sixteen swatches of colours 0 to 15, each 16 pixels wide on an 18-pixel pitch.
    // They run from x = 20 to 306 in the bottom band.
    for (int i = 0; i < 16; ++i) fill_rect(screen, int16_t(20 + 18 * i), 170, 16, 20, uint16_t(i));

    // The box port shares the screen but puts its origin at (180, 20) with limits 119 and 69. That
    // matches the grey rectangle at (180, 20) sized 120 x 70, so lines and sprites drawn through
    // it are clipped to that rectangle. The lines start at x = -40 to exercise left clipping.
    DrawPort box = screen;
    box.x_origin = 180;
    box.y_origin = 20;
    box.x_limit = 119;
    box.y_limit = 69;
    for (int i = 0; i < 12; ++i)
        draw_line(box, -40, int16_t(i * 8), 160, int16_t(80 - i * 9), uint16_t(9 + i % 6));
    draw_line(screen, 0, 100, 319, 160, 14);
    // In colour 0x030F the high byte 3 picks XOR, as drawing_test shows. This line therefore flips
    // colour 15 into whatever it crosses, including the line drawn just above.
    draw_line(screen, 319, 100, 0, 160, 0x030F);

    // A sprite cut from page 1: a diamond with a hole.
    DrawPort work = full_port(1);
    // A point is set when its distance |x - 7| + |y - 7| from the centre (7, 7) is from 3 to 7.
    // Distances of 2 or less leave the hole. Colours cycle through 12, 13 and 14 by x + y.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x)
            if (std::abs(x - 7) + std::abs(y - 7) <= 7 && std::abs(x - 7) + std::abs(y - 7) > 2)
                set_pixel(work, int16_t(x), int16_t(y), uint16_t(12 + (x + y) % 3));
    uint16_t diamond = capture_sprite(-1, 0, 0, 15, 15);
    for (int i = 0; i < 6; ++i) draw_sprite(screen, int16_t(30 + 17 * i), int16_t(120), diamond);
    DrawPort clipped = box;
    // These coordinates are relative to the box. At (-7, 60) about half the sprite lies left of
    // the box. At (110, -5) it runs past the right limit of 119 and above row 0, so both corner
    // clips are drawn.
    draw_sprite_clipped(clipped, -7, 60, diamond);
    draw_sprite_clipped(clipped, 110, -5, diamond);

    DrawPort text = screen;
    text.font = 1;
    text.text_colour = 15;
    draw_text(text, 28, 28, "VORRIN 012");
    // Text flag 1 makes the text opaque, so clear glyph bits are painted in background 4. The
    // colour byte inside the string then switches the foreground for the rest of that string.
    text.text_flags = 1;
    text.text_background = 4;
    std::string coloured =
        "DEMO \x8E"
        "MODE";
    draw_text(text, 28, 44, coloured.c_str());
    text.text_flags = 0;
    // Sixteen 'A's at 6 columns each from x = 28 would reach x = 124. An x limit of 100 cuts the
    // run in the middle of a glyph.
    text.x_limit = 100;
    draw_text(text, 28, 60, "AAAAAAAAAAAAAAAA");

    set_pointer_shape(0, 0, diamond);
    move_pointer(250, 130);
    show_pointer();

    // The fade target is the current DAC with red and green halved and blue kept. For example,
    // entry 15, (63, 63, 63), becomes (31, 31, 63). The capture then records the DAC after three
    // fade steps toward that target.
    std::vector<uint8_t> dusk(768);
    get_dac_range(0, 256, dusk.data());
    for (size_t i = 0; i < dusk.size(); i += 3) {
        dusk[i] = uint8_t(dusk[i] / 2);
        dusk[i + 1] = uint8_t(dusk[i + 1] / 2);
    }
    start_fade_steps(1, dusk.data());
    for (int i = 0; i < 3; ++i) fade_step();

    IndexedImage shot = capture_screen();
    std::string error;
    // Any value of the variable, even "0" or an empty string, makes getenv non-null. The image is
    // then rewritten and the test is skipped, not compared.
    if (std::getenv("VORRIN_UPDATE_GOLDEN")) {
        ASSERT_TRUE(write_indexed_png(kGoldenPath, shot, &error)) << error;
        GTEST_SKIP() << "rewrote " << kGoldenPath;
    }
    IndexedImage expected;
    ASSERT_TRUE(read_indexed_png(kGoldenPath, &expected, &error))
        << error << " (set VORRIN_UPDATE_GOLDEN=1 to create it)";
    EXPECT_EQ(shot.width, expected.width);
    EXPECT_EQ(shot.height, expected.height);
    // Comparing the palette as well catches changes in the fade or in the 6-bit to 8-bit
    // conversion, which leave the pixel indices unchanged.
    EXPECT_EQ(shot.palette, expected.palette);
    // The whole pixel vector is compared with one boolean check. On failure the message names the
    // golden file and does not list 64000 pixels.
    EXPECT_TRUE(shot.pixels == expected.pixels) << "the screen differs from " << kGoldenPath;
}

}  // namespace
