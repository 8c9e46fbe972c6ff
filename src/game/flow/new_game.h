// The questions and the set-up of a new game after the world is built:
// difficulty, competition, tribe and names, the cleared state, every
// civilization placed, and the introduction of the player's people.
#pragma once

#include <cstdint>

namespace game {

void new_game_setup();

// The parts of the set-up, in order (the tests drive them one by one).
int16_t ask_difficulty();
int16_t ask_competition();
// Every field a new game starts from; the world's layers stay.
void clear_new_game_state();
// Returns the chosen nation 0..15, or -1 for a random tribe.
int16_t ask_tribe();
// The leader, adjective and plural of the human player's slot; `nation` -1
// asks for the tribe's name.
void name_the_tribe(int16_t nation);
// Rates, masks and the starting treasury after the civilizations are placed.
void finish_human_player();
// "*INIT" and the human player's known advances in the message buffer.
void build_introduction();

}  // namespace game
