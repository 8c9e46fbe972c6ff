/*
 * Keeps the bitmap fonts read from a font file in emulated memory and draws text with them.
 * load_font_table checks each font's header, width table and bitmap against the readable size and
 * stores pointers into the file, so that memory must stay in place while the fonts are used.
 * draw_text clips the text at the right, then the left, then vertically, and writes each glyph row
 * through store_text_pixel, which records letter pixels in the page's mask. Characters outside a
 * font's range are skipped by every operation, and bytes from 0x80 up change the text colour.
 */
#include "video/fonts.h"

#include <vector>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "host/process.h"
#include "host/video.h"
#include "video/graphics_slots.h"
#include "video/page_store.h"

namespace {

// Glyph bitmaps lie side by side: each bitmap row is stride bytes holding bytes_per_row bytes for
// every code from first to last.
struct Font {
    uint8_t first, last;
    uint8_t bytes_per_row;
    uint8_t fixed_width;
    uint8_t height;
    uint8_t spacing;
    uint8_t extra_rows;
    const uint8_t* widths;
    const uint8_t* bitmap;
    uint32_t stride;

    // Codes from 0x80 up never belong to a font because draw_text reads them as colour changes.
    bool has(uint8_t c) const { return c < 0x80 && c >= first && c <= last; }
    int32_t advance(uint8_t c) const {
        // A non-zero fixed width overrides the width table. The sum is cut to 8 bits and read as
        // signed, so spacing 1 plus width 200 gives -55.
        return int8_t(uint8_t(spacing + (fixed_width ? fixed_width : widths[c - first])));
    }
    // Glyph row r of c as 16 bits: the row's first byte high, the next low.
    uint16_t row_bits(uint8_t c, uint32_t r) const {
        // Two bytes are always read, even when bytes_per_row is 1, so only the first 16 columns of
        // a glyph can carry set pixels.
        const uint8_t* p = bitmap + r * stride + uint32_t(c - first) * bytes_per_row;
        return uint16_t((p[0] << 8) | p[1]);
    }
};

std::vector<Font> g_fonts;  // index n - 1 holds font n

// Font 0 and numbers past the loaded count give nullptr.
const Font* find_font(uint16_t font) {
    if (font == 0 || font > g_fonts.size()) return nullptr;
    return &g_fonts[font - 1];
}

}  // namespace

void load_font_table(const uint8_t* file, uint32_t available) {
    g_fonts.clear();
    if (available < 2) return;
    // Word 0 counts the fonts and word n holds the offset of font n; e.g. 3 fonts need 8 bytes for
    // the table.
    uint32_t count = read_word(file);
    if (2 + 2 * count > available) fatal_error("fonts.dm: the font table is damaged");
    for (uint32_t n = 1; n <= count; ++n) {
        uint32_t at = read_word(file + 2 * n);
        Font f{};
        // The eight header bytes stand before the font's offset, inside the file.
        bool ok = at >= 8 && at <= available;
        if (ok) {
            const uint8_t* h = file + at - 8;
            // Header bytes in order: first, last, bytes per row, fixed width, height, spacing,
            // extra rows; the eighth is not read.
            f = Font{h[0], h[1], h[2], h[3], h[4], h[5], h[6], nullptr, file + at, 0};
            f.stride = uint32_t(f.last - f.first + 1) * f.bytes_per_row;
            uint32_t rows = uint32_t(f.height) + f.extra_rows;
            // The width table has last - first + 1 bytes ending just before the header, so it
            // starts at at - 9 - (last - first), which must not be negative.
            ok = f.first <= f.last && at >= 9u + (f.last - f.first) &&
                 uint64_t(at) + uint64_t(rows) * f.stride + 2 <= available;
            f.widths = file + at - (9 + (f.last - f.first));
        }
        if (!ok) fatal_error("fonts.dm: font %u is damaged", unsigned(n));
        g_fonts.push_back(f);
    }
}

int8_t char_width(uint16_t font, uint8_t c) {
    check_slot(graphics_slot::char_width);
    const Font* f = find_font(font);
    if (!f || !f->has(c)) return 0;
    return int8_t(f->advance(c));
}

uint8_t font_height(uint16_t font) {
    check_slot(graphics_slot::font_height);
    const Font* f = find_font(font);
    if (!f) return 0;
    // Extra rows are always counted here; draw_text adds them only when text_flags bit 0 is set.
    return uint8_t(f->height + f->extra_rows);
}

