// Bitmap fonts from "fonts.dm" (loaded behind the graphics driver) and the
// driver's text operations.
#pragma once

#include <cstdint>

#include "video/draw_port.h"

// Reads the font table of a font file at `file`, of which `available` bytes
// may be read. A font reaching past them is fatal: "fonts.dm: font %d is
// damaged".
void load_font_table(const uint8_t* file, uint32_t available);

// Slot operations.
int8_t char_width(uint16_t font, uint8_t c);
uint8_t font_height(uint16_t font);
// Draws a zero-terminated text with its top-left corner at port (x, y);
// returns the port x after the last drawn character. Bytes 0x80 and above
// change the foreground colour to byte & 0x7F; the port's text colour keeps
// the colour in force at the end.
int16_t draw_text(DrawPort& port, int16_t x, int16_t y, const char* text);
