// The first text screen: the lines of "intro.txt", the version patch of the
// third line (only on a line that long), and the two questions.
#include <gtest/gtest.h>

#include <string>

#include "support/fixture_files.h"
#include "game/flow/start_screen.h"
#include "game/flow/startup_values.h"
#include "game/ui/ui_input.h"
#include "host/input.h"
#include "host/process.h"
#include "host/text_screen.h"
#include "support/harness.h"

namespace game {

namespace {

// Reads one text row back from the screen's cell array. It takes every second byte, starting at
// (row * kTextColumns) * 2, as the character. Trailing spaces are trimmed, so a blank row compares
// equal to "".
std::string row_text(int row) {
    std::string text;
    for (int c = 0; c < kTextColumns; ++c) text += char(text_cells()[(row * kTextColumns + c) * 2]);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

class StartupStartScreen : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        open_window();
    }
    // Points the directories back at "." so later tests do not read this fixture's files.
    void TearDown() override {
        set_directories(".", ".");
        HostTest::TearDown();
    }
    void show(const std::string& third_line, const char* keys) {
        std::string intro = "one\ntwo\n" + third_line + "\n";
        for (int i = 4; i <= 11; ++i) intro += "line " + std::to_string(i) + "\n";
        intro += "Pick one:\n";
        files_.write_game_file("intro.txt", intro);
        set_directories(files_.game().c_str(), files_.save().c_str());
        for (const char* k = keys; *k; ++k) queue_key(uint16_t(uint8_t(*k)));
        show_start_screen();
    }
    FixtureDirectories files_;
};

// The 54 dots put the two question marks at columns 54 and 55. The expected row shows them
// replaced by "5" and a space, ahead of the unchanged " free".
TEST_F(StartupStartScreen, a_long_third_line_gets_its_version_digit) {
    std::string third = std::string(54, '.') + "??" + " free";
    show(third, "2x1");
    EXPECT_EQ(row_text(3), std::string(54, '.') + "5  free");
    EXPECT_EQ(row_text(1), "one");
    EXPECT_EQ(row_text(10), "line 10");
    EXPECT_EQ(row_text(11), "");
    EXPECT_EQ(row_text(13), std::string(27, ' ') + "1. Mouse and Keyboard");
    EXPECT_EQ(row_text(14), std::string(27, ' ') + "2. Keyboard only");
    // "2" chose AdLib; "x" was ignored; "1" the mouse.
    EXPECT_EQ(sound_driver_letter, 'A');
    EXPECT_TRUE(mouse_in_use);
    // mouse_in_use is shared, so it is set back to false for the tests that follow.
    mouse_in_use = false;
}

TEST_F(StartupStartScreen, a_short_third_line_is_left_as_it_is) {
    // A length of 55 ends before column 55, where the first test's second question mark stood, so
    // even this line is left unpatched.
    for (size_t length : {size_t(1), size_t(10), size_t(55)}) {
        std::string third(length, '-');
        show(third, "12");
        EXPECT_EQ(row_text(3), third) << length;
        // The first key answers the sound question and the second the input question: "1" gives
        // driver 'N', and "2" leaves the mouse off.
        EXPECT_EQ(sound_driver_letter, 'N');
        EXPECT_FALSE(mouse_in_use);
    }
}

// The keys are queued before show, which queues none of its own, so they answer the two questions
// in order.
TEST_F(StartupStartScreen, the_prompt_line_and_the_audio_choices) {
    queue_key('1');
    queue_key('2');
    show("short", "");
    // The last screen shows the input question over the audio choices.
    EXPECT_NE(row_text(13).find("1. Mouse and Keyboard"), std::string::npos);
    // At the end only rows 13 and 14 can hold choice lines; row 15 is blank.
    EXPECT_EQ(row_text(15), "");
}

}  // namespace

}  // namespace game
