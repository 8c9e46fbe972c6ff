// The evaluation of a city: square yields, growth and famine, trade routes,
// corruption, the split of the trade, happiness and specialists.
#include <bit>
#include <cstring>

#include "city_fixture.h"
#include "game/cities/city_economy.h"
#include "game/cities/square_yield.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

// Table tests call SetUp again between rows so each row starts from a fresh game_state.
class CityEvaluationTest : public CityTest {
  protected:
    // A human city with a Palace on a square where Grassland yields its
    // shield; works exactly the squares given.
    CityRecord& home_city(int16_t size, uint32_t worked) {
        int16_t x, y;
        plain_square(x, y);
        CityRecord& city = make_city(0, 1, x, y, size);
        add_building(city, kBuildingPalace);
        // The mask is replaced whole, so the bits from 26 up, read in these tests as the
        // specialist count, are zero unless `worked` sets them.
        city.worked_squares = worked;
        return city;
    }
    // Ten trade from five Ocean squares (two each from Monarchy up) and a
    // Desert city square; the Palace keeps the capital distance at 0.
    CityRecord& ocean_trader(int16_t government) {
        game_state.government[1] = government;
        // Bit 20 is the city's own square, the one square_yield reads at the city's coordinates;
        // bits 0 to 4 are the Ocean squares.
        CityRecord& city = home_city(5, bits({0, 1, 2, 3, 4, 20}));
        set_square(city, 20, kDesert);
        for (int16_t k = 0; k < 5; ++k) set_square(city, k, kOcean);
        return city;
    }
    // Indices must be below 32; a repeated index sets the same bit once.
    static uint32_t bits(std::initializer_list<int> squares) {
        uint32_t mask = 0;
        for (int k : squares) mask |= 1u << k;
        return mask;
    }
};

// One row: terrain and improvement bits, the owner's government, the celebration flag, the rule
// flags and whether city 0 holds the Colossus, then the expected food, shields and trade.
struct YieldCase {
    const char* name;
    int16_t terrain;
    int16_t improvements;
    int16_t government;
    bool celebrating;
    int16_t rule_flags;
    bool colossus;
    int16_t food, shields, trade;
};

