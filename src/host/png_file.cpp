#include "host/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kChannels = 3;

}  // namespace

bool write_png(const std::string& path, const PngPicture& picture, std::string* error) {
    const size_t count = size_t(picture.width) * size_t(picture.height);
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != count) {
        *error = "empty or inconsistent picture";
        return false;
    }
    std::vector<uint8_t> rgb(count * kChannels);
    for (size_t i = 0; i < count; ++i) {
        rgb[i * kChannels] = uint8_t(picture.pixels[i] >> 16);
        rgb[i * kChannels + 1] = uint8_t(picture.pixels[i] >> 8);
        rgb[i * kChannels + 2] = uint8_t(picture.pixels[i]);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGB;
    const std::string temporary = path + ".tmp";
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, rgb.data(),
                                 picture.width * kChannels, nullptr)) {
        *error = image.message;
        png_image_free(&image);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool read_png(const std::string& path, PngPicture* picture, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        *error = image.message;
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        *error = image.message;
        png_image_free(&image);
        return false;
    }
    picture->width = int(image.width);
    picture->height = int(image.height);
    picture->pixels.resize(size_t(image.width) * image.height);
    for (size_t i = 0; i < picture->pixels.size(); ++i) {
        picture->pixels[i] = uint32_t(rgb[i * kChannels]) << 16 |
                             uint32_t(rgb[i * kChannels + 1]) << 8 | rgb[i * kChannels + 2];
    }
    return true;
}
