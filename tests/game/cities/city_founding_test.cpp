/*
 * Tests city founding on the shared fixture: names drawn from nation blocks, the record, square,
 * palace and land a new city gets, the human naming dialog and its cancel, a full city table, and
 * lookup by name prefix. SetUp records the founding screens' help and note keys into helps. It
 * makes player 1 the human with nation 1 and player 2 a rival with nation 9. It also names every
 * slot NameN with no site, and sets every square's land value to 9 so changed ownership stands
 * out. TearDown empties the founding screens before the base fixture resets the rest.
 */
#include "game/cities/city_founding.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/city_removal.h"
#include "city_fixture.h"
#include "support/game_records.h"

namespace game {

namespace {

// Player numbers used throughout: the human is 1, the rival 2.
constexpr int16_t kHuman = 1, kRival = 2;

class CityFoundingTest : public CityTest {
  protected:
    void SetUp() override {
        CityTest::SetUp();
        founding_screens() = FoundingScreens{};
        founding_screens().help_box = [](const char* key, int16_t, int16_t, int16_t) {
            helps.push_back(key);
        };
        founding_screens().note = [](const char* key) { helps.push_back(key); };
        helps.clear();
        game_state.human_player = kHuman;
        // Holds only the human's bit, 1 << 1 = 2.
        game_state.human_player_mask = 1 << kHuman;
        game_state.nation_of_player[kHuman] = 1;
        game_state.nation_of_player[kRival] = 9;
        for (int16_t i = 0; i < kCityNameCount; ++i) {
            std::snprintf(game_state.city_names[i], kCityNameSize, "Name%d", i);
            // choose_city_name passes over names whose site x is set, as the naming test shows by
            // writing 5 into it.
            game_state.name_site_x[i] = kNoneByte;
        }
        for (int16_t x = 0; x < kMapWidth; ++x)
            for (int16_t y = 0; y < kMapHeight; ++y) set_land_value(x, y, 9);
    }
    void TearDown() override {
        founding_screens() = FoundingScreens{};
        CityTest::TearDown();
    }
    // Static so the capture-free callbacks can append to it.
    static inline std::vector<std::string> helps;
};

TEST_F(CityFoundingTest, names_come_from_the_nation_then_the_spare_block_then_anywhere) {
    // Expected block starts: nations 1–7 at (n−1)×16 and 9–15 at (n−2)×16, for example 9 → 112;
    // nation 8 has no block.
    EXPECT_EQ(first_name_of_nation(1), 0);
    EXPECT_EQ(first_name_of_nation(7), 96);
    EXPECT_EQ(first_name_of_nation(9), 112);
    EXPECT_EQ(first_name_of_nation(15), 208);
    // Outside the blocks (a damaged save): the spare block.
    EXPECT_EQ(first_name_of_nation(8), 224);
    EXPECT_EQ(first_name_of_nation(-3), 224);
    EXPECT_EQ(first_name_of_nation(40), 224);

    // The rival is nation 9, so its first free name is 112. Once 112..127 are used the spare block
    // from 224 follows, then the first free name anywhere, 0.
    EXPECT_EQ(choose_city_name(kRival), 112);
    for (int16_t i = 112; i < 128; ++i) game_state.name_site_x[i] = 5;
    EXPECT_EQ(choose_city_name(kRival), 224);
    for (int16_t i = 224; i < 256; ++i) game_state.name_site_x[i] = 5;
    EXPECT_EQ(choose_city_name(kRival), 0);
    for (uint8_t& x : game_state.name_site_x) x = 5;
    // With every name used the answer stays 0.
    EXPECT_EQ(choose_city_name(kRival), 0);
}

TEST_F(CityFoundingTest, a_founded_city_gets_its_record_square_palace_and_land) {
    grant(kRival, kGunpowder);
    // Founded at x 0 so the city's squares wrap across the map seam to columns 79 and 78.
    const int16_t c = found_city(kRival, 0, 20, 1);
    ASSERT_GE(c, 0);
    const CityRecord& city = game_state.cities[c];
    EXPECT_EQ(city.owner, kRival);
    EXPECT_EQ(city.size, 1);
    EXPECT_EQ(city.name_index, 112);
    EXPECT_EQ(game_state.name_site_x[112], 0);
    EXPECT_EQ(game_state.name_site_y[112], 20);
    EXPECT_TRUE(has_building(city, kBuildingPalace));
    EXPECT_EQ(game_state.city_count[kRival], 1);
    EXPECT_EQ(improvements_at(0, 20) & (kImprovementCity | kImprovementRoad),
              kImprovementCity | kImprovementRoad);
    // Grassland is irrigated in place: the city square is irrigated.
    EXPECT_TRUE(improvements_at(0, 20) & kImprovementIrrigation);
    // The 21 squares are the owner's, across the seam too; the ring beyond
    // keeps only the lowest free value.
    EXPECT_EQ(land_value_at(79, 20), kRival);
    EXPECT_EQ(land_value_at(78, 21), kRival);
    // Three columns out lies past the 21 squares and takes 8; four columns out keeps 9.
    EXPECT_EQ(land_value_at(3, 20), 8);
    EXPECT_EQ(land_value_at(4, 20), 9);

    // A second city of the same owner: no Palace, and the count follows.
    const int16_t second = found_city(kRival, 10, 20, 1);
    EXPECT_FALSE(has_building(game_state.cities[second], kBuildingPalace));
    EXPECT_EQ(game_state.city_count[kRival], 2);
    // Destroying the first city lowers the count back to 1.
    destroy_city(c, 0, 20);
    EXPECT_EQ(game_state.city_count[kRival], 1);
    // A city founded after the capital fell is the only one again only by
    // the table: the count alone never gives a second Palace.
    game_state.city_count[kRival] = 0;
    const int16_t third = found_city(kRival, 30, 20, 1);
    EXPECT_FALSE(has_building(game_state.cities[third], kBuildingPalace));
    // No help or note appears for a computer player's founding.
    EXPECT_TRUE(helps.empty());
}

TEST_F(CityFoundingTest, the_human_player_names_the_city_and_may_cancel) {
    static int16_t answer;
    // The static answer lets the capture-free lambda read what the test sets; a nonzero answer
    // stores a padded name and accepts.
    founding_screens().name_city = [](int16_t city) -> int16_t {
        if (answer) store_city_name(city, "Alexandria    ");
        return answer;
    };
    answer = 0;
    EXPECT_EQ(found_city(kHuman, 20, 20, 1), -1);
    // Cancelled: the name's site stays recorded, nothing else changed.
    EXPECT_EQ(game_state.name_site_x[0], 20);
    EXPECT_FALSE(improvements_at(20, 20) & kImprovementCity);
    EXPECT_EQ(game_state.city_count[kHuman], 0);
    answer = 1;
    const int16_t c = found_city(kHuman, 20, 20, 1);
    ASSERT_GE(c, 0);
    // Name 0 kept its site from the cancelled attempt, so the next free name is 1.
    EXPECT_EQ(game_state.cities[c].name_index, 1);
    // The trailing spaces of the typed name are dropped when stored.
    EXPECT_STREQ(game_state.city_names[1], "Alexandria");
    // The human's accepted founding shows the *FIRSTPRODUCT help.
    EXPECT_EQ(helps, std::vector<std::string>{"*FIRSTPRODUCT"});
}

TEST_F(CityFoundingTest, a_full_table_refuses_with_a_note_for_the_person_only) {
    // Status 0 on every record leaves no free record.
    for (int16_t i = 0; i < kCityCount; ++i) game_state.cities[i].status = 0;
    EXPECT_EQ(found_city(kRival, 20, 20, 1), -1);
    EXPECT_TRUE(helps.empty());
    EXPECT_EQ(found_city(kHuman, 20, 20, 1), -1);
    EXPECT_EQ(helps, std::vector<std::string>{"*PMAX"});
}

TEST_F(CityFoundingTest, find_city_matches_the_start_of_names_in_list_order) {
    std::strcpy(game_state.city_names[3], "Rome");
    std::strcpy(game_state.city_names[7], "Roanoke");
    std::strcpy(game_state.city_names[9], "rotterdam");
    const int16_t rome = found_city(kRival, 10, 10, 1);
    game_state.cities[rome].name_index = 3;
    const int16_t roanoke = found_city(kRival, 20, 10, 1);
    game_state.cities[roanoke].name_index = 7;
    // Case is ignored, and with both Rome and Roanoke matching "ro", Rome wins by list order.
    EXPECT_EQ(city_by_name("ro"), rome);
    EXPECT_EQ(city_by_name("ROA"), roanoke);
    // A name of no city in use is passed over.
    EXPECT_EQ(city_by_name("rot"), -1);
    // An empty name matches nothing.
    EXPECT_EQ(city_by_name(""), -1);

    static std::string typed;
    static std::vector<int16_t> shown;
    static int unknown;
    shown.clear();
    unknown = 0;
    founding_screens().ask_city_name = [](char* buffer) {
        std::strcpy(buffer, typed.c_str());
        return true;
    };
    founding_screens().show_city = [](int16_t x, int16_t y) { shown.push_back(int16_t(x * 100 + y)); };
    founding_screens().unknown_city = [] { ++unknown; };
    // With nothing seen by the human, the typed city counts as unknown.
    for (uint8_t& square : game_state.visibility_map) square = 0;
    typed = "Rome";
    find_city();
    EXPECT_EQ(unknown, 1);
    // Visibility is indexed x*kMapHeight+y; the human's bit at (10,10) lets find_city show it,
    // recorded as x*100+y = 1010.
    game_state.visibility_map[10 * kMapHeight + 10] = 1 << kHuman;
    find_city();
    EXPECT_EQ(shown, std::vector<int16_t>{1010});
}

}  // namespace

}  // namespace game
