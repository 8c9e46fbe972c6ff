// PNG files of XRGB8888 pictures (stored as 8-bit RGB). Writing goes through
// a temporary file renamed into place, so a file of the name is always whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // red << 16 | green << 8 | blue, row-major
};

// False with a message in `error` when the file cannot be written.
bool write_png(const std::string& path, const PngPicture& picture, std::string* error);
// False with a message in `error` when the file cannot be read as a PNG.
bool read_png(const std::string& path, PngPicture* picture, std::string* error);
