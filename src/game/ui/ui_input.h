// The pointer's hide and show counter, and the game's key and mouse waits.
#pragma once

#include <cstdint>

namespace game {

// The game's view of the mouse, refreshed by poll_mouse.
struct GameMouse {
    uint16_t buttons;  // bit 0 left, bit 1 right (held now or pressed since)
    int16_t x;
    int16_t y;
};
extern GameMouse game_mouse;
// The player's answer to the input question: the game reads the mouse.
extern bool mouse_in_use;

// Reads the mouse into game_mouse (all zero when the mouse is not in use).
void poll_mouse();

// Nesting counter, 1 while the pointer is visible.
void pointer_off();
void pointer_on();
int16_t pointer_counter();
// Test seam: the counter back to its start value (0, pointer hidden).
void reset_pointer_counter();

// Discards waiting keys, then waits until no button is held.
void flush_input();
// A key with the cursor keys folded into scan code x 256.
uint16_t read_game_key();
// Waits n retraces.
void wait_ticks(int16_t n);
// Waits for a click (returns the pointer's y) or a key (its character, or
// its scan code for a key without one).
int16_t wait_for_key_or_click();

}  // namespace game
