// One game turn and the values that end the game: every civilization's
// cities and units in slot order, the world's events, the ranking, the
// calendar, the automatic saves and the end of the game.
#pragma once

#include <cstdint>

#include "game/state/game_resume.h"

namespace game {

// 0 while playing; 1 quit (also after a finished game); 2 retire; -1 the
// human player's people have vanished. Non-zero ends the main routine's loop.
extern int16_t game_end_code;
// The slot whose spaceship arrives this turn, -1 none.
extern int16_t arrived_slot;

// `game_flags`: bits 1..7 a slot's spaceship is launched; the game is scored.
inline constexpr uint16_t kLaunchedMask = 0x00FE;
inline constexpr uint16_t kGameScored = 0x0100;
// The exit status of a game that ended normally.
inline constexpr int16_t kGameOverStatus = 3;

// Connects the cities' research to the science rules (start-up calls it).
void link_turn_pieces();
// One turn of the game.
void game_turn();

// How far the calendar moves from `year`.
int16_t year_step(int16_t year, bool ship_in_flight);
// The year after `year`: steps of 20 below 1000, 10 below 1500, 5 below
// 1750, 2 below 1850 (1 with a spaceship in flight), then 1; the year 0
// becomes 1 and 21 becomes 20.
int16_t next_year(int16_t year, bool ship_in_flight);
// The slot of the automatic save made at `turn` (a multiple of 50): 4..9 in
// turn.
int16_t autosave_slot(int16_t turn);
// The highest launched slot 1..7 whose ship arrives in (previous_year, year].
int16_t arriving_slot(int16_t previous_year, int16_t year);
// year + 20 x difficulty reaches 2080 (the retirement warning) or 2100 (the
// end of the reign).
bool retirement_warning_due();
bool reign_over();

}  // namespace game
