/*
 * Implements rectangle fills, single pixels and clipped lines on a DrawPort. Coordinates are
 * port-local; the port's origin is added before page_offset turns them into a 16-bit page offset,
 * so positions wrap inside the 64 KiB page block. Every write goes through store_pixel so the
 * page's layer and mask follow the pixel, and each operation marks the frame changed. draw_line
 * clips against the box from (0, 0) to the port's limits with outcodes, then plot_line walks page
 * offsets with a Bresenham error term. set_pixel and draw_line record the port's x limit, which
 * later fill_rect calls read.
 */
#include "video/drawing.h"

#include <cstdlib>
#include <utility>

#include "host/video.h"
#include "video/page_store.h"

namespace {

// The x limit of the port last given to set_pixel or draw_line; fill_rect
// skips one-pixel spans at that column.
int16_t g_last_x_limit = 319;

// A point inside the box has code 0; two ends sharing a bit lie beyond the same edge.
enum Outcode : uint8_t { kRight = 1, kBelow = 2, kAbove = 4, kLeft = 8 };

uint8_t outcode(const DrawPort& port, int32_t x, int32_t y) {
    uint8_t code = 0;
    if (x > port.x_limit) code |= kRight;
    if (y > port.y_limit) code |= kBelow;
    if (y < 0) code |= kAbove;
    if (x < 0) code |= kLeft;
    return code;
}

bool fits_16(int32_t v) {
    return v >= -32768 && v <= 32767;
}

// p / c rounded to nearest: a non-zero remainder at least as large as the
// half value rounds away from zero; a quotient beyond 16 bits saturates.
int16_t rounded_quotient(int32_t p, int32_t c, int32_t half) {
    bool negative = (p < 0) != (c < 0);
    // A zero divisor gives the saturated value with the sign of p, or 0 when p is also 0.
    if (c == 0) return p == 0 ? 0 : (p < 0 ? -0x7F00 : 0x7F00);
    int32_t q = p / c;
    int32_t r = p % c;
    // Example: p 7, c 2, half 1 gives q 3 and r 1; since 1 >= 1, the result is 4.
    if (r != 0 && std::abs(r) >= std::abs(half)) q += negative ? -1 : 1;
    if (!fits_16(q)) return negative ? -0x7F00 : 0x7F00;
    return int16_t(q);
}

// Holds the end that clipping starts from and the deltas; both ends are clipped from this same
// base, so both land on the same line.
struct LineClip {
    const DrawPort& port;
    int16_t base_x, base_y;  // the end the clipping formulas start from
    int32_t dx, dy;

    // Moves an outside end onto the port's box; false when the line misses it.
    bool clip(int16_t& x, int16_t& y, uint8_t code) const {
        bool above = code & kAbove;
        if (code & (kRight | kLeft)) {
            int16_t cx = (code & kRight) ? port.x_limit : 0;
            int16_t cy = int16_t(
                base_y + rounded_quotient((cx - base_x) * dy, int32_t(dx), int32_t(dx) >> 1));
            if (cy >= 0 && cy <= port.y_limit) {
                x = cx;
                y = cy;
                return true;
            }
            // When the crossing with the side edge lies above the box, the line must enter through
            // the top edge rather than the bottom.
            if (cy < 0) above = true;
        }
        int16_t cy = above ? 0 : port.y_limit;
        int16_t cx =
            int16_t(base_x + rounded_quotient((cy - base_y) * dx, int32_t(dy), int32_t(dy) >> 1));
        // If the crossing with the top or bottom edge is also outside in x, the line misses the
        // box.
        if (cx < 0 || cx > port.x_limit) return false;
        x = cx;
        y = cy;
        return true;
    }
};

void plot_line(const DrawPort& port, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
               uint16_t colour) {
    x1 += port.x_origin;
    x2 += port.x_origin;
    y1 += port.y_origin;
    y2 += port.y_origin;
    // Ends are ordered so that y grows; ady is then never negative and each minor step is exactly
    // one row down.
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    mark_frame_changed();
    PageImages page = page_images(port.page);
    PixelOperation op = pixel_operation(colour);
    uint8_t c = uint8_t(colour);
    uint16_t offset = page_offset(x1, y1);
    auto plot = [&] {
        store_pixel(page, offset, apply_pixel_operation(op, page.pixels[offset], c));
    };
    int16_t sx = x2 >= x1 ? 1 : -1;
    uint16_t adx = uint16_t(std::abs(x2 - x1));
    uint16_t ady = uint16_t(y2 - y1);
    bool x_major = adx >= ady;
    uint16_t major = x_major ? adx : ady;
    uint16_t minor = x_major ? ady : adx;
    uint16_t major_step = x_major ? uint16_t(sx) : uint16_t(kPageWidth);
    uint16_t minor_step = x_major ? uint16_t(kPageWidth) : uint16_t(sx);
    if (major == minor || minor == 0) {
        // A diagonal steps one row down plus one column (321 or 319), and a line with no minor
        // change steps along its major axis only. Both plot major + 1 pixels, so a zero-length
        // line plots one pixel.
        uint16_t step = major == minor && major != 0 ? uint16_t(sx > 0 ? 321 : 319) : major_step;
        for (uint32_t i = 0; i <= major; ++i) {
            plot();
            offset = uint16_t(offset + step);
        }
        return;
    }
    // Example: major 5, minor 2 starts the error at -3; it goes -1, then 1 (diagonal, -4), -2,
    // then 0 (diagonal, -5), -3, so exactly two of the five steps are diagonal.
    int32_t error = -((int32_t(major) + 1) / 2);
    plot();
    for (uint32_t i = 0; i < major; ++i) {
        error += minor;
        if (error >= 0) {
            error -= major;
            // Offsets are 16-bit and wrap within the page block.
            offset = uint16_t(offset + major_step + minor_step);
        } else {
            offset = uint16_t(offset + major_step);
        }
        plot();
    }
}

}  // namespace

