#include "mkdata/preview.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>

bool write_png(const std::filesystem::path& file, const Image& image, const Palette& palette,
               int scale) {
    FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    const int w = std::max(1, image.width * scale), h = std::max(1, image.height * scale);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(w) * 3, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (image.width == 0 || image.height == 0) break;
            const Rgb c = palette.colours[image.at(x / scale, y / scale)];
            row[size_t(x) * 3] = png_byte(c.r * 4 + c.r / 16);
            row[size_t(x) * 3 + 1] = png_byte(c.g * 4 + c.g / 16);
            row[size_t(x) * 3 + 2] = png_byte(c.b * 4 + c.b / 16);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

void write_previews(const std::vector<PreviewPicture>& pictures, const BitmapFont& label_font,
                    const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (const PreviewPicture& p : pictures)
        if (!write_png(dir / (p.name + ".png"), p.image, p.palette))
            throw std::runtime_error((dir / (p.name + ".png")).string() + ": cannot write");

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
