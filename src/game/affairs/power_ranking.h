// The power of each civilization, its history and the ranking.
#pragma once

#include <cstdint>

namespace game {

// Set by the ranking when the human player is far ahead of the others.
extern bool leader_alert;
bool human_far_ahead();

// A civilization's power: treasury / 32 + 8 per citizen + its advances +
// the cost of its active units; 0 for a civilization not in the game.
int16_t civilization_power(int16_t slot);
// Records the history (before turn 600), ranks slots 1..7 (7 the strongest,
// the lower slot first on a tie) and sets `leader_alert`.
void power_ranking();

}  // namespace game
