/*
 * Tests the UI toolkit's drawing, text and input helpers on the UiTest screen. That screen starts
 * in background colour 1, and its map page (page 2) supplies stone tiles and border pieces. Text
 * is measured in the fixture's font, where letters are 6 pixels wide and a space 3, and the
 * drawing tests read single pixels to pin exact edges. Input tests queue raw 16-bit key codes or
 * fixture events and check what read_game_key, flush_input and wait_for_key_or_click give back.
 * Timing is counted in retraces.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "host/input.h"
#include "host/timing.h"
#include "support/ui_fixture.h"
#include "video/pages.h"

namespace game {

namespace {

class ToolkitTest : public UiTest {};

// set_font changes the font for later measures. In font 5 "ab" is 36 wide, and an empty string
// measures 0.
TEST_F(ToolkitTest, text_width_sums_the_advances_of_the_current_font) {
    EXPECT_EQ(text_width("ab c"), 6 + 6 + 3 + 6);
    set_font(5);
    EXPECT_EQ(text_width("ab"), 36);
    EXPECT_EQ(text_width(""), 0);
}

struct FitCase {
    const char* text;
    int16_t width;
    const char* fitted;
};

class FitText : public ToolkitTest, public ::testing::WithParamInterface<FitCase> {};

// out is 32 bytes, enough for every expected result, and sizeof out is passed as the limit.
TEST_P(FitText, shortens_a_copy) {
    const FitCase& c = GetParam();
    char out[32];
    fit_text(c.text, c.width, out, sizeof out);
    EXPECT_STREQ(out, c.fitted);
}

// At width 24, "ab c" measures 21 and one more letter would reach 27, so the cut falls there with
// no trailing mark, while "Babylon" at 36 ends in ".". A width of 0 gives an empty string.
INSTANTIATE_TEST_SUITE_P(Cases, FitText,
                         ::testing::Values(FitCase{"Babylon", 60, "Babylon"},
                                           FitCase{"Babylon", 36, "Babyl."},
                                           FitCase{"ab cdef", 24, "ab c"}, FitCase{"abcdef", 0, ""},
                                           FitCase{"", 0, ""}));

// A string literal is passed to show that fit_text writes only to out. Eight bytes hold at most
// seven characters, and the result must still fit in 30 pixels.
TEST_F(ToolkitTest, fit_text_leaves_the_callers_text_alone) {
    const char* constant = "Constantinople";
    char out[8];
    fit_text(constant, 30, out, sizeof out);
    EXPECT_STREQ(constant, "Constantinople");
    EXPECT_LE(text_width(out), 30);
}

TEST_F(ToolkitTest, shadow_text_draws_black_one_pixel_lower) {
    draw_shadow_text("A", 10, 10, 14);
    // Glyph rows 1..5, columns 0..3: colour on top, the shadow shows below.
    EXPECT_EQ(pixel(10, 11), 14);
    EXPECT_EQ(pixel(10, 16), 0);
    EXPECT_EQ(pixel(14, 11), 1);  // transparent background
}

TEST_F(ToolkitTest, centred_text_starts_half_its_width_left) {
    draw_centred_text("AB", 100, 10, 9);  // 12 wide: from x 94
    EXPECT_EQ(pixel(94, 11), 9);
    EXPECT_EQ(pixel(93, 11), 1);
}

// fill_box takes inclusive corners, so 10..19 by 10..14 is 10 × 5 = 50 pixels. draw_frame and
// draw_bevel take a width and height and reach x + w and y + h, so the frame's far corner is (40,
// 35) and its inside is left alone. The bevel draws its top and right in the last colour and its
// bottom and left in the one before.
TEST_F(ToolkitTest, frame_bevel_and_box_edges) {
    fill_box(10, 10, 19, 14, 5);
    EXPECT_EQ(count_colour(10, 10, 10, 5, 5), 50);
    EXPECT_EQ(pixel(20, 10), 1);
    draw_frame(30, 30, 10, 5, 6);
    EXPECT_EQ(pixel(30, 30), 6);
    EXPECT_EQ(pixel(40, 35), 6);
    EXPECT_EQ(pixel(35, 32), 1);
    draw_bevel(50, 50, 10, 5, 15, 8);
    EXPECT_EQ(pixel(55, 50), 8);   // top dark
    EXPECT_EQ(pixel(60, 52), 8);   // right dark
    EXPECT_EQ(pixel(55, 55), 15);  // bottom light
    EXPECT_EQ(pixel(50, 52), 15);  // left light
}

// The panel's outer frame in colour 0 spans (100, 100) to (122, 112), 2 beyond x + w and y + h. A
// bevel line in 8 runs just inside the top, and fill 7 is in the middle.
TEST_F(ToolkitTest, panel_fills_bevels_and_frames) {
    draw_panel(100, 100, 20, 10, 7);
    EXPECT_EQ(pixel(100, 100), 0);
    EXPECT_EQ(pixel(122, 112), 0);
    EXPECT_EQ(pixel(110, 105), 7);
    EXPECT_EQ(pixel(110, 101), 8);
}

// The source tile is 32 × 16 at (288, 120) of the map page, each pixel 100 + (x + y) % 50. The
// filled area is 10..49 by 20..39 and restarts the tile every 32 across and 16 down, so at (49,
// 39) the tile offset is (7, 3), giving 110.
TEST_F(ToolkitTest, stone_is_tiled_from_the_map_page) {
    uint8_t* map = page_memory(2);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) map[(120 + y) * 320 + 288 + x] = uint8_t(100 + (x + y) % 50);
    fill_stone(10, 20, 40, 20);
    EXPECT_EQ(pixel(10, 20), 100);
    EXPECT_EQ(pixel(42, 20), 100);  // second tile starts again
    EXPECT_EQ(pixel(10, 36), 100);
    EXPECT_EQ(pixel(49, 39), uint8_t(100 + (7 + 3) % 50));
    EXPECT_EQ(pixel(50, 20), 1);
    EXPECT_EQ(pixel(10, 40), 1);
    // With stone_panels_enabled the panel interior takes the stone pattern instead of flat colour
    // 7.
    stone_panels_enabled = true;
    draw_panel(100, 100, 20, 10, 7);
    EXPECT_EQ(pixel(102, 102), 100 + 2);
}

// Each map pixel in 192..255 by 120..135 holds its column / 8, so a border pixel tells which
// 8-pixel slice it came from. Slice a is expected on the top edge and top-left, a + 8 on the
// top-right and right edge, a + 16 on the bottom-left and bottom edge, and a + 24 on the
// bottom-right and left edge. The middle stays background.
TEST_F(ToolkitTest, stone_border_frames_the_screen) {
    uint8_t* map = page_memory(2);
    for (int y = 120; y < 136; ++y)
        for (int x = 192; x < 256; ++x) map[y * 320 + x] = uint8_t(x / 8);  // piece number
    draw_stone_border();
    int a = pixel(0, 0) * 8;
    ASSERT_TRUE(a == 192 || a == 224);
    EXPECT_EQ(pixel(312, 0), (a + 8) / 8);
    EXPECT_EQ(pixel(312, 192), (a + 24) / 8);
    EXPECT_EQ(pixel(0, 192), (a + 16) / 8);
    EXPECT_EQ(pixel(0, 100), (a + 24) / 8);
    EXPECT_EQ(pixel(319, 100), (a + 8) / 8);
    EXPECT_EQ(pixel(160, 0), a / 8);
    EXPECT_EQ(pixel(160, 199), (a + 16) / 8);
    EXPECT_EQ(pixel(160, 100), 1);
}

// The whole screen is painted 9 between save and restore, and restore must bring back all 64000
// background pixels.
TEST_F(ToolkitTest, save_and_restore_screen_through_page_1) {
    save_screen();
    fill_box(0, 0, 319, 199, 9);
    restore_screen();
    EXPECT_EQ(count_colour(0, 0, 320, 200, 1), 64000);
}

// The counter starts at 1 and is not clamped: two offs take it to -1 and two ons bring it back to
// 1.
TEST_F(ToolkitTest, pointer_counter_nests) {
    EXPECT_EQ(pointer_counter(), 1);
    pointer_off();
    pointer_off();
    EXPECT_EQ(pointer_counter(), -1);
    pointer_on();
    pointer_on();
    EXPECT_EQ(pointer_counter(), 1);
}

struct KeyCase {
    uint16_t code;
    uint16_t game_key;
};

class ReadGameKey : public ToolkitTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ReadGameKey, folds_the_cursor_keys) {
    queue_key(GetParam().code);
    EXPECT_EQ(read_game_key(), GetParam().game_key);
}

// A code with a zero low byte comes back whole. 0x1E61, 0x1C0D and 0x0231 give only their low
// byte. 0x475C, 0x487E, 0x4B7C, 0x4B43, 0x4D46 and 0x5060 lose their low byte, while 0x4737 and
// 0x5133 come back whole.
INSTANTIATE_TEST_SUITE_P(Cases, ReadGameKey,
                         ::testing::Values(KeyCase{0x1E61, 'a'}, KeyCase{0x1C0D, 0x0D},
                                           KeyCase{0x4800, 0x4800}, KeyCase{0x4B00, 0x4B00},
                                           KeyCase{0x2300, 0x2300}, KeyCase{0x475C, 0x4700},
                                           KeyCase{0x487E, 0x4800}, KeyCase{0x4B7C, 0x4B00},
                                           KeyCase{0x4B43, 0x4B00}, KeyCase{0x4D46, 0x4D00},
                                           KeyCase{0x5060, 0x5000}, KeyCase{0x4737, 0x4737},
                                           KeyCase{0x5133, 0x5133}, KeyCase{0x0231, '1'}));

// flush_input drops both queued codes, leaving key_available at 0.
TEST_F(ToolkitTest, flush_input_discards_waiting_keys) {
    queue_key(0x1E61);
    queue_key(0x1C0D);
    flush_input();
    EXPECT_EQ(key_available(), 0);
}

// A key with a character returns that character, F1 returns its scan code 0x3B, and a click
// returns its y, 123.
TEST_F(ToolkitTest, wait_for_key_or_click_returns_character_scan_code_or_y) {
    input.key(at(50), SDL_SCANCODE_X);
    EXPECT_EQ(wait_for_key_or_click(), 'x');
    input.key(at(50), SDL_SCANCODE_F1);
    EXPECT_EQ(wait_for_key_or_click(), 0x3B);
    input.click(at(50), 40, 123);
    EXPECT_EQ(wait_for_key_or_click(), 123);
}

// wait_ticks(20) must pass at least 20 retraces, and one extra is tolerated.
TEST_F(ToolkitTest, wait_ticks_waits_that_many_retraces) {
    uint32_t before = retrace_count();
    wait_ticks(20);
    uint32_t waited = retrace_count() - before;
    EXPECT_GE(waited, 20u);
    EXPECT_LE(waited, 21u);
}

}  // namespace

}  // namespace game
