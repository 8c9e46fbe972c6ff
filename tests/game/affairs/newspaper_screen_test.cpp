/*
 * Draws the newspaper page in compact form (-2), which is left on screen, and in full form (-1),
 * which waits for a key and restores the screen, and checks pixels of the masthead, ornaments,
 * motto and news. The fixture writes a king.txt of mottos, names the cities and leaves "Great
 * news" in the message buffer.
 */
#include "game/affairs/newspaper_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/fixture_files.h"
#include "support/ui_fixture.h"
#include "dos/c_library.h"
#include "game/ui/keyed_text.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_input.h"
#include "game/state/game_state.h"

namespace game {

namespace {

class NewspaperTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // Clearing the keyed text cache here and again on tear-down makes the page read this
        // king.txt and keeps its lines from other tests.
        clear_keyed_text_cache();
        std::vector<std::string> lines;
        for (char c = 'A'; c <= 'N'; ++c) {
            lines.push_back(std::string("*NEWS") + c);
            lines.push_back("motto");
        }
        lines.push_back("*END");
        dirs.write_game_file("king.txt", keyed_file(lines));
        game_state.human_player = 1;
        game_state.year = -2500;
        add_city(2, "Rome", false);
        clear_message();
        append_message("Great news");
    }
    void TearDown() override {
        clear_keyed_text_cache();
        UiTest::TearDown();
    }
    void add_city(int index, const char* name, bool palace) {
        CityRecord& city = game_state.cities[index];
        city.status = 0;
        city.owner = 1;
        // Building bit 1 is the palace here; names are cut to 12 characters and zero-padded, so
        // "Constantinople" becomes "Constantinop".
        city.buildings = palace ? 1 : 0;
        city.name_index = uint8_t(index);
        std::memset(game_state.city_names[index], 0, kCityNameSize);
        std::memcpy(game_state.city_names[index], name, std::min<size_t>(std::strlen(name), 12));
    }
    // Leftmost and rightmost black pixel of the masthead row.
    static std::pair<int, int> masthead_extent(uint8_t (*screen)(int, int) = pixel) {
        // Both ends stay -1 when row 15 has no black pixel between x 8 and 311.
        int left = -1, right = -1;
        for (int x = 8; x < 312; ++x)
            if (screen(x, 15) == 0) {
                if (left < 0) left = x;
                right = x;
            }
        return {left, right};
    }
    FixtureDirectories dirs;
};

TEST_F(NewspaperTest, compact_mode_leaves_the_page_on_screen) {
    add_city(5, "Constantinople", true);  // a 12-character name
    newspaper(-2);
    EXPECT_EQ(pixel(100, 50), 15);
    EXPECT_EQ(pixel(100, 97), 0);
    EXPECT_EQ(pixel(0, 35), 0);
    EXPECT_EQ(pixel(16, 41), 0);  // the news
    // The lower half keeps colour 1, so the compact page draws only in the top 100 rows.
    EXPECT_EQ(count_colour(0, 100, 320, 100, 1), 320 * 100);
    // Only "Constantinop News" fits: 16 letters 18 apart and a space, 291
    // pixels centred at 160.
    EXPECT_EQ(masthead_extent(), std::make_pair(15, 303));
    // The motto from "*NEWSA".."*NEWSN" centred at (160, 3) in font 2.
    EXPECT_EQ(pixel(160 - 16, 4), 0);
    EXPECT_STREQ(message_buffer, "Great news");
    EXPECT_EQ(pointer_counter(), 1);
}

TEST_F(NewspaperTest, every_masthead_but_news_is_too_wide_for_a_long_name) {
    add_city(5, "Constantinople", true);
    // The other titles are too wide for a 12-letter name, so every seed leaves only "News".
    for (uint16_t seed = 1; seed <= 8; ++seed) {
        dos::srand(seed);
        newspaper(-2);
        EXPECT_EQ(masthead_extent(), std::make_pair(15, 303)) << seed;
    }
}

TEST_F(NewspaperTest, short_mastheads_get_the_ornaments) {
    // "Rome": Weekly (183 pixels) and Today (165) are narrower than 200,
    // Times (222) and Tribune (258) are not. The masthead is the first
    // random choice of the compact page.
    add_city(2, "Rome", true);
    for (uint16_t seed = 1; seed <= 8; ++seed) {
        dos::srand(seed);
        // Repeats the page's first draw: rand() gives 0..32767, so the form is 0..3; a draw of
        // 20000 gives 80000 >> 15 = 2, a form without ornaments. Reseeding makes the page draw the
        // same number.
        int16_t form = int16_t((4 * int32_t(dos::rand())) >> 15);
        dos::srand(seed);
        newspaper(-2);
        bool ornaments = form <= 1;
        EXPECT_EQ(pixel(8, 15) == 0, ornaments) << seed;
        EXPECT_EQ(pixel(268, 15) == 0, ornaments) << seed;
    }
}

TEST_F(NewspaperTest, first_city_without_a_palace_else_the_palace_city) {
    add_city(4, "Constantinople", false);
    // 0x1C0D is the Enter key; answered_pixel reads the screen as it was when the key was taken.
    answer_at(at(50), 0x1C0D);
    newspaper(-1);
    ASSERT_TRUE(answered());
    // Neither city has a palace, so the first one, Rome at index 2, names the paper; once city 9
    // holds the palace, its name is used.
    EXPECT_NE(masthead_extent(answered_pixel), std::make_pair(15, 303));  // "Rome", the first
    add_city(9, "Constantinople", true);
    answer_at(at(50), 0x1C0D);
    newspaper(-1);
    ASSERT_TRUE(answered());
    EXPECT_EQ(masthead_extent(answered_pixel), std::make_pair(15, 303));
}

TEST_F(NewspaperTest, full_page_waits_for_a_key_and_restores_the_screen) {
    answer_at(at(50), 0x1C0D);
    newspaper(-1);
    EXPECT_TRUE(answered());
    EXPECT_EQ(answered_pixel(100, 50), 15);
    EXPECT_EQ(answered_pixel(80, 128), 0);  // the message box
    // After the key, the whole 320 by 200 screen is colour 1 again.
    EXPECT_EQ(count_colour(0, 0, 320, 200, 1), 64000);
}

}  // namespace

}  // namespace game
