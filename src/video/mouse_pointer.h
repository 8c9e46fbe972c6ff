// The software mouse pointer: a sprite painted into the screen page, with
// the pixels under it saved and put back.
#pragma once

#include <cstdint>

void set_pointer_shape(int16_t hot_x, int16_t hot_y, uint16_t sprite);
void show_pointer();
void hide_pointer();
// Sets the position and, with a mouse present, warps the system pointer
// there; the pointer image is not redrawn.
void move_pointer(int16_t x, int16_t y);
bool pointer_shown();

// The host's motion hook: moves a shown pointer to the new position.
void pointer_moved(int16_t x, int16_t y);
// show_page: when the pointer is shown, saves the background from `page`
// and draws the pointer into it before the page is copied to the screen.
void draw_pointer_into_page(uint16_t page);

// Test seam: no shape, hidden, at (0, 0), nothing saved.
void reset_pointer();
