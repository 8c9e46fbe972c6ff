// Wrapped text on screen, the beginner's notes, the explanations of refused
// orders and the help screens, all built from the keyed text files.
#pragma once

#include <cstdint>

namespace game {

// Draws the message buffer wrapped to about `width_in_chars` x 8 pixels from
// (x, y) downwards in `colour` (transparent), breaking at spaces, line feeds
// and "^". Returns the y below the last line drawn.
int16_t draw_wrapped_text(int16_t width_in_chars, int16_t x, int16_t y, uint8_t colour);
// The note `key` of "help.txt", while Instant Advice is on in BC years.
void show_note(const char* key);
// The explanation `key` of "error.txt", on the human player's turn only.
void show_error(const char* key);
// The help screen "*NAME" of "help.txt"; clears dialog_help_requested.
void show_help_topic(const char* name);

}  // namespace game
