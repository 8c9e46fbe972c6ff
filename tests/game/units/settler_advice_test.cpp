/*
 * Drives settler_advice for the settlers in record 5 of player 1, near a city named Rome at (20,
 * 20), on a map that is arctic with land value 0 everywhere. It then reads which help note was
 * shown. Each note in the fixture help file has a different number of lines, so note_lines
 * recovers the note from the panel height. g_map_views counts calls to the map view drawer
 * installed in SetUp.
 */
#include "game/units/settler_advice.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/fixture_files.h"
#include "game/ui/keyed_text.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "support/ui_fixture.h"

namespace game {

namespace {

constexpr uint8_t kGrasslandCode = 10, kPlainsCode = 6, kHillsCode = 12, kRiverCode = 9,
                  kOceanCode = 1, kArcticCode = 15;

// Incremented by the drawer installed in SetUp and reset there for each test.
int g_map_views = 0;
void count_map_view(int16_t, int16_t, int16_t) {
    ++g_map_views;
}

class SettlerAdviceTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        clear_keyed_text_cache();
        // Each note has a different number of lines, so the panel height
        // tells which one was shown.
        dirs.write_game_file(
            "help.txt", keyed_file({"*BUILDCITY", "1", "*MINING", "1", "2", "*IRRIGATE", "1", "2",
                                    "3", "*ROAD", "1", "2", "3", "4", "*END"}));
        game_state.game_options = kOptionInstantAdvice;
        game_state.year = -3000;
        game_state.human_player = 1;
        fill_page(2, 0);
        // Arctic with land value 0 everywhere, so only the squares a test sets can draw any
        // advice.
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 80; ++x) {
                set_terrain_code(int16_t(x), int16_t(y), kArcticCode);
                set_land_value(int16_t(x), int16_t(y), 0);
            }
        // City 0 belongs to player 1 at (20, 20); its owner and position decide whether mine or
        // irrigation advice applies.
        CityRecord& city = game_state.cities[0];
        city.status = 0;
        city.x = 20;
        city.y = 20;
        city.owner = 1;
        city.name_index = 0;
        std::memcpy(game_state.city_names[0], "Rome", 5);
        g_map_views = 0;
        set_map_view_drawer(count_map_view);
    }
    void TearDown() override {
        set_map_view_drawer(nullptr);
        clear_keyed_text_cache();
        UiTest::TearDown();
    }
    // Record 5 is the unit index passed to settler_advice in every test.
    void place_settlers(int16_t x, int16_t y) {
        UnitRecord& unit = game_state.units[1][5];
        unit.type = 0;
        unit.x = uint8_t(x);
        unit.y = uint8_t(y);
    }
    // Lines of the note shown, from the height of its panel; 0 for none.
    int note_lines() {
        if (!answered()) return 0;
        // Probes for colour 10 at x 100, y = 26 + 6n. The first n that matches is the line count,
        // and -1 means no known height matched.
        for (int n = 1; n <= 4; ++n)
            if (answered_pixel(100, 16 + 6 * n + 10) == 10) return n;
        return -1;
    }
    FixtureDirectories dirs;
};

TEST_F(SettlerAdviceTest, good_site_shows_the_map_and_suggests_a_city) {
    place_settlers(40, 30);
    set_terrain_code(40, 30, kGrasslandCode);
    // Value 12 beats the only other valued neighbour, which has 11.
    set_land_value(40, 30, 12);
    set_land_value(41, 30, 11);
    // Queues the answer the note panel waits for before settler_advice runs.
    answer_at(at(50), 0x1C0D);
    settler_advice(1, 5);
    EXPECT_EQ(note_lines(), 1);
    EXPECT_EQ(g_map_views, 1);
}

TEST_F(SettlerAdviceTest, better_neighbour_means_no_city_advice) {
    place_settlers(40, 30);
    set_terrain_code(40, 30, kGrasslandCode);
    set_land_value(40, 30, 12);
    // A neighbour worth 13, diagonal to the settlers, outranks the site.
    set_land_value(39, 29, 13);
    answer_at(at(50), 0x1C0D);
    settler_advice(1, 5);
    EXPECT_EQ(note_lines(), 0);
}

TEST_F(SettlerAdviceTest, bare_hills_next_to_a_city_suggest_a_mine) {
    place_settlers(21, 20);
    set_terrain_code(21, 20, kHillsCode);
    answer_at(at(50), 0x1C0D);
    settler_advice(1, 5);
    EXPECT_EQ(note_lines(), 2);
    // The note's first substitution slot holds the nearby city's name.
    EXPECT_STREQ(substitution_values[0], "Rome");
}

TEST_F(SettlerAdviceTest, plains_with_water_suggest_irrigation_without_water_a_road) {
    place_settlers(21, 21);
    set_terrain_code(21, 21, kPlainsCode);
    // A river directly east counts as water, so the irrigation note with three lines is shown.
    set_terrain_code(22, 21, kRiverCode);
    answer_at(at(50), 0x1C0D);
    settler_advice(1, 5);
    EXPECT_EQ(note_lines(), 3);
    set_terrain_code(22, 21, kArcticCode);
    set_terrain_code(22, 22, kOceanCode);  // diagonal: no water
    answer_at(at(50), 0x1C0D);
    settler_advice(1, 5);
    EXPECT_EQ(note_lines(), 4);
}

TEST_F(SettlerAdviceTest, nothing_for_a_far_city_another_owner_or_a_high_index) {
    // Hills three columns from the city are too far for mine advice.
    place_settlers(23, 20);
    set_terrain_code(23, 20, kHillsCode);
    answer_at(at(50), 0x1C0D);
    settler_advice(1, 5);
    EXPECT_EQ(note_lines(), 0);
    place_settlers(21, 20);
    game_state.cities[0].owner = 2;
    settler_advice(1, 5);
    EXPECT_EQ(note_lines(), 0);
    game_state.cities[0].owner = 1;
    // Unit index 128 gives no advice at all.
    settler_advice(1, 128);
    EXPECT_EQ(note_lines(), 0);
}

}  // namespace

}  // namespace game
