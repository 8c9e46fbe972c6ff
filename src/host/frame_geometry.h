// Where the 320 x 200 screen lands in the window: the largest centred 4:3
// rectangle, the integer factor of the sharp filters, and the mapping of
// render coordinates back to screen pixels.
#pragma once

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;

struct FrameRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// The letterboxed 4:3 rectangle inside a window of `width` x `height` pixels.
FrameRect destination_rect(float width, float height);

// The integer enlargement (1 to 6) the sharp filters render at first.
int sharp_factor(const FrameRect& rect);

// A render position to screen pixels, truncated and clamped to 0..319 and
// 0..199.
void render_to_screen(const FrameRect& rect, float rx, float ry, int* sx, int* sy);

// A (fractional) screen position to render coordinates.
void screen_to_render(const FrameRect& rect, float sx, float sy, float* rx, float* ry);