TEST_F(CityEvaluationTest, square_yield_table) {
    // Short aliases so each row fits one line; improvements combine with |, as in I | RR | P.
    constexpr int16_t I = kImprovementIrrigation, M = kImprovementMine, R = kImprovementRoad,
                      RR = kImprovementRailroad, P = kImprovementPollution;
    // Irrigated Grassland makes 3 food, cut to 2 under Despotism unless the city celebrates;
    // Colossus Ocean trade of 3 is cut back to 2 under Despotism and raised to 4 under Republic;
    // pollution halves 4 food to 2. Rows with rule_flags 13 clear the bit of value 2 that 15 has,
    // and then unimproved Plains, Grassland and Hills yield as the irrigated, roaded or mined rows
    // do.
    const YieldCase cases[] = {
        {"grassland", kGrassland, 0, 1, false, 15, false, 2, 1, 0},
        {"irrigated grassland, despotism cuts", kGrassland, I, 1, false, 15, false, 2, 1, 0},
        {"irrigated grassland, monarchy", kGrassland, I, 2, false, 15, false, 3, 1, 0},
        {"celebration lifts the cut", kGrassland, I, 1, true, 15, false, 3, 1, 0},
        {"road on grassland", kGrassland, R, 2, false, 15, false, 2, 1, 1},
        {"republic trade", kGrassland, R, 4, false, 15, false, 2, 1, 2},
        {"monarchy celebration trade", kGrassland, R, 2, true, 15, false, 2, 1, 2},
        {"despotism celebration trade", kGrassland, R, 1, true, 15, false, 2, 1, 1},
        {"mined hills, despotism", kHills, M, 1, false, 15, false, 1, 2, 0},
        {"mined hills, monarchy", kHills, M, 2, false, 15, false, 1, 3, 0},
        {"railroad", kGrassland, I | RR, 2, false, 15, false, 4, 1, 0},
        {"pollution halves", kGrassland, I | RR | P, 2, false, 15, false, 2, 1, 0},
        {"ocean", kOcean, 0, 1, false, 15, false, 1, 0, 2},
        {"ocean keeps no irrigation", kOcean, I, 2, false, 15, false, 1, 0, 2},
        {"ocean, republic", kOcean, 0, 4, false, 15, false, 1, 0, 3},
        {"colossus, despotism cuts it back", kOcean, 0, 1, false, 15, true, 1, 0, 2},
        {"colossus, monarchy", kOcean, 0, 2, false, 15, true, 1, 0, 3},
        {"colossus, republic", kOcean, 0, 4, false, 15, true, 1, 0, 4},
        {"rules off: plains irrigated, no road", kPlains, 0, 2, false, 13, false, 2, 1, 0},
        {"rules off: grassland irrigated and roaded", kGrassland, 0, 2, false, 13, false, 3, 1, 1},
        {"rules off: hills mined", kHills, 0, 2, false, 13, false, 1, 3, 0},
    };
    int16_t x, y;
    plain_square(x, y);
    ASSERT_GE(x, 0);
    for (const YieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // make_city rewrites record 0 for every row, and each global set below is overwritten too,
        // so nothing carries over from the previous row.
        CityRecord& city = make_city(0, 1, x, y, 3);
        game_state.government[1] = c.government;
        game_state.rule_flags = c.rule_flags;
        city.status = c.celebrating ? int8_t(kCityCelebrating) : int8_t(0);
        // -1 means no city holds the Colossus; 0 gives it to the city under test.
        game_state.wonder_city[kWonderColossus] = c.colossus ? 0 : -1;
        set_square(city, 20, c.terrain, c.improvements);
        // square_yield takes only coordinates, so the city it works for is set through
        // current_city first.
        current_city = 0;
        EXPECT_EQ(square_yield(x, y, kYieldFood), c.food);
        EXPECT_EQ(square_yield(x, y, kYieldShields), c.shields);
        EXPECT_EQ(square_yield(x, y, kYieldTrade), c.trade);
    }
}

TEST_F(CityEvaluationTest, grassland_and_river_shields_follow_the_square_pattern) {
    make_city(0, 1, 40, 20, 3);
    current_city = 0;
    for (int16_t terrain : {kGrassland, kRiver}) {
        fill_map(terrain);
        for (int16_t y = 2; y < 10; ++y)
            for (int16_t x = 2; x < 10; ++x) {
                // Bit 1 of x*7 + y*11 strips the shield: at (2,2) the sum is 36, bit clear, full
                // shields; at (3,2) it is 43, bit set, none.
                int16_t expected = ((x * 7 + y * 11) & 2) ? 0 : kTerrain[terrain_row_at(x, y)].shields;
                EXPECT_EQ(square_yield(x, y, kYieldShields), expected) << x << "," << y;
            }
    }
    // Coordinates off the map, left of x 0 or at y kMapHeight, yield 0.
    EXPECT_EQ(square_yield(-1, 5, kYieldFood), 0);
    EXPECT_EQ(square_yield(5, kMapHeight, kYieldFood), 0);
}

