/*
 * Evaluates one city from its record and the map, and leaves the totals in `city_figures`.
 * `process_city` runs the steps in a fixed order: capital distance and the squares neighbours
 * take, then in turn mode famine or growth, unit support, blocked squares, the choice of worked
 * squares, and the shared tail in `evaluate_from_specialists` (factory bonus, stocks and
 * production in turn mode, trade split, happiness, and a support pass that may disband units). The
 * two file-level square tables and `current_city`, which the specialist helpers read, are shared
 * across these steps. The city screen's `evaluate_city_changes` reruns only the tail and relies on
 * the figures the last full evaluation left.
 */
#include "game/cities/city_economy.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iterator>

#include "game/affairs/advances.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/cities/square_yield.h"
#include "game/state/game_links.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_creation.h"

namespace game {

namespace {

// The low kCitySquareCount bits of `worked_squares` are the worked-square flags; the specialist
// count sits above them, from bit 26.
constexpr uint32_t kSquareBits = (uint32_t(1) << kCitySquareCount) - 1;
constexpr int kSpecialistShift = 26;
constexpr int16_t kFirstUnsupportedType = kDiplomat;  // Diplomats and Caravans cost nothing
// Other cities within this distance are checked for squares they work that overlap this city's.
constexpr int16_t kNeighbourReach = 5;
constexpr int16_t kNoCapitalDistance = 32;
constexpr int16_t kCommunistDistance = 10;
constexpr int16_t kMartialLawLimit = 3;
// The walk along the city square's stack stops after this many units, so a looping chain cannot
// hang it.
constexpr int16_t kMartialLawStack = 31;
// Two bits per slot in the 16-bit `specialist_kinds` give eight slots.
constexpr int16_t kSpecialistSlots = 8;

// Squares of the city taken by neighbours or blocked, by city-square index.
bool g_taken[kCitySquareCount];
// The same before the city chose its own squares: what the city screen
// cannot take.
bool g_blocked[kCitySquareCount];


// The specialist count is the six bits from bit 26 up, as written back by `choose_worked_squares`.
int16_t specialist_count(const CityRecord& city) {
    return static_cast<int16_t>(city.worked_squares >> kSpecialistShift);
}



// Empties the shared message text and starts it with the city name; callers append the rest.
void start_text_with_city(int16_t city) {
    message_text()[0] = 0;
    append_city_name(city);
}

// Each of the two stored-defender bytes that is not kNoneByte counts as one unit.
int16_t stored_defender_count(const CityRecord& city) {
    return static_cast<int16_t>((city.stored_defenders[0] != kNoneByte) +
                                (city.stored_defenders[1] != kNoneByte));
}

// Step 2: the distance corruption is measured by.
int16_t capital_distance(int16_t index) {
    // A palace in the city itself gives 0. Otherwise the nearest palace of the same owner in
    // another live city is used. The first one found replaces the 32 default even when it is
    // farther, so a lone palace 40 squares away gives 40. 32 is returned only when no palace
    // exists.
    const CityRecord& city = game_state.cities[index];
    if (has_building(city, kBuildingPalace)) return 0;
    int16_t best = kNoCapitalDistance;
    bool found = false;
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& other = game_state.cities[i];
        if (i == index || other.status == -1 || other.owner != city.owner) continue;
        if (!has_building(other, kBuildingPalace)) continue;
        int16_t d = distance(city.x, other.x, city.y, other.y);
        if (!found || d < best) best = d;
        found = true;
    }
    return best;
}

// The signed column offset from the city to x, across the seam.
int16_t column_offset(int16_t from, int16_t x) {
    // Folds the raw difference into the half-width either side of the city. From column 1 to
    // column kMapWidth-2 the raw difference is kMapWidth-3, which becomes -3.
    int16_t dx = static_cast<int16_t>(x - from);
    if (dx > kMapWidth / 2) dx = static_cast<int16_t>(dx - kMapWidth);
    if (dx < -kMapWidth / 2) dx = static_cast<int16_t>(dx + kMapWidth);
    return dx;
}

void mark_taken_square(const CityRecord& city, int16_t x, int16_t y) {
    int16_t dx = column_offset(city.x, x);
    int16_t dy = static_cast<int16_t>(y - city.y);
    // Only squares inside the 5x5 box round the city can be city squares. `city_square_index`
    // returns a negative value for a box position outside the city's squares, and that is skipped.
    if (dx < -2 || dx > 2 || dy < -2 || dy > 2) return;
    int16_t k = city_square_index(dx, dy);
    if (k >= 0) g_taken[k] = true;
}

// Step 3.
void mark_neighbours_squares(int16_t index) {
    // Starts with no square taken, then projects the squares of every live city within reach onto
    // this city's indices. The last index, the other city's own square, is marked even when its
    // bit is clear.
    std::fill(std::begin(g_taken), std::end(g_taken), false);
    const CityRecord& city = game_state.cities[index];
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& other = game_state.cities[i];
        if (i == index || other.status == -1) continue;
        if (distance(city.x, other.x, city.y, other.y) > kNeighbourReach) continue;
        for (int16_t k = 0; k < kCitySquareCount; ++k) {
            if (!((other.worked_squares >> k) & 1u) && k != kCitySquareCount - 1) continue;
            int16_t x, y;
            if (city_square_at(other, k, x, y)) mark_taken_square(city, x, y);
        }
    }
    // This city's own centre square is never held as taken by a neighbour.
    g_taken[kCitySquareCount - 1] = false;
}

