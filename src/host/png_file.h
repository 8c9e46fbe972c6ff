// PNG files: indexed (8-bit palette) pictures for the picture tools and for
// looking at pages from tests, and XRGB8888 pictures for screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IndexedImage {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;   // width x height colour indices, row-major
    std::vector<uint8_t> palette;  // 3 bytes (8-bit red, green, blue) per entry
};

// Writes an 8-bit indexed PNG; false with `error` set on failure.
bool write_indexed_png(const std::string& path, const IndexedImage& image, std::string* error);
// Reads a PNG that must be indexed with at most 8 bits per pixel (smaller
// depths are widened to one byte per pixel); false with `error` set otherwise.
bool read_indexed_png(const std::string& path, IndexedImage* image, std::string* error);

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // red << 16 | green << 8 | blue, row-major
};

// Writes 8-bit RGB through a temporary file renamed into place, so a file of
// the name is always whole; false with a message in `error` on failure.
bool write_png(const std::string& path, const PngPicture& picture, std::string* error);
// False with a message in `error` when the file cannot be read as a PNG.
bool read_png(const std::string& path, PngPicture* picture, std::string* error);

// 6-bit DAC components to 8 bits as the screen shows them, and back.
inline uint8_t dac_to_8bit(uint8_t c) {
    return uint8_t(((c & 63) << 2) | ((c & 63) >> 4));
}
inline uint8_t eight_bit_to_dac(uint8_t c) {
    return uint8_t(c >> 2);
}
