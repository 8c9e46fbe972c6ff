#include "host/video.h"

#include <cstring>

#include "dos/conventional_memory.h"

namespace {

FilterSettings g_filters;
uint8_t g_mode = 3;
uint8_t g_dac[256][3];
uint8_t g_graphics_layer[64000];
uint8_t g_text_mask[64000];
uint8_t g_cursor_row, g_cursor_column;
bool g_changed = true;

}  // namespace

void set_filter_settings(const FilterSettings& settings) { g_filters = settings; }
const FilterSettings& filter_settings() { return g_filters; }
void init_video() {}
void shutdown_video() {}
void set_video_mode(uint16_t mode) { g_mode = uint8_t(mode & 0x7F); }
uint8_t video_mode() { return g_mode; }
void set_dac_colour(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
    g_dac[index][0] = r & 63;
    g_dac[index][1] = g & 63;
    g_dac[index][2] = b & 63;
}
void set_dac_range(uint16_t first, uint16_t count, const uint8_t* rgb) {
    for (uint16_t i = 0; i < count; ++i)
        set_dac_colour(uint8_t(first + i), rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
}
void get_dac_range(uint16_t first, uint16_t count, uint8_t* out) {
    for (uint16_t i = 0; i < count; ++i) std::memcpy(out + 3 * i, g_dac[uint8_t(first + i)], 3);
}
uint8_t* page0_graphics_layer() { return g_graphics_layer; }
uint8_t* page0_text_mask() { return g_text_mask; }
void set_cursor(uint8_t row, uint8_t column) {
    g_cursor_row = row;
    g_cursor_column = column;
}
void get_cursor(uint8_t* row, uint8_t* column) {
    *row = g_cursor_row;
    *column = g_cursor_column;
}
void teletype(uint8_t) {}
void write_cells(uint8_t, uint8_t, uint16_t) {}
void write_text_at(uint8_t, uint8_t, const char*) {}
void mark_frame_changed() { g_changed = true; }
bool frame_changed() { return g_changed; }
void present_frame() {}
void window_to_screen(float, float, int* sx, int* sy) { *sx = *sy = 0; }
void screen_to_window(float, float, float* wx, float* wy) { *wx = *wy = 0; }