// Steps 9 and 17 share the count of one unit.
void count_supported_unit(const CityRecord& city, int16_t owner) {
    // Support and upkeep are counted together. Upkeep rises by one for each unit beyond the city's
    // size, and for every unit when the government is Monarchy or above and rule flag 2 is set.
    // Example: size 3 with 5 units under a lower government gives 2 shields of upkeep.
    city_figures.supported_units = static_cast<int16_t>(city_figures.supported_units + 1);
    if (city_figures.supported_units > city.size ||
        (game_state.government[owner] >= kGovernmentMonarchy && (game_state.rule_flags & 2)))
        city_figures.shield_upkeep = static_cast<int16_t>(city_figures.shield_upkeep + 1);
}

// Stored defenders count as supported units first. Only the part beyond the city size costs a
// shield.
void start_support_count(const CityRecord& city) {
    city_figures.supported_units = stored_defender_count(city);
    city_figures.shield_upkeep =
        static_cast<int16_t>(std::max(0, city_figures.supported_units - city.size));
}

// Step 9.
void first_support_count(int16_t index) {
    // Counts live units of the owner homed here. Types below kFirstUnsupportedType add to support,
    // and those `unit_is_abroad` accepts add to units_abroad. Settlers are counted apart for the
    // food need.
    const CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    start_support_count(city);
    city_figures.units_abroad = 0;
    city_figures.settlers_supported = 0;
    for (const UnitRecord& unit : game_state.units[owner]) {
        if (unit.type == -1 || unit.home_city != index) continue;
        if (unit.type < kFirstUnsupportedType) {
            count_supported_unit(city, owner);
            if (unit_is_abroad(city, unit))
                city_figures.units_abroad = static_cast<int16_t>(city_figures.units_abroad + 1);
        }
        if (unit.type == kSettlers)
            city_figures.settlers_supported = static_cast<int16_t>(city_figures.settlers_supported + 1);
    }
}

// Step 10.
void clear_blocked_squares(int16_t index) {
    // A square is blocked when it is off the map, unseen by the owner, occupied by another
    // civilization's unit, or already taken by a neighbour. Blocked squares are marked taken and
    // cleared from the worked bits, so the kept squares in step 11 never include them.
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    for (int16_t k = 0; k < kCitySquareCount; ++k) {
        int16_t x, y;
        bool blocked = !city_square_at(city, k, x, y);
        if (!blocked) {
            // Owner 0 is exempt from the visibility test. For the others, bit `owner` of the
            // square's entry in the visibility map must be set.
            if (owner != 0 && !((game_state.visibility_map[x * kMapHeight + y] >> owner) & 1))
                blocked = true;
            int16_t occupant = unit_owner_at(x, y);
            if (occupant >= 0 && occupant != owner) {
                blocked = true;
                // Records that the human player's unit stands on a city square. This makes a
                // computer city keep its old squares in `choose_worked_squares`.
                if (occupant == game_state.human_player) city_figures.hostile_human_near = 1;
            }
        }
        if (g_taken[k]) blocked = true;
        if (blocked) {
            g_taken[k] = true;
            city.worked_squares &= ~(uint32_t(1) << k);
        }
    }
}

// A square off the map yields 0 of every kind.
int16_t yield_at(const CityRecord& city, int16_t k, int16_t kind) {
    int16_t x, y;
    if (!city_square_at(city, k, x, y)) return 0;
    return square_yield(x, y, kind);
}

// Two food per citizen plus `settler_food` for each settler the city supports.
int16_t food_need(const CityRecord& city, int16_t owner) {
    return static_cast<int16_t>(2 * city.size + settler_food(owner) * city_figures.settlers_supported);
}

