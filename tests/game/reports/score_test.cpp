// The score's terms: citizens under 40 % luxuries, wonders, a spaceship
// before and after its arrival, pollution, peace, future advances, the
// floor at 0 and the conquest bonus.
#include <gtest/gtest.h>

#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/reports/score.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "support/turn_fixture.h"

namespace game {

namespace {

class ScoreTest : public TurnFixture {
  protected:
    // Slots 1 and 2 are active, and an AD year keeps the peace term in play unless a case changes
    // it.
    void SetUp() override {
        TurnFixture::SetUp();
        game_state.active_player_mask = 0x06;
        game_state.year = 1500;
        game_state.turn = 300;
    }
};

TEST_F(ScoreTest, a_slot_without_cities_or_wonders_scores_zero) {
    const ScoreTerms terms = score_terms(1);
    EXPECT_EQ(terms.citizens, 0);
    EXPECT_EQ(terms.wonders, 0);
    EXPECT_EQ(terms.total, 0);
    EXPECT_EQ(final_score, 0);
    EXPECT_FALSE(terms.spaceship_shown);
}

TEST_F(ScoreTest, citizens_are_judged_with_forty_percent_luxuries_and_the_tax_rate_comes_back) {
    make_city(0, 1, 20, 20, 6);
    make_city(1, 1, 30, 20, 3);
    make_city(2, 2, 40, 20, 8);  // another civilization's city counts nothing
    game_state.science_rate[1] = 4;
    game_state.tax_rate[1] = 5;
    int16_t expected = 0;
    for (int16_t c : {int16_t{0}, int16_t{1}}) {
        // Set before each survey because the survey may leave the rates changed; 4 to science and
        // 2 to tax leave the remaining 40 % to luxuries.
        game_state.tax_rate[1] = 2;  // 6 - science rate: 40 % to luxuries
        current_city = c;
        process_city(c, kCitySurvey);
        // Each city of slot 1 counts its size plus happy minus unhappy citizens under those
        // luxuries; city 2 belongs to slot 2 and is left out.
        expected = int16_t(expected + game_state.cities[c].size + city_figures.happy - city_figures.unhappy);
    }
    // Restored so the test can check that score_terms puts the player's own rate back after its
    // survey.
    game_state.tax_rate[1] = 5;
    const ScoreTerms terms = score_terms(1);
    EXPECT_EQ(terms.citizens, expected);
    // At least the two sizes, 6 + 3, so under 40 % luxuries happy citizens at least match unhappy
    // ones.
    EXPECT_GE(terms.citizens, 9);
    EXPECT_EQ(citizens_score, expected);
    EXPECT_EQ(game_state.tax_rate[1], 5);
}

TEST_F(ScoreTest, each_wonder_of_the_slot_is_worth_twenty) {
    make_city(0, 1, 20, 20, 1);
    make_city(1, 2, 30, 20, 1);
    game_state.wonder_city[1] = 0;
    game_state.wonder_city[7] = 0;
    game_state.wonder_city[9] = 1;    // another civilization's
    // Wonders 1 and 7 sit in city 0 of slot 1 and give 40; wonder 9 is in slot 2's city and wonder
    // 12 holds 128, so neither counts.
    game_state.wonder_city[12] = 128;  // lost
    const ScoreTerms terms = score_terms(1);
    EXPECT_EQ(terms.wonders, 40);
    EXPECT_EQ(achievements_score, 40);
    EXPECT_EQ(terms.total, terms.citizens + 40);
}

TEST_F(ScoreTest, pollution_peace_and_future_technology) {
    struct Case {
        int16_t year, polluted, peace_turns, future;
        int32_t pollution;
        int16_t peace, future_points, total;
    } cases[] = {
        {1500, 30, 0, 0, -300, 0, 0, 0},      // floored at 0
        {1500, 0, 40, 0, 0, 100, 0, 100},     // the peace cap
        {1500, 0, 7, 0, 0, 21, 0, 21},
        {-500, 0, 40, 0, 0, 0, 0, 0},         // no peace term in BC years
        {1500, 0, 0, 3, 0, 0, 15, 15},
        {1500, 2, 10, 4, -20, 30, 20, 30},
        {1500, 4000, 0, 0, -40000, 0, 0, 0},  // the product stays in 32 bits
    };
    // Each row is checked from a fresh combination. Pollution is -10 per square, peace 3 per turn
    // capped at 100, future advances 5 each, and a negative sum floors the total at 0: 2, 10, 4
    // give -20 + 30 + 20 = 30. 4000 squares give -40000, beyond 16 bits.
    for (const Case& c : cases) {
        game_state.year = c.year;
        game_state.polluted_squares = c.polluted;
        game_state.peace_turns = c.peace_turns;
        game_state.future_tech_count = c.future;
        const ScoreTerms terms = score_terms(1);
        EXPECT_EQ(terms.pollution, c.pollution) << c.polluted;
        EXPECT_EQ(terms.peace, c.peace) << c.year << " " << c.peace_turns;
        EXPECT_EQ(terms.future_tech, c.future_points);
        EXPECT_EQ(terms.total, c.total) << c.year << " " << c.polluted;
    }
}

// Flag 0x0002 marks slot 1's launch. With 4 colonists and 80 % success the ship is always shown as
// 160, but counts in the total only once the year reaches the arrival year; an arrival of -1 never
// counts.
TEST_F(ScoreTest, a_launched_ship_counts_once_its_arrival_year_has_come) {
    game_state.spaceship_colonists[1] = 4;
    game_state.spaceship_success = 80;
    game_state.game_flags = 0x0002;  // slot 1 launched
    struct Case {
        int16_t arrival, year;
        bool arrived;
        int16_t total;
    } cases[] = {
        {1900, 1880, false, 0},  // in flight: a possible 160
        {1900, 1900, true, 160},
        {1851, 1852, true, 160},  // the calendar stepped over the year
        {-1, 1900, false, 0},
    };
    for (const Case& c : cases) {
        game_state.spaceship_arrival_year[1] = c.arrival;
        game_state.year = c.year;
        const ScoreTerms terms = score_terms(1);
        EXPECT_TRUE(terms.spaceship_shown);
        EXPECT_EQ(terms.spaceship, 160);
        EXPECT_EQ(terms.spaceship_arrived, c.arrived) << c.arrival << " " << c.year;
        EXPECT_EQ(terms.total, c.total) << c.arrival << " " << c.year;
    }
    // With the launch flag cleared, an arrival year already passed (1800 against the year 1900)
    // does not count, and zero success hides the ship entirely.
    game_state.game_flags = 0;  // built but never launched
    game_state.spaceship_arrival_year[1] = 1800;
    EXPECT_FALSE(score_terms(1).spaceship_arrived);
    game_state.spaceship_success = 0;
    EXPECT_FALSE(score_terms(1).spaceship_shown);
}

// At turn 200 with competition 6 the bonus is 1700, which becomes the total since the terms sum to
// 0.
TEST_F(ScoreTest, the_conquest_bonus_or_a_better_total) {
    conquest_won = true;
    game_state.turn = 200;
    game_state.competition = 6;
    ScoreTerms terms = score_terms(1);
    EXPECT_EQ(terms.bonus, 1700);
    EXPECT_TRUE(terms.bonus_used);
    EXPECT_EQ(terms.total, 1700);
    EXPECT_EQ(final_score, 1700);

    // 360 future advances at 5 give 1800, above the 1700 bonus, so the terms' total is kept and
    // the bonus goes unused.
    game_state.future_tech_count = 360;  // 1800 points
    terms = score_terms(1);
    EXPECT_FALSE(terms.bonus_used);
    EXPECT_EQ(terms.total, 1800);

    conquest_won = false;
    game_state.future_tech_count = 0;
    terms = score_terms(1);
    // Without a conquest the bonus reads -1 as a no-bonus mark and the total falls back to the
    // floored terms.
    EXPECT_EQ(terms.bonus, -1);
    EXPECT_FALSE(terms.bonus_used);
    EXPECT_EQ(terms.total, 0);
}

}  // namespace

}  // namespace game
