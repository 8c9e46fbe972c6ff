// In-memory pictures of the generator: indexed pixels and a 6-bit palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A rectangle of a picture: a piece the game cuts, or a frame.
struct PieceRect {
    int x, y, w, h;
};

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;  // 0..63 each
};

struct Palette {
    std::array<Rgb, 256> colours{};
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Image() = default;
    Image(int w, int h, uint8_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}

    uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Clipped writes: drawing past an edge is silently cut.
    void set(int x, int y, uint8_t c) {
        if (inside(x, y)) pixels[size_t(y) * width + x] = c;
    }
    void fill_rect(int x, int y, int w, int h, uint8_t c);
    void frame_rect(int x, int y, int w, int h, uint8_t c);
    void line(int x0, int y0, int x1, int y1, uint8_t c);
    void fill_circle(int cx, int cy, int r, uint8_t c);
    void fill_ellipse(int cx, int cy, int rx, int ry, uint8_t c);
    // Copies `src` with its top-left at (x, y); `transparent` >= 0 skips that colour.
    void blit(const Image& src, int x, int y, int transparent = -1);
    Image crop(int x, int y, int w, int h) const;
    // Replaces colour `from` by `to` inside the rectangle.
    void recolour(int x, int y, int w, int h, uint8_t from, uint8_t to);
};
