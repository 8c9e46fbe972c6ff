// A nuclear detonation: the announcement and the blast, the units killed on
// the nine squares round the centre (unless a city's SDI Defense protects
// them), and the fallout that pollutes the land and halves the cities.
#pragma once

#include <cstdint>

namespace game {

// Civilization `attacker` detonates a nuclear weapon over (x, y).
void nuclear_attack(int16_t attacker, int16_t x, int16_t y);
// The effects alone, without the announcement and the blast (a nuclear
// plant's accident counts its owner as the attacker).
void nuclear_detonation(int16_t attacker, int16_t x, int16_t y);

}  // namespace game
