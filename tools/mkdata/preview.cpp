#include "mkdata/preview.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "host/png_file.h"

void write_previews(const std::vector<PreviewPicture>& pictures, const BitmapFont& label_font,
                    const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    // Each picture as the picture tools show it: an indexed PNG under the
    // palette it is seen with in the game.
    for (const PreviewPicture& p : pictures) {
        IndexedImage png;
        png.width = uint32_t(std::max(1, p.image.width));
        png.height = uint32_t(std::max(1, p.image.height));
        png.pixels = p.image.pixels;
        png.pixels.resize(size_t(png.width) * png.height, 0);
        for (const Rgb& c : p.palette.colours) {
            png.palette.push_back(dac_to_8bit(c.r));
            png.palette.push_back(dac_to_8bit(c.g));
            png.palette.push_back(dac_to_8bit(c.b));
        }
        std::string error;
        if (!write_indexed_png((dir / (p.name + ".png")).string(), png, &error))
            throw std::runtime_error(error);
    }

    // Contact sheet: every picture at half size under its name, four per row,
    // in true colour (pictures have different palettes).
    const int cell_w = 164, cell_h = 112, columns = 4;
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    const int sheet_w = cell_w * columns, sheet_h = cell_h * rows;
    std::vector<png_byte> rgb(size_t(sheet_w) * sheet_h * 3, 40);
    auto put = [&](int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= sheet_w || y >= sheet_h) return;
        png_byte* px = &rgb[(size_t(y) * sheet_w + x) * 3];
        px[0] = png_byte(c.r * 4 + c.r / 16);
        px[1] = png_byte(c.g * 4 + c.g / 16);
        px[2] = png_byte(c.b * 4 + c.b / 16);
    };
    for (size_t i = 0; i < pictures.size(); ++i) {
        const PreviewPicture& p = pictures[i];
        const int ox = int(i % columns) * cell_w + 2, oy = int(i / columns) * cell_h + 10;
        Image label(cell_w, 9, 0);
        draw_text(label, label_font, 0, 0, p.name, 15);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < cell_w; ++x)
                if (label.at(x, y)) put(ox + x, oy - 10 + y, Rgb{63, 63, 63});
        for (int y = 0; y < p.image.height / 2; ++y)
            for (int x = 0; x < p.image.width / 2; ++x)
                put(ox + x, oy + y, p.palette.colours[p.image.at(2 * x, 2 * y)]);
    }
    FILE* f = std::fopen((dir / "contact-sheet.png").string().c_str(), "wb");
    if (!f) throw std::runtime_error((dir / "contact-sheet.png").string() + ": cannot write");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        throw std::runtime_error("contact sheet: libpng error");
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(sheet_w), png_uint_32(sheet_h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < sheet_h; ++y) png_write_row(png, &rgb[size_t(y) * sheet_w * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}
