// Research: the points a civilization's cities gather each turn and the
// cost that completes an advance.
#pragma once

#include <cstdint>

#include "game/state/research_bonus.h"

namespace game {

// Points per known advance: 6 + 2 x difficulty for the human player (at
// least 11 - its advance count), 14 - difficulty for a computer
// civilization, plus the research bonus.
int16_t research_cost_factor(int16_t owner);
// An advance completes when research_progress / research_divisor () exceeds
// this: advance_count x research_cost_factor.
int16_t research_cost(int16_t owner);
// One city's science added to its owner's research at the end of the city's
// turn; completes an advance when the points pass the cost, except for the
// human player while a city needs attention (`city_needs_review`): the
// completion then waits for a later city.
void research_step(int16_t owner, int16_t science, bool city_needs_review);
// A completion outside the cities' research (the voyage wonder's free
// advances): discover (owner, 0).
void complete_research_now(int16_t owner);

}  // namespace game
