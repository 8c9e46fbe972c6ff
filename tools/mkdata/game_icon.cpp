/*
 * Draws the desktop icon as 64 x 64 palette-indexed pixel art and writes it as PNG files of 64 and
 * 256 pixels. draw_icon paints with IconColour indices, enlarged maps each index through kColours
 * to packed RGB while repeating pixels, and run_icon creates the output directory and writes both
 * sizes.
 */
#include "mkdata/game_icon.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "host/png_file.h"
#include "mkdata/image.h"

namespace {

namespace fs = std::filesystem;

// Indices into kColours, so the order here must match that table's rows.
enum IconColour : uint8_t {
    kCorner,
    kTile,
    kTileEdge,
    kOcean,
    kOceanDeep,
    kLand,
    kLandDark,
    kGold,
    kGoldDark,
    kJewel,
    kOutline,
    kShine,
    kColourCount
};

// 8-bit red, green, blue of each colour above.
constexpr uint8_t kColours[kColourCount][3] = {
    {0, 0, 0},     {40, 52, 72},   {92, 108, 136}, {52, 120, 200}, {28, 72, 148}, {84, 168, 72},
    {48, 116, 52}, {236, 192, 64}, {172, 124, 36}, {200, 40, 48},  {16, 20, 28},  {180, 220, 252},
};

Image draw_icon() {
    Image img(64, 64, kCorner);
    // The tile with rounded corners and a lighter rim.
    img.fill_rect(4, 2, 56, 60, kTileEdge);
    // Two overlapping rectangles offset by two pixels leave each corner cut; the inner pair does
    // the same one pixel further in, leaving a rim.
    img.fill_rect(2, 4, 60, 56, kTileEdge);
    img.fill_rect(5, 4, 54, 56, kTile);
    img.fill_rect(4, 5, 56, 54, kTile);
    // The globe: ocean with a darker night side, two continents, a rim.
    const int cx = 32, cy = 38, r = 20;
    img.fill_circle(cx, cy, r + 1, kOutline);
    img.fill_circle(cx, cy, r, kOceanDeep);
    img.fill_circle(cx - 3, cy - 2, r - 3, kOcean);
    img.fill_ellipse(cx - 9, cy - 6, 6, 8, kLand);
    img.fill_ellipse(cx - 6, cy + 5, 4, 6, kLand);
    img.fill_ellipse(cx + 9, cy + 2, 5, 9, kLand);
    img.fill_ellipse(cx + 11, cy + 7, 3, 5, kLandDark);
    img.fill_ellipse(cx - 11, cy - 3, 2, 4, kLandDark);
    img.line(cx - r + 4, cy, cx + r - 4, cy, kOceanDeep);  // the equator
    img.fill_rect(cx - 12, cy - 13, 3, 2, kShine);
    img.set(cx - 13, cy - 11, kShine);
    // The crown resting on the globe: a band and three points with jewels.
    img.fill_rect(19, 16, 26, 6, kOutline);
    img.fill_rect(20, 17, 24, 4, kGold);
    img.fill_rect(20, 20, 24, 1, kGoldDark);
    for (int p = 0; p < 3; ++p) {
        const int px = 22 + p * 10;
        for (int h = 0; h < 8; ++h) {
            // half is (7-h)/3, so rows 0 and 1 of each point are 5 pixels wide, rows 2 to 4 are 3
            // and rows 5 to 7 are 1.
            const int half = (7 - h) / 3;
            img.fill_rect(px - half, 9 + h, 1 + 2 * half, 1, kGold);
        }
        img.set(px, 8, kOutline);
        img.fill_circle(px, 7, 1, kGold);
    }
    img.fill_rect(31, 18, 2, 2, kJewel);
    img.fill_rect(23, 18, 2, 2, kOcean);
    img.fill_rect(39, 18, 2, 2, kLand);
    return img;
}

PngPicture enlarged(const Image& img, int scale) {
    PngPicture png;
    png.width = img.width * scale;
    png.height = img.height * scale;
    png.pixels.resize(size_t(png.width) * size_t(png.height));
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            // Integer division maps each output pixel back to its source pixel, and colours are
            // packed as 0xRRGGBB.
            const uint8_t* c = kColours[img.at(x / scale, y / scale)];
            png.pixels[size_t(y) * size_t(png.width) + size_t(x)] =
                uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
        }
    return png;
}

}  // namespace

int run_icon(int argc, char** argv) {
    if (argc != 2) {
        std::fputs(kIconUsage, stderr);
        return 1;
    }
    const fs::path out = argv[1];
    std::error_code ec;
    // An existing directory is not an error; only a failure to create it stops the run.
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "vorrin-tool icon: %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    const Image icon = draw_icon();
    for (int size : {64, 256}) {
        std::string error;
        const fs::path file = out / ("vorrin-" + std::to_string(size) + ".png");
        // Scale is size/64: 1 for the 64-pixel file, 4 for the 256-pixel one; the first write
        // failure returns 1, leaving any file already written.
        if (!write_png(file.string(), enlarged(icon, size / 64), &error)) {
            std::fprintf(stderr, "vorrin-tool icon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
