// Research: the points a civilization's cities gather each turn and the
// cost that completes an advance.
#pragma once

#include <cstdint>

// The game-wide research bonus: 0 in BC years; from the year 1 AD on the
// highest `advance_count` of civilizations 1 to 7 less turn / 9, kept within
// 0..6. Computed from the game state alone, so a loaded game costs what it
// cost before it was saved.
int16_t research_bonus();
// Points are divided by 1 in BC years and by 2 from the year 1 AD on before
// they are compared with the cost.
int16_t research_divisor();
// Points per known advance: 6 + 2 x difficulty for the human player (at
// least 11 - its advance count), 14 - difficulty for a computer
// civilization, plus the research bonus.
int16_t research_cost_factor(int16_t owner);
// An advance completes when research_progress / research_divisor () exceeds
// this: advance_count x research_cost_factor.
int16_t research_cost(int16_t owner);
// One city's science added to its owner's research at the end of the city's
// turn; completes an advance when the points pass the cost.
void research_step(int16_t owner, int16_t science);
// A completion outside the cities' research (the voyage wonder's free
// advances): discover (owner, 0).
void complete_research_now(int16_t owner);
