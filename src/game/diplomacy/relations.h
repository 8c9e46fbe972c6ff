// The relation words between civilizations (`diplomacy[c][d]`) and the
// treaty changes that keep both directions in step.
#pragma once

#include <cstdint>

namespace game {

inline constexpr int16_t kRelationContact = 0x01;
inline constexpr int16_t kRelationPeace = 0x02;
inline constexpr int16_t kRelationFought = 0x04;

// Sets `bits` in both words; a new peace treaty is logged and clears the
// fought bits.
void sign_peace(int16_t c, int16_t d, int16_t bits);
// Clears `bits` in both words; a broken peace treaty is logged, and
// cancelling peace also clears the fought bits.
void cancel_treaty(int16_t c, int16_t d, int16_t bits);
// A civilization leaves the game: its treaties with every other
// civilization end.
void settle_relations(int16_t victim);

}  // namespace game
