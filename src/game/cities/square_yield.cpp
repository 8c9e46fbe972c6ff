/*
 * Computes the food, shields or trade a map square gives to the city in `current_city`. The result
 * starts from the terrain rule and is then changed by the square's improvements, the Colossus,
 * railroads, government, celebration and pollution. `work_square` finds a city's square by its
 * index and adds all three yields to `city_figures`. In screen mode it hands them to the drawing
 * hook; otherwise it records the owner in the land-value layer, and the yield calculation also
 * adjusts the owner's computer-player accumulators.
 */
#include "game/cities/square_yield.h"

#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

constexpr int16_t kGrasslandShieldPattern = 2;

// Any kind other than food or shields reads the trade field.
int16_t base_yield(int16_t row, int16_t kind) {
    const TerrainRule& rule = kTerrain[row];
    if (kind == kYieldFood) return rule.food;
    if (kind == kYieldShields) return rule.shields;
    return rule.trade;
}

// `counting`: the call comes from `work_square` outside the screen mode and
// feeds the owner's accumulators.
int16_t yield_of(int16_t x, int16_t y, int16_t kind, bool counting) {
    if (!is_on_map(x, y)) return 0;
    int16_t row = terrain_row_at(x, y);
    if (row < 0) return 0;
    // The base value comes from the square's own row, so a special keeps its own figures, while
    // `t` folds the row onto its plain terrain kind for the rules that follow.
    const int16_t t = int16_t(row % kSpecialTerrainOffset);
    int16_t value = base_yield(row, kind);

    int16_t bits = improvements_at(x, y);
    // When bit 2 of `rule_flags` is clear, the square's real irrigation, mine and road bits are
    // replaced. Terrain up to grassland counts as irrigated, other terrain as mined, and every
    // terrain but plains as having a road.
    if ((game_state.rule_flags & 2) == 0) {
        bits = int16_t(bits & ~(kImprovementIrrigation | kImprovementMine | kImprovementRoad));
        bits = int16_t(bits | (t <= kGrassland ? kImprovementIrrigation : kImprovementMine));
        if (t != kPlains) bits = int16_t(bits | kImprovementRoad);
    }
    const TerrainWork& work = kTerrainWork[t];
    if (t != kOcean) {
        // The bonus is -1 minus the table entry, so an entry of -2 adds 1.
        if (kind == kYieldFood && (bits & kImprovementIrrigation))
            value = int16_t(value + (-1 - work.irrigation));
        if (kind == kYieldShields && (bits & kImprovementMine))
            value = int16_t(value + (-1 - work.mining));
        if (kind == kYieldTrade && (bits & kImprovementRoad) && t <= kGrassland)
            value = int16_t(value + 1);
    }
    // On grassland and river, squares whose x*7+y*11 has the 2 bit set give no shields. For
    // example (1,0) gives 7, which has that bit, so it yields 0 shields; (0,0) keeps its shields.
    if (kind == kYieldShields && (t == kGrassland || t == kRiver) &&
        ((x * 7 + y * 11) & kGrasslandShieldPattern) != 0)
        value = 0;

    const CityRecord& city = game_state.cities[current_city & (kCityCount - 1)];
    // The Colossus adds 1 trade only to squares that already yield trade, and only while its
    // effective city is the one being evaluated.
    if (kind == kYieldTrade && value != 0 && effective_wonder_city(kWonderColossus) == current_city)
        value = int16_t(value + 1);
    // A railroad adds half, rounded down: 3 becomes 4.
    if (bits & kImprovementRailroad) value = int16_t(value + value / 2);

    const int16_t owner = city.owner & 7;
    const int16_t government = game_state.government[owner];
    const bool celebrating = (city.status & kCityCelebrating) != 0;
    // Under despotism or below, a yield above 2 loses 1 unless the city celebrates. In counting
    // mode every such square lowers the owner's unit accumulator by 2, whatever the government.
    if (value > 2 && !celebrating) {
        if (government <= kGovernmentDespotism) value = int16_t(value - 1);
        if (counting) ai_unit_need[owner] = int16_t(ai_unit_need[owner] - 2);
    }
    // Each trade-bearing square adds 1 to the owner's trade accumulator when counting. It gains 1
    // trade under republic and above, or under monarchy and above while celebrating.
    if (kind == kYieldTrade && value != 0) {
        if (counting) ai_trade_need[owner] = int16_t(ai_trade_need[owner] + 1);
        if (government >= kGovernmentRepublic || (celebrating && government >= kGovernmentMonarchy))
            value = int16_t(value + 1);
    }
    // Pollution halves the yield, rounding up: 3 becomes 2.
    if (bits & kImprovementPollution) value = int16_t((value + 1) / 2);
    return value < 0 ? int16_t(0) : value;
}

}  // namespace

int16_t square_yield(int16_t x, int16_t y, int16_t kind) {
    return yield_of(x, y, kind, false);
}

// Does nothing for an invalid city, for an index outside the city's squares, or for a square that
// `city_square_at` cannot place.
void work_square(int16_t city, int16_t index, int16_t mode) {
    if (!is_city_index(city) || index < 0 || index >= kCitySquareCount) return;
    const CityRecord& record = game_state.cities[city];
    int16_t x, y;
    if (!city_square_at(record, index, x, y)) return;
    const bool counting = mode != kCityScreen;
    int16_t food = yield_of(x, y, kYieldFood, counting);
    int16_t shields = yield_of(x, y, kYieldShields, counting);
    int16_t trade = yield_of(x, y, kYieldTrade, counting);
    city_figures.food = int16_t(city_figures.food + food);
    city_figures.shields = int16_t(city_figures.shields + shields);
    city_figures.trade = int16_t(city_figures.trade + trade);
    if (mode == kCityScreen) {
        if (city_screens().draw_square_yield)
            city_screens().draw_square_yield(city, index, food, shields, trade);
    } else {
        set_land_value(x, y, uint8_t(record.owner & 7));
    }
}

}  // namespace game
