// The graphics driver as a loaded program: its data segment (default
// palette, colour map, fonts), its palette operations and the waits it
// makes on the emulated clocks.
#pragma once

#include <cstdint>

inline constexpr uint16_t kDefaultPaletteOffset = 0x50;  // 128 entries, 6-bit components
inline constexpr uint16_t kColourMapOffset = 0x1D0;      // 16 entries written by set_colour_map
inline constexpr uint16_t kFontFileOffset = 0x630;       // "fonts.dm", loaded behind the driver

// Runs when the loader activates "MGRAPHIC.EXE" (the machine's start-up
// registers it with the host): records the driver's data segment, reads the
// font table the loader placed behind the data block and connects the
// software pointer to mouse motion.
void start_graphics_driver(uint16_t data_segment, uint16_t data_size);
uint16_t graphics_driver_data_segment();

// Slot operations.
void set_graphics_mode(uint16_t flags);
void set_colour_map(const uint8_t* colour_indices);
// Applies an "M0" chunk (identifier, length, first, last, colours from
// byte 6); anything else is ignored.
void set_palette_chunk(const uint8_t* chunk);

// The driver's waits: until the next emulated retrace, and until the next
// BIOS tick (through the countdown byte at 0040:0040).
void wait_for_retrace();
void wait_for_bios_tick();

// Test seam: replaces the two waits (nullptr restores the clock-driven ones).
void set_driver_waits(void (*retrace)(), void (*bios_tick)());
