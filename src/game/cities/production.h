// What a city builds: completion of units, improvements, wonders and
// spaceship parts, the human player's buying and selling, the computer's
// purchases, the production menu and the choice of the next item.
#pragma once

#include <cstdint>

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
