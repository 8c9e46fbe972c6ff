// What a player changes on a city's screen: specialists, worked squares,
// waking units, and the figures the screen adds to the evaluation's.
#include <cstring>

#include "city_fixture.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_work.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

// worked_squares holds the worked squares in its low bits and the specialist count from bit 26 up.
// city_of shifts the count in, and specialists shifts it back out.
constexpr int kSpecialistShift = 26;

class CityWorkTest : public CityTest {
  protected:
    // A human city of `size` working the squares in `worked` with the rest
    // of its citizens as specialists, evaluated in survey mode.
    CityRecord& city_of(int16_t size, uint32_t worked, int16_t specialists) {
        int16_t x, y;
        plain_square(x, y);
        CityRecord& city = make_city(0, 1, x, y, size);
        add_building(city, kBuildingPalace);
        city.worked_squares = worked | (uint32_t(specialists) << kSpecialistShift);
        current_city = 0;
        process_city(0, kCitySurvey);
        return city;
    }
    static int16_t specialists(const CityRecord& city) {
        return int16_t(city.worked_squares >> kSpecialistShift);
    }
};

// population_figure(n) is n(n + 1) / 2, so size 10 gives 55 and size 30 gives 465.
TEST_F(CityWorkTest, population_figure_is_the_triangle_of_the_size) {
    const int16_t cases[][2] = {{1, 1}, {2, 3}, {3, 6}, {10, 55}, {30, 465}};
    for (const auto& c : cases) EXPECT_EQ(population_figure(c[0]), c[1]) << "size " << c[0];
}

// Rows are the cost over 10, rounded up: 11 needs 2 and 40 needs 4. A stock of 250 against a cost
// of 10 still needs 3 rows, and a cost of 2000 yields 99.
TEST_F(CityWorkTest, shield_rows_follow_the_cost_and_never_hide_the_stock) {
    struct Case {
        int16_t cost, stock, rows;
    } cases[] = {{1, 0, 1}, {10, 0, 1}, {11, 0, 2}, {40, 0, 4}, {10, 250, 3}, {2000, 0, 99}};
    for (const Case& c : cases)
        EXPECT_EQ(shield_rows_needed(c.cost, c.stock), c.rows) << c.cost << " / " << c.stock;
}

// A size 4 city cannot change its specialist. The screen closes, specialist_kinds is unchanged,
// and exactly one message is shown, with 32 as its b value.
TEST_F(CityWorkTest, a_city_below_five_gets_the_message_and_keeps_its_specialist) {
    CityRecord& city = city_of(4, 0b111, 1);
    const uint16_t kinds = city.specialist_kinds;
    EXPECT_EQ(cycle_specialist(0, 0), CityChange::closes);
    EXPECT_EQ(city.specialist_kinds, kinds);
    ASSERT_EQ(count("message"), 1);
    EXPECT_EQ(last("message")->text, "A City must have five\npopulation units to support\ntaxmen or scientists.\n");
    EXPECT_EQ(last("message")->b, 32);
}

// A size 6 city works 4 squares and has 2 specialists, both of kind 3. Cycling the first steps it
// through 1, 2, 3 and then back to 1, leaving the second unchanged. Index 2 has no specialist, so
// the screen closes with no message.
TEST_F(CityWorkTest, specialists_cycle_and_a_digit_beyond_them_closes) {
    city_of(6, 0b1111, 2);
    current_city = 0;
    EXPECT_EQ(specialist_kind(0), 3);  // the evaluation made them entertainers
    const int16_t expected[] = {1, 2, 3, 1};
    for (int16_t kind : expected) {
        EXPECT_EQ(cycle_specialist(0, 0), CityChange::done);
        EXPECT_EQ(specialist_kind(0), kind);
    }
    EXPECT_EQ(specialist_kind(1), 3);
    EXPECT_EQ(cycle_specialist(0, 2), CityChange::closes);
    EXPECT_EQ(count("message"), 0);
}

// A size 5 city works squares 0 to 3 and has 2 specialists. Releasing square 1 makes 3 specialists
// and drops food by 2, and taking it back restores both.
TEST_F(CityWorkTest, releasing_a_worked_square_makes_a_specialist_and_drops_its_yield) {
    CityRecord& city = city_of(5, (1u << 1) | (1u << 2) | (1u << 3) | 1u, 2);
    const int16_t food = city_figures.food;
    EXPECT_EQ(toggle_city_square(0, 1), CityChange::done);
    EXPECT_EQ(specialists(city), 3);
    EXPECT_FALSE((city.worked_squares >> 1) & 1u);
    // city_figures is refreshed by this call. Before it, the figures still come from the survey
    // that city_of ran.
    evaluate_city_changes(0);
    EXPECT_EQ(city_figures.food, food - 2);  // a Grassland square
    EXPECT_EQ(city_figures.specialists, 3);
    // Taken again: one specialist goes to work on it.
    EXPECT_EQ(toggle_city_square(0, 1), CityChange::done);
    EXPECT_EQ(specialists(city), 2);
    evaluate_city_changes(0);
    EXPECT_EQ(city_figures.food, food);
}

