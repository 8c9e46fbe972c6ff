// One game turn and the values that end the game.
#pragma once

#include <cstdint>

namespace game {

// 0 while playing; non-zero ends the main routine's loop.
extern int16_t game_end_code;
// Only the barbarians and the human player remain.
extern bool conquest_won;

// One turn of the game. Until the turn loop exists this waits for a key:
// a movement key steps the human player's first unit that can still move,
// Escape ends the game once the player confirms.
void game_turn();

}  // namespace game