// Step 11: returns the new specialist count; the chosen squares are in the
// record.
int16_t choose_worked_squares(int16_t index, int16_t mode, int16_t specialists) {
    // `remaining` counts the citizens plus the city square still to place. `take` marks a square
    // taken, works it through `work_square`, and adds it to the new bit set.
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    const bool person = played_by_person(owner);
    const bool disorder = (city_status(city) & kCityDisorder) != 0;
    int16_t remaining = static_cast<int16_t>(city.size + 1);
    uint32_t chosen = 0;
    auto take = [&](int16_t k) {
        g_taken[k] = true;
        work_square(index, k, mode);
        remaining = static_cast<int16_t>(remaining - 1);
        chosen |= uint32_t(1) << k;
    };

    bool finished = false;
    // Old squares are kept for a person's cities, in disorder, with a hostile human unit nearby,
    // and otherwise in three turns of four. The fourth turn, when index plus turn is a multiple of
    // 4, re-chooses a computer city's squares from scratch.
    if (person || (index + game_state.turn) % 4 != 0 || disorder || city_figures.hostile_human_near) {
        const uint32_t old = city.worked_squares & kSquareBits;
        remaining = static_cast<int16_t>(remaining - std::popcount(old));
        // More kept squares than citizens means the city shrank. The human gets the message in
        // turn mode and `review_city` is set. All old squares are then dropped, and the count
        // restarts at size + 1 for a fresh choice.
        if (remaining < 0) {
            if (mode == kCityTurn && is_human(owner)) {
                message_text()[0] = 0;
                append_text("Population decrease\nin ");
                append_city_name(index);
                append_text(".\n");
                show_city_message(message_text(), 4, 100, 80);
                review_city = true;
            }
            remaining = static_cast<int16_t>(city.size + 1);
        } else {
            remaining = static_cast<int16_t>(city.size + 1);
            // Kept squares are retaken in index order, so the flags blocked in step 10 are already
            // gone from `old`.
            for (int16_t k = 0; k < kCitySquareCount && remaining > 0; ++k)
                if ((old >> k) & 1u) take(k);
        }
        // The choice ends when what is left matches the stored specialist count (they stay
        // specialists) or nothing is left.
        finished = remaining == specialists || remaining == 0;
    }

    if (!finished) {
        constexpr int16_t kCitySquare = kCitySquareCount - 1;
        // The city's own square is taken first whenever it is free.
        if (remaining > 0 && !g_taken[kCitySquare]) take(kCitySquare);

        // The food-first phase runs while citizens above the specialist count remain, until a city
        // of size 3 or more reaches its food need counting half the remaining citizens. It picks
        // the most food, with ties broken by 2 x shields + trade, and the first such square on a
        // full tie.
        while (remaining > specialists &&
               !(city.size >= 3 && city_figures.food + remaining / 2 >= food_need(city, owner))) {
            int16_t best = -1, best_food = 0, best_rest = 0;
            for (int16_t k = 0; k < kCitySquareCount; ++k) {
                if (g_taken[k]) continue;
                int16_t food = yield_at(city, k, kYieldFood);
                int16_t shields = yield_at(city, k, kYieldShields);
                int16_t rest = static_cast<int16_t>(2 * shields + yield_at(city, k, kYieldTrade));
                // The last citizen is not placed on a square without shields while the city has no
                // shields yet.
                if (remaining == 1 && city_figures.shields == 0 && shields == 0) continue;
                if (best < 0 || food > best_food || (food == best_food && rest > best_rest)) {
                    best = k;
                    best_food = food;
                    best_rest = rest;
                }
            }
            if (best < 0) break;
            take(best);
        }

        // A computer city in disorder keeps one more citizen as a specialist.
        if (!person && disorder) specialists = static_cast<int16_t>(specialists + 1);

        while (remaining > specialists) {
            // Weights fall as each surplus grows, with surpluses clamped to 1..99. Example: food
            // surplus 2 gives 16/2 = 8. Size 6 with 4 shields and 1 upkeep gives 18/3 = 6. Trade 9
            // gives 12/9 = 1.
            const int16_t food_weight = static_cast<int16_t>(
                16 / clamp_word(city_figures.food - food_need(city, owner), 1, 99));
            const int16_t shield_weight = static_cast<int16_t>(
                3 * city.size / clamp_word(city_figures.shields - city_figures.shield_upkeep, 1, 99));
            const int16_t trade_weight =
                static_cast<int16_t>(2 * city.size / clamp_word(city_figures.trade, 1, 99));
            int16_t best = -1, best_score = 0;
            for (int16_t k = 0; k < kCitySquareCount; ++k) {
                if (g_taken[k]) continue;
                int16_t score = static_cast<int16_t>(yield_at(city, k, kYieldFood) * food_weight +
                                                     yield_at(city, k, kYieldShields) * shield_weight +
                                                     yield_at(city, k, kYieldTrade) * trade_weight);
                // Only a square scoring above 0 is taken. When none does, the rest stay
                // specialists.
                if (score > best_score) {
                    best = k;
                    best_score = score;
                }
            }
            if (best < 0) break;
            take(best);
        }
    }
    specialists = remaining;
    // The record is rebuilt from the new choice alone: the six-bit specialist count above bit 26
    // and the chosen squares below.
    city.worked_squares = (uint32_t(specialists & 0x3F) << kSpecialistShift) + chosen;
    return specialists;
}

// Step 12.
void settle_specialist_slots(int16_t specialists) {
    // Slots within the count that are still unset become entertainers (kind 3). Slots past the
    // count are cleared. The slots are those of `current_city`.
    for (int16_t slot = 0; slot < kSpecialistSlots; ++slot) {
        if (slot < specialists) {
            if (specialist_kind(slot) == 0) set_specialist_kind(slot, 3);
        } else {
            set_specialist_kind(slot, 0);
        }
    }
}

bool on_landmass_of(const CityRecord& city, int16_t other_city) {
    // A negative city index, such as a wonder no city holds, is never on the same landmass.
    if (other_city < 0) return false;
    const CityRecord& other = game_state.cities[other_city];
    return landmass_at(city.x, city.y) == landmass_at(other.x, other.y);
}

bool hoover_dam_powers(const CityRecord& city) {
    // The Hoover Dam counts as a power plant only when the owner has it in effect and its city
    // shares this landmass.
    return wonder_in_effect(city.owner, kWonderHooverDam) &&
           on_landmass_of(city, wonder_city_of(kWonderHooverDam));
}

