// The three slot-less drawing operations on a port.
#pragma once

#include <cstdint>

#include "video/draw_port.h"

// Fills a rectangle with the colour's low byte (the pixel operation is
// ignored). Rows outside the screen are skipped; columns are not clipped.
void fill_rect(const DrawPort& port, int16_t x, int16_t y, int16_t width, int16_t height,
               uint16_t colour);
// Writes one pixel with the colour's pixel operation when (x, y) lies
// inside the port's limits.
void set_pixel(const DrawPort& port, int16_t x, int16_t y, uint16_t colour);
// Draws a line clipped to the port's limits.
void draw_line(const DrawPort& port, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
               uint16_t colour);
