// The game's main routine, started like a DOS program.
#pragma once

#include <cstdint>

namespace game {

int16_t game_main(int16_t argc, char** argv);
// The link tables the pieces of the game fill at start-up (the game's own
// screens included); the headless runner calls it too.
void link_game_state_layer();

}  // namespace game
