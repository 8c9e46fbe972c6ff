// Everything a saved game holds: the calendar, the eight civilization slots
// and their tables, the cities, the units, the unit types, the visibility
// map, the replay log, the wonders and the counters. The structure is the
// byte image of a saved-game file (37,856 bytes, little-endian, no padding);
// the map layers live on the map page instead (map_layers.h).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace game {

static_assert(std::endian::native == std::endian::little,
              "the game state is the little-endian file image");

inline constexpr int kSlotCount = 8;
inline constexpr int kCityCount = 128;
inline constexpr int kUnitsPerSlot = 128;
inline constexpr int kScratchUnit = 127;
inline constexpr int kUnitTypeCount = 28;
inline constexpr int kAdvanceCount = 72;
inline constexpr int kMapWidth = 80;
inline constexpr int kMapHeight = 50;
inline constexpr int kCityNameCount = 256;
inline constexpr int kCityNameSize = 13;
inline constexpr int kWonderCount = 21;
inline constexpr int kReplayLogSize = 4096;
inline constexpr int kHistoryRows = 150;
inline constexpr size_t kSavedGameSize = 37856;

inline constexpr uint8_t kNoneByte = 0xFF;  // free record, no link, no order

// `game_options` bits.
inline constexpr uint16_t kOptionInstantAdvice = 0x01;
inline constexpr uint16_t kOptionAutoSave = 0x02;
inline constexpr uint16_t kOptionEndOfTurn = 0x04;
inline constexpr uint16_t kOptionAnimations = 0x08;
inline constexpr uint16_t kOptionSound = 0x10;
inline constexpr uint16_t kOptionEnemyMoves = 0x20;
inline constexpr uint16_t kOptionDominapediaText = 0x40;
inline constexpr uint16_t kOptionPalace = 0x80;
inline constexpr uint16_t kNewGameOptions = 250;
inline constexpr uint16_t kNewGameOptionsWithoutSound = 234;

// `CityRecord::status` bits (0xFF = free record).
inline constexpr uint8_t kCityDisorder = 0x01;
inline constexpr uint8_t kCityCoastal = 0x02;
inline constexpr uint8_t kCityRiverOrMountains = 0x08;
inline constexpr uint8_t kCityCelebrating = 0x40;

struct CityRecord {
    uint32_t buildings;  // improvement i (1..21) is bit i - 1
    uint8_t x;
    uint8_t y;
    int8_t status;  // -1 free, else flag bits
    uint8_t size;
    uint8_t seen_size;  // 0: never seen by the human player
    int8_t production;  // unit type 0..27, or -i for improvement i
    int8_t trade_value;
    int8_t owner;
    int16_t food_stock;
    int16_t shield_stock;
    uint32_t worked_squares;  // bits 0..20 in `city_squares` order, 26..31 specialists
    uint16_t specialist_kinds;
    uint8_t name_index;       // 255 in a free record
    uint8_t trade_routes[3];  // partner city, 255 none
    uint8_t stored_defenders[2];
};
static_assert(sizeof(CityRecord) == 28);
static_assert(offsetof(CityRecord, x) == 4);
static_assert(offsetof(CityRecord, status) == 6);
static_assert(offsetof(CityRecord, production) == 9);
static_assert(offsetof(CityRecord, owner) == 11);
static_assert(offsetof(CityRecord, food_stock) == 12);
static_assert(offsetof(CityRecord, shield_stock) == 14);
static_assert(offsetof(CityRecord, worked_squares) == 16);
static_assert(offsetof(CityRecord, specialist_kinds) == 20);
static_assert(offsetof(CityRecord, name_index) == 22);
static_assert(offsetof(CityRecord, trade_routes) == 23);
static_assert(offsetof(CityRecord, stored_defenders) == 26);

// `UnitRecord::flags` bits.
inline constexpr uint8_t kUnitSentried = 0x01;
inline constexpr uint8_t kUnitBuildingRoad = 0x02;
inline constexpr uint8_t kUnitFortifying = 0x04;
inline constexpr uint8_t kUnitFortified = 0x08;
inline constexpr uint8_t kUnitNearForeign = 0x10;
inline constexpr uint8_t kUnitVeteran = 0x20;
inline constexpr uint8_t kUnitIrrigating = 0x40;
inline constexpr uint8_t kUnitMining = 0x80;

struct UnitRecord {
    uint8_t flags;
    uint8_t x;
    uint8_t y;
    int8_t type;         // -1 free record
    uint8_t moves_left;  // thirds of a move
    uint8_t counter;
    uint8_t goto_x;  // 255 no go-to order
    uint8_t goto_y;
    uint8_t last_direction;  // 255 none
    uint8_t seen_by_mask;
    uint8_t next_in_stack;  // ring of the slot's units on the square, 255 alone
    uint8_t home_city;      // 255 none
};
static_assert(sizeof(UnitRecord) == 12);
static_assert(offsetof(UnitRecord, type) == 3);
static_assert(offsetof(UnitRecord, next_in_stack) == 10);

