/*
 * Reads BDF bitmap fonts for codes 32..126 into 16-bit rows, derives widened and bold faces,
 * measures and draws text, and packs a numbered set of fonts into one binary font file.
 * read_font_set drives it: each fonts.txt line names a BDF source that read_bdf loads and
 * scale_font reshapes, and build_font_file later serialises the FontSet. Every glyph table is
 * indexed by code minus 32, and any malformed source stops the run through source_error.
 */
#include "mkdata/bdf_font.h"

#include <sstream>

#include "mkdata/source_error.h"

namespace {

constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;

}  // namespace

BitmapFont read_bdf(const std::filesystem::path& file) {
    const std::vector<std::string> lines = split_lines(read_source_file(file));
    BitmapFont font;
    // One slot per code 32..126 (95 glyphs); seen records which slots a BITMAP filled, so gaps are
    // reported only after the whole file is read.
    font.glyphs.resize(kLastCode - kFirstCode + 1);
    std::vector<bool> seen(font.glyphs.size(), false);
    int ascent = -1, descent = -1;
    int encoding = -1, dwidth = 0, bbw = 0, bbh = 0, bbx = 0, bby = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::string word;
        in >> word;
        const int line_no = int(i) + 1;
        if (word == "FONT_ASCENT") {
            in >> ascent;
        } else if (word == "FONT_DESCENT") {
            in >> descent;
            // Height is set only when FONT_DESCENT is read, so FONT_ASCENT must come first; the
            // check at BITMAP catches a missing or oversized cell.
            font.height = ascent + descent;
        } else if (word == "ENCODING") {
            in >> encoding;
        } else if (word == "DWIDTH") {
            in >> dwidth;
        } else if (word == "BBX") {
            in >> bbw >> bbh >> bbx >> bby;
        } else if (word == "BITMAP") {
            if (font.height <= 0 || font.height > 16)
                source_error(file, line_no,
                             "FONT_ASCENT/FONT_DESCENT missing or cell taller than 16");
            // Glyphs outside 32..126, and a BITMAP with no ENCODING since the last glyph, are
            // skipped up to ENDCHAR; the loop's own increment then steps past that line.
            if (encoding < kFirstCode || encoding > kLastCode) {
                while (i < lines.size() && lines[i] != "ENDCHAR") ++i;
                continue;
            }
            if (bbx < 0 || bbx + bbw > 16 || dwidth < 0 || dwidth > 16)
                source_error(file, line_no, "glyph wider than 16 pixels");
            // BDF places the box relative to the baseline, so its first row sits ascent minus the
            // box's top below the cell's top: ascent 7, bby -1, bbh 8 gives top 0.
            const int top = ascent - (bby + bbh);
            if (top < 0 || top + bbh > font.height)
                source_error(file, line_no, "glyph outside the font's cell");
            Glyph& g = font.glyphs[size_t(encoding - kFirstCode)];
            g.width = dwidth;
            g.rows.assign(size_t(font.height), 0);
            for (int r = 0; r < bbh; ++r) {
                if (++i >= lines.size()) source_error(file, line_no, "bitmap cut short");
                // Rows are hex, four bits per digit: "3C" has two digits, so it is shifted left by
                // 8 to 0x3C00 and, with bbx 1, right to 0x1E00.
                const unsigned long bits = std::stoul(lines[i], nullptr, 16);
                const int digits = int(lines[i].size());
                // Left-align the row's bits, then shift by the box's x offset.
                const unsigned long aligned = bits << (16 - 4 * digits + 0) >> bbx;
                g.rows[size_t(top + r)] = uint16_t(aligned & 0xFFFF);
            }
            seen[size_t(encoding - kFirstCode)] = true;
            // Resetting makes a later BITMAP without its own ENCODING line take the skip branch
            // instead of overwriting this glyph.
            encoding = -1;
        }
    }
    for (size_t c = 0; c < seen.size(); ++c)
        if (!seen[c])
            source_error(file, 0, "no glyph for character code " + std::to_string(c + kFirstCode));
    return font;
}

BitmapFont scale_font(const BitmapFont& font, int xscale, int yscale, bool bold) {
    BitmapFont out;
    out.height = font.height * yscale;
    out.glyphs.resize(font.glyphs.size());
    for (size_t c = 0; c < font.glyphs.size(); ++c) {
        const Glyph& g = font.glyphs[c];
        Glyph& o = out.glyphs[c];
        // Bold widens the advance by one pixel for every glyph with width, matching the column the
        // thickening adds.
        o.width = g.width * xscale + (bold && g.width > 0 ? 1 : 0);
        for (uint16_t row : g.rows) {
            uint32_t wide = 0;
            // A source pixel at column x fills columns x*xscale to x*xscale+xscale-1: with xscale
            // 2, column 1 sets columns 2 and 3; columns past 15 are lost. Bold then ORs the row
            // with itself shifted right by one.
            for (int x = 0; x < 16; ++x)
                if (row & (0x8000 >> x))
                    for (int k = 0; k < xscale; ++k) wide |= 0x8000u >> (x * xscale + k);
            if (bold) wide |= wide >> 1;
            for (int k = 0; k < yscale; ++k) o.rows.push_back(uint16_t(wide & 0xFFFF));
        }
    }
    return out;
}

