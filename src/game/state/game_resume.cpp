#include "game/state/game_resume.h"

namespace game {

int16_t resume_kind = 0;
int16_t load_marker = 0;
int16_t game_end_code = 0;

}  // namespace game
