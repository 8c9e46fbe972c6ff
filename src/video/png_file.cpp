/*
 * Converts between PNG files on disk and two in-memory picture forms with libpng. One form is an
 * indexed image with one byte per pixel and a palette of RGB triples, handled through libpng's
 * low-level read and write structures. The other is a true-colour picture of packed 0xRRGGBB
 * values, handled through libpng's simplified png_image API. Every function reports failure by
 * returning false and storing a message in *error, so callers must pass a non-null error. The
 * indexed pair closes its FILE through a unique_ptr and destroys the libpng structures on each
 * exit path, including the setjmp branch.
 */
#include "video/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Bytes per pixel in the buffers handed to the simplified API; pixel i starts at byte 3 * i.
constexpr int kRgbChannels = 3;

// Deleter that closes the FILE opened in each indexed function, whichever return is taken.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool write_indexed_png(const std::string& path, const IndexedImage& image, std::string* error) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        *error = "cannot create " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        *error = "out of memory";
        return false;
    }
    // libpng reports an error inside a later call by jumping back here. This branch frees both
    // structures, and the unique_ptr then closes the file as the function returns.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        *error = "cannot write " + path;
        return false;
    }
    png_init_io(png, file.get());
    // Bit depth 8 with a palette means one byte per index, so each row of image.pixels can be
    // passed unchanged.
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Only whole triples count: a palette of 7 bytes gives 2 colours and its last byte is ignored.
    std::vector<png_color> colours(image.palette.size() / 3);
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = {image.palette[3 * i], image.palette[3 * i + 1], image.palette[3 * i + 2]};
    png_set_PLTE(png, info, colours.data(), int(colours.size()));
    png_write_info(png, info);
    // Row y starts y * width bytes into the pixels; the product is formed in size_t.
    for (uint32_t y = 0; y < image.height; ++y)
        png_write_row(png, image.pixels.data() + size_t(y) * image.width);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool read_indexed_png(const std::string& path, IndexedImage* image, std::string* error) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        *error = "cannot open " + path;
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        *error = path + " is not a readable PNG file";
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // Only palette PNGs are accepted; RGB or grey files are refused rather than converted.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        *error = path + " is not an indexed (palette) PNG";
        return false;
    }
    // Depths 1, 2 and 4 pack several indices into each byte. png_set_packing widens them to one
    // byte each, and png_read_update_info applies this before the sizes and rows are used.
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    png_read_update_info(png, info);
    image->width = png_get_image_width(png, info);
    image->height = png_get_image_height(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    // When the file has no palette, count stays 0 and image->palette ends up empty.
    png_get_PLTE(png, info, &colours, &count);
    image->palette.clear();
    for (int i = 0; i < count; ++i) {
        image->palette.push_back(colours[i].red);
        image->palette.push_back(colours[i].green);
        image->palette.push_back(colours[i].blue);
    }
    // The limit is checked after the header is read but before the pixel buffer is sized. A file
    // 5000 pixels wide is therefore refused without allocating its pixels, but only after
    // image->palette has already been replaced.
    if (image->width > 4096 || image->height > 4096) {
        png_destroy_read_struct(&png, &info, nullptr);
        *error = path + " is too large";
        return false;
    }
    image->pixels.assign(size_t(image->width) * image->height, 0);
    // png_read_image wants one pointer per row. Each pointer points into the single contiguous
    // pixels buffer, so the rows land in row-major order.
    std::vector<png_bytep> rows(image->height);
    for (uint32_t y = 0; y < image->height; ++y)
        rows[y] = image->pixels.data() + size_t(y) * image->width;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool write_png(const std::string& path, const PngPicture& picture, std::string* error) {
    const size_t count = size_t(picture.width) * size_t(picture.height);
    // A zero or negative side, or a pixel count other than width * height, is refused before any
    // file is touched.
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != count) {
        *error = "empty or inconsistent picture";
        return false;
    }
    std::vector<uint8_t> rgb(count * kRgbChannels);
    // Each pixel holds 0xRRGGBB in its low 24 bits and its top byte is dropped: 0x00FF8040 gives
    // the bytes FF, 80, 40.
    for (size_t i = 0; i < count; ++i) {
        rgb[i * kRgbChannels] = uint8_t(picture.pixels[i] >> 16);
        rgb[i * kRgbChannels + 1] = uint8_t(picture.pixels[i] >> 8);
        rgb[i * kRgbChannels + 2] = uint8_t(picture.pixels[i]);
    }
    png_image image;
    // The simplified API needs a zeroed png_image with only the version set before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGB;
    // The image is written next to the target and then renamed over it, so path changes only once
    // a complete file exists. On either failure the temporary file is removed.
    const std::string temporary = path + ".tmp";
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, rgb.data(),
                                 picture.width * kRgbChannels, nullptr)) {
        *error = image.message;
        png_image_free(&image);
        std::remove(temporary.c_str());
        return false;
    }
    // On POSIX systems std::rename replaces an existing file at path; errno then says why a rename
    // failed.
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
    // Setting the format after begin_read asks libpng to convert whatever the file holds to 8-bit
    // RGB. The buffer sized by PNG_IMAGE_SIZE is then width * height * 3 bytes.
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
    // Each RGB triple is repacked into 0xRRGGBB with a zero top byte, the layout write_png takes.
    for (size_t i = 0; i < picture->pixels.size(); ++i) {
        picture->pixels[i] = uint32_t(rgb[i * kRgbChannels]) << 16 |
                             uint32_t(rgb[i * kRgbChannels + 1]) << 8 | rgb[i * kRgbChannels + 2];
    }
    return true;
}
