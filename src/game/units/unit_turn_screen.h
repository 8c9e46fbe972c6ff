// The screens of the player's turn: the blinking unit and the input wait,
// the unit panel, the look cursor, the stack list, the menus' boxes.
#pragma once

#include <cstdint>

namespace game {

// Puts the game's own screens into `player_turn_screens()`.
void install_player_turn_screens();
// The unit panel (x 0..79 from y 97 down) for the unit, 128: End of Turn.
void draw_unit_panel(int16_t player, int16_t unit);

}  // namespace game
