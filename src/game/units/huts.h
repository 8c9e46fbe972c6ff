// The huts of the wilderness: the reward a civilization's unit finds when it
// enters one (gold, mercenaries, an advance, an advanced tribe that becomes a
// city, or a horde of barbarians).
#pragma once

#include <cstdint>

namespace game {

// The gold of a hut.
inline constexpr int16_t kHutGold = 50;

// The hut under the player's unit gives its reward. Barbarians and air
// units find nothing.
void open_hut(int16_t player, int16_t unit);

}  // namespace game