TEST_F(CityEvaluationTest, growth_fills_the_box_and_granary_keeps_some_food) {
    struct Case {
        const char* name;
        int16_t size;
        int16_t stock;
        bool granary, aqueduct;
        int16_t rule_flags;
        int16_t size_after;
        int16_t kept;  // stock before the turn's surplus
        bool aqueduct_message;
    };
    // Size 1 needs 20 food: 20 grows it and keeps nothing, 19 stays; a Granary keeps 15. At size
    // 10 the box is 110 and without an Aqueduct the city stays and the message appears. Rule flags
    // 11 clear the bit of value 4 from 15, letting size 10 grow with no Aqueduct.
    const Case cases[] = {
        {"size 1, box 20", 1, 20, false, false, 15, 2, 0, false},
        {"one short of the box", 1, 19, false, false, 15, 1, 19, false},
        {"granary", 1, 20, true, false, 15, 2, 15, false},
        {"size 10 needs an aqueduct", 10, 110, true, false, 15, 10, 60, true},
        {"size 10 without granary", 10, 110, false, false, 15, 10, 0, true},
        {"aqueduct lets it grow", 10, 110, false, true, 15, 11, 0, false},
        {"aqueduct rule off", 10, 110, false, false, 11, 11, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp once before the body, so each row rebuilds the fixture itself.
        SetUp();
        game_state.rule_flags = c.rule_flags;
        CityRecord& city = home_city(c.size, 0);
        city.food_stock = c.stock;
        if (c.granary) add_building(city, kBuildingGranary);
        if (c.aqueduct) add_building(city, kBuildingAqueduct);
        process_city(0, kCityTurn);
        EXPECT_EQ(city.size, c.size_after);
        // The expected stock adds this turn's surplus, food minus two per citizen at the new size.
        EXPECT_EQ(city.food_stock, c.kept + city_figures.food - 2 * city.size);
        const CityScreenCall* message = last("message");
        bool shown = false;
        // Every recorded call is scanned, since the aqueduct text need not be the last message.
        for (const CityScreenCall& call : calls)
            shown |= call.text.find(" requires an AQUEDUCT\nfor further growth.\n") != std::string::npos;
        EXPECT_EQ(shown, c.aqueduct_message) << (message ? message->text : "");
    }
}

TEST_F(CityEvaluationTest, famine_shrinks_the_city_or_costs_its_settlers) {
    CityRecord& city = home_city(3, 0);
    // Any negative stock counts as famine: size 3 drops to 2 and the newspaper reports it.
    city.food_stock = -1;
    process_city(0, kCityTurn);
    EXPECT_EQ(city.size, 2);
    ASSERT_NE(last("newspaper"), nullptr);
    EXPECT_NE(last("newspaper")->text.find("!\nFamine feared.\n"), std::string::npos);
    EXPECT_EQ(last("newspaper")->b, 36);
    EXPECT_EQ(city.food_stock, city_figures.food - 2 * city.size);

    SetUp();
    CityRecord& second = home_city(3, 0);
    second.food_stock = -1;
    // A Settlers unit homed at city 0 three squares east is lost in place of a citizen, so the
    // size stays 3.
    const int16_t settlers = add_unit(1, kSettlers, int16_t(second.x + 3), second.y, 0);
    process_city(0, kCityTurn);
    EXPECT_EQ(second.size, 3);
    EXPECT_EQ(game_state.units[1][settlers].type, -1);
    EXPECT_NE(last("newspaper")->text.find("!\nSettlers lost.\n"), std::string::npos);
}

TEST_F(CityEvaluationTest, a_size_one_city_starves_away) {
    // Static so the lambda, which captures nothing, can record the city the seam was asked to
    // destroy; reset because statics outlive each test.
    static int destroyed = -1;
    destroyed = -1;
    city_seams().destroy_city = [](int16_t city, int16_t, int16_t) {
        destroyed = city;
        game_state.cities[city].status = -1;
    };
    CityRecord& city = home_city(1, 0);
    city.food_stock = -5;
    // A starving size-1 city makes process_city return -1 after calling destroy_city.
    EXPECT_EQ(process_city(0, kCityTurn), -1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(city.status, -1);
}

TEST_F(CityEvaluationTest, trade_routes_add_income_on_the_running_total) {
    CityRecord& city = ocean_trader(kGovernmentMonarchy);
    CityRecord& a = make_city(1, 1, int16_t(city.x + 10), city.y, 3);
    CityRecord& b = make_city(2, 1, int16_t(city.x + 20), city.y, 3);
    a.trade_value = 20;
    b.trade_value = 20;
    city.trade_routes[0] = 1;
    city.trade_routes[1] = 2;
    // Each route's income joins the running trade before the next route is counted: 10 becomes 12
    // after route 0 and 14 after route 1, while trade_value stays at the 10 earned before routes.
    process_city(0, kCitySurvey);
    EXPECT_EQ(city.trade_value, 10);
    EXPECT_EQ(route_income[0], 2);  // (20 + 10 + 4) / 16
    EXPECT_EQ(route_income[1], 2);  // (20 + 12 + 4) / 16
    EXPECT_EQ(city_figures.trade, 14);
    EXPECT_EQ(city_figures.corruption, 0);

    b.owner = 2;  // a foreign partner counts by eighths
    process_city(0, kCitySurvey);
    EXPECT_EQ(route_income[1], 4);  // (20 + 12 + 4) / 8
    EXPECT_EQ(city_figures.trade, 16);
}

TEST_F(CityEvaluationTest, communist_capital_corruption) {
    CityRecord& city = ocean_trader(kGovernmentCommunism);
    process_city(0, kCitySurvey);
    EXPECT_EQ(city_figures.trade, 10);
    // 10 x 10 x 3 / 140 = 2: halved by the Palace for the net trade value,
    // not halved in the final figure.
    EXPECT_EQ(city.trade_value, 9);
    EXPECT_EQ(city_figures.corruption, 2);
}

TEST_F(CityEvaluationTest, corruption_never_exceeds_the_trade_of_a_far_city) {
    game_state.government[1] = kGovernmentDespotism;
    // Capital at x 5 and the city at x 45 on one row, giving the corruption distance of 40.
    CityRecord& capital = make_city(1, 1, 5, 25, 3);
    add_building(capital, kBuildingPalace);
    CityRecord& city = make_city(0, 1, 45, 25, 5);
    city.worked_squares = bits({0, 1, 2, 3, 4, 20});
    set_square(city, 20, kDesert);
    for (int16_t k = 0; k < 5; ++k) set_square(city, k, kOcean);
    game_state.treasury[1] = 100;
    process_city(0, kCitySurvey);
    EXPECT_EQ(city_figures.corruption_distance, 40);
    // At that distance under Despotism corruption takes all the trade, leaving nothing to split.
    EXPECT_EQ(city_figures.corruption, city_figures.trade);
    EXPECT_EQ(city.trade_value, 0);
    EXPECT_EQ(city_figures.tax, 0);
    EXPECT_EQ(city_figures.luxury, 0);
    EXPECT_EQ(city_figures.science, 0);
}

TEST_F(CityEvaluationTest, tax_luxury_and_science_split) {
    game_state.government[1] = kGovernmentMonarchy;
    // Twelve Ocean squares and one River square: 25 trade.
    uint32_t worked = bits({20});
    CityRecord& city = home_city(13, 0);
    set_square(city, 20, kDesert);
    for (int16_t k = 0; k < 12; ++k) {
        set_square(city, k, kOcean);
        worked |= 1u << k;
    }
    set_square(city, 12, kRiver);
    worked |= 1u << 12;
    city.worked_squares = worked;
    // Rates are tenths: tax 4, science 4 and the remaining 2 to luxury, so 25 trade splits into
    // 10, 10 and 5.
    game_state.tax_rate[1] = 4;
    game_state.science_rate[1] = 4;
    process_city(0, kCitySurvey);
    ASSERT_EQ(city_figures.trade, 25);
    EXPECT_EQ(city_figures.luxury, 5);
    EXPECT_EQ(city_figures.tax, 10);
    EXPECT_EQ(city_figures.science, 10);

    // The Market Place lifts tax and luxury by half, the Library science: 10 to 15, 5 to 7 rounded
    // down, 10 to 15.
    add_building(city, kBuildingMarketPlace);
    add_building(city, kBuildingLibrary);
    process_city(0, kCitySurvey);
    EXPECT_EQ(city_figures.luxury, 7);
    EXPECT_EQ(city_figures.tax, 15);
    EXPECT_EQ(city_figures.science, 15);
}

TEST_F(CityEvaluationTest, specialists_become_entertainers_and_taxmen_pay) {
    game_state.government[1] = kGovernmentMonarchy;
    // Bits 20 and 0 are worked and 2 << 26 records two specialists.
    CityRecord& city = home_city(3, bits({20, 0}) | (2u << 26));
    city.specialist_kinds = 0xFFF0 | 1;  // slot 0 a taxman, slot 1 unset, the rest garbage
    process_city(0, kCitySurvey);
    EXPECT_EQ(city_figures.specialists, 2);
    EXPECT_EQ(city.worked_squares >> 26, 2u);
    // Two bits per slot: slot 0 keeps kind 1, the unset slot 1 becomes kind 3 and the garbage
    // above is cleared.
    EXPECT_EQ(city.specialist_kinds, 1 | (3 << 2));
    current_city = 0;
    EXPECT_EQ(count_specialists(1), 1);
    EXPECT_EQ(count_specialists(3), 1);
    EXPECT_EQ(specialist_kind(9), 1);
}

TEST_F(CityEvaluationTest, a_computer_city_in_disorder_is_worked_anew_with_an_entertainer) {
    CityRecord& city = make_city(3, 2, 30, 20, 4);
    city.status = kCityDisorder;
    // Five worked squares in a size-4 city in disorder; after the turn the specialist count in
    // bits 26 and up must equal the figure.
    city.worked_squares = bits({20, 0, 1, 2, 3});
    game_state.turn = 2;
    process_city(3, kCityTurn);
    EXPECT_GE(city_figures.specialists, 1);
    EXPECT_EQ(int(city.worked_squares >> 26), city_figures.specialists);
}

TEST_F(CityEvaluationTest, martial_law_and_units_abroad) {
    // A computer city of size 6: three unhappy before martial law.
    struct Case {
        const char* name;
        int16_t government;
        int16_t units_home;
        int16_t units_abroad;
        int16_t unhappy;
        int16_t military_marks;  // what the HAPPY panel's military row shows
    };
    // Under Monarchy each unit in the city quells one unhappy, three at most: 2 units leave 1 of
    // 3, 5 leave 0. Under Republic home units do nothing and each unit abroad adds one, 3 + 2 = 5;
    // under Democracy one unit abroad adds two, also 5.
    const Case cases[] = {
        {"no units", kGovernmentMonarchy, 0, 0, 3, 0},
        {"two units quell two", kGovernmentMonarchy, 2, 0, 1, 2},
        {"at most three", kGovernmentMonarchy, 5, 0, 0, 3},
        {"republic: no martial law", kGovernmentRepublic, 2, 0, 3, 0},
        {"republic: one unhappy per unit abroad", kGovernmentRepublic, 0, 2, 5, 2},
        {"democracy: two per unit abroad", kGovernmentDemocracy, 0, 1, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        game_state.government[2] = c.government;
        game_state.tax_rate[2] = 5;
        game_state.science_rate[2] = 5;
        CityRecord& city = make_city(4, 2, 30, 20, 6);
        // Units of type 3 homed at city 4; the second loop places them six squares east, outside
        // the city.
        for (int16_t i = 0; i < c.units_home; ++i) add_unit(2, 3, city.x, city.y, 4);
        for (int16_t i = 0; i < c.units_abroad; ++i) add_unit(2, 3, int16_t(city.x + 6), city.y, 4);
        game_state.turn = 1;
        process_city(4, kCitySurvey);
        EXPECT_EQ(city_figures.units_abroad, c.units_abroad);
        EXPECT_EQ(city_figures.unhappy, c.unhappy);
        EXPECT_EQ(city_figures.military_marks, c.military_marks);
        // The stages before the military one saw the three unhappy of the
        // base; the last stages end where the count ends.
        EXPECT_EQ(city_figures.moods[kMoodsBuildings].unhappy, 3);
        EXPECT_EQ(city_figures.moods[kMoodsMilitary].unhappy, c.unhappy);
        EXPECT_EQ(city_figures.moods[kMoodsWonders].unhappy, c.unhappy);
    }
}

TEST_F(CityEvaluationTest, human_unhappiness_grows_with_the_number_of_cities) {
    // Size 4, difficulty 0, Despotism, 3 cities: v = 14, nobody unhappy.
    CityRecord& city = home_city(4, 0);
    game_state.city_count[1] = 3;
    game_state.tax_rate[1] = 5;
    game_state.science_rate[1] = 5;
    process_city(0, kCitySurvey);
    EXPECT_EQ(city_figures.unhappy, 0);
    // Size 8 at difficulty 2: 8 + 2 - 6 = 4; with 30 cities v = 2 x 5 = 10
    // and (0 + 30 - 10) / 10 = 2 more.
    city.size = 8;
    game_state.difficulty = 2;
    game_state.city_count[1] = 30;
    process_city(0, kCitySurvey);
    EXPECT_EQ(city_figures.unhappy, 6);
}

TEST_F(CityEvaluationTest, balance_keeps_citizens_within_the_working_size) {
    CityRecord& city = home_city(4, 0);
    (void)city;
    // Cleared so only the happy and unhappy counts set here feed balance_citizens.
    city_figures = CityFigures{};
    city_figures.happy = 3;
    city_figures.unhappy = 3;
    balance_citizens(0, 1);  // three at work: both sides give way
    EXPECT_EQ(city_figures.happy, 1);
    EXPECT_EQ(city_figures.unhappy, 1);
    city_figures.happy = 0;
    city_figures.unhappy = 2;
    city_figures.unhappy_overflow = 3;
    // With unhappy 2 and overflow 3, one citizen moves from the overflow to unhappy, giving 3 and
    // 2.
    balance_citizens(0, 0);
    EXPECT_EQ(city_figures.unhappy, 3);
    EXPECT_EQ(city_figures.unhappy_overflow, 2);
}

TEST_F(CityEvaluationTest, squares_off_the_map_are_never_worked) {
    CityRecord& city = make_city(5, 2, 20, 0, 8);
    // All 21 square bits set for a city on row 0, so squares above the map start out marked as
    // worked.
    city.worked_squares = 0x1FFFFF;
    process_city(5, kCitySurvey);
    for (int16_t k = 0; k < kCitySquareCount; ++k) {
        int16_t x, y;
        // city_square_at returns false for squares off the map, and each such bit must be cleared
        // by the survey.
        if (!city_square_at(city, k, x, y)) {
            EXPECT_EQ((city.worked_squares >> k) & 1u, 0u) << k;
        }
    }
}

TEST_F(CityEvaluationTest, a_wonder_city_outside_the_table_is_no_city) {
    CityRecord& city = home_city(3, 0);
    // 128, -7 and 300 lie outside the city table, so each counts as no city and the survey still
    // runs through.
    for (int16_t value : {int16_t(128), int16_t(-7), int16_t(300)}) {
        game_state.wonder_city[kWonderColossus] = value;
        game_state.wonder_city[kWonderObservatory] = value;
        EXPECT_EQ(effective_wonder_city(kWonderColossus), -1);
        EXPECT_FALSE(wonder_in_effect(1, kWonderObservatory));
        process_city(0, kCitySurvey);
    }
    game_state.wonder_city[kWonderColossus] = 0;
    EXPECT_TRUE(wonder_in_effect(1, kWonderColossus));
    grant(2, kElectricity);  // anyone's discovery makes it obsolete
    EXPECT_FALSE(wonder_in_effect(1, kWonderColossus));
    (void)city;
}

TEST_F(CityEvaluationTest, more_worked_squares_than_citizens_is_a_population_decrease) {
    // Six worked bits for a size-2 city.
    CityRecord& city = home_city(2, bits({20, 0, 1, 2, 3, 4}));
    process_city(0, kCityTurn);
    ASSERT_NE(last("message"), nullptr);
    bool told = false;
    for (const CityScreenCall& call : calls) told |= call.text.rfind("Population decrease\nin ", 0) == 0;
    EXPECT_TRUE(told);
    EXPECT_TRUE(review_city);
    // Worked bits in the low 21 plus the specialist count in bits 26 up come to 3 after the cut,
    // down from 6.
    EXPECT_EQ(std::popcount(city.worked_squares & 0x1FFFFF) + int(city.worked_squares >> 26), 3);
}

TEST_F(CityEvaluationTest, a_free_record_is_not_evaluated) {
    // Record 7 was never made and 200 lies past the table; both give -1.
    EXPECT_EQ(process_city(7, kCitySurvey), -1);
    EXPECT_EQ(process_city(200, kCitySurvey), -1);
}

}  // namespace

}  // namespace game
