/*
 * Tests text drawing with fonts built in memory by build_font_file and loaded by start_driver,
 * where fonts are numbered from 1. Text goes through a port on page 1 with foreground 15 and
 * background 1. row() turns a run of pixels into '#' for 15, '-' for 1 and '.' for any other
 * value. Tests that change the font set call start_driver again. Together the tests fix how
 * draw_text clips, what it returns, how text flags and colour bytes act, and that a damaged font
 * table ends the program.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/program_exit.h"
#include "video/fonts.h"
#include "video/pages.h"
#include "video_test_support.h"

namespace {

// Font 1: the small 5 x 7 font. Font 2: two 3-row characters 'a' and 'b'
// with one extra row, fixed width 0, spacing 0.
FixtureFont extra_row_font() {
    // Each glyph gives height + extra_rows strings, so there are four rows of four columns here,
    // and '#' marks a set bit.
    FixtureFont f;
    f.first = 'a';
    f.height = 3;
    f.extra_rows = 1;
    f.spacing = 0;
    f.widths = {4, 4};
    f.glyphs = {{"###.", "#.#.", "###.", "#..."}, {"#...", "###.", "###.", "...."}};
    return f;
}

class FontsTest : public VideoTest {
  protected:
    void SetUp() override {
        VideoTest::SetUp();
        bind_page(1);
        start_driver(build_font_file({small_fixture_font(), extra_row_font()}));
        port = full_port(1);
        port.font = 1;
        port.text_colour = 15;
        port.text_background = 1;
    }
    // This reads count pixels of row y starting at x0. For example, row(1, 2, 10) covers offsets
    // 322 to 331.
    std::string row(int y, int x0, int count) {
        std::string s;
        for (int x = x0; x < x0 + count; ++x) {
            uint8_t v = page_memory(1)[y * 320 + x];
            s += v == 15 ? '#' : v == 1 ? '-' : '.';
        }
        return s;
    }
    DrawPort port;
};

// A width is the glyph width plus the font's spacing: 'A' gives 5 + 1 and 'I' gives 3 + 1. Codes
// outside the font, font 0 and fonts past the last one give 0. Font 2's height of 4 counts its
// extra row.
TEST_F(FontsTest, char_width_and_font_height) {
    EXPECT_EQ(char_width(1, 'A'), 6);  // width 5 + spacing 1
    EXPECT_EQ(char_width(1, 'I'), 4);
    EXPECT_EQ(char_width(1, 0x1F), 0);  // below the first code
    EXPECT_EQ(char_width(1, 0x8F), 0);
    EXPECT_EQ(char_width(0, 'A'), 0);
    EXPECT_EQ(char_width(3, 'A'), 0);
    EXPECT_EQ(font_height(1), 7);
    EXPECT_EQ(font_height(2), 4);
    EXPECT_EQ(font_height(9), 0);
}

// The returned pen position is the start x plus each glyph's width: 2 + 4 for 'I' + 6 for 'A'
// gives 12. The text mask is set only under set bits. Offset 320 + 5 is a clear column of row 1,
// so its mask stays 0.
TEST_F(FontsTest, draw_text_draws_glyphs_and_returns_the_pen) {
    EXPECT_EQ(draw_text(port, 2, 1, "IA"), 2 + 4 + 6);
    EXPECT_EQ(row(1, 2, 10), "###..###..");
    EXPECT_EQ(row(4, 2, 10), ".#..#####.");
    EXPECT_EQ(page_text_mask(1)[320 + 2], 1);
    EXPECT_EQ(page_text_mask(1)[320 + 5], 0);
}

// Transparent text writes its colour into the page but leaves the graphics layer holding the
// picture's 7. That is what allows text to be removed and the picture restored later.
TEST_F(FontsTest, transparent_text_keeps_the_picture_in_the_layer) {
    std::memset(page_memory(1), 7, kPageSize);
    std::memset(page_graphics_layer(1), 7, kPageSize);
    draw_text(port, 0, 0, "I");
    EXPECT_EQ(page_memory(1)[0], 15);
    EXPECT_EQ(page_graphics_layer(1)[0], 7);
    EXPECT_EQ(page_memory(1)[3], 7);  // clear bits untouched
}

TEST_F(FontsTest, opaque_text_paints_the_cell_background_into_the_layer) {
    std::memset(page_graphics_layer(1), 7, kPageSize);
    port.text_flags = 1;
    port.font = 2;
    draw_text(port, 0, 0, "a");
    // Four rows (height 3 + the extra row), clear bits in the background colour.
    EXPECT_EQ(row(0, 0, 4), "###-");
    // The fourth row, the extra row, is still drawn in opaque mode, and row 4 lies outside the
    // cell.
    EXPECT_EQ(row(3, 0, 4), "#---");
    EXPECT_EQ(row(4, 0, 4), "....");
    // In opaque mode the layer under the cell takes the background colour, and the mask marks only
    // the set bits.
    EXPECT_EQ(page_graphics_layer(1)[0], 1);
    EXPECT_EQ(page_text_mask(1)[0], 1);
    EXPECT_EQ(page_text_mask(1)[3], 0);
}

// The extra row appears whenever bit 0 of the flags is set. Its clear bits stay '.', though, so
// flags 3 does not make the text opaque.
TEST_F(FontsTest, extra_rows_only_with_flag_bit_zero) {
    port.font = 2;
    port.text_flags = 0x0003;  // bit 0 set, but not opaque
    draw_text(port, 0, 0, "a");
    EXPECT_EQ(row(3, 0, 4), "#...");
    port.text_flags = 0;
    draw_text(port, 0, 10, "a");
    EXPECT_EQ(row(13, 0, 4), "....");
}

// Byte 0x8F changes the foreground before 'I' and is written back into port.text_colour. The next
// draw_text call, with no colour byte, therefore still draws in 15.
TEST_F(FontsTest, colour_bytes_change_the_foreground_and_carry_over) {
    port.text_colour = 0x0004;
    std::string text =
        "\x8F"
        "I";
    draw_text(port, 0, 0, text.c_str());
    EXPECT_EQ(page_memory(1)[0], 15);
    EXPECT_EQ(port.text_colour, 15);
    draw_text(port, 10, 0, "I");
    EXPECT_EQ(page_memory(1)[10], 15);
}

TEST_F(FontsTest, right_clip_cuts_the_last_glyph) {
    port.x_limit = 8;  // "AA" needs 12 columns: the second A loses 3
    // The first 'A' takes columns 0 to 5. The second draws columns 6 to 8, up to the limit. The
    // returned 9 is the column just past the limit, and the third 'A' is never drawn.
    EXPECT_EQ(draw_text(port, 0, 0, "AAA"), 9);
    EXPECT_EQ(row(3, 0, 12), "#####.###...");
}

TEST_F(FontsTest, left_clip_cuts_the_first_drawn_glyph) {
    EXPECT_EQ(draw_text(port, -7, 3, "AI"), 3);
    // 'A' (6 wide) is gone, 'I' loses its first column.
    EXPECT_EQ(row(3, 0, 4), "##..");
    // With the string starting at -20, every column lies left of 0 and the call returns 0.
    EXPECT_EQ(draw_text(port, -20, 3, "AI"), 0);
}

// When everything is clipped away on the left, the result is absolute column 0 in port
// coordinates, 0 - 3 = -3, not the pen after the text.
TEST_F(FontsTest, left_clip_away_returns_zero_less_the_origin) {
    port.x_origin = 3;
    EXPECT_EQ(draw_text(port, -20, 3, "AI"), -3);
}

TEST_F(FontsTest, transparent_text_skips_the_spacing_columns_but_not_after_the_last_glyph) {
    // One-byte rows 8 pixels wide with spacing 2: the 16-bit row read sees
    // the next character's byte in the spacing columns.
    FixtureFont wide;
    wide.first = 'a';
    wide.height = 1;
    wide.spacing = 2;
    wide.widths = {8, 8};
    wide.glyphs = {{"#......#"}, {"##......"}};
    start_driver(build_font_file({wide}));
    port.font = 1;
    draw_text(port, 0, 0, "aa");
    // After the last glyph, columns 8 and 9 show '##' rather than spacing. These match the first
    // two bits of 'b''s row, taken from the following byte that the 16-bit read picks up. Between
    // glyphs those same columns stay clear.
    EXPECT_EQ(row(0, 0, 20), "#......#..#......###");
    draw_text(port, 0, 1, "ab");
    EXPECT_EQ(row(1, 0, 20), "#......#..##........");
    draw_text(port, 0, 2, "a");
    EXPECT_EQ(row(2, 0, 10), "#......###");
}

TEST_F(FontsTest, vertical_clip) {
    // Starting at y = -2 clips the first two rows of the 7-row glyph.
    draw_text(port, 0, -2, "I");  // bottom 5 rows at row 0
    EXPECT_EQ(row(0, 0, 3), ".#.");
    EXPECT_EQ(row(4, 0, 3), "###");
    EXPECT_EQ(row(5, 0, 3), "...");
    port.y_limit = 2;
    draw_text(port, 10, 0, "I");
    // A y limit of 2 keeps rows 0 to 2 and cuts the rest of the glyph.
    EXPECT_EQ(row(2, 10, 3), ".#.");
    EXPECT_EQ(row(3, 10, 3), "...");
    // A string lying wholly below the limit or wholly above row 0 draws nothing, and the call
    // returns x, since the origin is 0.
    EXPECT_EQ(draw_text(port, 40, 3, "I"), 40);
    EXPECT_EQ(draw_text(port, 40, -7, "I"), 40);
}

TEST_F(FontsTest, nothing_drawn_returns_x_less_the_origin) {
    port.x_origin = 5;
    // When nothing is drawn the result is x minus the origin: 400 - 5 = 395. The same holds for an
    // empty string and an unknown font: 3 - 5 = -2.
    EXPECT_EQ(draw_text(port, 400, 0, "A"), 395);
    EXPECT_EQ(draw_text(port, 3, 0, ""), -2);
    port.font = 7;
    EXPECT_EQ(draw_text(port, 3, 0, "A"), -2);
}

// High byte 3 XORs the colour 3 into the page: 0x0A ^ 3 = 0x09.
TEST_F(FontsTest, xor_text_uses_the_pixel_operation) {
    page_memory(1)[0] = 0x0A;
    port.text_colour = 0x0303;
    draw_text(port, 0, 0, "I");
    EXPECT_EQ(page_memory(1)[0], 0x09);
}

TEST_F(FontsTest, damaged_font_table_is_fatal) {
    std::vector<uint8_t> file = build_font_file({small_fixture_font()});
    file[2] = 3;  // font 1's bitmap before its header
    file[3] = 0;
    try {
        // start_driver reports a damaged table by throwing ProgramExit. FAIL is reached only if it
        // returns normally.
        start_driver(file);
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.message, "fonts.dm: font 1 is damaged");
    }
}

}  // namespace
