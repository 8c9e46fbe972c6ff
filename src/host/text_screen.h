// The 80 x 25 character screen of mode 3 at segment 0xB800: cells of
// (character, attribute), a cursor and the attribute of `write_text_at`.
// Part of the emulated PC: it writes the memory image and marks the frame
// changed; the presentation reads the cells.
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

// The BIOS calls of the text screen.
void set_cursor(uint8_t row, uint8_t column);
void get_cursor(uint8_t* row, uint8_t* column);
void teletype(uint8_t ch);
void write_cells(uint8_t ch, uint8_t attribute, uint16_t count);
void write_text_at(uint8_t row, uint8_t column, const char* text);