// Step 13.
void apply_factory_and_power(const CityRecord& city) {
    // A Manufacturing Plant's 4 replaces a Factory's 2. Power is clamped to the factory value, so
    // a plant without a factory adds nothing.
    int16_t factory = 0;
    if (has_building(city, kBuildingFactory)) factory = 2;
    if (has_building(city, kBuildingMfgPlant)) factory = 4;
    const bool hoover = hoover_dam_powers(city);
    int16_t power = 0;
    if (has_building(city, kBuildingPowerPlant) || has_building(city, kBuildingHydroPlant) ||
        has_building(city, kBuildingNuclearPlant) || hoover)
        power = 2;
    power = std::clamp<int16_t>(power, 0, factory);
    const int32_t s = city_figures.shields;
    // Example: 10 shields with Factory and Power Plant give 10 + 5 + 5 = 20. With a Manufacturing
    // Plant instead they give 10 + 10 + 5 = 25.
    city_figures.shields = static_cast<int16_t>(s + s * factory / 4 + s * power / 4);
    // The divisor is 2 for Hydro, Nuclear or Hoover power and 3 with a Recycling Center, which
    // overrides the plants. A plain Power Plant leaves it at 1.
    city_figures.pollution_divisor = 1;
    if (has_building(city, kBuildingHydroPlant) || has_building(city, kBuildingNuclearPlant) || hoover)
        city_figures.pollution_divisor = 2;
    if (has_building(city, kBuildingRecyclingCenter)) city_figures.pollution_divisor = 3;
}

// Trade lost to corruption: computed in 32 bits and never more than the
// trade itself, so a far city's net trade and taxes cannot go negative.
int16_t corruption_of(const CityRecord& city, int16_t trade, bool palace_halves) {
    // Under Communism every city counts as 10 squares from the capital. Otherwise the distance
    // found in step 2 is used.
    const int16_t government = game_state.government[city.owner & 7];
    if (government == kGovernmentDemocracy) return 0;
    int32_t distance_value =
        government == kGovernmentCommunism ? kCommunistDistance : city_figures.corruption_distance;
    // Example: 20 trade at distance 8 with a government value of 1 gives 20 x 8 x 3 / 100 = 4.
    int32_t corruption = int32_t(trade) * distance_value * 3 / (int32_t(government) * 20 + 80);
    // A Courthouse halves corruption. A Palace halves it only when the caller asks, which
    // `split_trade` does for the first figure and not for the figure after routes.
    if (has_building(city, kBuildingCourthouse) || (palace_halves && has_building(city, kBuildingPalace)))
        corruption /= 2;
    return static_cast<int16_t>(std::clamp<int32_t>(corruption, 0, std::max<int16_t>(trade, 0)));
}

// Step 15.
void split_trade(CityRecord& city) {
    // The trade net of the first corruption is stored as the city's `trade_value`, which partner
    // cities read for their own routes.
    const int16_t owner = city.owner & 7;
    int16_t trade = city_figures.trade;
    int16_t corruption = corruption_of(city, trade, true);
    city.trade_value = static_cast<int8_t>(trade - corruption);
    for (int slot = 0; slot < 3; ++slot) {
        const uint8_t partner = city.trade_routes[slot];
        route_income[slot] = 0;
        if (partner == kNoneByte || partner >= kCityCount) continue;
        const CityRecord& other = game_state.cities[partner];
        // The trade of each route is the partner's stored trade plus this city's running total
        // plus 4, divided by 16 within one civilization and by 8 across civilizations. Example: 20
        // + 24 + 4 = 48 gives 3 at home or 6 abroad, and each route's income raises the total the
        // next route uses.
        const int32_t sum = other.trade_value + trade + 4;
        route_income[slot] = static_cast<int16_t>(sum / (other.owner == city.owner ? 16 : 8));
        trade = static_cast<int16_t>(trade + route_income[slot]);
    }
    city_figures.trade = trade;
    // Corruption is measured again on the trade including routes, this time without the Palace
    // halving.
    corruption = corruption_of(city, trade, false);
    city_figures.corruption = corruption;

    const int32_t net = trade - corruption;
    const int16_t tax_rate = game_state.tax_rate[owner];
    const int16_t science_rate = game_state.science_rate[owner];
    // Luxury and tax are rounded shares of the net trade. Science takes whatever is left, so
    // luxury, tax, science and corruption always add up to the trade. Example: net 20 at tax 4 and
    // science 5 gives luxury (20 + 5)/10 = 2 and tax (80 + 5)/10 = 8.
    int16_t luxury = clamp_word((net * (10 - tax_rate - science_rate) + 5) / 10, 0, trade);
    int16_t tax = clamp_word((net * tax_rate + 5) / 10, 0, trade - luxury - corruption);
    int16_t science = static_cast<int16_t>(trade - luxury - tax - corruption);

    // Each specialist adds 2 to its own kind's total: taxmen to tax, scientists to science,
    // entertainers to luxury.
    tax = static_cast<int16_t>(tax + 2 * count_specialists(1));
    science = static_cast<int16_t>(science + 2 * count_specialists(2));
    luxury = static_cast<int16_t>(luxury + 2 * count_specialists(3));

    // Market Place and Bank each add half again to luxury and tax. With both, the Bank's half is
    // taken of the already raised figures.
    for (int16_t building : {kBuildingMarketPlace, kBuildingBank}) {
        if (!has_building(city, building)) continue;
        luxury = static_cast<int16_t>(luxury + luxury / 2);
        tax = static_cast<int16_t>(tax + tax / 2);
    }
    const int16_t base = science;
    int16_t total = base;
    const bool college = wonder_in_effect(city.owner, kWonderCollege);
    // Library and University each add half of the science before buildings, and with the College
    // wonder in effect another third of it.
    for (int16_t building : {kBuildingLibrary, kBuildingUniversity}) {
        if (!has_building(city, building)) continue;
        total = static_cast<int16_t>(total + base / 2);
        if (college) total = static_cast<int16_t>(total + base / 3);
    }
    // The Observatory doubles science in its own city, compared with `current_city`.
    if (effective_wonder_city(kWonderObservatory) == current_city) total = static_cast<int16_t>(total * 2);
    city_figures.luxury = luxury;
    city_figures.tax = tax;
    city_figures.science = total;
}