int text_width(const BitmapFont& font, const std::string& text, int spacing) {
    int w = 0;
    // Characters outside 32..126 add nothing; spacing follows every glyph, including the last.
    for (char ch : text)
        if (const Glyph* g = font.glyph(static_cast<unsigned char>(ch))) w += g->width + spacing;
    return w;
}

void draw_text(Image& image, const BitmapFont& font, int x, int y, const std::string& text,
               uint8_t colour, int spacing) {
    for (char ch : text) {
        const Glyph* g = font.glyph(static_cast<unsigned char>(ch));
        if (!g) continue;
        for (int r = 0; r < font.height; ++r)
            for (int i = 0; i < 16; ++i)
                if (g->rows[size_t(r)] & (0x8000 >> i)) image.set(x + i, y + r, colour);
        x += g->width + spacing;
    }
}

void draw_text_centred(Image& image, const BitmapFont& font, int cx, int y, const std::string& text,
                       uint8_t colour, int spacing) {
    // One spacing is taken off before halving, so the centre falls on the visible pixels rather
    // than the trailing gap.
    draw_text(image, font, cx - (text_width(font, text, spacing) - spacing) / 2, y, text, colour,
              spacing);
}

FontSet read_font_set(const std::filesystem::path& fonts_dir) {
    const std::filesystem::path list = fonts_dir / "fonts.txt";
    const std::vector<std::string> lines = split_lines(read_source_file(list));
    FontSet set;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] == '#') continue;
        std::istringstream in(lines[i]);
        int number = 0, spacing = 0, extra = 0, xscale = 1, yscale = 1, bold = 0;
        std::string file;
        if (!(in >> number >> file >> spacing >> extra >> xscale >> yscale >> bold))
            source_error(list, int(i) + 1,
                         "expected: number file spacing extra xscale yscale bold");
        // Numbers must run 1, 2, 3 without gaps, so a font's number is its position in the set
        // plus one.
        if (number != int(set.fonts.size()) + 1)
            source_error(list, int(i) + 1, "fonts must be numbered 1, 2, 3, ... in order");
        FontSet::Entry e;
        e.font = scale_font(read_bdf(fonts_dir / file), xscale, yscale, bold != 0);
        e.spacing = spacing;
        e.extra_rows = extra;
        int widest = 0;
        for (const Glyph& g : e.font.glyphs) widest = std::max(widest, g.width);
        // Advance plus spacing must fit a 16-bit row, and height plus extra rows one byte.
        if (widest + spacing > 16 || e.font.height + extra > 255)
            source_error(list, int(i) + 1, "font too large for the font file");
        set.fonts.push_back(std::move(e));
    }
    if (set.fonts.size() < 7) source_error(list, 0, "the game needs at least 7 fonts");
    return set;
}

std::vector<uint8_t> build_font_file(const FontSet& set) {
    const size_t n = set.fonts.size();
    // The file opens with a little-endian font count and one little-endian 16-bit offset per font,
    // filled in once each font's bitmap position is known.
    std::vector<uint8_t> out(2 + 2 * n, 0);
    out[0] = uint8_t(n);
    out[1] = uint8_t(n >> 8);
    for (size_t f = 0; f < n; ++f) {
        const FontSet::Entry& e = set.fonts[f];
        const int count = kLastCode - kFirstCode + 1;
        int widest = 0;
        for (const Glyph& g : e.font.glyphs) widest = std::max(widest, g.width);
        // One byte per glyph row keeps every advance within the 16-bit read
        // of a row: width + spacing <= 8.
        const int b = widest + e.spacing <= 8 ? 1 : 2;
        // Per font: 95 advance widths, then eight header bytes; the offset table points past both,
        // at the bitmap.
        for (const Glyph& g : e.font.glyphs) out.push_back(uint8_t(g.width));
        out.push_back(kFirstCode);
        out.push_back(kLastCode);
        out.push_back(uint8_t(b));
        out.push_back(0);  // proportional
        out.push_back(uint8_t(e.font.height));
        out.push_back(uint8_t(e.spacing));
        out.push_back(uint8_t(e.extra_rows));
        out.push_back(0);
        const size_t bitmap = out.size();
        out[2 + 2 * f] = uint8_t(bitmap);
        out[3 + 2 * f] = uint8_t(bitmap >> 8);
        // The bitmap is stored row by row across all 95 glyphs, extra rows zero; one-byte rows
        // keep only columns 0..7: widest 7 plus spacing 1 gives 1 byte, widest 8 plus spacing 1
        // gives 2.
        for (int r = 0; r < e.font.height + e.extra_rows; ++r)
            for (int c = 0; c < count; ++c) {
                const uint16_t row =
                    r < e.font.height ? e.font.glyphs[size_t(c)].rows[size_t(r)] : 0;
                out.push_back(uint8_t(row >> 8));
                if (b == 2) out.push_back(uint8_t(row & 0xFF));
            }
    }
    // Glyph rows are read as 16-bit words: the last row of the last font
    // reads one byte past its bitmap.
    out.push_back(0);
    out.push_back(0);
    return out;
}
