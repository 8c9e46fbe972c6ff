/*
 * Applies what the player changes on a city screen to the city and unit records, and works out the
 * figures the screen draws. A city's worked_squares packs one bit per taken city square (0..19)
 * below a six-bit specialist count in bits 26..31. toggle_city_square and set_specialists keep the
 * two in step, so a released square becomes a specialist and a newly taken one uses one up. The
 * actions return CityChange so the caller knows whether to evaluate the city again, leave the
 * screen as it is, or close it.
 */
#include "game/cities/city_work.h"

#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

constexpr int kSpecialistShift = 26;
// Bits 26..31 of worked_squares, so the field holds 0..63.
constexpr uint32_t kSpecialistMask = uint32_t(0x3F) << kSpecialistShift;
constexpr int16_t kUnitLimit = 127;
constexpr int16_t kPollutionBase = 20;

int16_t specialists_of(const CityRecord& city) {
    return static_cast<int16_t>(city.worked_squares >> kSpecialistShift);
}

// Only the top six bits are rewritten, so the square bits survive; the clamp stores a count of 64
// as 63 and -1 as 0.
void set_specialists(CityRecord& city, int16_t count) {
    city.worked_squares = (city.worked_squares & ~kSpecialistMask) |
                          (uint32_t(clamp_word(count, 0, 63)) << kSpecialistShift);
}

// Counts the owner's table entries whose type is not -1; the owner is masked to 0..7.
int16_t units_of(int16_t owner) {
    int16_t count = 0;
    for (const UnitRecord& unit : game_state.units[owner & 7])
        if (unit.type != -1) count = static_cast<int16_t>(count + 1);
    return count;
}

bool seen_by_human(int16_t x, int16_t y) {
    return (game_state.visibility_map[x * kMapHeight + y] >> (game_state.human_player & 7)) & 1;
}

}  // namespace

// The triangular number of the size: size 4 gives 4*5/2 = 10.
int16_t population_figure(int16_t size) {
    return static_cast<int16_t>(size * (size + 1) / 2);
}

bool production_blocked(int16_t index) {
    if (!is_city_index(index)) return false;
    const CityRecord& city = game_state.cities[index];
    const int16_t owner = city.owner;
    // A non-negative production is a unit; a negative one is the improvement number negated, which
    // m below turns back into a positive number.
    if (city.production >= 0) return units_of(owner) >= kUnitLimit;
    const int16_t m = static_cast<int16_t>(-city.production);
    if (m <= kLastBuilding) return has_building(city, m);
    // Improvements past the last building are blocked by the owner's bit in game_flags. Past
    // those, wonders are numbered from kLastImprovement + 1 and are blocked once any city holds
    // them.
    if (m <= kLastImprovement) return (game_state.game_flags >> (owner & 7)) & 1;
    return wonder_city_of(static_cast<int16_t>(m - kLastImprovement)) != -1;
}

int16_t shield_rows_needed(int16_t cost, int16_t stock) {
    // One row per ten shields of cost, raised to at least one row per hundred shields of stock,
    // capped at 99: cost 40 and stock 250 give max(4, 3) = 4 rows; cost 15 and stock 450 give 5.
    return clamp_word((cost - 1) / 10 + 1, (stock - 1) / 100 + 1, 99);
}

int16_t pollution_dots(int16_t index) {
    const CityRecord& city = game_state.cities[index & (kCityCount - 1)];
    const CityFigures& f = city_figures;
    // A zero or negative divisor becomes 1, so no division by zero happens.
    const int16_t divisor = f.pollution_divisor > 0 ? f.pollution_divisor : int16_t(1);
    // Example: 30 shields over divisor 1, plus size 8 with 2 pollution advances, gives 30 + 4 - 20
    // = 14 dots.
    return static_cast<int16_t>(f.shields / divisor + city.size * f.pollution_advances / 4 - kPollutionBase);
}

CityChange cycle_specialist(int16_t index, int16_t slot) {
    if (!is_city_index(index)) return CityChange::closes;
    CityRecord& city = game_state.cities[index];
    if (slot < 0 || slot >= specialists_of(city)) return CityChange::closes;
    if (city.size < kSpecialistMinimumSize) {
        show_city_message("A City must have five\npopulation units to support\ntaxmen or scientists.\n", -1, 32,
                          32);
        return CityChange::closes;
    }
    // specialist_kind and set_specialist_kind are given only the slot, so the city is made current
    // first.
    current_city = index;
    const int16_t kind = specialist_kind(slot);
    // 1 taxman, 2 scientist, 3 (or unset) entertainer.
    set_specialist_kind(slot, kind == 1 ? int16_t(2) : kind == 2 ? int16_t(3) : int16_t(1));
    return CityChange::done;
}

CityChange toggle_city_square(int16_t index, int16_t k) {
    if (!is_city_index(index) || k < 0 || k >= kCityCentreSquare) return CityChange::closes;
    CityRecord& city = game_state.cities[index];
    int16_t x, y;
    // A square that cannot be placed, or that the human player has not seen, closes the screen
    // without any change.
    if (!city_square_at(city, k, x, y) || !seen_by_human(x, y)) return CityChange::closes;
    const uint32_t bit = uint32_t(1) << k;
    const int16_t specialists = specialists_of(city);
    if (city.worked_squares & bit) {
        city.worked_squares &= ~bit;
        set_specialists(city, static_cast<int16_t>(specialists + 1));
        redraw_city_square(x, y);
        return CityChange::done;
    }
    if (city_square_blocked(k)) return CityChange::unchanged;
    city.worked_squares |= bit;
    // With no specialist to give up, the bit stays set and the result is closes.
    if (specialists == 0) return CityChange::closes;
    set_specialists(city, static_cast<int16_t>(specialists - 1));
    return CityChange::done;
}

void wake_city_unit(int16_t owner, int16_t index) {
    if (owner < 0 || owner >= kSlotCount || index < 0 || index >= kUnitsPerSlot) return;
    UnitRecord& unit = game_state.units[owner][index];
    if (unit.type < 0 || unit.type >= kUnitTypeCount) return;
    constexpr uint8_t kResting = kUnitSentried | kUnitFortifying | kUnitFortified;
    // Moves are refilled only for a resting unit, to three times its type's moves value; the
    // resting flags and the go-to are cleared either way.
    if (unit.flags & kResting)
        unit.moves_left = static_cast<uint8_t>(3 * game_state.unit_types[unit.type].moves);
    unit.flags = static_cast<uint8_t>(unit.flags & ~kResting);
    unit.goto_x = kNoneByte;
}

}  // namespace game
