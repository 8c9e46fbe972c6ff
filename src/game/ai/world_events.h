// The world's events between the civilizations' turns: global warming and
// the wonders that computer civilizations complete.
#pragma once

#include <cstdint>

namespace game {

// The warming level follows the pollution; at 17 the climate changes. Then
// one try per difficulty level (plus one) for a computer civilization to
// complete a wonder.
void global_warming_and_wonders();
// The climate changes for the n-th time: squares with enough ocean round
// them flood, others dry.
void warming_event(int16_t n);

}  // namespace game
