// Bitmap fonts read from BDF sources, and the game's font file built from
// them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mkdata/image.h"

struct Glyph {
    int width = 0;               // advance without the font's spacing
    std::vector<uint16_t> rows;  // one per cell row, MSB = leftmost pixel
};

struct BitmapFont {
    int height = 0;             // cell rows
    std::vector<Glyph> glyphs;  // codes 32..126
    const Glyph* glyph(int c) const {
        return (c >= 32 && c <= 126) ? &glyphs[size_t(c - 32)] : nullptr;
    }
};

// Reads a BDF file; every code 32..126 must be present.
BitmapFont read_bdf(const std::filesystem::path& file);

// Derived faces: each pixel widened `xscale` times and repeated `yscale`
// rows; `bold` adds one column of thickening.
BitmapFont scale_font(const BitmapFont& font, int xscale, int yscale, bool bold);

// Width in pixels of `text` with `spacing` added per character.
int text_width(const BitmapFont& font, const std::string& text, int spacing = 1);
// Draws `text` (transparent background) with its top-left at (x, y).
void draw_text(Image& image, const BitmapFont& font, int x, int y, const std::string& text,
               uint8_t colour, int spacing = 1);
void draw_text_centred(Image& image, const BitmapFont& font, int cx, int y, const std::string& text,
                       uint8_t colour, int spacing = 1);

// fonts.dm, described by assets/fonts/fonts.txt.
struct FontSet {
    struct Entry {
        BitmapFont font;
        int spacing = 1;
        int extra_rows = 0;
    };
    std::vector<Entry> fonts;  // font numbers 1..N
};

FontSet read_font_set(const std::filesystem::path& fonts_dir);
std::vector<uint8_t> build_font_file(const FontSet& set);
