/*
 * Diplomat missions are tested against a city: which menu entries are disabled, what each mission
 * does to the unit, relations, advances, buildings and ownership, how a computer diplomat chooses
 * without a menu, and how incitement is priced and paid. The UpheavalTest fixture feeds menu
 * choices from answers and records the menus, the texts in shown and the seam calls in seams.
 * Every test starts from the same three cities and treasuries set up here, with the human and the
 * rival at contact only.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/cities/city_economy.h"
#include "game/cities/diplomat_missions.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/bribes.h"
#include "game/units/city_capture.h"
#include "game/units/upheaval_links.h"
#include "upheaval_fixture.h"

namespace game {

namespace {

class DiplomatMissionTest : public UpheavalTest {
  protected:
    static constexpr int16_t kCapital = 0;   // the rival's capital at (30, 20)
    static constexpr int16_t kTarget = 1;    // the rival's city at (34, 20), 4 away
    static constexpr int16_t kHome = 2;      // the human player's capital at (10, 20)

    // The human's 5000 against the rival's 500 lets the human afford the ordinary prices.
    // kRelationContact gives the two players contact without a treaty.
    void SetUp() override {
        UpheavalTest::SetUp();
        add_building(make_city(kCapital, kRival, 30, 20, 8), kBuildingPalace);
        make_city(kTarget, kRival, 34, 20, 6);
        add_building(make_city(kHome, kHuman, 10, 20, 5), kBuildingPalace);
        game_state.treasury[kRival] = 500;
        game_state.treasury[kHuman] = 5000;
        sign_peace(kHuman, kRival, kRelationContact);
    }

    // A diplomat of `player` next to the city, stepping in.
    int16_t diplomat_beside(int16_t player, int16_t city) {
        const CityRecord& c = game_state.cities[city];
        return add_unit(player, kDiplomat, int16_t(c.x - 1), c.y, -1);
    }
};

// The target disables nothing, while the capital disables incitement. An embassy and a stolen mark
// disable those two entries, and city 5 of player 0 disables both the embassy and the audience.
TEST_F(DiplomatMissionTest, the_menu_disables_what_cannot_be_done) {
    EXPECT_EQ(disabled_missions(kTarget), 0u);
    EXPECT_EQ(disabled_missions(kCapital), 1u << kMissionIncite);
    game_state.diplomacy[kHuman][kRival] |= kRelationEmbassy;
    set_city_status(game_state.cities[kTarget], kCityTechnologyStolen, true);
    EXPECT_EQ(disabled_missions(kTarget), (1u << kMissionEmbassy) | (1u << kMissionSteal));
    make_city(5, 0, 50, 20, 3);
    EXPECT_EQ(disabled_missions(5), (1u << kMissionEmbassy) | (1u << kMissionMeetKing));

    const int16_t d = diplomat_beside(kHuman, kTarget);
    // Choosing a disabled entry shows the menu once, keeps the diplomat and still returns true.
    answers = {kMissionEmbassy};  // disabled now: nothing happens
    EXPECT_TRUE(city_mission(kHuman, d, kTarget));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].text,
              "Roman diplomat arrives\nin " + city_label(kTarget) +
                  "...\n Establish Embassy\n Investigate City\n Steal Technology\n Industrial "
                  "Sabotage\n Incite a Revolt\n Meet with King\n");
    EXPECT_EQ(game_state.units[kHuman][d].type, kDiplomat);
}

// The embassy and the investigation each use up the diplomat. Meeting the king keeps it but takes
// its 6 moves to 0. The seams record the three calls in that order.
TEST_F(DiplomatMissionTest, embassy_investigation_and_audience) {
    int16_t d = diplomat_beside(kHuman, kTarget);
    answers = {kMissionEmbassy};
    diplomat_mission(kTarget, kHuman, d);
    EXPECT_TRUE(game_state.diplomacy[kHuman][kRival] & kRelationEmbassy);
    EXPECT_EQ(game_state.units[kHuman][d].type, -1);

    d = diplomat_beside(kHuman, kTarget);
    answers = {kMissionInvestigate};
    diplomat_mission(kTarget, kHuman, d);
    EXPECT_EQ(game_state.units[kHuman][d].type, -1);

    d = diplomat_beside(kHuman, kTarget);
    game_state.units[kHuman][d].moves_left = 6;
    answers = {kMissionMeetKing};
    diplomat_mission(kTarget, kHuman, d);
    EXPECT_EQ(game_state.units[kHuman][d].type, kDiplomat);
    EXPECT_EQ(game_state.units[kHuman][d].moves_left, 0);
    EXPECT_EQ(seams, (std::vector<std::string>{"intelligence 2", "view 1", "audience 2"}));
}

// Both sides know Alphabet, so nothing is new. The diplomat stays, the city is not marked as
// robbed, and the message says so.
TEST_F(DiplomatMissionTest, a_human_diplomat_finding_nothing_to_steal_keeps_its_diplomat) {
    grant(kHuman, kAlphabet);
    grant(kRival, kAlphabet);
    const int16_t d = diplomat_beside(kHuman, kTarget);
    answers = {kMissionSteal};
    diplomat_mission(kTarget, kHuman, d);
    EXPECT_EQ(game_state.units[kHuman][d].type, kDiplomat);
    EXPECT_FALSE(city_status(game_state.cities[kTarget]) & kCityTechnologyStolen);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "No new technology found.\n");
}

// The stolen advance is granted, with the rival recorded as its source. The city is marked as
// robbed, and the diplomat is used.
TEST_F(DiplomatMissionTest, a_stolen_advance_marks_the_city_and_uses_the_diplomat) {
    grant(kRival, kBronzeWorking);
    const int16_t d = diplomat_beside(kHuman, kTarget);
    answers = {kMissionSteal};
    diplomat_mission(kTarget, kHuman, d);
    EXPECT_TRUE(has_advance(kHuman, kBronzeWorking));
    EXPECT_EQ(game_state.advance_source[kHuman][kBronzeWorking], kRival);
    EXPECT_TRUE(city_status(game_state.cities[kTarget]) & kCityTechnologyStolen);
    EXPECT_EQ(game_state.units[kHuman][d].type, -1);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Romans steal\nBronze Working.\n"), shown.end());
}

// A computer diplomat gets no menu. Nothing is new to steal and the shield box is empty, so the
// Temple is destroyed while the Palace stays.
TEST_F(DiplomatMissionTest, a_computer_diplomat_always_steals_and_sabotages_when_it_cannot) {
    // Nothing to steal: the temple goes (an empty shield box always loses a
    // building).
    CityRecord& home = game_state.cities[kHome];
    add_building(home, kBuildingTemple);
    home.shield_stock = 0;
    int16_t d = diplomat_beside(kRival, kHome);
    EXPECT_TRUE(city_mission(kRival, d, kHome));
    EXPECT_TRUE(menus.empty());
    EXPECT_FALSE(has_building(home, kBuildingTemple));
    EXPECT_TRUE(has_building(home, kBuildingPalace));
    EXPECT_EQ(game_state.units[kRival][d].type, -1);
    EXPECT_EQ(shown.back(), "Temple destroyed\nin " + city_label(kHome) + ".\n");

    // Something to steal.
    grant(kHuman, kAlphabet);
    d = diplomat_beside(kRival, kHome);
    city_mission(kRival, d, kHome);
    EXPECT_TRUE(has_advance(kRival, kAlphabet));
    EXPECT_TRUE(city_status(home) & kCityTechnologyStolen);

    // A city already robbed is sabotaged.
    grant(kHuman, kPottery);
    home.shield_stock = 30;
    // New diplomats are sent, at most 20, until the shield stock reaches 0. Pottery is never taken
    // because the city is already marked as robbed.
    for (int i = 0; i < 20 && home.shield_stock != 0; ++i) {
        d = diplomat_beside(kRival, kHome);
        city_mission(kRival, d, kHome);
    }
    EXPECT_EQ(home.shield_stock, 0);
    EXPECT_FALSE(has_advance(kRival, kPottery));

    // At peace with the human player the diplomat is disbanded.
    sign_peace(kHuman, kRival, kRelationPeace);
    home.shield_stock = 30;
    d = diplomat_beside(kRival, kHome);
    EXPECT_TRUE(city_mission(kRival, d, kHome));
    EXPECT_EQ(game_state.units[kRival][d].type, -1);
    EXPECT_EQ(home.shield_stock, 30);
}

// The capital's distance is 0 and its price is -1. Choosing incite leaves the owner and the
// diplomat as they were and shows no second, price menu.
TEST_F(DiplomatMissionTest, a_capital_cannot_be_incited) {
    EXPECT_EQ(capital_distance(kRival, 30, 20), 0);
    EXPECT_EQ(incite_price(kCapital), -1);
    const int16_t d = diplomat_beside(kHuman, kCapital);
    answers = {kMissionIncite};
    diplomat_mission(kCapital, kHuman, d);
    EXPECT_EQ(game_state.cities[kCapital].owner, kRival);
    EXPECT_EQ(game_state.units[kHuman][d].type, kDiplomat);
    EXPECT_EQ(menus.size(), 1u);
}

TEST_F(DiplomatMissionTest, incite_prices_never_wrap_and_show_the_whole_number) {
    struct Case {
        int16_t treasury;
        uint8_t size;
        bool disorder;
        int32_t price;
    };
    // k = 4: (treasury + 1000) / 7 x size; a negative treasury counts as 0.
    const Case cases[] = {
        {500, 6, false, 1500 / 7 * 6},
        {500, 6, true, 1500 / 7 * 6 / 2},
        {32000, 12, false, 33000 / 7 * 12},  // 56,568: wraps to a negative word
        {-5000, 6, false, 1000 / 7 * 6},
    };
    // Working the cases: 1500 / 7 = 214, times 6 is 1284, halved in disorder to 642. A treasury of
    // -5000 counts as 0, so 1000 / 7 = 142, times 6 is 852.
    for (const Case& c : cases) {
        game_state.treasury[kRival] = c.treasury;
        CityRecord& target = game_state.cities[kTarget];
        target.size = c.size;
        set_city_status(target, kCityDisorder, c.disorder);
        EXPECT_EQ(incite_price(kTarget), c.price) << c.treasury << " " << int(c.size);
    }
    game_state.treasury[kRival] = 32000;
    game_state.cities[kTarget].size = 12;
    set_city_status(game_state.cities[kTarget], kCityDisorder, false);
    // Even a full 32767 is short of $56568. The price menu shows the whole number, and the city
    // and the treasury stay as they were.
    game_state.treasury[kHuman] = 32767;
    const int16_t d = diplomat_beside(kHuman, kTarget);
    answers = {kMissionIncite, 1};
    diplomat_mission(kTarget, kHuman, d);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1].text, "Dissidents in " + city_label(kTarget) + "\nwill revolt for $56568.\n");
    EXPECT_EQ(game_state.cities[kTarget].owner, kRival);
    EXPECT_EQ(game_state.treasury[kHuman], 32767);
}

// Under a peace treaty, the human incites the target, which has a militia guard. Answer 1 picks
// Incite revolt: the city changes hands and its guard joins the human. The treasury drops by the
// price and gains the plunder.
TEST_F(DiplomatMissionTest, an_incited_city_revolts_with_its_units) {
    const int32_t price = incite_price(kTarget);
    ASSERT_GT(price, 0);
    const int16_t plunder = city_plunder(kTarget);
    const int16_t guard = add_unit(kRival, kMilitia, 34, 20, kTarget);
    const int16_t d = diplomat_beside(kHuman, kTarget);
    sign_peace(kHuman, kRival, kRelationPeace);
    answers = {kMissionIncite, 1};
    diplomat_mission(kTarget, kHuman, d);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1].text, "Dissidents in " + city_label(kTarget) + "\nwill revolt for $" +
                                 std::to_string(price) +
                                 ".\n Forget it.\n Incite revolt\n Subvert city ($x2)\n");
    EXPECT_EQ(game_state.cities[kTarget].owner, kHuman);
    EXPECT_EQ(game_state.treasury[kHuman], 5000 - price + plunder);
    EXPECT_EQ(game_state.units[kRival][guard].type, -1);
    EXPECT_EQ(game_state.units_active[kHuman][kMilitia], 1);
    EXPECT_EQ(game_state.units[kHuman][d].type, -1);
    // Inciting under a treaty breaks it and leaves a grudge.
    EXPECT_FALSE(at_peace(kHuman, kRival));
    EXPECT_TRUE(game_state.diplomacy[kRival][kHuman] & kRelationBetrayed);
}

// Answer 2 picks Subvert city. It costs twice the price plus the plunder back, and leaves the
// treaty standing with no betrayal.
TEST_F(DiplomatMissionTest, subverting_pays_twice_and_keeps_the_treaty) {
    const int32_t price = incite_price(kTarget);
    const int16_t plunder = city_plunder(kTarget);
    sign_peace(kHuman, kRival, kRelationPeace);
    const int16_t d = diplomat_beside(kHuman, kTarget);
    answers = {kMissionIncite, 2};
    diplomat_mission(kTarget, kHuman, d);
    EXPECT_EQ(game_state.cities[kTarget].owner, kHuman);
    EXPECT_EQ(game_state.treasury[kHuman], 5000 - 2 * price + plunder);
    EXPECT_TRUE(at_peace(kHuman, kRival));
    EXPECT_FALSE(game_state.diplomacy[kRival][kHuman] & kRelationBetrayed);
}

// With ocean at (33, 20) under the diplomat, city_mission returns true and shows no menu. A
// diplomat next to its own city gets false.
TEST_F(DiplomatMissionTest, a_diplomat_on_a_ship_or_in_its_own_city) {
    const int16_t d = diplomat_beside(kHuman, kTarget);
    set_terrain_code(33, 20, uint8_t(kTerrain[kOcean].colour_code));
    EXPECT_TRUE(city_mission(kHuman, d, kTarget));
    EXPECT_TRUE(menus.empty());
    const int16_t own = add_unit(kHuman, kDiplomat, 11, 20, -1);
    EXPECT_FALSE(city_mission(kHuman, own, kHome));
}

}  // namespace

}  // namespace game
