// The game's main routine, started like a DOS program.
#pragma once

#include <cstdint>

namespace game {

int16_t game_main(int16_t argc, char** argv);

}  // namespace game