struct UnitTypeRecord {
    char name[12];
    int16_t obsolete_by;  // 127 never
    int16_t domain;       // 0 land, 1 air, 2 sea
    int16_t moves;
    int16_t range;
    int16_t attack;
    int16_t defence;
    int16_t cost;  // tens of shields
    int16_t sight;
    int16_t capacity;
    int16_t role;
    int16_t requires_advance;  // -1 none ("requires" is a C++ keyword)
};
static_assert(sizeof(UnitTypeRecord) == 34);
static_assert(offsetof(UnitTypeRecord, obsolete_by) == 12);
static_assert(offsetof(UnitTypeRecord, requires_advance) == 32);

struct GameState {
    int16_t turn;
    int16_t human_player;
    int16_t human_player_mask;
    int16_t world_seed;
    int16_t year;
    int16_t difficulty;
    int16_t active_player_mask;
    int16_t human_research;
    char leader_names[kSlotCount][14];
    char people_plural_names[kSlotCount][12];
    char people_adjectives[kSlotCount][11];
    int16_t treasury[kSlotCount];
    int16_t research_progress[kSlotCount];
    int16_t units_active[kSlotCount][kUnitTypeCount];
    int16_t units_in_production[kSlotCount][kUnitTypeCount];
    int16_t advance_count[kSlotCount];
    uint16_t advance_bits[kSlotCount][5];
    int16_t government[kSlotCount];
    int16_t continent_policy[kSlotCount][16];
    int16_t diplomacy[kSlotCount][kSlotCount];
    int16_t city_count[kSlotCount];
    int16_t military_unit_count[kSlotCount];
    int16_t territory_blocks[kSlotCount];
    int16_t settlers_count[kSlotCount];
    int16_t citizen_count[kSlotCount];
    int16_t military_power[kSlotCount];
    int16_t power_rank[kSlotCount];
    int16_t tax_rate[kSlotCount];
    int16_t score_tally[kSlotCount];
    int16_t last_contact_turn[kSlotCount];
    int16_t capital_x[kSlotCount];
    int16_t nation_of_player[kSlotCount];
    int16_t continent_defence[kSlotCount][16];
    int16_t continent_attack[kSlotCount][16];
    int16_t continent_cities[kSlotCount][16];
    int16_t body_sizes[2][64];  // [0] landmasses, [1] ocean bodies
    int16_t site_counts[16];
    uint8_t power_history[kHistoryRows][kSlotCount];
    uint8_t war_history[kHistoryRows][kSlotCount];
    CityRecord cities[kCityCount];
    UnitTypeRecord unit_types[kUnitTypeCount];
    UnitRecord units[kSlotCount][kUnitsPerSlot];
    uint8_t visibility_map[kMapWidth * kMapHeight];  // index x * 50 + y
    int8_t goal_kind[kSlotCount][16];
    int8_t goal_priority[kSlotCount][16];
    int8_t goal_x[kSlotCount][16];
    int8_t goal_y[kSlotCount][16];
    int16_t advance_first_learner[kAdvanceCount];
    int16_t unit_kills[kSlotCount][kSlotCount];
    char city_names[kCityNameCount][kCityNameSize];
    int16_t replay_length;
    uint8_t replay_log[kReplayLogSize];
    int16_t wonder_city[kWonderCount + 1];
    int16_t units_lost[kSlotCount][kUnitTypeCount];
    int8_t advance_source[kSlotCount][kAdvanceCount];
    int16_t polluted_squares;
    int16_t warming_level;
    int16_t warming_events;
    uint16_t game_options;
    uint8_t block_links[20 * 13];  // index bx * 13 + by
    int16_t max_advance_count;
    int16_t future_tech_count;
    int16_t rule_flags;
    int16_t science_rate[kSlotCount];
    int16_t next_history_turn;
    int16_t historian_points[kSlotCount];
    uint8_t spaceships[kSlotCount][180];
    uint16_t game_flags;
    int16_t spaceship_success;
    int16_t spaceship_flight_value;
    int16_t spaceship_arrival_year[kSlotCount];
    int16_t palace_levels[12];
    int16_t palace_styles[12];
    uint8_t name_site_x[kCityNameCount];  // 255 name unused
    uint8_t name_site_y[kCityNameCount];
    int16_t palace_progress;
    int16_t peace_turns;
    int16_t competition;
    int16_t spaceship_colonists[kSlotCount];
    int16_t spaceship_launch_year[kSlotCount];
    int16_t alternate_nation_mask;
};

