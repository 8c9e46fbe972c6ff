// How the turn loop resumes a game just loaded (never saved): loading sets
// these; the turn loop and the main screen read them.
#pragma once

#include <cstdint>

namespace game {

// 1 saved by hand, 2 an automatic save.
extern int16_t resume_kind;
// The marker the turn loop tests after a load (-3 right after it).
extern int16_t load_marker;

}  // namespace game
