// Text on the screen: the screen's drawing port and the text routines over
// the driver's draw_text.
#pragma once

#include <cstdint>

#include "video/draw_port.h"

namespace game {

// The port of the visible screen (page 0, whole screen). Screens change its
// page, font and text fields; the routines below set and restore them.
extern DrawPort screen_port;
// Puts the screen port back to page 0, the whole screen, font 1, opaque
// text, colours 15 on 0.
void reset_screen_port();
void set_font(uint16_t font);

// Sets the text colour and draws the text at (x, y).
void draw_text_in_colour(const char* text, int16_t x, int16_t y, uint8_t colour);
// The same with a transparent background; the opaque mode is restored.
void draw_text_transparent(const char* text, int16_t x, int16_t y, uint8_t colour);
// Colour 0 one pixel lower, then the colour at (x, y).
void draw_shadow_text(const char* text, int16_t x, int16_t y, uint8_t colour);
// Transparent text whose horizontal centre is x.
void draw_centred_text(const char* text, int16_t x, int16_t y, uint8_t colour);
// Width in pixels in the screen port's current font.
int16_t text_width(const char* text);
// Copies `text` into `out` (at most `size` - 1 characters) and shortens the
// copy until it fits `width` pixels: while too wide, the second character
// from the end becomes "." (unless the third from the end is a space) and
// the last one is removed. Stops at an empty text.
void fit_text(const char* text, int16_t width, char* out, uint16_t size);

}  // namespace game
