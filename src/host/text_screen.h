// The 80 x 25 character screen of mode 3 at segment 0xB800: cells of
// (character, attribute), a cursor and the attribute of `write_text_at`.
// The calls the game uses are declared in host/video.h; this is the
// presentation's and the mode switch's view.
#pragma once

#include <cstdint>

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kTextCells = kTextColumns * kTextRows;

// The 2000 cells, two bytes each.
uint8_t* text_cells();

// All cells become (space, 0x07), the cursor goes to (0, 0).
void clear_text_screen();

// Cursor at (0, 0), the attribute of `write_text_at` back to 15 (start-up).
void reset_text_screen_state();
