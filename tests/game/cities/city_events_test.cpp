/*
 * Tests random city disasters, defections of unhappy cities to the civilization they admire, and
 * revolts that hand a city and the units near it to another player. CityEventTest points the data
 * directories at the game data so keyed message text can be read, clears the text cache on both
 * ends, and builds a size-8 human city; strike queues a draw and then calls city_event, so the
 * second next_draw argument picks the event. DefectionTest builds an admired third-civilization
 * city and a four-city rival, and RevoltTest calls city_revolts directly. Messages and shown texts
 * recorded by the fixture are compared as exact strings.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/affairs/advances.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_events.h"
#include "game/cities/city_revolts.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/keyed_text.h"
#include "game/units/upheaval_links.h"
#include "host/process.h"
#include "upheaval_fixture.h"

namespace game {

namespace {

class CityEventTest : public UpheavalTest {
  protected:
    static constexpr int16_t kCity = 4;  // a human city of size 8 at (20, 20)

    void SetUp() override {
        UpheavalTest::SetUp();
        // The cache is cleared so text loaded under other directories is not reused.
        set_directories(VORRIN_DATA_DIR, VORRIN_DATA_DIR);
        clear_keyed_text_cache();
        make_city(kCity, kHuman, 20, 20, 8);
    }
    void TearDown() override {
        clear_keyed_text_cache();
        // Directories return to the working directory for later tests.
        set_directories(".", ".");
        UpheavalTest::TearDown();
    }

    CityRecord& city() { return game_state.cities[kCity]; }
    // The square east of the city becomes `terrain`.
    void beside(int16_t terrain) { set_square(city(), 1, terrain); }
    void strike(int16_t event) {
        next_draw(10, event);
        city_event(kCity);
    }
};

TEST_F(CityEventTest, the_terrain_mask_reads_the_nine_squares_on_the_map) {
    beside(kHills);
    EXPECT_EQ(city_terrain_mask(city()), (1u << kGrassland) | (1u << kHills));
    CityRecord& edge = make_city(5, kHuman, 0, 0, 5);
    // At (0,0) the square at x 79, y 1 counts as a neighbour because x wraps, so its Ocean enters
    // the mask.
    set_terrain_code(79, 1, uint8_t(kTerrain[kOcean].colour_code));
    EXPECT_EQ(city_terrain_mask(edge), (1u << kGrassland) | (1u << kOcean));
}

TEST_F(CityEventTest, an_earthquake_needs_hills_and_a_building_besides_the_palace) {
    add_building(city(), kBuildingPalace);
    add_building(city(), kBuildingTemple);
    // Without Hills beside the city the quake does nothing and no message appears.
    strike(0);
    EXPECT_TRUE(has_building(city(), kBuildingTemple));  // no hills
    EXPECT_EQ(count("message"), 0);
    beside(kHills);
    strike(0);
    EXPECT_FALSE(has_building(city(), kBuildingTemple));
    EXPECT_TRUE(has_building(city(), kBuildingPalace));
    ASSERT_NE(last("message"), nullptr);
    EXPECT_EQ(last("message")->text, "Earthquake in " + city_label(kCity) + "!\nTemple destroyed.\n");
    // The message's a value is 4 here and for every disaster message checked below.
    EXPECT_EQ(last("message")->a, 4);
    // Only the Palace and a stray bit beyond the improvements: nothing, and
    // the draw ends.
    city().buildings |= 1u << 25;
    strike(0);
    // Still the single message from the earlier quake.
    EXPECT_EQ(count("message"), 1);
}

TEST_F(CityEventTest, each_disaster_strikes_only_when_its_conditions_hold) {
    struct Case {
        int16_t event;
        int16_t terrain;    // the square beside the city
        int16_t advance;    // known by the owner (-1 none)
        int16_t building;   // present in the city (0 none)
        int16_t size_after; // from size 8
    };
    const Case cases[] = {
        {1, kGrassland, kConstruction, 0, 6},           // plague
        {1, kGrassland, -1, 0, 8},                      // the Aqueduct is not known
        {1, kGrassland, kConstruction, kBuildingAqueduct, 8},
        {2, kRiver, kMasonry, 0, 6},                    // flood
        {2, kRiver, kMasonry, kBuildingCityWalls, 8},
        {2, kGrassland, kMasonry, 0, 8},
        {3, kMountains, kCeremonialBurial, 0, 6},       // volcano
        {3, kMountains, -1, 0, 8},                      // no temple known: nothing
        {4, kGrassland, kPottery, 0, 6},                // famine
        {4, kGrassland, kPottery, kBuildingGranary, 8},
        {6, kOcean, -1, 0, 8},                          // pirates
        {6, kOcean, -1, kBuildingBarracks, 8},
    };
    for (const Case& c : cases) {
        SetUp();
        beside(c.terrain);
        if (c.advance >= 0) grant(kHuman, c.advance);
        if (c.building > 0) add_building(city(), c.building);
        // Both stores start at 20 so a famine emptying food or pirates taking shields can be seen.
        city().food_stock = 20;
        city().shield_stock = 20;
        strike(c.event);
        const bool struck = count("message") == 1;
        EXPECT_EQ(city().size, c.size_after) << c.event << " " << c.terrain << " " << c.advance;
        // A strike shows as a smaller city, or, for pirates without Barracks, as lost shields with
        // the size unchanged.
        const bool expected = c.size_after != 8 || (c.event == 6 && c.building == 0);
        EXPECT_EQ(struck, expected) << c.event << " " << c.terrain << " " << c.advance;
        if (struck) {
            EXPECT_NE(last("message")->text.find(city_label(kCity)), std::string::npos) << c.event;
            EXPECT_EQ(last("message")->a, 4);
        }
        if (c.event == 4 && struck) {
            EXPECT_EQ(city().food_stock, 0);
            EXPECT_NE(last("message")->text.find("Citizens demand GRANARY.\n"), std::string::npos);
        }
        if (c.event == 6) {
            EXPECT_EQ(city().shield_stock, struck ? 0 : 20);
        }
        // Restores the directories before the next row's SetUp.
        TearDown();
    }
    // Leaves a built fixture for the TearDown the framework runs after the body.
    SetUp();
}

TEST_F(CityEventTest, a_fire_takes_a_building_and_names_it) {
    // The fire needs Construction known; with only the Palace it finds nothing to burn.
    grant(kHuman, kConstruction);
    add_building(city(), kBuildingPalace);
    strike(5);
    EXPECT_EQ(count("message"), 0);  // only the Palace
    add_building(city(), kBuildingLibrary);
    strike(5);
    EXPECT_FALSE(has_building(city(), kBuildingLibrary));
    ASSERT_EQ(count("message"), 1);
    EXPECT_NE(last("message")->text.find("Library"), std::string::npos);
}

TEST_F(CityEventTest, unrest_makes_demands_and_empties_the_stores) {
    city().size = 12;
    city().food_stock = city().shield_stock = 30;
    strike(7);
    ASSERT_EQ(count("message"), 1);
    const std::string text = last("message")->text;
    EXPECT_NE(text.find(city_label(kCity) + "!\nCitizens demand TEMPLE\n"), std::string::npos);
    // The headline opens with one of three words, so any of them is accepted.
    EXPECT_TRUE(text.rfind("Rioting in ", 0) == 0 || text.rfind("Corruption in ", 0) == 0 ||
                text.rfind("Scandal in ", 0) == 0);
    EXPECT_EQ(city().food_stock, 0);
    EXPECT_EQ(city().shield_stock, 0);
}

class DefectionTest : public UpheavalTest {
  protected:
    static constexpr int16_t kAdmired = 0;  // a happy city of the third civilization
    static constexpr int16_t kUnhappy = 5;  // a rival city in unrest

    // The third civilization's size-1 city holds the Hanging Gardens; the rival owns four cities,
    // its Palace at city 1 and a size-12 city four squares from the admired one.
    void SetUp() override {
        UpheavalTest::SetUp();
        make_city(kAdmired, kThird, 40, 20, 1);
        game_state.wonder_city[kWonderHangingGardens] = kAdmired;
        add_building(make_city(1, kRival, 60, 20, 3), kBuildingPalace);
        make_city(2, kRival, 60, 30, 3);
        make_city(3, kRival, 60, 40, 3);
        make_city(kUnhappy, kRival, 44, 20, 12);
    }
};

TEST_F(DefectionTest, an_unhappy_city_goes_to_the_civilization_it_admires) {
    EXPECT_EQ(most_admired_city(kUnhappy), kAdmired);
    // Event 8 makes the city defect to the owner of the city it admires.
    next_draw(10, 8);
    city_event(kUnhappy);
    EXPECT_EQ(game_state.cities[kUnhappy].owner, kThird);
    ASSERT_NE(last("message"), nullptr);
    bool admired = false;
    // All calls are searched, since the admiration line is not the last message.
    for (const CityScreenCall& call : calls)
        admired = admired || call.text == "Residents of " + city_label(kUnhappy) +
                                              " admire\nthe prosperity of " + city_label(kAdmired) +
                                              ".\n";
    EXPECT_TRUE(admired);
}

TEST_F(DefectionTest, a_capital_or_a_civilization_of_three_cities_never_defects) {
    add_building(game_state.cities[kUnhappy], kBuildingPalace);
    next_draw(10, 8);
    city_event(kUnhappy);
    EXPECT_EQ(game_state.cities[kUnhappy].owner, kRival);

    remove_building(game_state.cities[kUnhappy], kBuildingPalace);
    // Freeing city 3 and setting the count to 3 leaves the rival at three cities.
    game_state.cities[3].status = -1;
    game_state.city_count[kRival] = 3;
    next_draw(10, 8);
    city_event(kUnhappy);
    EXPECT_EQ(game_state.cities[kUnhappy].owner, kRival);
}

TEST_F(DefectionTest, a_revolt_without_a_taker_asks_the_admired_city) {
    // With taker -1 the city goes to the civilization of the city it admires.
    city_revolts(kUnhappy, -1);
    EXPECT_EQ(game_state.cities[kUnhappy].owner, kThird);
    EXPECT_EQ(shown.size(), 0u);  // the human player is no party and has no embassy
}

}  // namespace

}  // namespace game

namespace game {

namespace {

// A second unit type, so the active counts can tell both captured units apart.
constexpr int8_t kCavalry = 6;

class RevoltTest : public UpheavalTest {};

TEST_F(RevoltTest, a_city_on_the_first_row_revolts_with_the_units_around_it) {
    make_city(0, kRival, 0, 0, 6);
    const int16_t inside = add_unit(kRival, kMilitia, 0, 0, 0);
    // (79,1) touches (0,0) across the wrapped edge, (77,1) is two squares off, and the militia at
    // (1,1) stands in another rival city.
    const int16_t beside = add_unit(kRival, kCavalry, 79, 1, 0);
    const int16_t away = add_unit(kRival, kMilitia, 77, 1, -1);
    make_city(1, kRival, 1, 1, 3);
    const int16_t next_city = add_unit(kRival, kMilitia, 1, 1, 1);
    // Cleared so only squares revealed by the revolt carry the human's bit.
    for (uint8_t& seen : game_state.visibility_map) seen = 0;
    city_revolts(0, kHuman);
    EXPECT_EQ(game_state.cities[0].owner, kHuman);
    EXPECT_EQ(game_state.units[kRival][inside].type, -1);
    EXPECT_EQ(game_state.units[kRival][beside].type, -1);
    EXPECT_EQ(game_state.units[kRival][away].type, kMilitia);
    EXPECT_EQ(game_state.units[kRival][next_city].type, kMilitia);
    EXPECT_EQ(game_state.units_active[kHuman][kMilitia], 1);
    EXPECT_EQ(game_state.units_active[kHuman][kCavalry], 1);
    for (const UnitRecord& unit : game_state.units[kHuman]) {
        if (unit.type == -1) continue;
        EXPECT_EQ(unit.home_city, 0);
        // Captured units are rehomed to city 0 and stay marked as seen by the old owner.
        EXPECT_TRUE(unit.seen_by_mask & (1u << kRival));
    }
    // The 21 squares round the city that lie on the map are seen by the
    // new owner; rows above the map are skipped.
    EXPECT_TRUE(game_state.visibility_map[78 * kMapHeight + 1] & (1u << kHuman));
    EXPECT_TRUE(game_state.visibility_map[2 * kMapHeight + 1] & (1u << kHuman));
    EXPECT_FALSE(game_state.visibility_map[3 * kMapHeight + 0] & (1u << kHuman));
    for (int x : {0, 1, 77, 78})
        for (int y : {48, 49}) EXPECT_FALSE(game_state.visibility_map[x * kMapHeight + y] & (1u << kHuman)) << x << "," << y;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "Babylonians rebel!\nCivil War in\n" + city_label(0) +
                            ".\nRoman influence\nsuspected.\n");
}

TEST_F(RevoltTest, units_the_taker_has_no_room_for_are_lost_and_nothing_is_written) {
    make_city(0, kRival, 40, 20, 4);
    const int16_t inside = add_unit(kRival, kMilitia, 40, 20, 0);
    // Fills every human slot below kScratchUnit, leaving no room for the captured unit.
    for (int16_t u = 0; u < kScratchUnit; ++u) add_unit(kHuman, kMilitia, 10, 10, -1);
    const UnitRecord scratch = game_state.units[kHuman][kScratchUnit];
    const int16_t active = game_state.units_active[kHuman][kMilitia];
    city_revolts(0, kHuman);
    EXPECT_EQ(game_state.cities[0].owner, kHuman);
    EXPECT_EQ(game_state.units[kRival][inside].type, -1);
    EXPECT_EQ(game_state.units_active[kHuman][kMilitia], active);
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        EXPECT_EQ(game_state.units[kHuman][u].x, 10) << u;
        EXPECT_NE(game_state.units[kHuman][u].home_city, 0) << u;
    }
    // The scratch slot is unchanged byte for byte, so the lost unit was never written there.
    EXPECT_EQ(std::memcmp(&game_state.units[kHuman][kScratchUnit], &scratch, sizeof scratch), 0);
}

TEST_F(RevoltTest, a_city_declaring_independence) {
    make_city(0, kHuman, 40, 49, 6);
    // Taker 0 yields an independence message instead of a civil war one.
    city_revolts(0, 0);
    EXPECT_EQ(game_state.cities[0].owner, 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "Romans declare\nindependence in\n" + city_label(0) + ".\n");
}

}  // namespace

}  // namespace game