TEST_F(CityWorkTest, squares_that_cannot_be_toggled) {
    CityRecord& city = city_of(3, 0b1111, 0);
    // The city square itself, an unseen square: the screen closes.
    EXPECT_EQ(toggle_city_square(0, kCityCentreSquare), CityChange::closes);
    int16_t x, y;
    ASSERT_TRUE(city_square_at(city, 5, x, y));
    game_state.visibility_map[x * kMapHeight + y] = 0;
    EXPECT_EQ(toggle_city_square(0, 5), CityChange::closes);
    EXPECT_FALSE((city.worked_squares >> 5) & 1u);
    // A square taken with no specialist free stays taken, and closes.
    EXPECT_EQ(toggle_city_square(0, 6), CityChange::closes);
    EXPECT_TRUE((city.worked_squares >> 6) & 1u);
}

// City 1, four squares east, has the same owner. The loop finds the first of city 0's squares that
// also lies in city 1's radius and marks it worked by city 1. City 0 then cannot take it.
TEST_F(CityWorkTest, a_square_worked_by_a_neighbour_cannot_be_taken) {
    CityRecord& city = city_of(3, 0b111, 1);
    int16_t x, y;
    ASSERT_TRUE(city_square_at(city, 8, x, y));
    CityRecord& other = make_city(1, 1, int16_t(city.x + 4), city.y, 3);
    (void)other;
    // The neighbour works the square the two cities share.
    int16_t shared = -1;
    for (int16_t k = 1; k < kCitySquareCount; ++k) {
        int16_t sx, sy;
        if (!city_square_at(city, k, sx, sy)) continue;
        for (int16_t j = 1; j < kCitySquareCount; ++j) {
            int16_t ox, oy;
            if (city_square_at(game_state.cities[1], j, ox, oy) && ox == sx && oy == sy) {
                shared = k;
                game_state.cities[1].worked_squares |= 1u << j;
            }
        }
        if (shared >= 0) break;
    }
    ASSERT_GE(shared, 0);
    current_city = 0;
    // The survey is rerun after city 1's worked bits change, before the toggle is tried.
    process_city(0, kCitySurvey);
    const uint32_t before = city.worked_squares;
    EXPECT_EQ(toggle_city_square(0, shared), CityChange::unchanged);
    EXPECT_EQ(city.worked_squares, before);
}

// A negative production value names an improvement or a wonder. The Temple is blocked once built,
// the Colossus once it has a city, and the module once slot 1 has launched. Unit type 2 is blocked
// once the first 127 unit slots hold it.
TEST_F(CityWorkTest, change_flashes_for_what_cannot_complete) {
    CityRecord& city = city_of(3, 0b111, 0);
    city.production = int8_t(-kBuildingTemple);
    EXPECT_FALSE(production_blocked(0));
    add_building(city, kBuildingTemple);
    EXPECT_TRUE(production_blocked(0));
    city.production = int8_t(-(kLastImprovement + kWonderColossus));
    EXPECT_FALSE(production_blocked(0));
    game_state.wonder_city[kWonderColossus] = 0;
    EXPECT_TRUE(production_blocked(0));
    city.production = int8_t(-kBuildingSsModule);
    EXPECT_FALSE(production_blocked(0));
    game_state.game_flags = uint16_t(game_state.game_flags | 2);  // slot 1 launched
    EXPECT_TRUE(production_blocked(0));
    city.production = 2;
    EXPECT_FALSE(production_blocked(0));
    for (int16_t i = 0; i < 127; ++i) game_state.units[1][i].type = 2;
    EXPECT_TRUE(production_blocked(0));
}

// The sentried unit loses kUnitSentried but keeps kUnitVeteran. Its moves are reset to 3 times its
// type's moves, and its goto is cleared. The unit that still had 1 move is left as it was.
TEST_F(CityWorkTest, waking_restores_moves_only_to_resting_units) {
    CityRecord& city = city_of(3, 0b111, 0);
    const int16_t sentry = add_unit(1, 2, city.x, city.y, 0);
    const int16_t moving = add_unit(1, 2, city.x, city.y, 0);
    UnitRecord& a = game_state.units[1][sentry];
    UnitRecord& b = game_state.units[1][moving];
    a.flags = kUnitSentried | kUnitVeteran;
    a.moves_left = 0;
    a.goto_x = 3;
    b.moves_left = 1;
    wake_city_unit(1, sentry);
    wake_city_unit(1, moving);
    EXPECT_EQ(a.flags, kUnitVeteran);
    EXPECT_EQ(a.moves_left, 3 * game_state.unit_types[2].moves);
    EXPECT_EQ(a.goto_x, kNoneByte);
    EXPECT_EQ(b.moves_left, 1);
}

}  // namespace

}  // namespace game
