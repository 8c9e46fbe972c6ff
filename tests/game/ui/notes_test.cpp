/*
 * Checks wrapped text drawing and the note, error and help panels on the UiTest screen. Before
 * each test the fixture writes help.txt and error.txt as keyed files, and it clears the keyed-text
 * cache on both ends so every lookup reads this test's files. Panel tests queue key code 0x1C0D at
 * tick 50 and then inspect the panel with answered, answered_pixel and answered_count. Afterwards
 * the live screen must be all background colour 1 again.
 */
#include "game/ui/notes.h"

#include <gtest/gtest.h>

#include "support/fixture_files.h"
#include "game/ui/keyed_text.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "game/state/game_state.h"
#include "support/ui_fixture.h"

namespace game {

namespace {

class NotesTest : public UiTest {
  protected:
    // Each keyed entry is a *KEY line followed by its text lines, and *END closes the file; *THREE
    // has three lines so that panel height can be checked.
    void SetUp() override {
        UiTest::SetUp();
        clear_keyed_text_cache();
        dirs.write_game_file(
            "help.txt", keyed_file({"*ONE", "A one line note.", "*THREE", "First line",
                                    "second line", "third line", "*LAND", "About land.", "*END"}));
        dirs.write_game_file("error.txt", keyed_file({"*NOWATER", "No water here.", "*END"}));
    }
    void TearDown() override {
        clear_keyed_text_cache();
        UiTest::TearDown();
    }
    FixtureDirectories dirs;
};

// The first argument limits a line to three characters here, so each two-letter word takes its own
// line. The return is the y below the last line, 20 + 3 × 8 = 44.
TEST_F(NotesTest, wrapped_text_breaks_at_spaces_and_returns_the_next_y) {
    append_message("ab cd ef");
    EXPECT_EQ(draw_wrapped_text(3, 10, 20, 14), 20 + 3 * 8);
    EXPECT_EQ(pixel(10, 21), 14);  // "ab"
    EXPECT_EQ(pixel(10, 29), 14);  // "cd"
    EXPECT_EQ(pixel(10, 37), 14);  // "ef"
    EXPECT_EQ(pixel(22, 21), 1);   // nothing after "ab" on its line
}

// The caret ends line one after "ab" and the space after it is dropped, so "cd" starts at x 10 on
// the second line. The result 36 is two lines below 20.
TEST_F(NotesTest, caret_forces_a_line_break_and_swallows_the_next_character) {
    append_message("ab^ cd");
    EXPECT_EQ(draw_wrapped_text(32, 10, 20, 14), 36);
    EXPECT_EQ(pixel(10, 29), 14);
}

// With no space to break at, eight letters at two per line give four lines, 20 + 4 × 8 = 52,
// rather than looping.
TEST_F(NotesTest, word_longer_than_the_line_is_broken_instead_of_stalling) {
    append_message("abcdefgh");
    EXPECT_EQ(draw_wrapped_text(2, 10, 20, 14), 20 + 4 * 8);
}

// From y 190 only one line fits above 192, so "cd" is skipped and the return is 198.
TEST_F(NotesTest, nothing_is_drawn_below_192) {
    append_message("ab cd");
    EXPECT_EQ(draw_wrapped_text(3, 10, 190, 14), 190 + 8);  // the last line is dropped
    EXPECT_EQ(pixel(10, 191), 14);
    EXPECT_EQ(pixel(10, 199), 1);
}

struct NoteCase {
    const char* name;
    uint16_t options;
    int16_t year;
    bool shown;
};

class ShowNote : public NotesTest, public ::testing::WithParamInterface<NoteCase> {};

// A note appears only with kOptionInstantAdvice set and a negative year; year 1 or no option
// leaves the queued key unused. When the note appears, three lines make the panel 6 × 3 + 10 = 28
// high, so the frame runs from y 16 to 44 with fill 2 and text in 15. Either way the screen ends
// restored and the pointer counter is back at 1.
TEST_P(ShowNote, only_with_instant_advice_in_bc_years) {
    game_state.game_options = GetParam().options;
    game_state.year = GetParam().year;
    answer_at(at(50), 0x1C0D);
    show_note("*THREE");
    EXPECT_EQ(answered(), GetParam().shown);
    if (GetParam().shown) {
        // Three lines: the panel is 6 x 3 + 10 high, framed in colour 10.
        EXPECT_EQ(answered_pixel(56, 16), 10);
        EXPECT_EQ(answered_pixel(56, 16 + 28), 10);
        EXPECT_EQ(answered_pixel(60, 20), 2);
        EXPECT_GT(answered_count(64, 25, 100, 6, 15), 0);
    }
    EXPECT_EQ(count_colour(0, 0, 320, 200, 1), 64000);  // restored
    EXPECT_EQ(pointer_counter(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowNote,
                         ::testing::Values(NoteCase{"advice_bc", kOptionInstantAdvice, -4000, true},
                                           NoteCase{"advice_ad", kOptionInstantAdvice, 1, false},
                                           NoteCase{"no_advice", 0, -4000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The error panel waits only when acting_player equals game_state.human_player. It uses frame 12
// and fill 4 instead of the note's 10 and 2.
TEST_F(NotesTest, error_is_shown_on_the_human_players_turn_only) {
    game_state.human_player = 3;
    acting_player = 2;
    answer_at(at(50), 0x1C0D);
    show_error("*NOWATER");
    EXPECT_FALSE(answered());
    acting_player = 3;
    show_error("*NOWATER");
    EXPECT_TRUE(answered());
    EXPECT_EQ(answered_pixel(56, 16), 12);
    EXPECT_EQ(answered_pixel(60, 20), 4);
}

// An unknown key still shows a panel. Its line count comes out as -1, so the height is 6 × -1 + 10
// = 4 and the bottom frame is at y 20.
TEST_F(NotesTest, missing_note_shows_an_empty_panel) {
    game_state.game_options = kOptionInstantAdvice;
    game_state.year = -3000;
    answer_at(at(50), 0x1C0D);
    show_note("*NOTHERE");
    EXPECT_TRUE(answered());
    EXPECT_EQ(answered_pixel(56, 16 + 4), 10);  // 6 x -1 + 10 high
}

// The name is a const array, so the lookup of "*LAND" must work on a copy. The help panel reaches
// (5, 5) in fill 2 and shows the key at the foot in colour 0. It also clears the help request and
// restores the screen.
TEST_F(NotesTest, help_topic_is_looked_up_in_capitals_on_a_copy) {
    const char name[] = "Land";
    dialog_help_requested = true;
    answer_at(at(50), 0x1C0D);
    show_help_topic(name);
    EXPECT_TRUE(answered());
    EXPECT_STREQ(name, "Land");
    EXPECT_EQ(answered_pixel(5, 5), 2);
    EXPECT_GT(answered_count(32, 32, 100, 8, 15), 0);
    EXPECT_GT(answered_count(140, 192, 40, 8, 0), 0);  // "*LAND" at the foot
    EXPECT_FALSE(dialog_help_requested);
    EXPECT_EQ(count_colour(0, 0, 320, 200, 1), 64000);
}

// A topic with no entry shows no panel, yet the request is still cleared.
TEST_F(NotesTest, unknown_help_topic_shows_nothing_and_clears_the_request) {
    dialog_help_requested = true;
    answer_at(at(50), 0x1C0D);
    show_help_topic("Nowhere");
    EXPECT_FALSE(answered());
    EXPECT_FALSE(dialog_help_requested);
}

}  // namespace

}  // namespace game
