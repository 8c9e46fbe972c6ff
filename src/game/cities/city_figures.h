// The economy of one city: the shared figures of the city evaluated last,
// the evaluation modes, and the small rules every city routine shares (the
// cost factor, settler food, the food box, wonders in effect, the city
// squares).
#pragma once

#include <cstdint>

#include "game/affairs/government.h"
#include "game/affairs/advances.h"
#include "game/state/game_state.h"

namespace game {

// Modes of `process_city`.
inline constexpr int16_t kCityTurn = 0;
inline constexpr int16_t kCityScreen = 1;
inline constexpr int16_t kCitySurvey = -1;

// `CityRecord::status` bits of the city economy (the others are in
// game_state.h).
inline constexpr uint8_t kCityDefendersOut = 0x04;
// A person's city: production chosen automatically; a computer city: it
// was attacked (the strategy reads it).
inline constexpr uint8_t kCityAutomatic = 0x10;
inline constexpr uint8_t kCitySoldThisTurn = 0x80;

// Improvement numbers (entries of the improvement table).
enum Building : int16_t {
    kBuildingPalace = 1,
    kBuildingBarracks = 2,
    kBuildingGranary = 3,
    kBuildingTemple = 4,
    kBuildingMarketPlace = 5,
    kBuildingLibrary = 6,
    kBuildingCourthouse = 7,
    kBuildingCityWalls = 8,
    kBuildingAqueduct = 9,
    kBuildingBank = 10,
    kBuildingCathedral = 11,
    kBuildingUniversity = 12,
    kBuildingMassTransit = 13,
    kBuildingColosseum = 14,
    kBuildingFactory = 15,
    kBuildingMfgPlant = 16,
    kBuildingSdiDefense = 17,
    kBuildingRecyclingCenter = 18,
    kBuildingPowerPlant = 19,
    kBuildingHydroPlant = 20,
    kBuildingNuclearPlant = 21,
    kBuildingSsStructural = 22,
    kBuildingSsComponent = 23,
    kBuildingSsModule = 24,
};
inline constexpr int16_t kLastBuilding = 21;  // improvements with a `buildings` bit
inline constexpr int16_t kLastImprovement = 24;



// The figures of the city evaluated last; every evaluation overwrites them.
struct CityFigures {
    int16_t food;
    int16_t shields;  // with the factory and power bonus
    int16_t trade;    // with the trade routes
    int16_t luxury;
    int16_t tax;
    int16_t science;
    int16_t corruption;
    int16_t happy;
    int16_t unhappy;
    int16_t unhappy_overflow;
    int16_t supported_units;
    int16_t shield_upkeep;
    int16_t settlers_supported;
    int16_t units_abroad;
    int16_t specialists;
    int16_t pollution_divisor;
    int16_t pollution_advances;
    int16_t corruption_distance;
    int16_t hostile_human_near;
    int16_t square_count;
    // The citizens' moods after each stage of the happiness count (base and
    // luxuries, buildings, military, wonders), as the HAPPY panel shows them;
    // `military_marks` is the number of units behind the military stage
    // (martial law, or the unhappy from units abroad).
    struct Moods {
        int16_t happy;
        int16_t unhappy;
    };
    Moods moods[4];
    int16_t military_marks;
};
inline constexpr int16_t kMoodsLuxuries = 0, kMoodsBuildings = 1, kMoodsMilitary = 2, kMoodsWonders = 3;
extern CityFigures city_figures;
// The trade each route slot of the city brought in the last evaluation.
extern int16_t route_income[3];

// The city being evaluated and its owner (callers set `current_city`
// before `process_city`).
extern int16_t current_city;
extern int16_t current_owner;
// Transient flags of the city pass: a person's city needs the player's
// attention; the riot view was shown this turn (the turn loop clears it);
// the map must be redrawn.
extern bool review_city;
extern bool riot_shown_this_turn;
extern bool map_redraw_needed;

// What the computer strategy reads after a civilization's city pass.
extern int16_t ai_unit_need[kSlotCount];
extern int16_t ai_trade_need[kSlotCount];

// The index of a city-square offset, -1 for none.
int16_t city_square_index(int16_t dx, int16_t dy);
// The square of city square `index` (x wrapped); false when it lies off the
// map, where nothing is worked, polluted or drawn.
bool city_square_at(const CityRecord& city, int16_t index, int16_t& x, int16_t& y);

inline uint8_t city_status(const CityRecord& city) {
    return static_cast<uint8_t>(city.status);
}
inline void set_city_status(CityRecord& city, uint8_t bit, bool on) {
    city.status = static_cast<int8_t>(on ? (city_status(city) | bit) : (city_status(city) & ~bit));
}

bool is_city_index(int16_t city);
bool is_human(int16_t owner);         // the human player's slot
bool played_by_person(int16_t owner);  // a bit of `human_player_mask`
// A military unit of the city away from home (aircraft are always away):
// unhappy under the Republic and Democracy.
bool unit_is_abroad(const CityRecord& city, const UnitRecord& unit);
bool has_building(const CityRecord& city, int16_t improvement);
void add_building(CityRecord& city, int16_t improvement);
void remove_building(CityRecord& city, int16_t improvement);

int16_t cost_factor(int16_t owner);
int16_t settler_food(int16_t owner);
int16_t food_box(const CityRecord& city);

// Adds to a treasury in 32 bits and keeps the result a word (saturating at
// -32,768 and 32,767).
void add_to_treasury(int16_t owner, int32_t amount);
// Same for the research points.
void add_to_research(int16_t owner, int32_t amount);

}  // namespace game
