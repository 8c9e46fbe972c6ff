// The replay of a finished game: the world in miniature, a line per
// record, cities painted as they rise and fall; the history written to
// "replay.txt"; and the gallery of the leaders the conqueror destroyed.
#pragma once

#include <cstdint>

namespace game {

// The question and the replay; asks again after a quick or complete replay.
// Returns the last choice (0 or -1 when none was watched).
int16_t replay_offer();
// The current line (message buffer) at the top of the screen, and in the
// written form into the file.
void replay_line();
// Repaints the miniature map around (x, y) in the colours of the nearest
// cities of the replay.
void paint_replay_area(int16_t x, int16_t y);
// The destroyed leader, slammed into the conqueror's gallery.
void destroyed_leader_screen(int16_t slot, int16_t year);
// The conqueror's triumph: the silent replay fills the gallery of the
// leaders destroyed, then the world hails the human player.
void conquest_celebration();

// No replay file open, no write failed.
void reset_replay_screen();

}  // namespace game
