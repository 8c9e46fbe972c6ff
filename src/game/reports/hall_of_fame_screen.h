// The screens of the hall of fame: the list of the six best games, the
// comparison with the famous rulers, and the entering of a finished game.
#pragma once

#include <cstdint>

namespace game {

inline constexpr int16_t kFamousRulers = 20;
// The famous rulers, 0 the most famous.
extern const char* const kFamousRulerNames[kFamousRulers];

// The rank among the famous rulers: from the rating of a non-zero score, or
// the palace's rank for a score of 0; -1 for none.
int16_t fame_screen_rank(int16_t palace_rank, int16_t score);
// The comparison with the famous rulers (nothing for a negative rank).
void fame_screen(int16_t palace_rank, int16_t score);
// The list; `highlight` marks the record of the game just ended (-1 none:
// the list is only viewed). Returns 1 when the player asked to clear it.
int16_t show_hall_of_fame(int16_t highlight);
// Enters the last score in the list and shows it; a list the player clears
// keeps only this game. Returns the game's rank.
int16_t enter_hall_of_fame();

}  // namespace game
