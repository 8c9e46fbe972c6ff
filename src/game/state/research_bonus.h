// The research bonus every civilization's cost carries and the era divisor
// of research points: both follow from the saved game alone, so a loaded
// game costs what it cost before it was saved.
#pragma once

#include <cstdint>

namespace game {

// 0 in BC years; from the year 1 AD on the highest `advance_count` of
// civilizations 1 to 7 less turn / 9, kept within 0..6.
int16_t research_bonus();
// Points are divided by 1 in BC years and by 2 from the year 1 AD on before
// they are compared with the cost.
int16_t research_divisor();

}  // namespace game
