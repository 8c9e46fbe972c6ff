// The main menu: new game, saved game, Earth, a customised world or the
// hall of fame, then the world and the game's graphics.
#pragma once

#include <cstdint>

namespace game {

// Runs the menu from `main_menu_choice`; returns when a world is built or a
// game loaded, with the game graphics in place.
void run_main_menu();
// The four "Customize World" questions into `world_parameters`.
void customise_world();
// True when the last run_main_menu loaded a saved game.
extern bool game_was_loaded;

}  // namespace game
