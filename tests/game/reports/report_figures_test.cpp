// The figures of the advisor and world reports on small fixture games.
#include <gtest/gtest.h>

#include <cstring>

#include "game/affairs/advances.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/diplomacy/relations.h"
#include "game/reports/report_figures.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/message_buffer.h"
#include "report_fixture.h"
#include "support/game_records.h"

namespace game {

namespace {

using ReportFigures = ReportTest;

// Each case checks both the value percent_of returns and the text it leaves in the message buffer.
// For 305 of 1009 the divisor is cut to 100 before dividing, so the result is 3050 / 100 = 30. For
// 320 of 5, b / 10 is 0, and the expected 6400 is 320 x 100 / 5. For -3 of 4 the same path gives
// -300 / 4 = -75.
TEST_F(ReportFigures, percent_of_keeps_within_a_word_and_never_divides_by_zero) {
    const struct {
        int16_t a, b, value;
        const char* text;
    } cases[] = {
        {300, 1000, 30, "30"},  // a x 10 / (b / 10)
        {50, 100, 50, "50"},    {1, 3, 33, "33"}, {0, 1, 0, "0"},
        {305, 1009, 30, "30"},  // the divided form truncates the divisor
        {320, 5, 6400, "6400"},  // b / 10 is 0: the plain quotient
        {7, 0, 0, "0"},
        {-3, 4, -75, "-75"},
    };
    for (const auto& c : cases) {
        // The buffer is emptied before each case, so message() holds only this case's text.
        clear_message();
        EXPECT_EQ(percent_of(c.a, c.b), c.value) << c.a << "/" << c.b;
        EXPECT_EQ(message(), c.text);
    }
}

// With no cities the slot's sizes total is 1 rather than 0, so a happy-over-sizes percentage
// divides by one. After three cities are added, only slot 1's sizes count (5 + 3 = 8). The moods
// are only held within that total.
TEST_F(ReportFigures, attitude_totals_count_sizes_and_moods_and_divide_by_one_without_cities) {
    AttitudeTotals none = attitude_totals(1);
    EXPECT_EQ(none.sizes, 1);
    EXPECT_EQ(none.happy, 0);
    clear_message();
    EXPECT_EQ(percent_of(int16_t(none.happy), int16_t(none.sizes)), 0);

    city(1, 20, 20, 5);
    city(1, 30, 20, 3);
    city(2, 40, 20, 9);  // not the slot's
    const AttitudeTotals t = attitude_totals(1);
    EXPECT_EQ(t.sizes, 8);
    EXPECT_GE(t.happy + t.unhappy, 0);
    EXPECT_LE(t.happy + t.unhappy, 8);
}

// Each size-100 city contributes 5050, which is 1 + 2 + ... + 100, so ten cities give 50500. That
// is above 32767, so the sum must be kept wider than an int16_t. append_population then prints it
// as 505,000,000.
TEST_F(ReportFigures, citizen_sum_runs_past_a_word) {
    for (int16_t i = 0; i < 10; ++i) city(1, int16_t(4 + 6 * i), 10, 100);
    EXPECT_EQ(citizen_sum(1), 10 * 5050);
    clear_message();
    append_population(citizen_sum(1));
    EXPECT_EQ(message(), "505,000,000");
}

TEST_F(ReportFigures, trade_counts_barracks_by_difficulty_and_advances) {
    const int16_t a = city(1, 20, 20, 4);
    const int16_t b = city(1, 30, 20, 4);
    for (int16_t c : {a, b}) {
        add_building(game_state.cities[c], kBuildingBarracks);
        add_building(game_state.cities[c], kBuildingTemple);
    }
    const int16_t barracks = kImprovements[kBuildingBarracks].upkeep;
    const int16_t temple = kImprovements[kBuildingTemple].upkeep;

    // Chieftain without Gunpowder or Combustion: the plain upkeep.
    TradeFigures t = trade_figures(1);
    EXPECT_EQ(t.barracks_extra, 0);
    EXPECT_EQ(t.count[kBuildingBarracks], 2);
    EXPECT_EQ(t.cost[kBuildingBarracks], 2 * barracks);
    EXPECT_EQ(t.cost[kBuildingTemple], 2 * temple);
    EXPECT_EQ(t.total_cost, 2 * barracks + 2 * temple);

    // At difficulty 4, with Gunpowder and Combustion both known, each barracks costs 4 more.
    // building_upkeep adds this only to barracks and leaves the temple's upkeep as it was.
    game_state.difficulty = 4;
    grant_advance(1, kGunpowder);
    grant_advance(1, kCombustion);
    t = trade_figures(1);
    EXPECT_EQ(t.barracks_extra, 4);
    EXPECT_EQ(t.cost[kBuildingBarracks], 2 * (barracks + 4));
    EXPECT_EQ(building_upkeep(kBuildingBarracks, 4), barracks + 4);
    EXPECT_EQ(building_upkeep(kBuildingTemple, 4), temple);
}

TEST_F(ReportFigures, trade_leaves_out_a_city_in_disorder_and_times_the_discoveries) {
    const int16_t a = city(1, 20, 20, 6);
    game_state.advance_count[1] = 10;
    // The report's income and research must equal what survey_city gives for the single city. The
    // expected discovery_turns is 10 x 1 x 6 divided by that science figure.
    TradeFigures t = trade_figures(1);
    survey_city(a);
    const int16_t tax = city_figures.tax, science = city_figures.science;
    EXPECT_EQ(t.income, tax);
    EXPECT_EQ(t.research, science);
    ASSERT_GT(science, 0);
    EXPECT_EQ(t.discovery_turns, 10 * 1 * 6 / science);

    // A city in disorder adds nothing. discovery_turns then falls to 0 instead of dividing by a
    // science of zero.
    set_city_status(game_state.cities[a], kCityDisorder, true);
    t = trade_figures(1);
    EXPECT_EQ(t.income, 0);
    EXPECT_EQ(t.research, 0);
    EXPECT_EQ(t.discovery_turns, 0);
}

TEST_F(ReportFigures, science_bar_by_era_and_advances) {
    game_state.advance_count[1] = 3;
    game_state.research_progress[1] = 100;
    ScienceFigures s = science_figures(1);
    EXPECT_EQ(s.cost, 8);  // 11 - 3 beats 6 on Chieftain
    EXPECT_EQ(s.total, 24);
    EXPECT_EQ(s.spacing, 64);  // 2432 / 25 clamped
    // The expected width is 24 x 64 / 8 + 8 = 200, which is under the cap of 304.
    EXPECT_EQ(s.width, 24 * 64 / 8 + 8 > 304 ? 304 : 24 * 64 / 8 + 8);
    EXPECT_EQ(s.icons, 24);  // the progress is clamped to the total

    // With 60 advances and harder settings, the total is cost x 60 x 2. Spacing drops to 1, the
    // width stops at the 304 cap, and a negative progress draws no icons.
    game_state.year = 100;
    game_state.advance_count[1] = 60;
    game_state.difficulty = 4;
    game_state.research_progress[1] = -5;
    s = science_figures(1);
    EXPECT_EQ(s.total, s.cost * 60 * 2);
    EXPECT_EQ(s.spacing, 1);
    EXPECT_EQ(s.width, 304);
    EXPECT_EQ(s.icons, 0);
}

// The size-1 city holding the Pyramids must outrank the two size-8 cities. Of the two equal
// cities, the one with the lower index stays first. Nine cities compete, but only five come back,
// with scores that never rise down the list.
TEST_F(ReportFigures, top_cities_rank_by_score_and_keep_the_earlier_city_on_ties) {
    const int16_t small = city(2, 10, 10, 2);
    const int16_t first = city(3, 20, 10, 8);
    const int16_t second = city(4, 30, 10, 8);  // same score: stays below
    const int16_t wonder = city(5, 40, 10, 1);
    game_state.wonder_city[kWonderPyramids] = wonder;
    for (int16_t i = 0; i < 4; ++i) city(6, int16_t(50 + 6 * i), 30, 1);
    int16_t out[5], scores[5];
    const int16_t n = top_cities(out, scores);
    ASSERT_EQ(n, 5);
    EXPECT_EQ(out[0], wonder);
    EXPECT_EQ(out[1], first);
    EXPECT_EQ(out[2], second);
    EXPECT_EQ(out[3], small);
    for (int16_t k = 1; k < n; ++k) EXPECT_GE(scores[k - 1], scores[k]);
    int16_t wonders[kWonderCount];
    EXPECT_EQ(wonders_in_city(wonder, wonders), 1);
}

TEST_F(ReportFigures, demographics_compute_in_32_bits_and_rank_lower_is_better_rows) {
    for (int16_t i = 0; i < 12; ++i) city(1, int16_t(4 + 6 * i), 10, 40);
    city(2, 10, 40, 3);
    game_state.advance_count[1] = 60;
    game_state.military_unit_count[1] = 30;
    Demographics all[kSlotCount];
    for (int16_t c = 1; c < kSlotCount; ++c) all[c] = demographics_of(c);
    // The expected rows divide by this: 1 + 12 x 40 = 481. For example, military service is 30 x
    // 10 / 481, which is 0 in integer division.
    const int32_t a = 1 + 12 * 40;
    EXPECT_EQ(all[1].value[kRowPopulation], 12 * 820);
    EXPECT_EQ(all[1].value[kRowMilitaryService], 30 * 10 / a);
    EXPECT_EQ(all[1].value[kRowAnnualIncome], all[1].value[kRowGnp] * 60 / a);
    EXPECT_GE(all[1].value[kRowLifeExpectancy], 20);
    EXPECT_LE(all[1].value[kRowLifeExpectancy], 99);
    EXPECT_LE(all[1].value[kRowLiteracy], 100);
    EXPECT_GT(all[1].value[kRowLandArea], 0);
    EXPECT_EQ(all[3].value[kRowLandArea], 0);

    // Disease: a civilization without cities has the most (A x 50 / A).
    EXPECT_EQ(all[3].value[kRowDisease], 50);
    all[1].value[kRowDisease] = 10;
    all[2].value[kRowDisease] = 20;
    // For disease a lower value is better, so slot 1 with 10 ranks first, ahead of slot 2 with 20.
    EXPECT_EQ(demographic_rank(all, kRowDisease, 1), 1);
    EXPECT_EQ(demographic_best(all, kRowDisease), 1);
    // Ties go to the lowest slot.
    for (int16_t c = 1; c < kSlotCount; ++c) all[c].value[kRowGnp] = 7;
    EXPECT_EQ(demographic_best(all, kRowGnp), 1);
    EXPECT_EQ(demographic_rank(all, kRowGnp, 5), 1);
    // The family size ranks by whole children.
    all[1].value[kRowFamilySize] = 25;
    all[2].value[kRowFamilySize] = 29;
    for (int16_t c = 3; c < kSlotCount; ++c) all[c].value[kRowFamilySize] = 20;
    EXPECT_EQ(demographic_rank(all, kRowFamilySize, 1), 1);
}

TEST_F(ReportFigures, literacy_doubles_per_advance_and_stops_at_100) {
    const int16_t c = city(1, 20, 20, 10);
    add_building(game_state.cities[c], kBuildingLibrary);
    const int32_t plain = demographics_of(1).value[kRowLiteracy];
    // A size-10 city with a library gives (10 + 22) x 2 / 11 = 64 / 11 = 5. Alphabet doubles this
    // to 10. Four such advances multiply it by 16, giving 80, which stays below the cap of 100.
    EXPECT_EQ(plain, (10 + 2 * 11) * 2 / 11);
    grant_advance(1, kAlphabet);
    EXPECT_EQ(demographics_of(1).value[kRowLiteracy], 2 * plain);
    for (int16_t a : {kWriting, kLiteracy, kUniversity}) grant_advance(1, a);
    EXPECT_EQ(demographics_of(1).value[kRowLiteracy], 16 * plain > 100 ? 100 : 16 * plain);
}

TEST_F(ReportFigures, power_graph_scale_and_points_in_32_bits) {
    game_state.turn = 2000;
    // At turn 2000 the entry count stops at kHistoryRows. At turn 9 it is 3.
    EXPECT_EQ(power_graph_entries(), kHistoryRows);
    game_state.turn = 9;
    EXPECT_EQ(power_graph_entries(), 3);
    // The scale is 50 while no entry is higher. A single entry of 255 raises it to 255.
    EXPECT_EQ(power_graph_scale(3), 50);
    game_state.power_history[2][4] = 255;
    EXPECT_EQ(power_graph_scale(3), 255);
    // Following these two cases, the full value plots at 12 and zero plots at 192, a span of 180
    // rows.
    EXPECT_EQ(power_graph_y(255, 255), 12);  // 255 x 180 runs past a word
    EXPECT_EQ(power_graph_y(0, 255), 192);
    // Once slot 4 is hidden by the mask and competition, its 255 stops counting and the scale
    // returns to 50.
    game_state.active_player_mask = 0x03;
    game_state.competition = 2;
    EXPECT_TRUE(power_graph_shows(3));
    EXPECT_FALSE(power_graph_shows(4));
    EXPECT_EQ(power_graph_scale(3), 50);
}

TEST_F(ReportFigures, historian_ranks_ties_to_the_higher_slot_and_bounds_the_points) {
    // Slots 1 and 3 both hold 50, so the tie places slot 3 above slot 1, after slot 2 with 80.
    game_state.active_player_mask = 0x0E;  // slots 1..3
    game_state.treasury[1] = 50;
    game_state.treasury[2] = 80;
    game_state.treasury[3] = 50;
    int16_t order[kSlotCount];
    ASSERT_EQ(historian_ranking(0, order), 3);
    EXPECT_EQ(order[0], 2);
    EXPECT_EQ(order[1], 3);
    EXPECT_EQ(order[2], 1);

    // Slot 2 would pass 32767, so it stops there. Slots 3, 1 and 0 receive the expected 6, 5 and
    // 1.
    game_state.historian_points[2] = 32765;
    award_historian_points(order, 3);
    EXPECT_EQ(game_state.historian_points[2], 32767);
    EXPECT_EQ(game_state.historian_points[3], 6);
    EXPECT_EQ(game_state.historian_points[1], 5);
    EXPECT_EQ(game_state.historian_points[0], 1);

    // The sizes category counts the cities' sizes.
    city(3, 20, 20, 7);
    EXPECT_EQ(historian_value(3, 4), 7);
}

// The boundaries at 6, 16 and 31 points each start a new step. The largest int16_t, 32767, gives
// 113 steps.
TEST_F(ReportFigures, palace_steps_end_for_every_point_count) {
    const struct {
        int16_t points, steps;
    } cases[] = {{0, 0}, {5, 0}, {6, 1}, {15, 1}, {16, 2}, {30, 2}, {31, 3}, {32767, 113}};
    for (const auto& c : cases) EXPECT_EQ(palace_steps(c.points), c.steps) << c.points;
}

TEST_F(ReportFigures, intelligence_keys_and_clicks_name_only_blocks_with_an_embassy) {
    // The blocks list the active slots in order, so block 2 belongs to slot 4.
    game_state.active_player_mask = 0x16;  // slots 1, 2, 4
    int16_t civs[kSlotCount];
    const int16_t n = intelligence_blocks(civs);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(civs[2], 4);
    // Only slot 4 has an embassy with player 1, so of all the keys only '3', for block 2, names a
    // block. Clicks work the same way, within x = 290 and the button's rows.
    game_state.diplomacy[1][4] = kRelationContact | kRelationEmbassy;
    EXPECT_EQ(intelligence_block_of_key('3', civs, n), 2);
    EXPECT_EQ(intelligence_block_of_key('2', civs, n), -1);  // no embassy
    EXPECT_EQ(intelligence_block_of_key('1', civs, n), -1);  // the player's own
    EXPECT_EQ(intelligence_block_of_key('5', civs, n), -1);  // no such block
    EXPECT_EQ(intelligence_block_of_key('x', civs, n), -1);
    // The button of block i spans 24 i + 20 .. 24 i + 29.
    EXPECT_EQ(intelligence_block_at(290, 24 * 2 + 20, civs, n), 2);
    EXPECT_EQ(intelligence_block_at(290, 24 * 2 + 29, civs, n), 2);
    EXPECT_EQ(intelligence_block_at(290, 24 * 1 + 25, civs, n), -1);  // no embassy
    EXPECT_EQ(intelligence_block_at(290, 24 * 4 + 25, civs, n), -1);  // no such block
    EXPECT_EQ(intelligence_block_at(200, 24 * 2 + 25, civs, n), -1);
}

TEST_F(ReportFigures, capital_is_the_last_city_with_a_palace) {
    // With no cities the result is -1. With two palaces the later city, b, is the capital.
    EXPECT_EQ(capital_city(2), -1);
    const int16_t a = city(2, 10, 10, 3);
    const int16_t b = city(2, 20, 10, 3);
    add_building(game_state.cities[a], kBuildingPalace);
    add_building(game_state.cities[b], kBuildingPalace);
    EXPECT_EQ(capital_city(2), b);
}

TEST_F(ReportFigures, military_lists_types_in_use_and_types_lost_by_anyone) {
    // A type is listed for slot 1 if it has units of that type in production or active. A loss by
    // any slot, here slot 6, lists that type among the losses.
    game_state.units_in_production[1][4] = 1;
    game_state.units_active[1][2] = 3;
    game_state.units_lost[6][9] = 1;
    EXPECT_TRUE(military_type_listed(1, 4));
    EXPECT_TRUE(military_type_listed(1, 2));
    EXPECT_FALSE(military_type_listed(1, 9));
    EXPECT_TRUE(losses_type_listed(9));
    EXPECT_FALSE(losses_type_listed(2));
}

}  // namespace

}  // namespace game
