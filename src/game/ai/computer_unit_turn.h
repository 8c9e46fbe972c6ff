// The unit turn of a civilization the computer plays (and of the
// barbarians): every unit asks its orders for a key and the key is carried
// out with the movement rules, as the player's keys are. A unit that gets
// five answers in one turn without using up its moves is stopped.
#pragma once

#include <cstdint>

namespace game {

inline constexpr int16_t kAnswerCap = 5;

struct ComputerTurnSeams {
    // Founding a city where the settlers stand; true when founded. The
    // computer's own founding is the default; the unit turn's (which names
    // a person's cities) replaces it when it takes the computer's keys.
    // Empty: no city is founded, the settlers stop for the turn.
    bool (*found_city)(int16_t player, int16_t unit) = nullptr;
    // The whole order dispatcher of the unit turn, when it takes the
    // computer's keys. Empty: the computer's own dispatcher below.
    void (*dispatch_order)(int16_t player, int16_t unit, int16_t key) = nullptr;
};
ComputerTurnSeams& computer_turn_seams();

// Every unit of the player acts until it has no moves left.
void computer_unit_turn(int16_t player);
// Carries out one key for a unit: a direction 1..8, space, 'D', 'P', 'b',
// 'f', 'h', 'i', 'm', 'p', 'r', 's', 'u', 'w'; other keys do nothing.
void dispatch_computer_key(int16_t player, int16_t unit, int16_t key);

// Irrigation in place needs water: the square is River, or one of its four
// orthogonal neighbours is River, Ocean or irrigated land that is no city.
bool water_for_irrigation(int16_t x, int16_t y);

// Set when a unit kept acting past every bound in one turn (the watchdog):
// the player and unit, -1 when none.
extern int16_t runaway_player;
extern int16_t runaway_unit;

}  // namespace game