void fill_rect(const DrawPort& port, int16_t x, int16_t y, int16_t width, int16_t height,
               uint16_t colour) {
    if (width <= 0 || height <= 0) return;
    int32_t top = y + port.y_origin;
    // A rectangle starting above row 0 draws nothing at all; rows below 199 are cut off by the
    // clamp further down.
    if (top < 0) return;
    uint16_t left = uint16_t(x + port.x_origin);
    // left and right are 16-bit, so right < left when the sum wraps; every row is then skipped,
    // e.g. left 65530 with width 10 gives right 3.
    uint16_t right = uint16_t(left + width - 1);
    PageImages page = page_images(port.page);
    uint8_t c = uint8_t(colour);
    int32_t bottom = top + height - 1;
    if (bottom > kPageHeight - 1) bottom = kPageHeight - 1;
    // One-pixel-wide spans are skipped when they start at column 0 or at the x limit last recorded
    // by set_pixel or draw_line.
    bool skip_single = left == 0 || int16_t(left) == g_last_x_limit;
    for (int32_t row = top; row <= bottom; ++row) {
        if (right < left) continue;
        if (right == left && skip_single) continue;
        uint16_t offset = page_offset(left, row);
        for (uint32_t i = 0; i <= uint32_t(right - left); ++i)
            store_pixel(page, uint16_t(offset + i), c);
    }
    mark_frame_changed();
}

void set_pixel(const DrawPort& port, int16_t x, int16_t y, uint16_t colour) {
    // The limit is recorded before the bounds check, so even a rejected pixel changes what
    // fill_rect skips.
    g_last_x_limit = port.x_limit;
    // The bounds are checked in port-local coordinates; the origin is added only afterwards.
    if (x < 0 || x > port.x_limit || y < 0 || y > port.y_limit) return;
    PageImages page = page_images(port.page);
    uint16_t offset = page_offset(x + port.x_origin, y + port.y_origin);
    store_pixel(
        page, offset,
        apply_pixel_operation(pixel_operation(colour), page.pixels[offset], uint8_t(colour)));
    mark_frame_changed();
}

void draw_line(const DrawPort& port, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
               uint16_t colour) {
    g_last_x_limit = port.x_limit;
    uint8_t code1 = outcode(port, x1, y1);
    uint8_t code2 = outcode(port, x2, y2);
    if ((code1 | code2) == 0) {
        plot_line(port, x1, y1, x2, y2, colour);
        return;
    }
    // Both ends are beyond the same edge, so nothing can be visible.
    if (code1 & code2) return;
    // After the swap end 2 is always outside; end 1 may be outside too.
    if (code2 == 0) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        std::swap(code1, code2);
    }
    int32_t dx = int32_t(x2) - x1, dy = int32_t(y2) - y1;
    // Halving both deltas keeps their ratio close while keeping the clipping products within 32
    // bits.
    if (!fits_16(dx) || !fits_16(dy)) {
        dx >>= 1;
        dy >>= 1;
    }
    // The base is a copy of end 1 taken before either clip, so clipping end 1 still starts from
    // its original position.
    LineClip clipper{port, x1, y1, dx, dy};
    if (!clipper.clip(x2, y2, code2)) return;
    if (code1 && !clipper.clip(x1, y1, code1)) return;
    plot_line(port, x1, y1, x2, y2, colour);
}
