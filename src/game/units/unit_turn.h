// The unit turn of one civilization: the passes that pick the units needing
// orders, the key each unit gets (the player's, the computer's, or the one
// of a job or way in progress), and the dispatch of every key through the
// orders, the movement keys and the player's commands.
#pragma once

#include <cstdint>
#include <string>

#include "game/units/player_turn_links.h"

namespace game {

inline constexpr int16_t kNoUnitSelected = 128;
// Answers a unit may get in one turn without using its moves.
inline constexpr int16_t kAnswerCap = 5;

// The loop state of the running unit turn (transient).
struct UnitTurnState {
    int16_t player = -1;
    int16_t selected = kNoUnitSelected;
    int16_t resume_slot = 127;
    bool resume = false;
    bool first_pass = true;
    bool orders_given = false;
    bool look_mode = false;
    int16_t look_x = 0, look_y = 0;
    bool goto_mode = false;
    bool waited = false;
    bool turn_ended = false;
    bool first_move_shown = false;
    bool settler_advice_shown = false;
    uint8_t answers[128] = {};
};
extern UnitTurnState unit_turn_state;
void reset_unit_turn_state();

// Runs the civilization's units for one turn. Returns when every unit has
// used its moves or waits, the player ends the turn, or a quit was
// confirmed (`game_end_code`).
void unit_turn(int16_t player);

// One key for the selected unit (or the End of Turn state) as typed:
// orders, then movement, then commands.
void dispatch_key(int16_t player, int16_t key);
// A click of the player at pixel (x, y) of the screen, button 1 or 2.
void dispatch_click(int16_t player, int16_t x, int16_t y, int16_t button);

// The tax and luxuries menus. The texts list the choices; applying a
// choice keeps tax + luxuries + science at 10.
std::string tax_menu_text(int16_t player);
std::string luxury_menu_text(int16_t player);
void apply_tax_choice(int16_t player, int16_t k);
void apply_luxury_choice(int16_t player, int16_t k);
// Rates from a damaged save brought into 0..10 with tax + science <= 10.
void clamp_rates(int16_t player);

// A square the unit may be sent to with a click in goto mode.
bool goto_square_allowed(int16_t player, int16_t unit, int16_t x, int16_t y);
// True when the square lies in the interior of the map view (more than one
// square inside each edge).
bool in_view_interior(int16_t x, int16_t y);
// The direction of a movement key (1..8), 0 for another key.
int16_t key_direction(int16_t key);

}  // namespace game
