// The driver entry slots of the graphics driver's operations.
#pragma once

#include <cstdint>

namespace graphics_slot {
// Slot numbers each operation passes to check_slot on entry; numbers with no name here, such as 5,
// 8 and 9, have no operation in this namespace.
inline constexpr uint16_t allocate_page = 0;
inline constexpr uint16_t largest_free_block = 1;
inline constexpr uint16_t capture_sprite = 2;
inline constexpr uint16_t replace_colour = 3;
// char_width, font_height and draw_text (4, 12, 21) are checked by the text operations in
// fonts.cpp.
inline constexpr uint16_t char_width = 4;
inline constexpr uint16_t draw_sprite_clipped = 6;
inline constexpr uint16_t end_sprite_heap = 7;
inline constexpr uint16_t dissolve_page = 10;
inline constexpr uint16_t font_height = 12;
inline constexpr uint16_t read_pixel_row = 13;
inline constexpr uint16_t get_pixel = 14;
inline constexpr uint16_t begin_sprite_heap = 18;
inline constexpr uint16_t write_pixel_row = 19;
inline constexpr uint16_t copy_rect = 20;
inline constexpr uint16_t draw_text = 21;
// The page operations in pages.cpp check 0, 1, 3, 10, 13, 14, 19, 20, 25 and 31.
inline constexpr uint16_t set_page_segment = 25;
// set_colour_map, set_palette_chunk and set_graphics_mode (27, 28, 37) are checked in
// graphics_driver.cpp.
inline constexpr uint16_t set_colour_map = 27;
inline constexpr uint16_t set_palette_chunk = 28;
inline constexpr uint16_t show_page = 31;
inline constexpr uint16_t draw_sprite = 32;
inline constexpr uint16_t end_sprite = 33;
inline constexpr uint16_t add_sprite_row = 34;
inline constexpr uint16_t begin_sprite = 35;
inline constexpr uint16_t set_graphics_mode = 37;
}  // namespace graphics_slot
