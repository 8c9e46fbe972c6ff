// The emulated VGA as the player sees it: the window, the DAC, the text
// screen, the video mode and the presentation of one frame through the
// chosen filters.
#pragma once

#include <cstdint>
#include <vector>

#include "host/filter_settings.h"
#include "host/frame_changes.h"
#include "host/text_screen.h"

// The selections of the command line; a change marks the frame changed.
void set_filter_settings(const FilterSettings& settings);
const FilterSettings& filter_settings();

// Opens the window, renderer and textures (fatal when SDL cannot) and resets
// the DAC, the mode and the text screen state to their start-up values.
void init_video();
// Destroys what init_video made and shuts SDL down; safe to call twice.
void shutdown_video();

void set_video_mode(uint16_t mode);
uint8_t video_mode();

void set_dac_colour(uint8_t index, uint8_t r, uint8_t g, uint8_t b);
void set_dac_range(uint16_t first, uint16_t count, const uint8_t* rgb);
void get_dac_range(uint16_t first, uint16_t count, uint8_t* out);

// Page 0's graphics-layer copy (colours without text) and text mask,
// kept in step with video memory by the graphics driver.
uint8_t* page0_graphics_layer();
uint8_t* page0_text_mask();

// Shows the frame when it changed, at most once every 14 ms.
void present_frame();
// Frames shown so far.
uint32_t presented_frame_count();

// The window picture as present_frame draws it from the current state
// (filters, text layer, letterbox), read back from the renderer without
// presenting it: XRGB8888 words, row-major. False without a window.
struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};
bool read_window_picture(WindowPicture* picture);

void toggle_fullscreen();

// Coordinate conversion between window positions and the 320 x 200 screen,
// through the renderer and the letterboxed rectangle. Screen positions from
// window_to_screen are clamped to 0..319 and 0..199.
void window_to_screen(float wx, float wy, int* sx, int* sy);
void screen_to_window(float sx, float sy, float* wx, float* wy);
