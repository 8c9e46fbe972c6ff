/*
 * Implements Image's drawing operations on top of the clipped set, so shapes may run past the
 * edges and only the part inside is written. crop reads through inside, so any area outside the
 * source stays colour 0 in the result.
 */
#include "mkdata/image.h"

#include <cstdlib>

void Image::fill_rect(int x, int y, int w, int h, uint8_t c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Image::frame_rect(int x, int y, int w, int h, uint8_t c) {
    // A zero or negative size draws nothing. A width or height of 1 writes the same row or column
    // twice, which is harmless.
    if (w <= 0 || h <= 0) return;
    fill_rect(x, y, w, 1, c);
    fill_rect(x, y + h - 1, w, 1, c);
    fill_rect(x, y, 1, h, c);
    fill_rect(x + w - 1, y, 1, h, c);
}

void Image::line(int x0, int y0, int x1, int y1, uint8_t c) {
    // Integer Bresenham line for all directions. Both end points are drawn. For example, (0,0) to
    // (3,1) starts with err 2 and visits (0,0), (1,0), (2,1) and (3,1).
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Image::fill_circle(int cx, int cy, int r, uint8_t c) {
    fill_ellipse(cx, cy, r, r, c);
}

void Image::fill_ellipse(int cx, int cy, int rx, int ry, uint8_t c) {
    // A radius of zero or less still marks the centre pixel, so tiny shapes never vanish.
    if (rx <= 0 || ry <= 0) {
        set(cx, cy, c);
        return;
    }
    for (int j = -ry; j <= ry; ++j)
        for (int i = -rx; i <= rx; ++i)
            if (i * i * ry * ry + j * j * rx * rx <= rx * rx * ry * ry + rx * ry / 2)
                set(cx + i, cy + j, c);
}

void Image::blit(const Image& src, int x, int y, int transparent) {
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) {
            const uint8_t c = src.at(i, j);
            // The default of -1 can never equal a pixel value of 0..255, so nothing is skipped
            // unless a colour is given.
            if (transparent >= 0 && c == transparent) continue;
            set(x + i, y + j, c);
        }
}

Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (inside(x + i, y + j)) out.set(i, j, at(x + i, y + j));
    return out;
}

void Image::recolour(int x, int y, int w, int h, uint8_t from, uint8_t to) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (inside(i, j) && at(i, j) == from) set(i, j, to);
}