// Units of the owner with an attack value in the stack on the city square.
int16_t martial_law_units(const CityRecord& city) {
    // `unit_at` returns the first unit of the stack and sets `last_found_owner`. A stack of
    // another civilization counts nothing.
    const int16_t owner = city.owner & 7;
    int16_t first = unit_at(city.x, city.y);
    if (first < 0 || last_found_owner != owner) return 0;
    int16_t count = 0;
    int16_t unit = first;
    for (int16_t seen = 0; seen < kMartialLawStack; ++seen) {
        const UnitRecord& record = game_state.units[owner][unit];
        if (record.type >= 0 && record.type < kUnitTypeCount &&
            game_state.unit_types[record.type].attack != 0)
            count = static_cast<int16_t>(count + 1);
        uint8_t next = record.next_in_stack;
        // The walk stops at the end of the chain, at an index out of range, or on returning to the
        // first unit.
        if (next == kNoneByte || next >= kUnitsPerSlot || next == first) break;
        unit = next;
    }
    return count;
}

// Step 16.
void count_happiness(int16_t index, int16_t specialists) {
    // Each stage adjusts the happy and unhappy counts, rebalances them, and saves the pair in
    // `moods` for the city screen's rows.
    const CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner & 7;
    const int16_t government = game_state.government[owner];
    const int16_t size = city.size;
    CityFigures& f = city_figures;
    f.happy = 0;
    f.military_marks = 0;
    if (is_human(owner)) {
        const int16_t difficulty = game_state.difficulty;
        // For the human, one more citizen starts unhappy for every v cities beyond v. Example:
        // government 2 at difficulty 3 gives v = 3 x 4 = 12. With 20 cities, city 5 gets (5 + 20 -
        // 12)/12 = 1 extra, so size - 3 + 1 citizens start unhappy.
        const int16_t v = static_cast<int16_t>((government / 2 + 2) * ((14 - 2 * difficulty) / 2));
        const int16_t cities = game_state.city_count[owner];
        int16_t extra = v != 0 ? static_cast<int16_t>((index % v + cities - v) / v) : int16_t(0);
        f.unhappy = static_cast<int16_t>(size + difficulty - 6 + extra);
    } else {
        f.unhappy = static_cast<int16_t>(size - 3);
    }
    // Unhappiness beyond the city's size is held in the overflow, and `balance_citizens` feeds it
    // back as buildings calm citizens.
    f.unhappy_overflow = 0;
    if (f.unhappy > size) {
        f.unhappy_overflow = static_cast<int16_t>(f.unhappy - size);
        f.unhappy = size;
    }
    balance_citizens(index, specialists);
    // Two luxury make one citizen happy, then the balance trims the total to the working citizens.
    f.happy = static_cast<int16_t>(f.luxury / 2);
    balance_citizens(index, specialists);
    f.moods[kMoodsLuxuries] = {f.happy, f.unhappy};

    // Buildings may drive unhappy below zero here; the next balance clamps it.
    if (has_building(city, kBuildingColosseum)) f.unhappy = static_cast<int16_t>(f.unhappy - 3);
    if (has_building(city, kBuildingCathedral) && has_advance(owner, kReligion))
        f.unhappy = static_cast<int16_t>(f.unhappy - (wonder_in_effect(owner, kWonderChapel) ? 6 : 4));
    if (has_building(city, kBuildingTemple)) {
        const bool mysticism = has_advance(owner, kMysticism);
        if (mysticism)
            f.unhappy = static_cast<int16_t>(f.unhappy - 2);
        else if (has_advance(owner, kCeremonialBurial))
            f.unhappy = static_cast<int16_t>(f.unhappy - 1);
        if (wonder_in_effect(owner, kWonderOracle))
            f.unhappy = static_cast<int16_t>(f.unhappy - (mysticism ? 2 : 1));
    }
    balance_citizens(index, specialists);
    f.moods[kMoodsBuildings] = {f.happy, f.unhappy};

    // Republic and above make each unit abroad cost `per_unit` unhappy citizens: 1 under Republic,
    // 2 above it, one fewer with Women's Suffrage. Lower governments use martial law instead.
    if (government >= kGovernmentRepublic) {
        int16_t per_unit = government == kGovernmentRepublic ? 1 : 2;
        if (wonder_in_effect(owner, kWonderWomensSuffrage)) per_unit = static_cast<int16_t>(per_unit - 1);
        f.unhappy = static_cast<int16_t>(f.unhappy + per_unit * f.units_abroad);
        f.military_marks = static_cast<int16_t>(per_unit * f.units_abroad);
    } else {
        int16_t count = martial_law_units(city);
        // Stored defenders with an attack value join the units on the square, and the adding stops
        // once no citizen is unhappy.
        for (uint8_t stored : city.stored_defenders) {
            if (f.unhappy <= 0) break;
            if (stored == kNoneByte) continue;
            int16_t type = static_cast<int16_t>(stored & 0x3F);
            if (type < kUnitTypeCount && game_state.unit_types[type].attack != 0)
                count = static_cast<int16_t>(count + 1);
        }
        // At most three units each calm one unhappy citizen, and never more than there are unhappy
        // citizens.
        count = std::min(count, kMartialLawLimit);
        const int16_t calmed = std::min<int16_t>(count, std::max<int16_t>(f.unhappy, 0));
        f.unhappy = static_cast<int16_t>(f.unhappy - calmed);
        f.military_marks = calmed;
    }
    balance_citizens(index, specialists);
    f.moods[kMoodsMilitary] = {f.happy, f.unhappy};

    if (wonder_in_effect(owner, kWonderHangingGardens)) f.happy = static_cast<int16_t>(f.happy + 1);
    if (wonder_in_effect(owner, kWonderCureForCancer)) f.happy = static_cast<int16_t>(f.happy + 1);
    // Shakespeare's Theatre ends all unhappiness in its own city.
    if (effective_wonder_city(kWonderTheatre) == index) f.unhappy = 0;
    if (wonder_in_effect(owner, kWonderCathedral) && on_landmass_of(city, wonder_city_of(kWonderCathedral)))
        f.unhappy = static_cast<int16_t>(f.unhappy - 2);
    balance_citizens(index, specialists);
    f.moods[kMoodsWonders] = {f.happy, f.unhappy};

    // Without rule flag 2 nobody is happy or unhappy, so `process_city` returns 0.
    if ((game_state.rule_flags & 2) == 0) f.happy = f.unhappy = 0;
}

