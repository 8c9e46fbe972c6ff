/*
 * Fits the 320 x 200 screen into a window as a centred 4:3 rectangle, picks the integer prescale
 * of the sharp filters, and maps positions between window and screen through that rectangle.
 */
#include "host/frame_geometry.h"

#include <algorithm>

namespace {

constexpr int kLargestSharpFactor = 6;

int clamp_truncated(float value, int limit) {
    // The negated test also sends NaN to 0.
    if (!(value > 0)) return 0;
    if (value >= float(limit - 1)) return limit - 1;
    return int(value);
}

}  // namespace

FrameRect destination_rect(float width, float height) {
    // m is one aspect unit: an 800 x 700 window gives m = 200 and an 800 x 600 rectangle at (0,
    // 50).
    float m = std::min(width / 4, height / 3);
    return FrameRect{(width - 4 * m) / 2, (height - 3 * m) / 2, 4 * m, 3 * m};
}

int sharp_factor(const FrameRect& rect) {
    // A 1280 x 960 rectangle gives min(4, 4.8), truncated to 4.
    float k = std::min(rect.w / kScreenWidth, rect.h / kScreenHeight);
    if (!(k >= 1)) return 1;
    return std::min(int(k), kLargestSharpFactor);
}

void render_to_screen(const FrameRect& rect, float rx, float ry, int* sx, int* sy) {
    if (!(rect.w > 0 && rect.h > 0)) {  // a window of no size shows no picture
        *sx = *sy = 0;
        return;
    }
    *sx = clamp_truncated((rx - rect.x) * kScreenWidth / rect.w, kScreenWidth);
    *sy = clamp_truncated((ry - rect.y) * kScreenHeight / rect.h, kScreenHeight);
}

void screen_to_render(const FrameRect& rect, float sx, float sy, float* rx, float* ry) {
    *rx = sx * rect.w / kScreenWidth + rect.x;
    *ry = sy * rect.h / kScreenHeight + rect.y;
}
