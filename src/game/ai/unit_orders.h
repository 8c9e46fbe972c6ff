// The orders of computer and barbarian units: for each unit, the key the
// unit turn dispatches as if a player had pressed it (a direction 1..8, an
// order key, space for no more moves, or 0 to follow the go-to target).
#pragma once

#include <cstdint>

namespace game {

inline constexpr int16_t kFollowGoto = 0;
inline constexpr int16_t kNoOrders = ' ';

// May set the unit's go-to target, post tasks and goals, disband the unit
// (its record is then free), place a nuclear unit beside its target or
// offer a bribe.
int16_t computer_unit_order(int16_t player, int16_t unit);
// Barbarian units (player 0).
int16_t barbarian_unit_order(int16_t player, int16_t unit);
// Among the transport's square and the empty ocean squares round it, the
// square-offset index 0..8 of the one with the most free land neighbours
// (the first on ties); -1 when no square has a free land neighbour.
int16_t landing_site(int16_t player, int16_t x, int16_t y);

// Scores added in 32 bits, kept within a word.
int16_t saturate_word(int32_t value);

}  // namespace game
