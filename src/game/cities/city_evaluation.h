// The evaluation of one city: its worked squares, food, shields and trade,
// the split of the trade, happiness and unit support; in the turn mode also
// growth, production and the end of the city's turn.
#pragma once

#include <cstdint>

// mode: kCityTurn, kCityScreen or kCitySurvey. Returns happy - unhappy
// (negative: disorder); -1 for a free record or a city that ceased to be.
int16_t process_city(int16_t city, int16_t mode);
// The city screen's restart after the player changed the work: the square
// totals of the record's worked squares and specialists as they stand, then
// the evaluation from the specialist slots on (no stocks change).
int16_t evaluate_city_changes(int16_t city);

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
