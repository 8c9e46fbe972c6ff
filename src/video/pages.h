// The graphics driver's pages: eight 320 x 200 images of colour indices,
// each with a graphics-layer copy (its colours without text) and a text
// mask. Page 0 is the screen at segment 0xA000; page 2 holds the map layers.
#pragma once

#include <cstdint>

#include "video/draw_port.h"
#include "video/page_geometry.h"

// The 64 KB of pixels of the page bound to `page` (page & 7). Pixel (x, y)
// is byte y * 320 + x.
uint8_t* page_memory(uint16_t page);
// The page's graphics layer and text mask, 64,000 bytes each.
uint8_t* page_graphics_layer(uint16_t page);
uint8_t* page_text_mask(uint16_t page);
uint16_t page_segment(uint16_t page);

// Slot operations.
uint16_t allocate_page(uint16_t page);
uint16_t largest_free_block();
void set_page_segment(uint16_t page, uint16_t segment);
uint8_t get_pixel(uint16_t page, int16_t x, int16_t y);
void read_pixel_row(uint8_t* buffer, uint16_t page, int16_t x, int16_t y, uint16_t count);
// Writes count rounded up to even bytes (an odd count writes data[count] too).
void write_pixel_row(const uint8_t* data, uint16_t page, int16_t x, int16_t y, uint16_t count);
void copy_rect(const DrawPort& source, int16_t x, int16_t y, uint16_t width, uint16_t height,
               const DrawPort& target, int16_t target_x, int16_t target_y);
void replace_colour(const DrawPort& port, int16_t x, int16_t y, uint16_t width, uint16_t height,
                    uint8_t old_colour, uint8_t new_colour);
void show_page(uint16_t page);
void dissolve_page(uint16_t page, uint16_t speed);

// Test seam: every page back on the screen segment, layers and masks clear.
void reset_pages();
