/*
 * Drives message_box and its saved, lower and keep-input forms through the UiTest fixture. Each
 * test sets the dialog_* globals that shape the next box, queues keys or mouse events at fixture
 * ticks with input and at(), makes the call, then checks the returned index and the pixels of page
 * 0. Lines that start with a space and end in a line break are counted as options from 0, and any
 * other line is plain text. The checks also show which dialog_* flags a call resets, so each flag
 * is set just before the call it affects. A second fixture repeats a keyed-text choice with the
 * real data set's fonts and king.txt, and skips itself when they are absent.
 */
#include "game/ui/message_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/ui/keyed_text.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_drawing.h"
#include "game/state/game_state.h"
#include "host/process.h"
#include "support/ui_fixture.h"
#include "video/fonts.h"
#include "video/pages.h"

namespace game {

namespace {

class MessageBoxTest : public UiTest {};

// " Yes\n No\n" at (100, 60) in font 1: rows at y 65 and 73, the highlight
// band from x 103, 26 pixels wide.
constexpr int kRow0 = 65, kRow1 = 73, kBandX = 103, kBandW = 26;

// dialog_default 1 preselects the second option, so one Return at tick 50 is enough to return 1.
TEST_F(MessageBoxTest, default_option_is_selected_and_return_chooses_it) {
    dialog_default = 1;
    input.key(at(50), SDL_SCANCODE_RETURN);
    EXPECT_EQ(message_box(" Yes\n No\n", 100, 60), 1);
    // The chosen row keeps its highlight; the other row is plain panel.
    EXPECT_EQ(count_colour(kBandX, kRow1, kBandW, 8, 7), 0);
    // Colour 11 marks the highlight band and colour 7 the panel fill: the chosen row 1 must show
    // 11 and no 7, and row 0 no 11.
    EXPECT_GT(count_colour(kBandX, kRow1, kBandW, 8, 11), 0);
    EXPECT_EQ(count_colour(kBandX, kRow0, kBandW, 8, 11), 0);
    EXPECT_GT(count_colour(kBandX, kRow0, kBandW, 8, 0), 0);  // option text in colour 0
    // The frame of the panel in colour 0 and the outside left untouched.
    EXPECT_EQ(pixel(100, 60), 0);
    // The panel spans (100, 60) to (131, 84), with the bottom edge at y + 2 option lines × 8 + 8,
    // and one pixel further out the fixture's background colour 1 remains.
    EXPECT_EQ(pixel(131, 84), 0);
    EXPECT_EQ(pixel(99, 60), 1);
    EXPECT_EQ(pixel(132, 84), 1);
    // The call resets dialog_default to -1, which the later tests rely on when they start on
    // option 0.
    EXPECT_EQ(dialog_default, -1);
}

// The title "Fruit:" is not an option, so Apple is 0 and Apricot is 3. From Apple, A jumps to
// Avocado (1), then a shifted A skips Banana to Apricot (3), so the search starts after the
// current option and ignores case.
TEST_F(MessageBoxTest, hot_keys_walk_to_the_next_option_with_the_same_initial) {
    input.key(at(50), SDL_SCANCODE_A);
    input.key(at(100), SDL_SCANCODE_A, SDL_KMOD_SHIFT);
    input.key(at(150), SDL_SCANCODE_RETURN);
    EXPECT_EQ(message_box("Fruit:\n Apple\n Avocado\n Banana\n Apricot\n", 40, 20), 3);
}

// B moves from Apple to Banana (1). The next A finds nothing after Banana and leaves the selection
// there instead of going back to Apple, and Space confirms it like Return.
TEST_F(MessageBoxTest, hot_key_does_not_wrap_around) {
    input.key(at(50), SDL_SCANCODE_B);
    input.key(at(100), SDL_SCANCODE_A);  // no "A" after Banana
    input.key(at(150), SDL_SCANCODE_SPACE);
    EXPECT_EQ(message_box(" Apple\n Banana\n Cherry\n", 40, 20), 1);
}

// Bit 1 of the mask disables option 1. The cursor may rest on it but Return there is ignored, Down
// on the last option stays put, and the mask is back to 0 after the call. Colour 3 in row 1's band
// is its disabled look.
TEST_F(MessageBoxTest, disabled_option_is_drawn_in_colour_3_and_cannot_be_chosen) {
    dialog_disabled_mask = 0x2;
    input.key(at(50), SDL_SCANCODE_DOWN);
    input.key(at(100), SDL_SCANCODE_RETURN);  // on the disabled option: nothing
    input.key(at(150), SDL_SCANCODE_DOWN);
    input.key(at(200), SDL_SCANCODE_DOWN);  // stays on the last option
    input.key(at(250), SDL_SCANCODE_RETURN);
    EXPECT_EQ(message_box(" One\n Two\n Three\n", 100, 60), 2);
    EXPECT_GT(count_colour(kBandX, kRow1, kBandW, 8, 3), 0);
    EXPECT_EQ(dialog_disabled_mask, 0u);
}

// Up from option 1 reaches 0 and a second Up stays there; Escape still gives -1, with the
// highlight left drawn on row 0.
TEST_F(MessageBoxTest, up_stops_at_the_first_option_and_escape_gives_minus_one) {
    dialog_default = 1;
    input.key(at(50), SDL_SCANCODE_UP);
    input.key(at(100), SDL_SCANCODE_UP);
    input.key(at(150), SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(message_box(" Yes\n No\n", 100, 60), -1);
    EXPECT_GT(count_colour(kBandX, kRow0, kBandW, 8, 11), 0);
}

// With help available, Alt+H ends the box at once with the selected index 1 and sets
// dialog_help_requested, while the call resets dialog_help_available.
TEST_F(MessageBoxTest, alt_h_asks_for_help_on_the_selected_line) {
    dialog_help_available = true;
    input.key(at(50), SDL_SCANCODE_DOWN);
    input.key(at(100), SDL_SCANCODE_H, SDL_KMOD_ALT);
    EXPECT_EQ(message_box(" Land\n Temperature\n", 100, 60), 1);
    EXPECT_TRUE(dialog_help_requested);
    EXPECT_FALSE(dialog_help_available);
    // The "(HELP AVAILABLE)" note in colour 10 inside the taller box.
    EXPECT_GT(count_colour(100, 60, 120, 26, 10), 0);
}

// A request left over from an earlier box is cleared when the next box runs, even one closed by a
// plain Return.
TEST_F(MessageBoxTest, help_request_is_cleared_by_the_next_box) {
    dialog_help_requested = true;
    input.key(at(50), SDL_SCANCODE_RETURN);
    EXPECT_EQ(message_box(" Yes\n No\n", 100, 60), 0);
    EXPECT_FALSE(dialog_help_requested);
}

// Alt+V clears kOptionSound from game_options and the box keeps waiting, so the following Return
// still picks option 0.
TEST_F(MessageBoxTest, alt_v_toggles_sound_and_the_box_goes_on) {
    game_state.game_options = kOptionSound;
    input.key(at(50), SDL_SCANCODE_V, SDL_KMOD_ALT);
    input.key(at(100), SDL_SCANCODE_RETURN);
    EXPECT_EQ(message_box(" Yes\n No\n", 100, 60), 0);
    EXPECT_EQ(game_state.game_options & kOptionSound, 0);
}

struct NoChoiceCase {
    const char* name;
    const char* text;
    bool message_only;
    bool ok_button;
};

class MessageBoxNoChoice : public MessageBoxTest,
                           public ::testing::WithParamInterface<NoChoiceCase> {};

// Each case runs twice, closed once by Return and once by a click inside row 0. The flags are set
// again before the second call because the first call resets dialog_message_only. dialog_ok_button
// is cleared by hand since message_box leaves it set.
TEST_P(MessageBoxNoChoice, any_key_or_click_gives_minus_one) {
    const NoChoiceCase& c = GetParam();
    dialog_message_only = c.message_only;
    dialog_ok_button = c.ok_button;
    input.key(at(50), SDL_SCANCODE_RETURN);
    EXPECT_EQ(message_box(c.text, 100, 60), -1);
    dialog_message_only = c.message_only;
    dialog_ok_button = c.ok_button;
    input.click(at(50), 110, 66);
    EXPECT_EQ(message_box(c.text, 100, 60), -1);
    EXPECT_FALSE(dialog_message_only);
    EXPECT_EQ(dialog_ok_button, c.ok_button);  // never reset
    dialog_ok_button = false;
}

// These are the four ways a box offers no choice: no option lines, a last option line without its
// line end, message-only, and an OK button over real options. The name field becomes the test
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxNoChoice,
    ::testing::Values(NoChoiceCase{"no_options", "Just a message.\nSecond line.\n", false, false},
                      NoChoiceCase{"last_line_without_line_end", "Title\n Not an option", false,
                                   false},
                      NoChoiceCase{"message_only", " Yes\n No\n", true, false},
                      NoChoiceCase{"ok_button", " Yes\n No\n", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Press and release both fall at y 76, inside row 1 (73 to 80), so option 1 is chosen.
TEST_F(MessageBoxTest, click_on_an_option_chooses_it) {
    input.click(at(50), 110, kRow1 + 3);
    EXPECT_EQ(message_box(" Yes\n No\n", 100, 60), 1);
}

// The press is on row 1 but the release at (250, 150) is outside the box; the release position
// decides, so the result is -1.
TEST_F(MessageBoxTest, release_outside_the_options_gives_minus_one) {
    input.press(at(50), 110, kRow1 + 3);
    input.release(at(100), 250, 150);
    EXPECT_EQ(message_box(" Yes\n No\n", 100, 60), -1);
}

// A right click on row 0 returns that row's index 0 and also sets the help request.
TEST_F(MessageBoxTest, right_button_asks_for_help) {
    input.click(at(50), 110, kRow0 + 2, SDL_BUTTON_RIGHT);
    EXPECT_EQ(message_box(" Yes\n No\n", 100, 60), 0);
    EXPECT_TRUE(dialog_help_requested);
}

// With dialog_return_at_once the box is drawn and -1 comes back without any input; the flag is
// reset by the call.
TEST_F(MessageBoxTest, return_at_once_draws_and_returns) {
    dialog_return_at_once = true;
    EXPECT_EQ(message_box("Saving game... save in progress.\n", 100, 60), -1);
    EXPECT_EQ(pixel(100, 60), 0);
    EXPECT_FALSE(dialog_return_at_once);
}

// An odd y leaves out the panel: (100, 61) keeps background 1 and no fill colour 7 appears, while
// the text is still drawn from x + 5, y + 5.
TEST_F(MessageBoxTest, odd_y_draws_the_text_without_a_panel) {
    dialog_return_at_once = true;
    EXPECT_EQ(message_box("Title\n Yes\n", 100, 61), -1);
    EXPECT_EQ(pixel(100, 61), 1);
    EXPECT_EQ(count_colour(100, 61, 40, 24, 7), 0);
    // The title in colour 15 at (105, 66); the background kept.
    EXPECT_GT(count_colour(105, 66, 30, 8, 15), 0);
    EXPECT_GT(count_colour(105, 74, 30, 8, 0), 0);
}

TEST_F(MessageBoxTest, lines_below_the_screen_are_cut) {
    dialog_return_at_once = true;
    // At y 170 only (192 - 170) / 8 = 2 lines fit.
    message_box("One\nTwo\nThree\nFour\n", 100, 170);
    // Two of the four lines fit, so the bottom frame lies at 170 + 2 × 8 + 8 = 194 and the last
    // screen row stays untouched.
    EXPECT_EQ(pixel(100, 170 + 2 * 8 + 6 + 2), 0);  // bottom frame line
    EXPECT_EQ(pixel(100, 199), 1);
}

TEST_F(MessageBoxTest, advisor_box_shows_heading_and_portrait) {
    // Portrait of advisor 4 (Domestic Advisor) at (200, 140) of the map page.
    for (int y = 140; y < 200; ++y) std::memset(page_memory(2) + y * 320 + 200, 44, 40);
    // dialog_advisor 4 takes that patch. The whole 40 × 60 block must land at (59, 73), a heading
    // in colour 15 with an underline in 11 must appear on the text row, and the advisor is reset
    // to -1.
    dialog_advisor = 4;
    dialog_return_at_once = true;
    message_box("Taxes are too high.\n", 100, 80);
    EXPECT_EQ(count_colour(59, 73, 40, 60, 44), 40 * 60);
    EXPECT_GT(count_colour(105, 76, 100, 8, 15), 0);  // the heading
    EXPECT_GT(count_colour(105, 76, 100, 9, 11), 0);  // its underline
    EXPECT_EQ(dialog_advisor, -1);
}

// The saved form must leave page 0 byte for byte as it was, compared over all kPageSize bytes.
TEST_F(MessageBoxTest, saved_box_leaves_the_screen_as_it_was) {
    std::vector<uint8_t> before(page_memory(0), page_memory(0) + kPageSize);
    input.key(at(50), SDL_SCANCODE_RETURN);
    EXPECT_EQ(message_box_saved(" Yes\n No\n", 100, 60), 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), page_memory(0)));
}

// After the lower form, the full-width band from y 128 to 199 must be back to background colour 1.
// The keep-input call then shows that the plain form draws its frame corner at the given x of 20.
TEST_F(MessageBoxTest, lower_box_restores_only_the_lower_band_and_moves_x_20) {
    input.key(at(50), SDL_SCANCODE_RETURN);
    EXPECT_EQ(message_box_lower(" Yes\n No\n", 20, 140), 0);
    EXPECT_EQ(count_colour(0, 128, 320, 72, 1), 320 * 72);
    dialog_return_at_once = true;
    message_box_keep_input(" Yes\n", 20, 140);
    EXPECT_EQ(pixel(20, 140), 0);  // without the lower form x stays 20
}

// The box is given message_buffer itself. The buffer must read the same afterwards, and the call
// resets dialog_checked_mask to 0.
TEST_F(MessageBoxTest, the_callers_text_is_left_unchanged) {
    clear_message();
    append_message(" First\n Second\n");
    dialog_checked_mask = 1;
    input.key(at(50), SDL_SCANCODE_RETURN);
    EXPECT_EQ(message_box(message_buffer, 100, 60), 0);
    EXPECT_STREQ(message_buffer, " First\n Second\n");
    EXPECT_EQ(dialog_checked_mask, 0u);
}

}  // namespace

namespace {

// Reads a whole file of the data directory. A file that can't be opened gives an empty vector,
// which SetUp treats as a missing data set.
std::vector<uint8_t> read_data_file(const char* name) {
    std::ifstream in(std::string(VORRIN_DATA_DIR) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class DataSetMessageBox : public UiTest {
  protected:
    // Loads the data set's font table and points both directories at it, skipping when either file
    // is empty or absent. The keyed-text cache is cleared so no text from earlier tests is reused.
    void SetUp() override {
        UiTest::SetUp();
        fonts = read_data_file("fonts.dm");
        if (fonts.empty() || read_data_file("king.txt").empty())
            GTEST_SKIP() << "no fonts.dm or king.txt in the data set";
        load_font_table(fonts.data(), uint32_t(fonts.size()));
        set_directories(VORRIN_DATA_DIR, VORRIN_DATA_DIR);
        clear_keyed_text_cache();
    }
    // Undoes SetUp in reverse: the cache is cleared and the directories go back to ".".
    void TearDown() override {
        clear_keyed_text_cache();
        set_directories(".", ".");
        UiTest::TearDown();
    }
    // Holds the font bytes handed to load_font_table for the whole test.
    std::vector<uint8_t> fonts;
};

// Substitution value 2 is set before king_text fills message_buffer from king.txt. Down then
// Return must pick option 1, with the heading and title in colour 15 and the chosen line in 11.
TEST_F(DataSetMessageBox, keyed_text_choice_with_the_data_set_fonts) {
    set_substitution_value(2, "250");
    clear_message();
    ASSERT_GE(king_text("*TRIBUTE"), 1);
    dialog_advisor = 5;
    input.key(at(50), SDL_SCANCODE_DOWN);
    input.key(at(100), SDL_SCANCODE_RETURN);
    EXPECT_EQ(message_box(message_buffer, 60, 40), 1);
    EXPECT_GT(count_colour(60, 40, 200, 40, 15), 0);  // the heading and title lines
    EXPECT_GT(count_colour(60, 40, 200, 60, 11), 0);  // the chosen line
}

}  // namespace

}  // namespace game
