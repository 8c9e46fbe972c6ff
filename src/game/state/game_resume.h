// How the turn loop resumes a game just loaded (never saved): loading sets
// these; the turn loop, the main screen and the score read them.
#pragma once

#include <cstdint>

namespace game {

// 1 saved by hand, 2 an automatic save.
extern int16_t resume_kind;
// The marker the turn loop tests after a load (-3 right after it).
extern int16_t load_marker;
// Only the barbarians and the human player remain: the game is won by
// conquest. Set when a civilization falls; a loaded game derives it from
// its active civilizations.
extern bool conquest_won;

// `conquest_won` from the game state's active civilizations: the barbarians
// and the human player alone.
void derive_conquest_won();

}  // namespace game
