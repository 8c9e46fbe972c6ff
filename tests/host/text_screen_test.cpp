/*
 * Tests the mode 3 text screen kept in conventional memory: 80 x 25 cells of two bytes each, a
 * glyph followed by its attribute. It covers teletype output with wrapping, scrolling and control
 * characters, write_cells clipping, and write_text_at's attribute escapes. SetUp initialises
 * memory before resetting state and setting the mode, because the cells live there.
 */
#include "host/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "dos/conventional_memory.h"
#include "host/video.h"

namespace {

class TextScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        init_conventional_memory();
        reset_text_screen_state();
        set_video_mode(3);
    }
    // A cell's glyph is at byte (row * 80 + column) * 2; for example, (24, 79) gives 3998, its
    // attribute is at 3999, and 4000 is just past the screen.
    static uint8_t glyph(int row, int column) { return text_cells()[(row * 80 + column) * 2]; }
    static uint8_t attribute(int row, int column) {
        return text_cells()[(row * 80 + column) * 2 + 1];
    }
    static std::string row_text(int row, int columns) {
        std::string s;
        for (int c = 0; c < columns; ++c) s += char(glyph(row, c));
        return s;
    }
    static void expect_cursor(int row, int column) {
        uint8_t r, c;
        get_cursor(&r, &c);
        EXPECT_EQ(r, row);
        EXPECT_EQ(c, column);
    }
};

TEST_F(TextScreenTest, mode_3_clears_cells_and_homes_the_cursor) {
    set_cursor(5, 6);
    text_cells()[0] = 'x';
    set_video_mode(3);
    // Mode 3 fills every cell with a space and attribute 0x07, and the cursor goes home.
    EXPECT_EQ(glyph(0, 0), 0x20);
    EXPECT_EQ(attribute(24, 79), 0x07);
    expect_cursor(0, 0);
}

TEST_F(TextScreenTest, eighty_characters_wrap_to_the_next_row) {
    for (int i = 0; i < 80; ++i) teletype(uint8_t('a' + i % 26));
    expect_cursor(1, 0);
    // 79 % 26 is 1, so the last column holds 'b'.
    EXPECT_EQ(glyph(0, 79), 'a' + 79 % 26);
}

TEST_F(TextScreenTest, printing_past_the_last_cell_scrolls) {
    set_cursor(0, 0);
    teletype('T');
    set_cursor(1, 0);
    teletype('S');
    set_cursor(24, 79);
    // Printing in the last cell wraps past the bottom, scrolls everything up a row and leaves the
    // cursor at (24, 0).
    teletype('L');
    expect_cursor(24, 0);
    EXPECT_EQ(glyph(0, 0), 'S');        // row 1 moved up
    EXPECT_EQ(glyph(23, 79), 'L');      // the last cell moved up one row
    EXPECT_EQ(row_text(24, 3), "   ");  // a fresh blank row
    EXPECT_EQ(attribute(24, 79), 0x07);
}

TEST_F(TextScreenTest, control_characters_move_the_cursor) {
    set_cursor(3, 5);
    // Bell (7) does not move the cursor, backspace (8) stops at column 0, carriage return (13)
    // goes to column 0, and line feed (10) keeps the column, scrolling when on row 24.
    teletype(7);
    expect_cursor(3, 5);
    teletype(8);
    expect_cursor(3, 4);
    teletype(13);
    expect_cursor(3, 0);
    teletype(8);
    expect_cursor(3, 0);
    teletype(10);
    expect_cursor(4, 0);
    set_cursor(24, 7);
    teletype(10);
    expect_cursor(24, 7);  // scrolled
}

TEST_F(TextScreenTest, cursor_far_outside_the_screen_stores_nothing_and_scrolls) {
    // An off-screen cursor stores nothing; the character still advances and the screen scrolls, so
    // the cursor ends at (24, 0).
    set_cursor(200, 255);
    teletype('Q');
    expect_cursor(24, 0);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_NE(glyph(r, c), 'Q');
}

TEST_F(TextScreenTest, write_cells_stops_at_the_end_of_the_screen) {
    set_cursor(24, 78);
    // Only two of the five cells fit before the end of the screen; the cursor does not move, and
    // byte 4000 stays 0.
    write_cells('#', 0x1E, 5);
    EXPECT_EQ(glyph(24, 78), '#');
    EXPECT_EQ(glyph(24, 79), '#');
    EXPECT_EQ(attribute(24, 79), 0x1E);
    expect_cursor(24, 78);
    EXPECT_EQ(far_pointer(kTextSegment, 4000)[0], 0);  // just past the screen
}

TEST_F(TextScreenTest, write_text_at_uses_the_current_attribute_and_escapes) {
    // 0xFF takes the next byte as the new attribute, so "ab" uses the starting attribute 15 and
    // 'c' uses 0x1C; columns 0 to 2 stay blank.
    write_text_at(2, 3,
                  "ab\xFF\x1C"
                  "c");
    EXPECT_EQ(row_text(2, 6), "   abc");
    EXPECT_EQ(attribute(2, 3), 15);  // the start attribute
    EXPECT_EQ(attribute(2, 5), 0x1C);
    expect_cursor(2, 6);

    // Row and column both 0xFF mean write at the cursor and keep the current attribute.
    write_text_at(0xFF, 0xFF, "d");  // at the cursor, attribute kept
    EXPECT_EQ(glyph(2, 6), 'd');
    EXPECT_EQ(attribute(2, 6), 0x1C);

    write_text_at(0xFF, 0, "e");  // only the row is 0xFF: the cursor moves off the screen
    expect_cursor(24, 1);         // nothing stored, then scrolled back
    EXPECT_EQ(glyph(24, 0), 0x20);
}

TEST_F(TextScreenTest, attribute_escape_followed_by_zero_ends_the_text) {
    // 0xFF followed by the terminating zero ends the text: only 'x' is stored, and the cursor
    // stops after it.
    write_text_at(0, 0, "x\xFF");
    EXPECT_EQ(glyph(0, 0), 'x');
    expect_cursor(0, 1);
}

}  // namespace
