// The figures the advisor and world reports show, computed from the game
// state. Reports that list cities survey each one first (the evaluation in
// survey mode, which may reassign the squares a city works); nothing else
// changes, except the historian's points.
#pragma once

#include <cstdint>

namespace game {

// Appends a x 100 / b (as a x 10 / (b / 10) when a is 300 or more, which
// keeps the product within a word) and returns it. A divisor that comes to
// 0 gives the plain quotient in 32 bits, and 0 when b is 0.
int16_t percent_of(int16_t a, int16_t b);
// Appends a number of 32 bits.
void append_long(int32_t value);
// The evaluation of a city in survey mode; its figures stand in
// `city_figures` afterwards.
void survey_city(int16_t city);
// Cities of a slot in table order; returns how many were written.
int16_t cities_of(int16_t slot, int16_t* out);
bool is_active(int16_t slot);
bool has_embassy(int16_t from, int16_t with);
// The text of a saved name field (which need not end inside its bytes).
const char* name_field(const char* field, int size);
// The title of a slot's ruler under its government.
const char* ruler_title(int16_t slot);

// --- Military -------------------------------------------------------------
bool military_type_listed(int16_t slot, int16_t type);
bool losses_type_listed(int16_t type);

// --- Intelligence ----------------------------------------------------------
// The active civilizations 1..7 in slot order, one block each.
int16_t intelligence_blocks(int16_t* civs);
// The block a digit key or a click at (x, y) in the column of the INFO
// buttons names (-1 none); only blocks that exist and whose civilization
// the player may inspect.
int16_t intelligence_block_of_key(uint16_t key, const int16_t* civs, int16_t count);
int16_t intelligence_block_at(int16_t x, int16_t y, const int16_t* civs, int16_t count);
bool intelligence_detail_allowed(int16_t civ);
// The last city (in table order) of the civilization with a Palace, -1 none.
int16_t capital_city(int16_t civ);

// --- Attitude ----------------------------------------------------------------
struct AttitudeTotals {
    int32_t sizes = 0;  // at least 1
    int32_t happy = 0;
    int32_t unhappy = 0;
};
// Surveys every city of the slot.
AttitudeTotals attitude_totals(int16_t slot);

// --- Trade -------------------------------------------------------------------
inline constexpr int16_t kMaintenanceEntries = 22;
struct TradeFigures {
    int32_t income = 0;
    int32_t research = 0;         // with the SETI Program's half
    int16_t discovery_turns = 0;  // 0 when no research
    int16_t barracks_extra = 0;
    int32_t cost[kMaintenanceEntries] = {};  // per improvement 2..21
    int16_t count[kMaintenanceEntries] = {};
    int32_t total_cost = 0;
};
// The per-building upkeep, with the Barracks' extra.
int16_t building_upkeep(int16_t improvement, int16_t barracks_extra);
// Surveys every city of the slot; a city in disorder pays no tax and does
// no research.
TradeFigures trade_figures(int16_t slot);

// --- Science -----------------------------------------------------------------
struct ScienceFigures {
    int32_t cost = 0;   // points per known advance
    int32_t total = 0;  // points of the next advance
    int16_t spacing = 0;  // eighths of a pixel between icons
    int16_t width = 0;    // of the bar
    int32_t icons = 0;
};
ScienceFigures science_figures(int16_t slot);

// --- Top five cities --------------------------------------------------------
int16_t wonders_in_city(int16_t city, int16_t* out);
// Surveys every city in use; returns how many (at most 5) were written.
int16_t top_cities(int16_t* out, int16_t* scores);

// --- Demographics ------------------------------------------------------------
inline constexpr int16_t kDemographicRows = 13;
enum DemographicRow : int16_t {
    kRowApproval,
    kRowPopulation,
    kRowGnp,
    kRowManufacturing,
    kRowLandArea,
    kRowLiteracy,
    kRowDisease,
    kRowPollution,
    kRowLifeExpectancy,
    kRowFamilySize,
    kRowMilitaryService,
    kRowAnnualIncome,
    kRowProductivity,
};
struct Demographics {
    int32_t value[kDemographicRows] = {};
};
// Surveys every city of the civilization.
Demographics demographics_of(int16_t civ);
// The value a row ranks by (lower-is-better rows negated, the family size
// in whole children).
int32_t ranking_value(int16_t row, int32_t value);
// Rank 1.. of `slot` among the active civilizations, and the best one (the
// lowest slot on ties).
int16_t demographic_rank(const Demographics* all, int16_t row, int16_t slot);
int16_t demographic_best(const Demographics* all, int16_t row);

// --- The power graph ---------------------------------------------------------
bool power_graph_shows(int16_t civ);
// Entries recorded so far (one per 4 turns, at most 150).
int16_t power_graph_entries();
// The largest recorded value of the civilizations shown, at least 50.
int16_t power_graph_scale(int16_t entries);
int16_t power_graph_y(int16_t value, int16_t scale);

// --- The historian -----------------------------------------------------------
inline constexpr int16_t kHistorianCategories = 5;
int32_t historian_value(int16_t civ, int16_t category);
// The active civilizations from the best value down (ties to the higher
// slot). Surveys the cities for the last two categories.
int16_t historian_ranking(int16_t category, int16_t* order);
// Each ranked civilization gains 7 - rank points (kept within a word), and
// the count of reports given grows by one.
void award_historian_points(const int16_t* order, int16_t count);
// The palace steps of a civilization's points: n such that 5 + 10 + ...
// + 5 n first reaches them, minus 1 (0 at the least).
int16_t palace_steps(int16_t points);

}  // namespace game
