// The economy of the cities: the evaluation of a city, what it builds and
// the per-turn pass. The three call one another (a city's turn completes
// its production and ends the turn; choosing a production evaluates the
// city; the pass runs each city's turn), so they share one header.
#pragma once

#include <cstdint>

namespace game {

// --- Evaluation (city_evaluation.cpp) ---------------------------------------

// mode: kCityTurn, kCityScreen or kCitySurvey. Returns happy - unhappy
// (negative: disorder); -1 for a free record or a city that ceased to be.
int16_t process_city(int16_t city, int16_t mode);
// The city screen's restart after the player changed the work: the square
// totals of the record's worked squares and specialists as they stand, then
// the evaluation from the specialist slots on (no stocks change).
int16_t evaluate_city_changes(int16_t city);
// City square `index` was found taken (by a neighbour or a foreign unit)
// or out of reach by the last evaluation, before the city chose its own.
bool city_square_blocked(int16_t index);

void balance_citizens(int16_t city, int16_t specialists);
// Specialist kinds of `current_city`: 1 taxman, 2 scientist, 3 entertainer
// (0 unset). Slots 8 and above read as 1 and are never written.
int16_t specialist_kind(int16_t slot);
void set_specialist_kind(int16_t slot, int16_t kind);
int16_t count_specialists(int16_t kind);

// Clamp as the game does it: raise to lo, then lower to hi.
int16_t clamp_word(int32_t value, int32_t lo, int32_t hi);
// Units supported by a city that stand farthest from it (type below 26,
// the first found on ties), -1 when none.
int16_t farthest_supported_unit(int16_t city);

// --- Production (production.cpp) --------------------------------------------

// `choose_production` result: nothing chosen.
inline constexpr int16_t kNoChoice = 99;

// The item's cost in shields for the owner (rule cost x cost factor); 0 for
// a production value that names nothing.
int16_t production_cost(int16_t owner, int16_t production);
// Rule cost in tens of shields.
int16_t production_rule_cost(int16_t production);
const char* production_name(int16_t production);
// Changes a city's production, keeping `units_in_production` in step;
// kNoChoice changes nothing.
void set_production(int16_t city, int16_t production);

// The completion, the automatic choice and the computer's purchases of the
// turn (the stocks were just raised).
void complete_production(int16_t city);
// The next production: the menu for a person, the scoring for a computer
// civilization and the human player's automatic choice (kNoChoice when
// nothing suits).
int16_t choose_production(int16_t owner, int16_t city);

// Turns until `shields` in stock are reached, from the surplus of the last
// evaluation (1..999).
int16_t turns_needed(int16_t city, int16_t shields);
// Appends " (n turn" or " (n turns" for a cost in tens of shields.
void turns_to_build(int16_t city, int16_t cost);

// The human player's price to complete the production (0..32,767).
int16_t buy_price(int16_t city);
// The BUY dialog; true when bought.
bool buy_production(int16_t city);
// The sale of improvement `improvement` with its question; true when sold.
bool sell_improvement(int16_t city, int16_t improvement);

// --- The turn pass and the end of a city's turn (city_turn.cpp) ------------

void run_city_turns(int16_t owner);
// The end of a city's turn (turn mode of the evaluation, figures known).
void end_city_turn(int16_t city);
// Pollution on a square that has none; counts it.
void add_pollution(int16_t x, int16_t y);
void unfold_defenders(int16_t city);
void fold_defenders(int16_t city);

// A city that starved or emptied goes (through city removal), and its owner
// may be gone with it.
void destroy_city_record(int16_t city);
// A unit of another civilization on one of the eight squares next to (x, y).
bool foreign_unit_next_to(int16_t owner, int16_t x, int16_t y);

}  // namespace game