// Step 17: returns false when the count must start again.
bool support_pass(int16_t index, int16_t mode) {
    // Recounts support from the stored defenders. In turn mode the first unit that pushes upkeep
    // past the shields disbands the farthest supported unit and returns false, and the caller
    // restarts the count. It returns true when no unit remains to disband.
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner & 7;
    start_support_count(city);
    for (int16_t u = 0; u < kUnitsPerSlot; ++u) {
        const UnitRecord& unit = game_state.units[owner][u];
        if (unit.type == -1 || unit.home_city != index || unit.type >= kFirstUnsupportedType) continue;
        count_supported_unit(city, owner);
        if (mode != kCityTurn) continue;
        if (city_figures.shields < city_figures.shield_upkeep) {
            int16_t victim = farthest_supported_unit(index);
            if (victim < 0) return true;
            if (is_human(owner)) {
                start_text_with_city(index);
                append_text(" can't support\n");
                append_text(game_state.unit_types[game_state.units[owner][victim].type].name);
                append_text(".\n Unit Disbanded.\n");
                show_city_message(message_text(), 3, 100, 80);
            }
            delete_unit(owner, victim);
            return false;
        }
        // A computer city in disorder under Republic or above disbands its farthest unit on
        // roughly one unit index in eight per turn. That unit must be a land unit other than
        // Settlers and away from the city, and disorder is then cleared. When the optional
        // leader-alert hook fires and the owner trails the human in advances, the owner's trade
        // need is set to -999 instead.
        if (!played_by_person(owner) && game_state.government[owner] >= kGovernmentRepublic &&
            (city_status(city) & kCityDisorder) != 0 && (u + game_state.turn) % 8 == 0) {
            int16_t victim = farthest_supported_unit(index);
            const int16_t human = game_state.human_player & 7;
            bool alert = city_seams().leader_alert && city_seams().leader_alert();
            if (alert && game_state.advance_count[owner] < game_state.advance_count[human]) {
                ai_trade_need[owner] = -999;
            } else if (victim >= 0) {
                const UnitRecord& far = game_state.units[owner][victim];
                if (distance(far.x, city.x, far.y, city.y) >= 1 &&
                    game_state.unit_types[far.type].domain == kDomainLand && far.type != kSettlers) {
                    delete_unit(owner, victim);
                    set_city_status(city, kCityDisorder, false);
                }
            }
        }
    }
    return true;
}

// Step 18.
void feed_computer_accumulators(const CityRecord& city) {
    // Feeds the computer's planning totals: 5 per shield short of the supported units, plus the
    // supported units up to the city size. The trade need grows by the units abroad times the
    // civilized attitude less 5 with a Market Place, or less 7 without one.
    const int16_t owner = city.owner & 7;
    CityFigures& f = city_figures;
    if (f.shields < f.supported_units)
        ai_unit_need[owner] = static_cast<int16_t>(ai_unit_need[owner] + 5 * (f.supported_units - f.shields));
    ai_unit_need[owner] =
        static_cast<int16_t>(ai_unit_need[owner] + std::max<int16_t>(0, std::min<int16_t>(f.supported_units, city.size)));
    int16_t attitude = static_cast<int16_t>(civilized_attitude(owner) -
                                            (has_building(city, kBuildingMarketPlace) ? 5 : 7));
    ai_trade_need[owner] = static_cast<int16_t>(ai_trade_need[owner] + f.units_abroad * attitude);
}

// Steps 12, 13 and 15 to 17 on the square totals in the figures.
void evaluate_from_specialists(int16_t index, int16_t mode, int16_t specialists, bool turn_stocks) {
    // The factory bonus is applied before the stocks, so it reaches the shield stock. Production
    // completes before the trade split. A city in disorder adds no shields, and food is the
    // surplus over the need, which may be negative and is handled by famine next turn.
    CityRecord& city = game_state.cities[index];
    settle_specialist_slots(specialists);
    apply_factory_and_power(city);
    if (turn_stocks) {
        const int16_t owner = city.owner & 7;
        city.food_stock = static_cast<int16_t>(city.food_stock + city_figures.food - food_need(city, owner));
        int16_t surplus = (city_status(city) & kCityDisorder) != 0
                              ? int16_t(0)
                              : static_cast<int16_t>(city_figures.shields - city_figures.shield_upkeep);
        city.shield_stock = static_cast<int16_t>(city.shield_stock + surplus);
        complete_production(index);
        // `complete_production` may remove the city; the rest of the tail is then skipped.
        if (city.status == -1) return;
    }
    split_trade(city);
    count_happiness(index, specialists);
    // Repeats until a pass disbands nothing.
    while (!support_pass(index, mode)) {
    }
}

