// Sprites: small transparent images in a heap of conventional memory.
// A sprite starts at offset 0 of its own segment: width and height words,
// then one row record per row (count, skip, count pixel bytes), colour 0
// being transparent.
#pragma once

#include <cstdint>

#include "video/draw_port.h"

struct SpriteRect {
    int16_t x, y, width, height;
};

// Slot operations.
void begin_sprite_heap();
// Shrinks the heap to what was used (or frees it) and returns its start
// segment, or 0 when that failed.
uint16_t end_sprite_heap();
uint16_t begin_sprite(uint16_t width, uint16_t height);
uint16_t add_sprite_row(const uint8_t* pixels);
uint16_t end_sprite();
// Builds a sprite from a page rectangle; a page number p <= 0 means page -p.
uint16_t capture_sprite(int16_t page, int16_t x, int16_t y, uint16_t width, uint16_t height);
void draw_sprite(const DrawPort& port, int16_t x, int16_t y, uint16_t sprite);
// Returns the drawn rectangle in port coordinates (all zero when nothing was drawn).
SpriteRect draw_sprite_clipped(const DrawPort& port, int16_t x, int16_t y, uint16_t sprite);

// The drawing both operations share, without a slot check (the pointer uses it).
SpriteRect draw_sprite_on(const DrawPort& port, int32_t x, int32_t y, uint16_t sprite, bool clip);
uint16_t sprite_width(uint16_t sprite);
uint16_t sprite_height(uint16_t sprite);

// Test seam: forgets the heap without touching the arena.
void reset_sprite_heap();