static_assert(sizeof(GameState) == kSavedGameSize);
static_assert(offsetof(GameState, human_player) == 2);
static_assert(offsetof(GameState, world_seed) == 6);
static_assert(offsetof(GameState, year) == 8);
static_assert(offsetof(GameState, difficulty) == 10);
static_assert(offsetof(GameState, active_player_mask) == 12);
static_assert(offsetof(GameState, human_research) == 14);
static_assert(offsetof(GameState, leader_names) == 16);
static_assert(offsetof(GameState, people_plural_names) == 128);
static_assert(offsetof(GameState, people_adjectives) == 224);
static_assert(offsetof(GameState, treasury) == 312);
static_assert(offsetof(GameState, research_progress) == 328);
static_assert(offsetof(GameState, units_active) == 344);
static_assert(offsetof(GameState, units_in_production) == 792);
static_assert(offsetof(GameState, advance_count) == 1240);
static_assert(offsetof(GameState, advance_bits) == 1256);
static_assert(offsetof(GameState, government) == 1336);
static_assert(offsetof(GameState, continent_policy) == 1352);
static_assert(offsetof(GameState, diplomacy) == 1608);
static_assert(offsetof(GameState, city_count) == 1736);
static_assert(offsetof(GameState, military_unit_count) == 1752);
static_assert(offsetof(GameState, territory_blocks) == 1768);
static_assert(offsetof(GameState, settlers_count) == 1784);
static_assert(offsetof(GameState, citizen_count) == 1800);
static_assert(offsetof(GameState, military_power) == 1816);
static_assert(offsetof(GameState, power_rank) == 1832);
static_assert(offsetof(GameState, tax_rate) == 1848);
static_assert(offsetof(GameState, score_tally) == 1864);
static_assert(offsetof(GameState, last_contact_turn) == 1880);
static_assert(offsetof(GameState, capital_x) == 1896);
static_assert(offsetof(GameState, nation_of_player) == 1912);
static_assert(offsetof(GameState, continent_defence) == 1928);
static_assert(offsetof(GameState, continent_attack) == 2184);
static_assert(offsetof(GameState, continent_cities) == 2440);
static_assert(offsetof(GameState, body_sizes) == 2696);
static_assert(offsetof(GameState, site_counts) == 2952);
static_assert(offsetof(GameState, power_history) == 2984);
static_assert(offsetof(GameState, war_history) == 4184);
static_assert(offsetof(GameState, cities) == 5384);
static_assert(offsetof(GameState, unit_types) == 8968);
static_assert(offsetof(GameState, units) == 9920);
static_assert(offsetof(GameState, visibility_map) == 22208);
static_assert(offsetof(GameState, goal_kind) == 26208);
static_assert(offsetof(GameState, goal_priority) == 26336);
static_assert(offsetof(GameState, goal_x) == 26464);
static_assert(offsetof(GameState, goal_y) == 26592);
static_assert(offsetof(GameState, advance_first_learner) == 26720);
static_assert(offsetof(GameState, unit_kills) == 26864);
static_assert(offsetof(GameState, city_names) == 26992);
static_assert(offsetof(GameState, replay_length) == 30320);
static_assert(offsetof(GameState, replay_log) == 30322);
static_assert(offsetof(GameState, wonder_city) == 34418);
static_assert(offsetof(GameState, units_lost) == 34462);
static_assert(offsetof(GameState, advance_source) == 34910);
static_assert(offsetof(GameState, polluted_squares) == 35486);
static_assert(offsetof(GameState, warming_level) == 35488);
static_assert(offsetof(GameState, warming_events) == 35490);
static_assert(offsetof(GameState, game_options) == 35492);
static_assert(offsetof(GameState, block_links) == 35494);
static_assert(offsetof(GameState, max_advance_count) == 35754);
static_assert(offsetof(GameState, future_tech_count) == 35756);
static_assert(offsetof(GameState, rule_flags) == 35758);
static_assert(offsetof(GameState, science_rate) == 35760);
static_assert(offsetof(GameState, next_history_turn) == 35776);
static_assert(offsetof(GameState, historian_points) == 35778);
static_assert(offsetof(GameState, spaceships) == 35794);
static_assert(offsetof(GameState, game_flags) == 37234);
static_assert(offsetof(GameState, spaceship_success) == 37236);
static_assert(offsetof(GameState, spaceship_flight_value) == 37238);
static_assert(offsetof(GameState, spaceship_arrival_year) == 37240);
static_assert(offsetof(GameState, palace_levels) == 37256);
static_assert(offsetof(GameState, palace_styles) == 37280);
static_assert(offsetof(GameState, name_site_x) == 37304);
static_assert(offsetof(GameState, name_site_y) == 37560);
static_assert(offsetof(GameState, palace_progress) == 37816);
static_assert(offsetof(GameState, peace_turns) == 37818);
static_assert(offsetof(GameState, competition) == 37820);
static_assert(offsetof(GameState, spaceship_colonists) == 37822);
static_assert(offsetof(GameState, spaceship_launch_year) == 37838);
static_assert(offsetof(GameState, alternate_nation_mask) == 37854);

// The one game state of the process; loading a game overwrites it in place.
extern GameState game_state;

// Transient values read by the callers right after the look-ups that set
// them; never saved.
extern int16_t last_found_owner;  // set by `city_at` and `unit_at`
extern int16_t last_distance;     // set by `nearest_city` and `nearest_unit`
// The civilization whose turn is being played; the turn loop sets it.
extern int16_t acting_player;

// The cleared state a new game starts from: every city and unit record
// free, name sites unused, wonders unbuilt, the default unit types and city
// names, year 4000 BC, rule switches 15 and the default options.
void clear_game_state();

// The saved image as bytes (for the save and load code and the tools).
inline uint8_t* game_state_bytes(GameState& state) {
    return reinterpret_cast<uint8_t*>(&state);
}

}  // namespace game
