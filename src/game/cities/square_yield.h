// What one map square yields to the city being evaluated, and the working
// of a square by that city.
#pragma once

#include <cstdint>

namespace game {

inline constexpr int16_t kYieldFood = 0;
inline constexpr int16_t kYieldShields = 1;
inline constexpr int16_t kYieldTrade = 2;

// Food, shields or trade of the square for `current_city`; 0 off the map.
int16_t square_yield(int16_t x, int16_t y, int16_t kind);
// Adds the three yields of city square `index` to the figures; in screen
// mode draws them, otherwise marks the square as worked by the owner and
// lets the yields feed the computer's accumulators.
void work_square(int16_t city, int16_t index, int16_t mode);

}  // namespace game
