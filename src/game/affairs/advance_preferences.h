// The research preference table: a base value and a weight for the nation's
// civilized/militaristic attitude, per advance.
#pragma once

#include <cstdint>

#include "game/state/game_state.h"

namespace game {

extern const int8_t kAdvancePreferences[kAdvanceCount][2];

}  // namespace game
