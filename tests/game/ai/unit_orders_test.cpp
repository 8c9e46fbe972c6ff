/*
 * Drives single-unit decisions. computer_unit_order and barbarian_unit_order return an order key
 * for one unit: a direction 1..8, a letter command, kFollowGoto or kNoOrders. Along the way they
 * may move, re-aim or remove the unit. computer_unit_turn runs a player's units and passes each
 * answer to dispatch_order, and barbarian_events spawns raiders. Tests place units and cities,
 * make one call, and read the answer together with game_state, the task list or the captured
 * messages. Tests that swap dispatch_order put nullptr back before asserting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ai_fixture.h"
#include "game/ai/barbarian_events.h"
#include "game/ai/computer_unit_turn.h"
#include "game/ai/strategy.h"
#include "game/ai/unit_orders.h"
#include "game/cities/city_figures.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_squares.h"
#include "support/game_records.h"

namespace game {

namespace {

constexpr int8_t kPhalanx = 2;
constexpr int8_t kLegion = 3;
constexpr int8_t kSail = 17;
constexpr int8_t kArmor = 11;

using UnitOrdersTest = AiTest;

// A square of the continent where the hut pattern puts a hut.
bool find_hut(int16_t& hx, int16_t& hy) {
    for (int16_t x = 20; x < 60; ++x)
        for (int16_t y = 10; y < 40; ++y) {
            // Each tried square is made unseen before has_hut is asked and is restored to 1 if no
            // hut is there, so only the found square stays at 0.
            visibility(x, y) = 0;
            if (has_hut(kGrassland, x, y)) {
                hx = x;
                hy = y;
                return true;
            }
            visibility(x, y) = 1;
        }
    return false;
}

// The computer's power far below the target's.
void nuclear_war_setup(int16_t computer, int16_t target_owner) {
    game_state.military_power[computer] = 10;
    game_state.military_power[target_owner] = 100;
}

TEST_F(UnitOrdersTest, NuclearUnitStandsBesideItsTargetInEveryDirection) {
    for (int16_t free = 1; free <= 8; ++free) {
        // SetUp runs again on each pass, since the fixture set up only once and every direction
        // needs a fresh world.
        SetUp();
        war(kComputer, kRival);
        nuclear_war_setup(kComputer, kRival);
        city(kComputer, 30, 20, 3);
        const int16_t target = city(kRival, 40, 20, 8);
        place(kRival, kPhalanx, 40, 20);
        for (int16_t d = 1; d <= 8; ++d)
            if (d != free) place(kRival, kPhalanx, int16_t(40 + kSquareOffsets[d].dx), int16_t(20 + kSquareOffsets[d].dy));
        const int16_t nuke = place(kComputer, kNuclear, 30, 20);
        // A second nuclear unit is needed, because a single one never leaves.
        place(kComputer, kNuclear, 30, 20);
        const int16_t answer = computer_unit_order(kComputer, nuke);
        const UnitRecord& unit = game_state.units[kComputer][nuke];
        EXPECT_EQ(unit.x, 40 + kSquareOffsets[free].dx) << "free direction " << free;
        EXPECT_EQ(unit.y, 20 + kSquareOffsets[free].dy) << "free direction " << free;
        // The unit stands on the free square and answers the direction back into the city.
        EXPECT_EQ(answer, opposite_direction(free)) << "free direction " << free;
        EXPECT_EQ(unit.goto_x, game_state.cities[target].x);
        EXPECT_EQ(unit_owner_at(unit.x, unit.y), kComputer);
        EXPECT_EQ(unit_owner_at(30, 20), kComputer);  // the other one stays
    }
}

TEST_F(UnitOrdersTest, NuclearUnitWithoutAFreeSquareOrWeakTargetStays) {
    war(kComputer, kRival);
    nuclear_war_setup(kComputer, kRival);
    city(kComputer, 30, 20, 3);
    city(kRival, 40, 20, 8);
    place(kRival, kPhalanx, 40, 20);
    for (int16_t d = 1; d <= 8; ++d)
        place(kRival, kPhalanx, int16_t(40 + kSquareOffsets[d].dx), int16_t(20 + kSquareOffsets[d].dy));
    const int16_t nuke = place(kComputer, kNuclear, 30, 20);
    place(kComputer, kNuclear, 30, 20);
    // With all eight neighbours held, the nuclear unit stays at x = 30 and answers kNoOrders.
    EXPECT_EQ(computer_unit_order(kComputer, nuke), kNoOrders);
    EXPECT_EQ(game_state.units[kComputer][nuke].x, 30);
    // With a single nuclear unit it never goes.
    game_state.units[kComputer][1].type = -1;
    // The second record is freed and taken off its square, and units_active is set to 1 so the
    // count agrees.
    remove_unit_from_square(kComputer, 1, 30, 20);
    game_state.units_active[kComputer][kNuclear] = 1;
    EXPECT_EQ(computer_unit_order(kComputer, nuke), kNoOrders);
}

TEST_F(UnitOrdersTest, NuclearAttackOnThePersonMarksTheLastContact) {
    war(kComputer, kHuman);
    nuclear_war_setup(kComputer, kHuman);
    city(kComputer, 30, 20, 3);
    city(kHuman, 40, 20, 8);
    // Direction 0 is the city square itself; all but direction 3 are held, so the answer 7 is the
    // step from there into the city.
    for (int16_t d = 0; d <= 8; ++d)
        if (d != 3) place(kHuman, kPhalanx, int16_t(40 + kSquareOffsets[d].dx), int16_t(20 + kSquareOffsets[d].dy));
    const int16_t nuke = place(kComputer, kNuclear, 30, 20);
    place(kComputer, kNuclear, 30, 20);
    EXPECT_EQ(computer_unit_order(kComputer, nuke), 7);
    EXPECT_EQ(game_state.last_contact_turn[kComputer], -2);
}

TEST_F(UnitOrdersTest, NoCityInTheWorld) {
    // The diplomat has nowhere to go; others still find an order.
    const int16_t diplomat = place(kComputer, kDiplomat, 30, 20);
    EXPECT_EQ(computer_unit_order(kComputer, diplomat), kNoOrders);
    EXPECT_EQ(game_state.units[kComputer][diplomat].type, kDiplomat);
    // The ship starts at x = 5 in the sea strip, the others on land at x = 40.
    for (int8_t type : {kSettlers, kLegion, kPhalanx, kSail, int8_t(14), int8_t(15), kArmor, kCaravan}) {
        const int16_t x = type == kSail ? 5 : 40;
        const int16_t unit = place(kComputer, type, x, 25);
        const int16_t answer = computer_unit_order(kComputer, unit);
        // Any legal key passes: kNoOrders, kFollowGoto, a direction 1..8, or one of the letters in
        // the string.
        EXPECT_TRUE(answer == kNoOrders || answer == kFollowGoto || (answer >= 1 && answer <= 8) ||
                    std::string("bfhimprPu").find(char(answer)) != std::string::npos)
            << "type " << int(type) << " answered " << answer;
    }
}

TEST_F(UnitOrdersTest, DiplomatsGoAbroadOrAreDisbandedAtHome) {
    city(kRival, 40, 20, 3);
    // Four squares from a rival city, the diplomat follows a goto set to it.
    const int16_t traveller = place(kComputer, kDiplomat, 36, 20);
    EXPECT_EQ(computer_unit_order(kComputer, traveller), kFollowGoto);
    EXPECT_EQ(game_state.units[kComputer][traveller].goto_x, 40);
    city(kComputer, 20, 20, 3);
    const int16_t home = place(kComputer, kDiplomat, 20, 20);
    // In its own city the diplomat is disbanded and answers kNoOrders, even with the rival city
    // still on the map.
    EXPECT_EQ(computer_unit_order(kComputer, home), kNoOrders);
    EXPECT_EQ(game_state.units[kComputer][home].type, -1);
}

TEST_F(UnitOrdersTest, SettlersLeaveHutsToOthers) {
    int16_t hx = 0, hy = 0;
    ASSERT_TRUE(find_hut(hx, hy));
    // Settlers one square west of the hut must not answer 3, the step onto it; the legion one
    // square south is expected to answer 1.
    const int16_t settlers = place(kComputer, kSettlers, int16_t(hx - 1), hy);
    EXPECT_NE(computer_unit_order(kComputer, settlers), 3);
    const int16_t legion = place(kComputer, kLegion, hx, int16_t(hy + 1));
    EXPECT_EQ(computer_unit_order(kComputer, legion), 1);
}

TEST_F(UnitOrdersTest, AttackersEnterEmptyCitiesAndAvoidStrongOnes) {
    war(kComputer, kRival);
    for (int16_t x = 20; x < 60; ++x)
        for (int16_t y = 5; y < 45; ++y) set_land_value(x, y, 2);
    city(kRival, 41, 20, 3);
    const int16_t legion = place(kComputer, kLegion, 40, 20);
    // The rival city one square east has no defender, so the legion answers 3 to walk in.
    EXPECT_EQ(computer_unit_order(kComputer, legion), 3);
    // A city held by strong defenders scores -999: the legion looks elsewhere.
    const int16_t walled = city(kRival, 41, 30, 3);
    add_building(game_state.cities[walled], kBuildingCityWalls);
    // City walls, defence raised to 60, and a fortified veteran armor make this the strong city.
    game_state.unit_types[kArmor].defence = 60;
    place(kRival, kArmor, 41, 30, kUnitFortified | kUnitVeteran);
    const int16_t careful = place(kComputer, kLegion, 40, 30);
    const int16_t answer = computer_unit_order(kComputer, careful);
    EXPECT_NE(answer, 3);
}

TEST_F(UnitOrdersTest, ScoringSurvivesZeroCostsAndHugeFigures) {
    war(kComputer, kRival);
    for (int16_t x = 20; x < 60; ++x)
        for (int16_t y = 5; y < 45; ++y) set_land_value(x, y, 2);
    // A zero cost and figures near the int16_t limit, with five units stacked on each side, must
    // still give an answer in 0..8.
    game_state.unit_types[kLegion].cost = 0;
    game_state.unit_types[kLegion].attack = 30000;
    game_state.unit_types[kArmor].cost = 30000;
    for (int i = 0; i < 5; ++i) place(kRival, kArmor, 41, 20);
    for (int i = 0; i < 5; ++i) place(kComputer, kLegion, 40, 20);
    // Unit 0 is the first of the five legions.
    const int16_t answer = computer_unit_order(kComputer, 0);
    EXPECT_TRUE(answer >= 0 && answer <= 8);
}

TEST_F(UnitOrdersTest, DefendersHoldSmallCities) {
    city(kComputer, 30, 20, 3);
    const int16_t alone = place(kComputer, kPhalanx, 30, 20);
    // A lone phalanx in its own city answers 'f' and holds it.
    EXPECT_EQ(computer_unit_order(kComputer, alone), 'f');
    // Another unit alone in a city asks for a defender and stays.
    city(kComputer, 50, 20, 3);
    const int16_t legion = place(kComputer, kLegion, 50, 20);
    EXPECT_EQ(computer_unit_order(kComputer, legion), kNoOrders);
    // Instead of leaving, the legion posts defence priority 4 as the first task.
    EXPECT_EQ(task_lists[kComputer][0].role, kRoleDefence);
    EXPECT_EQ(task_lists[kComputer][0].priority, 4);
}

TEST_F(UnitOrdersTest, LandingSiteCountsFreeLandNeighbours) {
    // (3, 20) lies inside the sea strip and touches no land, so the answer is -1.
    EXPECT_EQ(landing_site(kComputer, 3, 20), -1);
    // (9, 20) touches three land squares; with (10, 19) held, (9, 21) wins.
    EXPECT_EQ(landing_site(kComputer, 9, 20), 0);
    place(kRival, kPhalanx, 10, 19);
    EXPECT_EQ(landing_site(kComputer, 9, 20), 5);
    // Rows off the map are skipped: (9, 0) sees two land squares, (9, 1) three.
    EXPECT_EQ(landing_site(kComputer, 9, 0), 5);
}

TEST_F(UnitOrdersTest, BarbarianShipsWithCargo) {
    // At the edge rows the ship goes with its cargo.
    const int16_t ship = place(0, kSail, 9, 1);
    const int16_t cargo = place(0, kLegion, 9, 1);
    EXPECT_EQ(barbarian_unit_order(0, ship), kFollowGoto);
    EXPECT_EQ(game_state.units[0][ship].type, -1);
    EXPECT_EQ(game_state.units[0][cargo].type, -1);
    EXPECT_EQ(unit_owner_at(9, 1), -1);
    // An empty transport goes.
    const int16_t empty = place(0, kSail, 5, 30);
    EXPECT_EQ(barbarian_unit_order(0, empty), kNoOrders);
    EXPECT_EQ(game_state.units[0][empty].type, -1);
}

TEST_F(UnitOrdersTest, ARaidingShipSailsWithItsRaidersAboard) {
    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y) sea(x, y);
    game_state.body_sizes[1][2] = 4000;
    game_state.turn = 151;
    game_state.difficulty = 0;
    barbarian_events();
    // With these settings barbarian_events puts an awake ship in slot 0 and its raider in slot 1.
    ASSERT_EQ(game_state.units[0][0].type, kSail);
    EXPECT_EQ(game_state.units[0][0].flags & kUnitSentried, 0);
    EXPECT_NE(game_state.units[0][1].flags & kUnitSentried, 0);
    city(kHuman, 40, 20, 3);  // the ship sets off for the only city
    computer_unit_turn(0);
    // The ship has used moves toward the city, so moves_left is no longer 3 * 3.
    EXPECT_NE(game_state.units[0][0].moves_left, 3 * 3);
}

TEST_F(UnitOrdersTest, BarbariansLandAndAnnounceThemselvesWhereThePersonSees) {
    const int16_t rome = city(kHuman, 14, 20, 5);
    (void)rome;
    const int16_t ship = place(0, kSail, 9, 20);
    place(0, kLegion, 9, 20);
    // The ship answers 'u' and spends all its moves; no square the person sees is involved, so no
    // message.
    EXPECT_EQ(barbarian_unit_order(0, ship), 'u');
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(game_state.units[0][ship].moves_left, 0);
    // The landing square (10, 19) seen by the person: the raid is told.
    visibility(10, 19) = uint8_t(visibility(10, 19) | (1 << kHuman));
    // Moves are restored so the same order can run again.
    game_state.units[0][ship].moves_left = 3;
    EXPECT_EQ(barbarian_unit_order(0, ship), 'u');
    ASSERT_EQ(messages.size(), 1u);
    // The text must open with the raid line and contain the alarm line; the ship is then marked as
    // seen by the person.
    EXPECT_EQ(messages[0].rfind("Barbarian raiding party\nlands near ", 0), 0u);
    EXPECT_NE(messages[0].find("!\nCitizens are alarmed.\n"), std::string::npos);
    EXPECT_TRUE(game_state.units[0][ship].seen_by_mask & (1 << kHuman));
}

TEST_F(UnitOrdersTest, BarbarianLeaderAloneFleesAndIsRemoved) {
    city(kHuman, 50, 20, 3);
    game_state.turn = 10;  // removed at distance 10 % 8 + 4 = 6 or more
    // The leader is ten squares from the city at (50, 20), beyond 6, so it is removed.
    const int16_t leader = place(0, kDiplomat, 40, 20);
    barbarian_unit_order(0, leader);
    EXPECT_EQ(game_state.units[0][leader].type, -1);
    // Near the city it steps away from it.
    const int16_t near = place(0, kDiplomat, 47, 20);
    // Three squares away it is kept and answers a step whose dx is not positive, away from the
    // city to its east.
    const int16_t answer = barbarian_unit_order(0, near);
    ASSERT_GE(answer, 1);
    ASSERT_LE(answer, 8);
    EXPECT_LE(kSquareOffsets[answer].dx, 0);
}

TEST_F(UnitOrdersTest, BarbariansHoldACapturedCity) {
    city(0, 30, 20, 3);
    const int16_t legion = place(0, kLegion, 30, 20);
    // A barbarian legion inside a barbarian city answers 'f'.
    EXPECT_EQ(barbarian_unit_order(0, legion), 'f');
}

TEST_F(UnitOrdersTest, FiveAnswersStopAUnit) {
    // Static because the hook captures nothing; cleared here because it outlives the test.
    static std::vector<int16_t> keys;
    keys.clear();
    computer_turn_seams().dispatch_order = [](int16_t, int16_t, int16_t key) { keys.push_back(key); };
    for (int16_t x = 20; x < 60; ++x)
        for (int16_t y = 5; y < 45; ++y) set_land_value(x, y, 2);
    const int16_t legion = place(kComputer, kLegion, 40, 20);
    // The hook never moves the legion, so the turn collects five answers, the last kNoOrders, then
    // zeroes its moves without flagging a runaway.
    computer_unit_turn(kComputer);
    // Reset before the ASSERT, which would return early and leave the hook in place.
    computer_turn_seams().dispatch_order = nullptr;
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys.back(), kNoOrders);
    EXPECT_EQ(game_state.units[kComputer][legion].moves_left, 0);
    EXPECT_EQ(runaway_player, -1);
}

TEST_F(UnitOrdersTest, AUnitGoneInItsOwnOrderEndsItsControl) {
    city(kComputer, 20, 20, 3);
    const int16_t diplomat = place(kComputer, kDiplomat, 20, 20);
    // The diplomat disbands itself during its own first order; the turn leaves it freed and the
    // square empty.
    computer_unit_turn(kComputer);
    EXPECT_EQ(game_state.units[kComputer][diplomat].type, -1);
    EXPECT_EQ(unit_owner_at(20, 20), -1);
}

TEST_F(UnitOrdersTest, TheWatchdogStopsAUnitThatNeverEnds) {
    // A hook that does nothing leaves the road-building settlers with an order that never ends, so
    // the watchdog must step in.
    computer_turn_seams().dispatch_order = [](int16_t, int16_t, int16_t) {};
    const int16_t settlers = place(kComputer, kSettlers, 40, 20, kUnitBuildingRoad);
    computer_unit_turn(kComputer);
    computer_turn_seams().dispatch_order = nullptr;
    // runaway_player and runaway_unit name the stuck unit, whose moves are set to 0.
    EXPECT_EQ(runaway_player, kComputer);
    EXPECT_EQ(runaway_unit, settlers);
    EXPECT_EQ(game_state.units[kComputer][settlers].moves_left, 0);
}

TEST_F(UnitOrdersTest, ComputerTurnMovesAndFoundsCities) {
    for (int16_t x = 20; x < 60; ++x)
        for (int16_t y = 5; y < 45; ++y) set_land_value(x, y, 12);
    const int16_t settlers = place(kComputer, kSettlers, 40, 20);
    computer_unit_turn(kComputer);
    EXPECT_EQ(game_state.units[kComputer][settlers].type, -1);
    const int16_t founded = city_index_at(40, 20);
    ASSERT_GE(founded, 0);
    const CityRecord& c = game_state.cities[founded];
    EXPECT_EQ(c.owner, kComputer);
    // The founded city gets a palace, being the computer's first.
    EXPECT_TRUE(has_building(c, kBuildingPalace));
    EXPECT_EQ(land_value_at(41, 21), kComputer);
    EXPECT_EQ(game_state.city_count[kComputer], 1);
}

}  // namespace

}  // namespace game