// Step 8: famine and growth. Returns false when the city starved away.
bool feed_city(int16_t index) {
    // A negative food stock costs the first Settlers homed here when one exists, otherwise one
    // citizen. A city reaching size 0 is destroyed and false is returned.
    CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner & 7;
    if (city.food_stock < 0) {
        int16_t settlers = -1;
        for (int16_t u = 0; u < kUnitsPerSlot; ++u) {
            const UnitRecord& unit = game_state.units[owner][u];
            if (unit.type == kSettlers && unit.home_city == index) {
                settlers = u;
                break;
            }
        }
        if (is_human(owner)) {
            message_text()[0] = 0;
            append_text("Food storage exhausted\nin ");
            append_city_name(index);
            append_text(settlers < 0 ? "!\nFamine feared.\n" : "!\nSettlers lost.\n");
            show_city_newspaper(index, 36);
        }
        if (settlers < 0) {
            city.size = static_cast<uint8_t>(city.size - 1);
            if (city.size == 0) {
                destroy_city_record(index);
                return false;
            }
        } else {
            delete_unit(owner, settlers);
        }
        city.food_stock = 0;
        redraw_city_square(city.x, city.y);
    } else if (city.food_stock >= food_box(city)) {
        city.size = static_cast<uint8_t>(city.size + 1);
        // A Granary keeps five food per citizen of the new size plus five. Example: growing to 5
        // keeps 30.
        city.food_stock = has_building(city, kBuildingGranary) ? static_cast<int16_t>(city.size * 5 + 5) : int16_t(0);
        // With rule flag 4, growth to 11 or more without an Aqueduct is undone, and the human is
        // told.
        if (city.size >= 11 && !has_building(city, kBuildingAqueduct) && (game_state.rule_flags & 4)) {
            city.size = static_cast<uint8_t>(city.size - 1);
            if (is_human(owner)) {
                start_text_with_city(index);
                append_text(" requires an AQUEDUCT\nfor further growth.\n");
                show_city_message(message_text(), 4, 100, 80);
            }
        }
        redraw_city_square(city.x, city.y);
    }
    return true;
}

}  // namespace

// When lo is above hi the result is hi. Example: value 5 with lo 10 and hi 3 gives 3.
int16_t clamp_word(int32_t value, int32_t lo, int32_t hi) {
    if (value < lo) value = lo;
    if (value > hi) value = hi;
    return static_cast<int16_t>(value);
}

bool unit_is_abroad(const CityRecord& city, const UnitRecord& unit) {
    // A unit counts as abroad only with a nonzero attack value, and air units count even on the
    // city square. A type out of range is never abroad.
    if (unit.type < 0 || unit.type >= kUnitTypeCount) return false;
    const UnitTypeRecord& type = game_state.unit_types[unit.type];
    return type.attack != 0 && (type.domain == kDomainAir || unit.x != city.x || unit.y != city.y);
}

// Only supported types count, and the strict comparison keeps the first of equally distant units.
int16_t farthest_supported_unit(int16_t index) {
    const CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner & 7;
    int16_t best = -1, best_distance = -1;
    for (int16_t u = 0; u < kUnitsPerSlot; ++u) {
        const UnitRecord& unit = game_state.units[owner][u];
        if (unit.type == -1 || unit.home_city != index || unit.type >= kFirstUnsupportedType) continue;
        int16_t d = distance(unit.x, city.x, unit.y, city.y);
        if (d > best_distance) {
            best = u;
            best_distance = d;
        }
    }
    return best;
}

// First happy is clamped to 0..size. Then overflow is moved into unhappy until they meet: unhappy
// 2 with overflow 5 ends at 4 and 3. Then citizens are removed until happy plus unhappy fit the
// working citizens. Each round drops one unhappy together with an overflow unit while any remains,
// and otherwise with one happy.
void balance_citizens(int16_t index, int16_t specialists) {
    const int16_t size = game_state.cities[index & (kCityCount - 1)].size;
    CityFigures& f = city_figures;
    f.happy = clamp_word(f.happy, 0, size);
    while (f.unhappy_overflow > 0 && f.unhappy < f.unhappy_overflow) {
        f.unhappy_overflow = static_cast<int16_t>(f.unhappy_overflow - 1);
        f.unhappy = static_cast<int16_t>(f.unhappy + 1);
    }
    f.unhappy = clamp_word(f.unhappy, 0, size);
    const int16_t working = clamp_word(size - specialists, 0, 99);
    while (f.happy + f.unhappy > working) {
        if (f.unhappy_overflow > 0)
            f.unhappy_overflow = static_cast<int16_t>(f.unhappy_overflow - 1);
        else
            f.happy = clamp_word(f.happy - 1, 0, size);
        f.unhappy = clamp_word(f.unhappy - 1, 0, size);
    }
}

