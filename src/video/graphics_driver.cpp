/*
 * Holds the graphics driver's data segment and implements its palette slots and its waits.
 * start_graphics_driver must run first: it records the segment from which set_graphics_mode and
 * set_colour_map read the default palette and colour map, loads the fonts placed after the data
 * block, and hooks pointer motion. Both waits block on emulated clocks while servicing the host,
 * unless a test has replaced them through set_driver_waits.
 */
#include "video/graphics_driver.h"

#include <cstring>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "host/input.h"
#include "host/timing.h"
#include "host/video.h"
#include "video/fonts.h"
#include "video/graphics_slots.h"
#include "video/mouse_pointer.h"

namespace {

uint16_t g_data_segment = 0;
void (*g_retrace_wait)() = nullptr;
void (*g_bios_tick_wait)() = nullptr;

constexpr uint32_t kBiosCountdownAddress = 0x440;  // 0040:0040

}  // namespace

void start_graphics_driver(uint16_t data_segment, uint16_t data_size) {
    g_data_segment = data_segment;
    // The loader puts the font file at the paragraph after the data block:
    // offset 0x630 for the game's driver.
    uint16_t fonts_offset = uint16_t((uint32_t(data_size) + 15) & ~15u);
    uint32_t fonts_address = uint32_t(data_segment) * 16 + fonts_offset;
    // The font table may be read only up to the end of conventional memory; a start at or past it
    // gives 0 bytes, and so an empty font table.
    uint32_t available =
        fonts_address < kConventionalMemorySize ? kConventionalMemorySize - fonts_address : 0;
    load_font_table(far_pointer(data_segment, fonts_offset), available);
    set_pointer_motion_hook(pointer_moved);
}

uint16_t graphics_driver_data_segment() {
    return g_data_segment;
}

void set_graphics_mode(uint16_t flags) {
    check_slot(graphics_slot::set_graphics_mode);
    // Bit 0x80 of the flags passes through into the mode number next to mode 0x13.
    set_video_mode(uint16_t(0x13 | (flags & 0x80)));
    // The 128 default colours go into DAC entries 0 to 127.
    set_dac_range(0, 128, far_pointer(g_data_segment, kDefaultPaletteOffset));
}

void set_colour_map(const uint8_t* colour_indices) {
    check_slot(graphics_slot::set_colour_map);
    const uint8_t* defaults = far_pointer(g_data_segment, kDefaultPaletteOffset);
    uint8_t* map = far_pointer(g_data_segment, kColourMapOffset);
    // Map entry i becomes the three components of default colour colour_indices[i]; the 16 entries
    // then fill DAC entries 0 to 15.
    for (int i = 0; i < 16; ++i) std::memcpy(map + 3 * i, defaults + 3 * colour_indices[i], 3);
    set_dac_range(0, 16, map);
}

void set_palette_chunk(const uint8_t* chunk) {
    check_slot(graphics_slot::set_palette_chunk);
    if (chunk[0] != 'M' || chunk[1] != '0') return;
    uint8_t first = chunk[4], last = chunk[5];
    // first and last are inclusive, e.g. 16 and 31 load 16 colours; a reversed range is ignored.
    if (last < first) return;
    set_dac_range(first, uint16_t(last - first + 1), chunk + 6);
}

void wait_for_retrace() {
    if (g_retrace_wait) return g_retrace_wait();
    // Returns once the retrace count has moved past the value seen on entry.
    uint32_t seen = retrace_count();
    while (retrace_count() == seen) service_and_sleep();
}

void wait_for_bios_tick() {
    if (g_bios_tick_wait) return g_bios_tick_wait();
    uint8_t* countdown = conventional_memory() + kBiosCountdownAddress;
    *countdown = 1;
    while (*countdown == 1) service_and_sleep();
}

void set_driver_waits(void (*retrace)(), void (*bios_tick)()) {
    g_retrace_wait = retrace;
    g_bios_tick_wait = bios_tick;
}
