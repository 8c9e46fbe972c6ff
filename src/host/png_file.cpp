/*
 * Reads and writes PNG files through libpng in two ways: indexed pictures through the low-level
 * png_struct interface, and RGB pictures through the simplified png_image interface. For indexed
 * files, the public functions open the file, create and destroy the libpng structures and set the
 * error text. Helpers that hold only plain locals make the libpng calls that may longjmp, and
 * report success as a bool. write_png writes path + ".tmp" first and renames it over path only
 * once libpng has finished.
 */
#include "host/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kRgbChannels = 3;

// Lets unique_ptr close the FILE on every return of the public functions, error returns included.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp back to its setjmp: the functions that
// set it hold only plain locals (no object with a destructor is skipped);
// the callers own the file, the buffers and the messages.

bool write_indexed_rows(png_structp png, png_infop info, std::FILE* file, const IndexedImage& image,
                        const png_color* colours, int colour_count) {
    // setjmp returns nonzero when libpng longjmps back after an error; the helper then only
    // reports false and leaves the destruction to its caller.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    // Palette colour type at bit depth 8 means one byte per pixel, so each row is exactly width
    // bytes of image.pixels.
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, colour_count);
    png_write_info(png, info);
    // Row y starts at y * width, so pixels must hold at least width * height bytes.
    for (uint32_t y = 0; y < image.height; ++y)
        png_write_row(png, image.pixels.data() + size_t(y) * image.width);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool write_indexed_png(const std::string& path, const IndexedImage& image, std::string* error) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        *error = "cannot create " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // The info struct is made only when the write struct was, so a null info covers both failures
    // and the destroy call below frees whatever was made.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        *error = "out of memory";
        return false;
    }
    // Palette bytes are grouped in threes and a trailing partial group is dropped: 768 bytes give
    // 256 colours, 10 bytes give 3.
    std::vector<png_color> colours(image.palette.size() / 3);
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = {image.palette[3 * i], image.palette[3 * i + 1], image.palette[3 * i + 2]};
    const bool written =
        write_indexed_rows(png, info, file.get(), image, colours.data(), int(colours.size()));
    // The structures are destroyed whether or not the rows were written.
    png_destroy_write_struct(&png, &info);
    if (!written) *error = "cannot write " + path;
    return written;
}

namespace {

// What read_png_header learns. colours points into libpng's info struct, so it is valid only while
// the reader lives.
struct PngHeader {
    bool palette = false;
    uint32_t width = 0, height = 0;
    png_colorp colours = nullptr;
    int colour_count = 0;
};

bool read_png_header(png_structp png, png_infop info, std::FILE* file, PngHeader* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    // A non-palette image stops here before any transformation is set, so the caller can reject
    // it.
    header->palette = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    if (!header->palette) return true;
    // Packing widens 1-, 2- and 4-bit indices to one byte each; for example, a 4-bit row of 10
    // pixels (5 bytes) becomes 10 bytes. Width and height are read after png_read_update_info so
    // that they describe the transformed rows.
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    png_read_update_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    png_get_PLTE(png, info, &header->colours, &header->colour_count);
    return true;
}

bool read_png_rows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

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
    // Every way out below destroys the reader.
    struct ReaderCloser {
        // Held by reference, so the destructor destroys png and info as they stand when the
        // function returns.
        png_structp& png;
        png_infop& info;
        ~ReaderCloser() { png_destroy_read_struct(&png, &info, nullptr); }
    } closer{png, info};
    PngHeader header;
    if (!read_png_header(png, info, file.get(), &header)) {
        *error = path + " is not a readable PNG file";
        return false;
    }
    if (!header.palette) {
        *error = path + " is not an indexed (palette) PNG";
        return false;
    }
    image->width = header.width;
    image->height = header.height;
    image->palette.clear();
    // The palette is copied while the reader, and so the colours it points to, is still alive.
    for (int i = 0; i < header.colour_count; ++i) {
        image->palette.push_back(header.colours[i].red);
        image->palette.push_back(header.colours[i].green);
        image->palette.push_back(header.colours[i].blue);
    }
    // Caps each side at 4096, so the pixel buffer stays at most 4096 x 4096 bytes.
    if (image->width > 4096 || image->height > 4096) {
        *error = path + " is too large";
        return false;
    }
    // Zero-filled first; the row pointers aim straight into it, so libpng decodes into
    // image->pixels with no copy.
    image->pixels.assign(size_t(image->width) * image->height, 0);
    std::vector<png_bytep> rows(image->height);
    for (uint32_t y = 0; y < image->height; ++y)
        rows[y] = image->pixels.data() + size_t(y) * image->width;
    if (!read_png_rows(png, rows.data())) {
        *error = path + " is not a readable PNG file";
        return false;
    }
    return true;
}

bool write_png(const std::string& path, const PngPicture& picture, std::string* error) {
    const size_t count = size_t(picture.width) * size_t(picture.height);
    // Rejects non-positive sizes and any pixel count other than width x height; a 320 x 200
    // picture needs exactly 64000 words.
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != count) {
        *error = "empty or inconsistent picture";
        return false;
    }
    std::vector<uint8_t> rgb(count * kRgbChannels);
    for (size_t i = 0; i < count; ++i) {
        // Splits each word into red, green and blue bytes: 0x00FF8000 becomes 255, 128, 0. The top
        // byte is ignored.
        rgb[i * kRgbChannels] = uint8_t(picture.pixels[i] >> 16);
        rgb[i * kRgbChannels + 1] = uint8_t(picture.pixels[i] >> 8);
        rgb[i * kRgbChannels + 2] = uint8_t(picture.pixels[i]);
    }
    png_image image;
    // The simplified API requires a zeroed png_image with its version set before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGB;
    // The temporary file sits beside the target, in the same directory, for the rename below.
    const std::string temporary = path + ".tmp";
    // The row stride is width x 3 bytes, matching the packed rgb buffer.
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, rgb.data(),
                                 picture.width * kRgbChannels, nullptr)) {
        *error = image.message;
        png_image_free(&image);
        // A partial temporary file is removed, and an existing file at path is left as it was.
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
    // Setting the format after begin_read asks libpng to deliver the pixels as 8-bit RGB, whatever
    // the file stores.
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE gives width x height x 3 bytes for this format; a stride of 0 in finish_read
    // means tightly packed rows.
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
        // Packs the three bytes back into 0xRRGGBB, leaving the top byte zero.
        picture->pixels[i] = uint32_t(rgb[i * kRgbChannels]) << 16 |
                             uint32_t(rgb[i * kRgbChannels + 1]) << 8 | rgb[i * kRgbChannels + 2];
    }
    return true;
}
