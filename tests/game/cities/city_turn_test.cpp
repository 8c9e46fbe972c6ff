// The end of a city's turn, the pass over a civilization's cities,
// pollution and the stored defenders.
#include <cstring>

#include "city_fixture.h"
#include "dos/c_library.h"
#include "game/cities/city_economy.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_creation.h"

namespace game {

namespace {

// CityTurnTest adds nothing to CityTest. Each test builds its cities with make_city, drives
// process_city, run_city_turns or the defender folding directly, and then reads game_state,
// city_figures and the recorded calls.
class CityTurnTest : public CityTest {};

// A computer city of owner 2 in disorder, at a tax rate of 10, has its order restored by one turn
// under either government. Only the treasury differs: anarchy collects nothing, while Monarchy
// adds the tax figure that the turn has just computed.
TEST_F(CityTurnTest, order_pays_taxes_except_under_anarchy) {
    for (int16_t government : {kGovernmentAnarchy, kGovernmentMonarchy}) {
        SCOPED_TRACE(government);
        // SetUp is run again so that the second government starts from the fixture's initial
        // state, not from the first pass's city, status and treasury.
        SetUp();
        game_state.government[2] = government;
        game_state.tax_rate[2] = 10;
        game_state.science_rate[2] = 0;
        game_state.rule_flags = 11;  // computer rates left alone
        CityRecord& city = make_city(1, 2, 30, 20, 2);
        city.status = kCityDisorder;
        game_state.treasury[2] = 50;
        // The turn mode both clears kCityDisorder and collects the tax, so city_figures.tax read
        // afterwards holds this city's figure for this turn.
        process_city(1, kCityTurn);
        EXPECT_EQ(city.status & kCityDisorder, 0);
        // The expected amount comes from city_figures after the call, so the check ties the
        // treasury to the evaluation rather than to a fixed sum.
        if (government == kGovernmentAnarchy)
            EXPECT_EQ(game_state.treasury[2], 50);
        else
            EXPECT_EQ(game_state.treasury[2], 50 + city_figures.tax);
    }
    // A person's city is told.
    CityRecord& mine = make_city(0, 1, 10, 20, 2);
    mine.status = kCityDisorder;
    // City 0 belongs to owner 1, the person, so the same restoration also produces a message; find
    // checks only the fixed opening because the city's name follows it.
    process_city(0, kCityTurn);
    ASSERT_NE(last("message"), nullptr);
    EXPECT_NE(last("message")->text.find("Order restored\nin "), std::string::npos);
}

// At difficulty 4, a size 8 Democracy with 5 tax and 5 science has no luxury, and it riots on the
// first turn. With kOptionInstantAdvice on, that first turn also raises the "*DISORDER" help.
TEST_F(CityTurnTest, disorder_and_the_fall_of_democracy) {
    game_state.difficulty = 4;
    game_state.government[1] = kGovernmentDemocracy;
    game_state.tax_rate[1] = 5;
    game_state.science_rate[1] = 5;
    game_state.game_options = kOptionInstantAdvice;
    CityRecord& city = make_city(0, 1, 30, 20, 8);
    game_state.treasury[1] = 20;
    process_city(0, kCityTurn);
    EXPECT_NE(city.status & kCityDisorder, 0);
    EXPECT_EQ(game_state.treasury[1], 20);  // no taxes in disorder
    EXPECT_TRUE(review_city);
    ASSERT_NE(last("help"), nullptr);
    EXPECT_EQ(last("help")->text, "*DISORDER");
    EXPECT_NE(last("message")->text.find("Civil Disorder in\n"), std::string::npos);
    EXPECT_EQ(game_state.government[1], kGovernmentDemocracy);

    // The variable is static so that the captureless lambda below can reach it. It is reset by
    // hand because a static keeps its value between runs of the test.
    static int fallen = -1;
    fallen = -1;
    // The seam stands in for the fall itself: it records the owner and switches that owner to
    // anarchy, so the checks below see only what process_city does around the call.
    city_seams().government_falls = [](int16_t owner) {
        fallen = owner;
        game_state.government[owner] = kGovernmentAnarchy;
    };
    calls.clear();
    // A second turn of disorder under Democracy brings the collapse. The seam is called for owner
    // 1, kAnarchyFlag is set in diplomacy[1][0], and a newspaper reports the revolt.
    process_city(0, kCityTurn);
    EXPECT_EQ(fallen, 1);
    EXPECT_NE(game_state.diplomacy[1][0] & kAnarchyFlag, 0);
    ASSERT_NE(last("newspaper"), nullptr);
    EXPECT_NE(last("newspaper")->text.find(" revolt:\nGovernment Collapses!\n"), std::string::npos);
    EXPECT_EQ(count("help"), 0);  // told only when the disorder begins
}

// The city works squares 0, 1, 2 and 20, each roaded Grassland. Tax and science are zero, so all
// trade goes to luxuries, and the first turn starts the celebration.
TEST_F(CityTurnTest, celebration_begins_grows_the_city_and_ends) {
    game_state.government[1] = kGovernmentRepublic;
    game_state.tax_rate[1] = 0;
    game_state.science_rate[1] = 0;
    CityRecord& city = make_city(0, 1, 30, 20, 3);
    city.worked_squares = (1u << 20) | 0x7;
    for (int16_t k : {int16_t(0), int16_t(1), int16_t(2), int16_t(20)}) set_square(city, k, kGrassland, kImprovementRoad);
    process_city(0, kCityTurn);
    EXPECT_NE(city.status & kCityCelebrating, 0);
    ASSERT_NE(last("newspaper"), nullptr);
    // rfind with position 0 returns 0 only when the text begins with the phrase, so this checks a
    // prefix, not a substring.
    EXPECT_EQ(last("newspaper")->text.rfind("'We love the President'\nday celebrated in\n", 0), 0u);
    // The turn that starts the celebration does not yet grow the city.
    EXPECT_EQ(city.size, 3);

    process_city(0, kCityTurn);  // food in surplus under the Republic
    EXPECT_EQ(city.size, 4);

    calls.clear();
    // Tax plus science now totals 10 and leaves no luxury, so the next turn ends the celebration
    // and the newspaper reports it.
    game_state.tax_rate[1] = 5;
    game_state.science_rate[1] = 5;
    process_city(0, kCityTurn);
    EXPECT_EQ(city.status & kCityCelebrating, 0);
    ASSERT_NE(last("newspaper"), nullptr);
    EXPECT_NE(last("newspaper")->text.find("'\ncelebration canceled\nin "), std::string::npos);
}

// All trade goes to science, so no tax comes in, and a treasury of 1 cannot cover the upkeep.
// Exactly one building, the Temple, is sold, and the Barracks, Granary and Library stay.
TEST_F(CityTurnTest, upkeep_sells_the_building_that_empties_the_treasury) {
    game_state.government[1] = kGovernmentMonarchy;
    game_state.tax_rate[1] = 0;
    game_state.science_rate[1] = 10;
    CityRecord& city = make_city(0, 1, 30, 20, 2);
    for (int16_t b : {kBuildingBarracks, kBuildingGranary, kBuildingTemple, kBuildingLibrary})
        add_building(city, b);
    game_state.treasury[1] = 1;
    process_city(0, kCityTurn);
    EXPECT_TRUE(has_building(city, kBuildingBarracks));
    EXPECT_TRUE(has_building(city, kBuildingGranary));
    EXPECT_FALSE(has_building(city, kBuildingTemple));
    EXPECT_TRUE(has_building(city, kBuildingLibrary));
    EXPECT_EQ(game_state.treasury[1], 39);  // 0 + 40 for the Temple - 1 for the Library
    ASSERT_NE(last("message"), nullptr);
    EXPECT_NE(last("message")->text.find("\ncan't maintain\nTemple.\n"), std::string::npos);
}

TEST_F(CityTurnTest, pollution_follows_the_generator) {
    game_state.government[1] = kGovernmentMonarchy;
    fill_map(kHills);
    // Size 20 on irrigated, mined hills with railroads: 21 x 4 shields, a
    // Mfg. Plant and a Power Plant.
    CityRecord& city = make_city(0, 1, 30, 20, 20);
    // Every square in the city's radius gets irrigation, a mine and a railroad at once.
    for (int16_t k = 0; k < kCitySquareCount; ++k) {
        int16_t x, y;
        city_square_at(city, k, x, y);
        add_square_bits(x, y, kImprovementIrrigation | kImprovementMine | kImprovementRailroad);
    }
    add_building(city, kBuildingMfgPlant);
    add_building(city, kBuildingPowerPlant);
    add_building(city, kBuildingAqueduct);
    game_state.tax_rate[1] = 0;
    game_state.science_rate[1] = 0;
    // Each seed starts from the same city. Pollution marks and their count are cleared, and the
    // treasury and food are refilled, so one pass's result cannot carry into the next.
    for (uint16_t seed : {uint16_t(1), uint16_t(7), uint16_t(99)}) {
        SCOPED_TRACE(seed);
        game_state.polluted_squares = 0;
        game_state.treasury[1] = 30000;
        city.food_stock = 100;
        for (int16_t k = 0; k < kCitySquareCount; ++k) {
            int16_t x, y;
            city_square_at(city, k, x, y);
            remove_improvements(kImprovementPollution, x, y);
        }
        dos::srand(seed);
        process_city(0, kCityTurn);
        // p recomputes the city's pollution chance from the evaluation's figures: shields over the
        // divisor, minus 20, plus size times pollution_advances over 4.
        const int16_t p = int16_t(city_figures.shields / city_figures.pollution_divisor - 20 +
                                  city.size * city_figures.pollution_advances / 4);
        // The assertion guards the setup. With 2 * p above 255, the roll always pollutes, so the
        // square that is chosen depends only on the seed.
        ASSERT_GT(2 * p, 255) << "the city pollutes on every draw";
        // Reseeding and making the same draws in the same order, random(256) for the chance and
        // then random(20) for the square, names the square that the turn must have polluted.
        dos::srand(seed);
        random(256);
        const int16_t k = random(20);
        int16_t x, y;
        city_square_at(city, k, x, y);
        EXPECT_NE(improvements_at(x, y) & kImprovementPollution, 0) << k;
        EXPECT_EQ(game_state.polluted_squares, 1);
        EXPECT_NE(last("message")->text.find("Pollution near "), std::string::npos);
    }
}

// A repeat on (5, 5) and a call at x = -1, which is off the map, both leave the count at 1.
TEST_F(CityTurnTest, add_pollution_counts_each_square_once) {
    add_pollution(5, 5);
    add_pollution(5, 5);
    add_pollution(-1, 5);
    EXPECT_EQ(game_state.polluted_squares, 1);
    EXPECT_NE(improvements_at(5, 5) & kImprovementPollution, 0);
}

// Each case resets the fixture, runs one pass over computer slot 2's cities and reads the rates.
// For example, on turn 4 with no money, 5/5 becomes 4/6, and with 500 gold it becomes 3/7.
TEST_F(CityTurnTest, computer_rates) {
    struct Case {
        const char* name;
        int16_t tax, science, turn, treasury;
        bool robotics;
        int16_t tax_after, science_after;
    };
    // Nation 2 is civilized (+1).
    const Case cases[] = {
        {"luxuries trimmed on a fourth turn", 5, 5, 4, 0, false, 4, 6},
        {"money buys one more", 5, 5, 4, 500, false, 3, 7},
        {"robotics ends science", 5, 5, 4, 0, true, 10, 0},
        {"other turns keep luxuries", 3, 5, 5, 0, false, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        game_state.tax_rate[2] = c.tax;
        game_state.science_rate[2] = c.science;
        game_state.turn = c.turn;
        game_state.treasury[2] = c.treasury;
        if (c.robotics) grant(2, kRobotics);
        run_city_turns(2);
        EXPECT_EQ(game_state.tax_rate[2], c.tax_after);
        EXPECT_EQ(game_state.science_rate[2], c.science_after);
    }
    // The human player's rates are the player's.
    game_state.tax_rate[1] = 1;
    game_state.science_rate[1] = 1;
    // Slot 1 is the human player, so the pass leaves the tax rate of 1 untouched.
    run_city_turns(1);
    EXPECT_EQ(game_state.tax_rate[1], 1);
}

// Four fortified units of type 4 stand in a city whose defenders are out. The fold keeps the first
// and the last on the map, removes the middle two, and stores their type, with 0x40 added for the
// veteran.
TEST_F(CityTurnTest, fold_keeps_one_defender_and_stores_two) {
    CityRecord& city = make_city(0, 1, 30, 20, 4);
    int16_t units[4];
    for (int16_t& u : units) {
        u = add_unit(1, 4, 30, 20, 0);
        game_state.units[1][u].flags = kUnitFortified;
    }
    game_state.units[1][units[2]].flags |= kUnitVeteran;
    city.status = kCityDefendersOut;
    fold_defenders(0);
    EXPECT_EQ(city.status & kCityDefendersOut, 0);
    EXPECT_NE(game_state.units[1][units[0]].type, -1);
    EXPECT_EQ(game_state.units[1][units[1]].type, -1);
    EXPECT_EQ(game_state.units[1][units[2]].type, -1);
    EXPECT_NE(game_state.units[1][units[3]].type, -1);
    EXPECT_EQ(city.stored_defenders[0], 4);
    EXPECT_EQ(city.stored_defenders[1], 4 | 0x40);

    // The stored units still count as supported.
    process_city(0, kCitySurvey);
    EXPECT_EQ(city_figures.supported_units, 4);

    // With a full unit table nothing comes out; with room both do.
    for (int16_t i = 0; i < kScratchUnit; ++i)
        if (game_state.units[1][i].type == -1) add_unit(1, 1, 10, 10, -1);
    unfold_defenders(0);
    EXPECT_NE(city.status & kCityDefendersOut, 0);
    EXPECT_EQ(city.stored_defenders[0], 4);
    EXPECT_EQ(city.stored_defenders[1], 4 | 0x40);
    // Freeing slots 100 and 101 lets both stored units come back there, fortified, with the
    // veteran flag restored on the second one.
    game_state.units[1][100].type = -1;
    game_state.units[1][101].type = -1;
    unfold_defenders(0);
    EXPECT_EQ(city.stored_defenders[0], kNoneByte);
    EXPECT_EQ(city.stored_defenders[1], kNoneByte);
    EXPECT_EQ(game_state.units[1][100].flags, kUnitFortified);
    EXPECT_EQ(game_state.units[1][101].flags, kUnitFortified | kUnitVeteran);
}

// The fold runs while counting_units_lost is set. The flag stays set and units_lost for type 4
// stays 0, so the units stored away are not recorded as lost.
TEST_F(CityTurnTest, a_fold_during_a_battle_loses_no_unit_and_an_unfold_is_silent) {
    CityRecord& city = make_city(0, 1, 30, 20, 4);
    for (int i = 0; i < 2; ++i) {
        const int16_t u = add_unit(1, 4, 30, 20, 0);
        game_state.units[1][u].flags = kUnitFortified;
    }
    counting_units_lost = true;
    fold_defenders(0);
    EXPECT_TRUE(counting_units_lost);
    counting_units_lost = false;
    EXPECT_EQ(game_state.units_lost[1][4], 0);
    EXPECT_EQ(city.stored_defenders[0], 4);

    // The unfold leaves silent_unit_changes false.
    unfold_defenders(0);
    EXPECT_FALSE(silent_unit_changes);
    EXPECT_EQ(city.stored_defenders[0], kNoneByte);
}

// City 1 belongs to computer owner 2, so the unfold changes neither its stored entry nor its
// status.
TEST_F(CityTurnTest, only_a_persons_city_stores_defenders) {
    CityRecord& city = make_city(1, 2, 30, 20, 4);
    city.stored_defenders[0] = 3;
    unfold_defenders(1);
    EXPECT_EQ(city.stored_defenders[0], 3);
    EXPECT_EQ(city.status & kCityDefendersOut, 0);
}

// While a foreign unit stands at (31, 20), next to the city, a survey leaves the defenders out.
// Once that unit and its square's occupied mark are gone, the next survey folds them and stores
// type 4.
TEST_F(CityTurnTest, defenders_fold_at_the_end_of_an_evaluation_without_foreigners) {
    CityRecord& city = make_city(0, 1, 30, 20, 4);
    for (int i = 0; i < 3; ++i) {
        int16_t u = add_unit(1, 4, 30, 20, 0);
        game_state.units[1][u].flags = kUnitFortified;
    }
    city.status = kCityDefendersOut;
    add_unit(2, 3, 31, 20, -1);
    process_city(0, kCitySurvey);
    EXPECT_NE(city.status & kCityDefendersOut, 0);
    game_state.units[2][0].type = -1;
    clear_occupied(31, 20);
    process_city(0, kCitySurvey);
    EXPECT_EQ(city.status & kCityDefendersOut, 0);
    EXPECT_EQ(city.stored_defenders[1], 4);
}

}  // namespace

}  // namespace game
