// Meetings between civilizations and each civilization's relations in the
// turn: first and renewed contact, the treaties computer civilizations make
// and break when they meet, treachery carried out, contact that lapses, and
// the appeals for help computer civilizations send the human player.
#pragma once

#include <cstdint>

namespace game {

// A land unit of c came next to a land unit of d at (x, y).
void encounter(int16_t c, int16_t d, int16_t x, int16_t y);
// The per-turn relations of civilization c (run by the turn loop before its
// strategy).
void computer_diplomacy(int16_t c);
// The gold a computer civilization asks the human player for in its appeal
// ("*HELPME"), from its treasury: treasury / 100 held to 1..10, times 50.
int16_t appeal_amount(int16_t treasury);

}  // namespace game