int16_t specialist_kind(int16_t slot) {
    if (slot < 0 || slot >= kSpecialistSlots) return 1;
    // Two bits per slot of the `current_city` record, so `process_city` or `evaluate_city_changes`
    // must have set it.
    const CityRecord& city = game_state.cities[current_city & (kCityCount - 1)];
    return static_cast<int16_t>((city.specialist_kinds >> (2 * slot)) & 3);
}

// Only the slot's two bits change. Slots out of range are ignored.
void set_specialist_kind(int16_t slot, int16_t kind) {
    if (slot < 0 || slot >= kSpecialistSlots) return;
    CityRecord& city = game_state.cities[current_city & (kCityCount - 1)];
    const int shift = 2 * slot;
    city.specialist_kinds = static_cast<uint16_t>((city.specialist_kinds & ~(3u << shift)) |
                                                  (uint16_t(kind & 3) << shift));
}

// Slots counted past the eighth read as kind 1, so a larger specialist count adds taxmen.
int16_t count_specialists(int16_t kind) {
    int16_t count = 0;
    for (int16_t slot = 0; slot < city_figures.specialists; ++slot)
        if (specialist_kind(slot) == kind) count = static_cast<int16_t>(count + 1);
    return count;
}

int16_t process_city(int16_t index, int16_t mode) {
    if (!is_city_index(index)) return -1;
    CityRecord& city = game_state.cities[index];
    if (city.status == -1) return -1;
    if (city.owner < 0 || city.owner >= kSlotCount) return -1;
    // The specialist helpers and the Observatory test read these current values, so they are set
    // before any step.
    current_city = index;
    current_owner = city.owner;
    const int16_t owner = city.owner;
    city_figures = CityFigures{};
    city_figures.square_count = kCitySquareCount;

    city_figures.corruption_distance = capital_distance(index);
    mark_neighbours_squares(index);
    // A shield stock outside 0..999 is reset to 0.
    if (city.shield_stock >= 1000 || city.shield_stock < 0) city.shield_stock = 0;
    // Without Mass Transit each of the four industrial advances the owner knows adds to the
    // pollution count.
    if (!has_building(city, kBuildingMassTransit))
        for (int16_t advance : {kIndustrialization, kAutomobile, kMassProduction, kPlastics})
            if (has_advance(owner, advance))
                city_figures.pollution_advances = static_cast<int16_t>(city_figures.pollution_advances + 1);

    int16_t specialists = specialist_count(city);
    // In turn mode a computer city in disorder drops all its worked squares, and otherwise drops
    // its specialists, so the choice below starts over.
    if (!played_by_person(owner) && mode == kCityTurn) {
        if ((city_status(city) & kCityDisorder) != 0)
            city.worked_squares = 0;
        else
            specialists = 0;
    }
    city_figures.specialists = specialists;

    if (mode == kCityScreen) {
        unfold_defenders(index);
        if (city_screens().draw_city_map) city_screens().draw_city_map(index);
    }
    if (mode == kCityTurn) {
        set_city_status(city, kCitySoldThisTurn, false);
        // Famine may destroy the city before anything else is evaluated.
        if (!feed_city(index)) return -1;
    }

    first_support_count(index);
    clear_blocked_squares(index);
    // The snapshot keeps the blocked squares before the city's own choice, for
    // `city_square_blocked`.
    std::copy(std::begin(g_taken), std::end(g_taken), std::begin(g_blocked));
    specialists = choose_worked_squares(index, mode, specialists);
    city_figures.specialists = specialists;

    evaluate_from_specialists(index, mode, specialists, mode == kCityTurn);
    if (city.status == -1) return -1;

    if (mode == kCityTurn) feed_computer_accumulators(city);
    if (mode == kCityScreen && city_screens().run_city_screen) city_screens().run_city_screen(index);
    if (mode == kCityTurn) {
        end_city_turn(index);
        if (city.status == -1) return -1;
    }
    // Unfolded defenders are folded back once no foreign unit stands next to the city. The
    // optional hook is used in place of the default test when set.
    if ((city_status(city) & kCityDefendersOut) != 0) {
        bool foreign = city_seams().foreign_neighbour
                           ? city_seams().foreign_neighbour(owner, city.x, city.y)
                           : foreign_unit_next_to(owner, city.x, city.y);
        if (!foreign) fold_defenders(index);
    }
    return static_cast<int16_t>(city_figures.happy - city_figures.unhappy);
}

bool city_square_blocked(int16_t index) {
    return index >= 0 && index < kCitySquareCount && g_blocked[index];
}

int16_t evaluate_city_changes(int16_t index) {
    if (!is_city_index(index) || game_state.cities[index].status == -1) return -1;
    CityRecord& city = game_state.cities[index];
    current_city = index;
    current_owner = city.owner;
    // Only the square totals are reset. Capital distance, units abroad and supported settlers keep
    // the values of the last `process_city` run, so that run must be for this same city.
    city_figures.food = city_figures.shields = city_figures.trade = 0;
    for (int16_t k = 0; k < kCitySquareCount; ++k)
        if ((city.worked_squares >> k) & 1u) work_square(index, k, kCityScreen);
    int16_t specialists = specialist_count(city);
    city_figures.specialists = specialists;
    // Screen mode touches no stocks, and the support pass in this mode never disbands a unit.
    evaluate_from_specialists(index, kCityScreen, specialists, false);
    return static_cast<int16_t>(city_figures.happy - city_figures.unhappy);
}

}  // namespace game
