/*
 * Builds font files in the byte layout the graphics driver reads, and prepares the shared state
 * for each video test. A font file starts with a count word and one offset word per font; each
 * font then has a width table, an eight-byte header and its glyph bitmaps. `SetUp` resets every
 * module the tests touch before any test body runs. A test then calls `bind_page` for the pages it
 * draws on and `start_driver` with a file from `build_font_file`, often built from
 * `small_fixture_font`.
 */
#include "video_test_support.h"

#include <algorithm>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "machine.h"
#include "support/program_exit.h"
#include "video/graphics_driver.h"
#include "video/mouse_pointer.h"
#include "video/pages.h"
#include "video/palette_effects.h"
#include "video/sprites.h"

std::vector<uint8_t> build_font_file(const std::vector<FixtureFont>& fonts) {
    // The header is reserved up front: one count word, then one offset word per font. The offsets
    // stay zero until each font's position is known.
    std::vector<uint8_t> file(2 + 2 * fonts.size(), 0);
    write_word(file.data(), uint16_t(fonts.size()));
    for (size_t n = 0; n < fonts.size(); ++n) {
        const FixtureFont& f = fonts[n];
        size_t count = f.glyphs.size();
        // The width table comes before the font's header. Entry c belongs to character `first +
        // c`, so the widths vector must have at least as many entries as there are glyphs.
        for (size_t c = 0; c < count; ++c) file.push_back(f.widths[c]);
        // For the small fixture font, `first` is 32 and there are 59 glyphs, so `last` is 32 + 59
        // - 1 = 90.
        uint8_t last = uint8_t(f.first + count - 1);
        file.insert(file.end(), {f.first, last, f.bytes_per_row, f.fixed_width, f.height, f.spacing,
                                 f.extra_rows, 0});
        // The offset is taken after the header, so it points at the first bitmap byte, with the
        // widths and header lying just before it. For one font of 59 glyphs: 4 + 59 + 8 = 71. The
        // words are 16-bit, so these positions are only right while the file stays below 65536
        // bytes.
        write_word(file.data() + 2 + 2 * n, uint16_t(file.size()));
        // Bitmaps are stored row by row across the whole font: row 0 of every glyph, then row 1 of
        // every glyph, and so on. Each glyph therefore needs at least height + extra_rows strings.
        size_t rows = size_t(f.height) + f.extra_rows;
        for (size_t r = 0; r < rows; ++r) {
            for (size_t c = 0; c < count; ++c) {
                uint16_t bits = 0;
                const std::string& row = f.glyphs[c][r];
                for (size_t i = 0; i < row.size() && i < 16; ++i)
                    if (row[i] == '#') bits |= uint16_t(0x8000 >> i);
                file.push_back(uint8_t(bits >> 8));
                // With one byte per row only columns 0..7 survive; the low byte is written only
                // for two-byte rows.
                if (f.bytes_per_row == 2) file.push_back(uint8_t(bits));
            }
        }
    }
    file.push_back(0);  // the 16-bit reads of the last glyph look one byte ahead
    return file;
}

// Covers every code from ' ' to 'Z'. Only the digits 0-2 and the letters A, D, E, I, M, N, O, R
// and V have shapes; all other characters are blank.
FixtureFont small_fixture_font() {
    FixtureFont f;
    f.first = ' ';
    f.height = 7;
    f.spacing = 1;
    const char* chars = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    auto glyph_for = [](char c) -> std::vector<std::string> {
        switch (c) {
            case '0':
                return {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."};
            case '1':
                return {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."};
            case '2':
                return {".###.", "#...#", "....#", "..##.", ".#...", "#....", "#####"};
            case 'A':
                return {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
            case 'D':
                return {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."};
            case 'E':
                return {"#####", "#....", "#....", "####.", "#....", "#....", "#####"};
            case 'I':
                return {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"};
            case 'M':
                return {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"};
            case 'N':
                return {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"};
            case 'O':
                return {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
            case 'R':
                return {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
            case 'V':
                return {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."};
            default:
                // Seven empty rows keep the row count equal to the height, so `build_font_file`
                // can index every row and write them all as clear.
                return {"", "", "", "", "", "", ""};
        }
    };
    for (const char* p = chars; *p; ++p) {
        std::vector<std::string> g = glyph_for(*p);
        // 'I' and every blank character are 3 wide; the other drawn glyphs are 5 wide.
        uint8_t width = *p == 'I' ? 3 : (g[0].empty() ? 3 : 5);
        f.widths.push_back(width);
        f.glyphs.push_back(g);
    }
    return f;
}

void VideoTest::SetUp() {
    catch_program_exits();
    connect_machine();
    init_conventional_memory();
    reset_driver_slots();
    // Each step resets one module before the test body runs, so state from an earlier test cannot
    // reach the next one.
    mark_slots(0, 38);
    reset_pages();
    reset_sprite_heap();
    reset_pointer();
    reset_palette_effects();
    // The driver waits are cleared here and again in `TearDown`, so none set during a test is
    // still in force when another test starts.
    set_driver_waits(nullptr, nullptr);
}

void VideoTest::TearDown() {
    set_driver_waits(nullptr, nullptr);
}

uint16_t VideoTest::bind_page(uint16_t page) {
    uint16_t segment = allocate_page(page);
    // A zero segment counts as a failed allocation. `EXPECT_NE` records the failure but lets the
    // test go on, so the page is bound to zero anyway.
    EXPECT_NE(segment, 0);
    set_page_segment(page, segment);
    return segment;
}

uint16_t VideoTest::start_driver(const std::vector<uint8_t>& font_file) {
    // Memory is counted in 16-byte paragraphs, rounded up. For example, if the offset plus the
    // file size is 1000 bytes, (1000 + 15) / 16 = 63 paragraphs, which is 1008 bytes.
    uint16_t paragraphs = uint16_t((kFontFileOffset + font_file.size() + 15) / 16);
    uint16_t segment = 0;
    EXPECT_EQ(dos_allocate(paragraphs, &segment, nullptr), kDosOk);
    uint8_t* data = far_pointer(segment, 0);
    // Writes 128 colours of three components each, with values 0..63. For example, i = 10 gives 70
    // & 63 = 6.
    for (int i = 0; i < 128 * 3; ++i) data[kDefaultPaletteOffset + i] = uint8_t((i * 7) & 63);
    std::copy(font_file.begin(), font_file.end(), data + kFontFileOffset);
    // The driver is given the segment and the offset at which the font file was copied.
    start_graphics_driver(segment, kFontFileOffset);
    return segment;
}
