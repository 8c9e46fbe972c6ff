// vorrin-tool hq4x IN.png OUT.png: enlarges a picture of up to 320 x 200
// pixels (indexed, grey or RGB, with or without alpha) fourfold with the
// game's hq4x filter. Alpha, when the picture has it, is scaled as the top
// byte of each colour word; the output keeps it.
#include "hq4x_tool.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "host/hq4x.h"

namespace {

constexpr png_uint_32 kMaxWidth = 320;
constexpr png_uint_32 kMaxHeight = 200;

int fail(const char* path, const char* what) {
    std::fprintf(stderr, "vorrin-tool hq4x: %s: %s\n", path, what);
    return 1;
}

}  // namespace

int run_hq4x_tool(int argc, char** argv) {
    if (argc != 3) {
        std::fputs(kHq4xToolUsage, stderr);
        return 1;
    }
    const char* in_path = argv[1];
    const char* out_path = argv[2];

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // On failure, libpng's own message explains why the file could not be opened or read.
    if (!png_image_begin_read_from_file(&image, in_path)) return fail(in_path, image.message);
    const png_uint_32 width = image.width;
    const png_uint_32 height = image.height;
    // The size is checked before any pixel buffer is allocated. The image is freed here because
    // `png_image_finish_read` will not be called on this path.
    if (width > kMaxWidth || height > kMaxHeight) {
        png_image_free(&image);
        std::fprintf(stderr,
                     "vorrin-tool hq4x: %s: the picture is %u x %u pixels; at most %u x %u\n",
                     in_path, static_cast<unsigned>(width), static_cast<unsigned>(height),
                     static_cast<unsigned>(kMaxWidth), static_cast<unsigned>(kMaxHeight));
        return 1;
    }
    // Whether the input had alpha is noted before the format is forced to RGBA, so the output
    // keeps the input's channel count.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // libpng converts indexed, grey or RGB input to 8-bit RGBA; a row stride of 0 means tightly
    // packed rows.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
        return fail(in_path, image.message);

    std::vector<uint32_t> in(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        const uint32_t top = alpha ? p[3] : 0;
        // Each pixel is packed as AARRGGBB. Without alpha the top byte is 0; for example, opaque
        // red with alpha becomes 0xFFFF0000.
        in[i] = top << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    // Each side grows by `kHq4xFactor`; for the largest accepted picture, 320 x 200 becomes 1280 x
    // 800.
    const png_uint_32 out_width = width * kHq4xFactor;
    const png_uint_32 out_height = height * kHq4xFactor;
    std::vector<uint32_t> out(static_cast<std::size_t>(out_width) * out_height);
    hq4x_scale_image(in.data(), static_cast<int>(width), static_cast<int>(height), out.data());

    const int channels = alpha ? 4 : 3;
    std::vector<uint8_t> pixels(out.size() * channels);
    for (std::size_t i = 0; i < out.size(); ++i) {
        uint8_t* p = &pixels[i * channels];
        p[0] = static_cast<uint8_t>(out[i] >> 16);
        p[1] = static_cast<uint8_t>(out[i] >> 8);
        p[2] = static_cast<uint8_t>(out[i]);
        // The packed word is unpacked in reverse; alpha returns from the top byte only when the
        // input had it.
        if (alpha) p[3] = static_cast<uint8_t>(out[i] >> 24);
    }
    png_image result{};
    result.version = PNG_IMAGE_VERSION;
    result.width = out_width;
    result.height = out_height;
    result.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&result, out_path, 0, pixels.data(), 0, nullptr))
        return fail(out_path, result.message);
    return 0;
}
