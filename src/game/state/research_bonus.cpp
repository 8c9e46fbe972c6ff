/*
 * Both values come from game_state alone; slot 0 is left out of the highest advance count.
 */
#include "game/state/research_bonus.h"

#include <algorithm>

#include "game/state/game_state.h"

namespace game {

namespace {
constexpr int16_t kMaxResearchBonus = 6;
}  // namespace

int16_t research_bonus() {
    if (game_state.year < 0) return 0;
    int16_t highest = 0;
    for (int16_t s = 1; s < kSlotCount; ++s)
        highest = std::max(highest, game_state.advance_count[s]);
    // For example, a highest count of 20 at turn 108 gives 20 - 12 = 8, clamped to 6.
    return std::clamp<int16_t>(int16_t(highest - game_state.turn / 9), 0, kMaxResearchBonus);
}

int16_t research_divisor() {
    return game_state.year < 0 ? 1 : 2;
}

}  // namespace game