int16_t draw_text(DrawPort& port, int16_t x, int16_t y, const char* text) {
    check_slot(graphics_slot::draw_text);
    const Font* f = find_font(port.font);
    const auto* s = reinterpret_cast<const uint8_t*>(text);
    int32_t px = x;
    // Returns the unchanged starting x, as a port x, when nothing is drawn.
    auto nothing = [&] { return int16_t(px - port.x_origin); };
    if (!f || !s || !s[0]) return nothing();
    uint32_t rows = f->height + ((port.text_flags & 1) ? f->extra_rows : 0);

    // Right clip: the character that reaches the limit is the last one drawn.
    if (port.x_limit < 0 || px > port.x_limit) return nothing();
    // room counts the columns from px to the limit. Example: limit 319, px 310, advances of 4
    // each: two characters fit, leaving room 2; the third has a = 4 >= 2, so right_cut is 2 and
    // only 2 of its columns are drawn.
    int32_t room = port.x_limit - px + 1;
    const uint8_t* last = nullptr;
    int32_t right_cut = 0;
    for (const uint8_t* p = s; *p; ++p) {
        if (!f->has(*p)) continue;
        int32_t a = f->advance(*p);
        last = p;  // without a cut, the text's final character is the last drawn
        if (a < room) {
            room -= a;
            continue;
        }
        right_cut = a - room;
        break;
    }

    // Left clip: the first character that reaches past column 0 is the first drawn.
    const uint8_t* start = s;
    int32_t left_cut = 0;
    // Example: px -5 with advances of 4: after the first character px is -1, after the second it
    // is 3 > 0, so the second is drawn from its column 1 at x 0. A character ending exactly at
    // column 0 stays hidden.
    if (px < 0) {
        const uint8_t* p = s;
        for (; *p; ++p) {
            if (!f->has(*p)) continue;
            int32_t before = px;
            px += f->advance(*p);
            if (px > 0) {
                left_cut = -before;
                break;
            }
        }
        px = 0;
        if (!*p) return nothing();
        // Colour bytes before start are never read by the drawing loop, so they do not change the
        // colour.
        start = p;
    }

    // Vertical clip.
    int32_t py = y;
    uint32_t top_cut = 0;
    if (port.y_limit < 0) return nothing();
    if (py < 0) {
        // Text whose rows all lie above row 0 draws nothing; otherwise top_cut glyph rows are
        // skipped.
        if (int32_t(rows) <= -py) return nothing();
        top_cut = uint32_t(-py);
        py = 0;
    }
    if (py > port.y_limit) return nothing();
    uint32_t visible = rows - top_cut;
    if (int32_t(visible) > port.y_limit - py + 1) visible = uint32_t(port.y_limit - py + 1);

    px += port.x_origin;
    py += port.y_origin;
    PageImages page = page_images(port.page);
    uint8_t foreground = uint8_t(port.text_colour);
    uint8_t background = uint8_t(port.text_background);
    PixelOperation op = pixel_operation(port.text_colour);
    // Opaque only when the whole low byte is 1; bit 0 with other low bits set gives extra rows but
    // transparent text.
    bool opaque = (port.text_flags & 0xFF) == 1;
    for (const uint8_t* p = start; *p; ++p) {
        if (*p >= 0x80) {
            foreground = *p & 0x7F;
            continue;
        }
        if (!f->has(*p)) continue;
        bool is_last = p == last;
        int32_t cut = p == start ? left_cut : 0;
        int32_t w = f->advance(*p) - (is_last ? right_cut : 0) - cut;
        int32_t scanned = w;
        // Transparent text does not scan the spacing columns after a non-last character, leaving
        // the picture there; opaque text fills them with the background.
        if (!opaque && !is_last) scanned = w - f->spacing;
        for (uint32_t r = 0; r < visible; ++r) {
            uint16_t bits =
                cut < 16 ? uint16_t(uint32_t(f->row_bits(*p, r + top_cut)) << cut) : uint16_t(0);
            uint16_t offset = page_offset(px, py + int32_t(r));
            for (int32_t i = 0; i < (opaque ? w : scanned); ++i) {
                bool set = i < 16 && (bits & (0x8000 >> i));
                uint16_t o = uint16_t(offset + i);
                if (opaque)
                    store_text_pixel(page, o, set ? foreground : background, set, background);
                else if (set)
                    store_text_pixel(page, o, apply_pixel_operation(op, page.pixels[o], foreground),
                                     true, -1);
            }
        }
        px += w;
        if (is_last) break;
    }
    // The colour in force at the end is kept in the port, so the next call continues in it.
    port.text_colour = uint16_t((port.text_colour & 0xFF00) | foreground);
    mark_frame_changed();
    return int16_t(px - port.x_origin);
}
