// The generated data set: every file is read back as the game reads it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "data_file_readers.h"
#include "game/affairs/discovery_icon.h"
#include "game/reports/encyclopaedia_index.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"
#include "host/png_file.h"
#include "mkdata/preview.h"
#include "mkdata/required_keys.h"
#include "support/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = VORRIN_DATA_DIR;

std::vector<uint8_t> data_file(const std::string& name) {
    const fs::path p = kData / name;
    EXPECT_TRUE(fs::exists(p)) << name;
    return read_file_bytes(p);
}

// Reads a little-endian 16-bit value: bytes 0x30 0x06 at `at` give 0x0630. The caller keeps `at +
// 1` inside `v`; nothing here checks it.
unsigned word(const std::vector<uint8_t>& v, size_t at) {
    return unsigned(v[at]) | unsigned(v[at + 1]) << 8;
}

// A picture that fails to decode is recorded as a test failure, and a default DecodedPicture is
// returned so the calling test can go on.
DecodedPicture picture(const std::string& name) {
    std::string error;
    auto p = decode_picture(data_file(name), error);
    EXPECT_TRUE(p.has_value()) << name << ": " << error;
    return p.value_or(DecodedPicture{});
}

// Every picture and palette the game opens.
std::vector<std::string> all_pictures() {
    // Lists the data directory one level deep. The suffix test is case-sensitive: "logo.pic" is
    // taken, "LOGO.PIC" and a bare ".pic" are not.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(kData)) {
        const std::string n = e.path().filename().string();
        if (n.size() > 4 && (n.substr(n.size() - 4) == ".pic" || n.substr(n.size() - 4) == ".pal"))
            names.push_back(n);
    }
    return names;
}

}  // namespace

TEST(GeneratedData, EveryInventoryFileExists) {
    std::vector<std::string> names = {
        "misc.exe",     "mgraphic.exe", "nsound.dml",   "asound.dml",   "fonts.dm",
        "dom.exe",      "torch.pic",    "logo.pic",     "custom.pic",   "diffs.pic",
        "map.pic",      "sp299.pic",    "ter257.pic",   "sp257.pic",    "sp256.pal",
        "arch.pic",     "adscreen.pic", "slam1.pic",    "slam1.pal",    "slam2.pic",
        "nuke1.pic",    "hill.pic",     "hill.pal",     "settlers.pic", "citypix1.pic",
        "citypix2.pic", "citypix3.pic", "wonders.pic",  "wonders2.pic", "pop.pic",
        "riot.pic",     "riot2.pic",    "love1.pic",    "love2.pic",    "invaders.pic",
        "invader2.pic", "invader3.pic", "discovr1.pic", "discovr2.pic", "docker.pic",
        "planet1.pic",  "planet2.pic",  "spacest.pic",  "cback.pic",    "sad.pic",
        "iconpg1.pal",  "iconpga.pal",  "iconpgt1.pic", "iconpgt2.pic", "king.txt",
        "help.txt",     "error.txt",    "produce.txt",  "intro.txt",    "credits.txt",
        "story.txt"};
    // Fourteen leaders, each with a picture and a palette; "%02d" gives king00 up to king13.
    for (int i = 0; i < 14; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "king%02d", i);
        names.push_back(std::string(n) + ".pic");
        names.push_back(std::string(n) + ".pal");
    }
    for (int i = 0; i < 5; ++i) names.push_back("castle" + std::to_string(i) + ".pic");
    for (int i = 1; i <= 3; ++i) names.push_back("cbacks" + std::to_string(i) + ".pic");
    // cbrush0 to cbrush5 inclusive, six files, while cbacks runs from 1 to 3.
    for (int i = 0; i <= 5; ++i) names.push_back("cbrush" + std::to_string(i) + ".pic");
    for (int i = 1; i <= 8; ++i) names.push_back("iconpg" + std::to_string(i) + ".pic");
    for (char c = 'a'; c <= 'e'; ++c) names.push_back(std::string("iconpg") + c + ".pic");
    for (int i = 0; i <= 4; ++i) names.push_back("blurb" + std::to_string(i) + ".txt");
    // Four numbers times the suffixes "a" and "m" give sixteen names such as back0a.pal and
    // govt0m.pic.
    for (int d = 0; d < 4; ++d)
        for (const char* m : {"a", "m"}) {
            names.push_back("back" + std::to_string(d) + m + ".pal");
            names.push_back("govt" + std::to_string(d) + m + ".pic");
        }
    for (const std::string& n : names) EXPECT_TRUE(fs::exists(kData / n)) << n;
}

TEST(GeneratedData, EveryPictureDecodesAndFitsItsPage) {
    const auto names = all_pictures();
    // Far more than a hundred pictures are expected, so a wrong or empty data directory fails here
    // instead of leaving the loop with nothing to check.
    ASSERT_GT(names.size(), 100u);
    for (const std::string& n : names) {
        const DecodedPicture p = picture(n);
        EXPECT_LE(p.width, 320) << n;
        EXPECT_LE(p.height, 200) << n;
        EXPECT_EQ(p.pixels.size(), size_t(p.width) * size_t(p.height)) << n;
        // A .pal file decodes as a palette chunk covering colours 0 to 255 and an image of width
        // zero.
        if (n.substr(n.size() - 4) == ".pal") {
            // Full palette, then an empty image chunk ending the list.
            EXPECT_TRUE(p.has_palette) << n;
            EXPECT_EQ(p.first, 0) << n;
            EXPECT_EQ(p.last, 255) << n;
            EXPECT_EQ(p.width, 0) << n;
        }
        // Each palette byte is at most 63, that is, a 6-bit colour value.
        for (uint8_t c : p.palette) EXPECT_LE(c, 63) << n;
    }
}

TEST(GeneratedData, PicturesHaveTheSizesTheGameCuts) {
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"logo.pic", {320, 200}},   {"map.pic", {320, 200}},    {"sp257.pic", {320, 200}},
        {"ter257.pic", {320, 200}}, {"sp299.pic", {320, 200}},  {"slam2.pic", {320, 67}},
        {"cbacks1.pic", {320, 65}}, {"cbrush0.pic", {136, 95}}, {"cbrush5.pic", {136, 106}}};
    for (const auto& [n, wh] : sizes) {
        const DecodedPicture p = picture(n);
        EXPECT_EQ(p.width, wh.first) << n;
        EXPECT_EQ(p.height, wh.second) << n;
    }
    const DecodedPicture torch = picture("torch.pic");
    // The torch is small: width times height is at most 512 pixels, for example 16 by 32.
    EXPECT_LE(torch.width * torch.height, 512);
    EXPECT_NE(torch.pixels[0], 0) << "the hot spot is the top-left pixel";
}

TEST(GeneratedData, PalettesCarryTheBaseColoursAndFixedEntries) {
    const DecodedPicture game = picture("sp256.pal");
    // The sixteen colours of the usual text-mode set, but for the three the
    // screens put text on: 7 (boxes and panels) and 2 (help pages) as bright
    // as white and black text both read on, 12 (titles on white, white on
    // the failed-save panel) darker.
    const uint8_t base[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 34, 0},   {0, 42, 42},
                                 {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {29, 29, 29},
                                 {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                 {51, 8, 8},   {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(game.palette[size_t(3 * i + k)], base[i][k]) << i;
    // Index 3 * n is the first of colour n's three components; these two entries are fixed on
    // their own. Colour 253 is the grey the encyclopaedia test below expects on the sheets.
    EXPECT_EQ(game.palette[3 * 45], 51);
    EXPECT_EQ(game.palette[3 * 253], 61);
    // The game palette in sp257.pic is the same.
    EXPECT_EQ(picture("sp257.pic").palette, game.palette);
}

namespace {

// Distinct colours of the piece a screen copies, read as the page memory
// is: a row that runs past x 319 continues on the next row.
std::set<uint8_t> piece_colours(const DecodedPicture& sheet, int x, int y, int w, int h) {
    // The index always uses a row length of 320, whatever the sheet's width, so a piece wider than
    // the row wraps. For example, x 300 with w 30 reaches index 320, which is column 0 of the next
    // row. Indices past the end of the pixels are skipped without notice.
    std::set<uint8_t> colours;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const size_t at = size_t(y + j) * 320 + size_t(x + i);
            if (at < sheet.pixels.size()) colours.insert(sheet.pixels[at]);
        }
    return colours;
}

}  // namespace

TEST(GeneratedData, EveryEncyclopaediaEntryCutsAPicture) {
    constexpr uint8_t kPageGrey = 253;
    // The first 13 columns of every row of the eight sheets hold only the page grey. Whatever a
    // wrapping piece brings in from the next row is therefore grey.
    for (int s = 1; s <= 8; ++s) {
        // A third-column piece copied in full runs on into x 0..12 of the
        // next row: those columns stay the page's grey.
        const DecodedPicture sheet = picture("iconpg" + std::to_string(s) + ".pic");
        ASSERT_EQ(sheet.width, 320);
        EXPECT_EQ(piece_colours(sheet, 0, 0, 13, 200), std::set<uint8_t>{kPageGrey}) << s;
    }
    // Each pair is the character at index 6 of the sheet name (the '3' of "iconpg3.pic") with the
    // piece position packed as x * 1000 + y. A repeated pair means two advances cut the same
    // piece.
    std::set<std::pair<int, int>> used;
    for (int16_t a = 0; a < game::kEncyclopaediaAdvances; ++a) {
        game::DiscoveryIcon icon;
        ASSERT_TRUE(game::discovery_icon(a, icon)) << a;
        const DecodedPicture sheet = picture(icon.sheet);
        // As the discovery screen cuts it, and as the encyclopaedia does
        // (cut at the sheet's right edge).
        EXPECT_GE(piece_colours(sheet, icon.x, icon.y, icon.width, icon.height).size(), 8u) << a;
        // The second cut is limited to 110 columns and stops at the sheet edge: a piece at x 250
        // is read 70 wide.
        EXPECT_GE(piece_colours(sheet, icon.x, icon.y, std::min(110, 320 - icon.x), icon.height).size(), 8u)
            << a;
        EXPECT_TRUE(used.insert({icon.sheet[6], icon.x * 1000 + icon.y}).second) << a;
    }
    for (int16_t t = 0; t < game::kUnitTypeCount; ++t) {
        const int16_t i = game::unit_picture_position(t);
        ASSERT_GE(i, 0) << t;
        // There are six unit pieces per sheet, lettered from 'a'. For example, position 9 is on
        // iconpgb, right column (x 161) because 9 is odd, and middle row (y 61) because (9 % 6) /
        // 2 is 1.
        const DecodedPicture sheet = picture(std::string("iconpg") + char('a' + i / 6) + ".pic");
        const std::set<uint8_t> c = piece_colours(sheet, i % 2 ? 161 : 1, (i % 6) / 2 * 61, 158, 61);
        EXPECT_GE(c.size(), 8u) << t;
        // The unit itself, in the nation colour its map picture is drawn in.
        EXPECT_TRUE(c.count(12)) << t;
    }
    for (int16_t t = 0; t < game::kTerrainTypeCount; ++t) {
        const int16_t i = game::terrain_picture_position(t);
        ASSERT_GE(i, 0) << t;
        // There are six terrain pieces per sheet in three columns 107 apart and two rows 87 apart.
        // For example, position 4 is on iconpgt1 at x 108, y 92.
        const DecodedPicture sheet = picture("iconpgt" + std::to_string(1 + i / 6) + ".pic");
        EXPECT_GE(piece_colours(sheet, (i % 3) * 107 + 1, (i % 6) / 3 * 87 + 5, 106, 77).size(), 8u) << t;
    }
}

TEST(GeneratedData, EarthMapIsTheMapLayers) {
    const DecodedPicture m = picture("map.pic");
    // 64000 is a full 320 by 200 page.
    ASSERT_EQ(m.pixels.size(), 64000u);
    const std::set<int> valid = {1, 2, 3, 6, 7, 9, 10, 11, 12, 13, 14, 15};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int c = m.pixels[size_t(y) * 320 + x];
            // Only the top-left 80 by 50 area may hold values, and each must come from the valid
            // set. Any other pixel must be 0.
            if (x < 80 && y < 50) {
                EXPECT_TRUE(valid.count(c)) << x << "," << y;
            } else {
                ASSERT_EQ(c, 0) << "stale layer pixel at " << x << "," << y;
            }
        }
    const int starts[14][2] = {{36, 19}, {45, 22}, {38, 15}, {41, 24}, {12, 18},
                               {39, 18}, {57, 24}, {44, 12}, {42, 42}, {33, 16},
                               {5, 23},  {66, 19}, {31, 14}, {49, 19}};
    // Each pair is (x, y) inside that 80 by 50 area, and none of those pixels may hold value 1.
    for (const auto& s : starts)
        EXPECT_NE(m.pixels[size_t(s[1]) * 320 + s[0]], 1) << s[0] << "," << s[1];
}

TEST(GeneratedData, CoastQuartersAreOpaque) {
    const DecodedPicture t = picture("ter257.pic");
    // Rows 176 to 191 over the first 128 columns may not contain 0.
    for (int y = 176; y < 192; ++y)
        for (int x = 0; x < 128; ++x) ASSERT_NE(t.pixels[size_t(y) * 320 + x], 0) << x << "," << y;
}

TEST(GeneratedData, FontFileHoldsSevenFontsWithEveryCharacter) {
    const std::vector<uint8_t> f = data_file("fonts.dm");
    ASSERT_GE(f.size(), 16u);
    // Upper bound on the file's size, set by the test.
    ASSERT_LT(f.size(), 65536u - 0x630);
    // Word 0 holds the number of fonts. Word `font` (bytes 2 * font) holds the offset of that
    // font's bitmap, so font 1 is found at byte 2 and font 2 at byte 4.
    const unsigned n = word(f, 0);
    ASSERT_GE(n, 7u);
    for (unsigned font = 1; font <= n; ++font) {
        const size_t bitmap = word(f, 2 * font);
        ASSERT_GE(bitmap, 8u);
        // An eight-byte header sits just before each bitmap. From the bitmap back, it gives the
        // first and last character, the bytes per character row, the row height, the spacing, and
        // the extra rows; the byte at -5 is not read.
        const int first = f[bitmap - 8], last = f[bitmap - 7], b = f[bitmap - 6];
        const int height = f[bitmap - 4], spacing = f[bitmap - 3], extra = f[bitmap - 2];
        EXPECT_LE(first, 32) << font;
        EXPECT_GE(last, 126) << font;
        EXPECT_LE(last, 127) << font;
        ASSERT_TRUE(b == 1 || b == 2) << font;
        // The width table has one byte per character from first to last and ends just before the
        // header. For first 32 and last 127 it starts at bitmap - 104 and its last byte is at
        // bitmap - 9.
        const size_t widths = bitmap - size_t(9 + last - first);
        // One bitmap row holds that row of every character side by side. For example, 96
        // characters at 1 byte each give a row of 96 bytes.
        const size_t stride = size_t(last - first + 1) * size_t(b);
        // Rows are read as 16-bit words, so one byte past every row exists.
        ASSERT_LE(bitmap + stride * size_t(height + extra) + 2, f.size()) << font;
        EXPECT_GT(height, 0);
        for (int c = 33; c <= 126; ++c) {
            // A character's width plus the spacing must fit in the bits of its row bytes, 8 or 16.
            const int w = f[widths + size_t(c - first)];
            EXPECT_GT(w, 0) << "font " << font << " char " << c;
            EXPECT_LE(w + spacing, 8 * b) << "font " << font << " char " << c;
            // A character counts as drawn when any of its row bytes is nonzero in any of its
            // `height` rows.
            bool ink = false;
            for (int r = 0; r < height; ++r)
                for (int k = 0; k < b; ++k)
                    ink =
                        ink ||
                        f[bitmap + size_t(r) * stride + size_t(c - first) * size_t(b) + size_t(k)];
            EXPECT_TRUE(ink) << "font " << font << " char " << c << " is empty";
        }
    }
    // Heights the layouts need: font 1 eight rows, font 2 six.
    EXPECT_EQ(f[word(f, 2) - 4], 8);
    EXPECT_EQ(f[word(f, 4) - 4], 6);
}

namespace {

// `image` holds the load module with the MZ header removed and relocations applied. `data_offset`
// is a byte offset into that image.
struct LoadedDriver {
    std::vector<uint8_t> image;
    unsigned data_offset = 0;
};

// Loads an MZ program as the game's loader does, at load segment s.
LoadedDriver load_driver(const std::string& name, unsigned s) {
    const std::vector<uint8_t> f = data_file(name);
    LoadedDriver d;
    EXPECT_GE(f.size(), 28u);
    EXPECT_EQ(f[0], 'M');
    EXPECT_EQ(f[1], 'Z');
    // In the MZ header, word 2 is the number of bytes used in the last 512-byte page (0 means the
    // page is full) and word 4 is the page count. With 3 pages and 100 bytes used, the file must
    // be 1536 - 412 = 1124 bytes long.
    const unsigned last = word(f, 2), pages = word(f, 4);
    size_t image = size_t(pages) * 512 - (last ? 512 - last : 0);
    EXPECT_EQ(image, f.size()) << name << ": page counts must match the file length";
    // Word 8 gives the header size in 16-byte paragraphs; the image starts right after it.
    const size_t header = size_t(word(f, 8)) * 16;
    d.image.assign(f.begin() + long(header), f.end());
    // Word 6 is the number of relocations, and word 24 is the offset of their table of
    // offset:segment pairs.
    const unsigned relocs = word(f, 6), table = word(f, 24);
    bool data_segment_relocated = false;
    for (unsigned i = 0; i < relocs; ++i) {
        const unsigned off = word(f, table + 4 * i), seg = word(f, table + 4 * i + 2);
        const size_t at = size_t(seg) * 16 + off;
        // Each relocated word gets the load segment added, wrapping at 16 bits, and is written
        // back little-endian at segment * 16 + offset in the image.
        const unsigned v = (word(d.image, at) + s) & 0xFFFF;
        d.image[at] = uint8_t(v);
        d.image[at + 1] = uint8_t(v >> 8);
        // One relocation must target image word 0x2A, which the code then reads as a segment.
        data_segment_relocated = data_segment_relocated || (off == 0x2A && seg == 0);
    }
    EXPECT_TRUE(data_segment_relocated) << name;
    // Subtracting the load segment undoes the relocation. For example, word 0x0005 loaded at
    // 0x3BC0 becomes 0x3BC5, and subtracting again gives 5 paragraphs, a data offset of 80 bytes.
    d.data_offset = (word(d.image, 0x2A) - s) * 16;
    return d;
}

std::string driver_name(const LoadedDriver& d) {
    std::string n;
    // The name is at most 12 bytes starting at image offset 0x10 and stops at the first zero byte.
    for (int i = 0; i < 12 && d.image[0x10 + size_t(i)]; ++i) n += char(d.image[0x10 + size_t(i)]);
    return n;
}

}  // namespace

TEST(GeneratedData, DriverProgramsDeclareTheirSlots) {
    const LoadedDriver misc = load_driver("misc.exe", 0x3BC0);
    EXPECT_EQ(driver_name(misc), "MISCOVR.EXE");
    // Word 0x2E of the image is read as the first slot and word 0x30 as the slot count. With mf 90
    // and mc 5, slots 90 to 94 are covered, which includes 91 and 92.
    const unsigned mf = word(misc.image, 0x2E), mc = word(misc.image, 0x30);
    // Slot 100 is the first slot the sound drivers below must declare, so this driver must not
    // start there.
    EXPECT_NE(mf, 100u);
    EXPECT_TRUE(mf <= 91 && 92 < mf + mc) << "keyboard slots 91 and 92";

    const LoadedDriver gfx = load_driver("mgraphic.exe", 0x2000);
    EXPECT_EQ(driver_name(gfx), "MGRAPHIC.EXE");
    EXPECT_EQ(word(gfx.image, 0x2C), 0x630u);
    EXPECT_EQ(word(gfx.image, 0x2E), 0u);
    EXPECT_GE(word(gfx.image, 0x30), 38u);
    const DecodedPicture game = picture("sp256.pal");
    // The first 128 colours of the game palette (384 bytes) must be stored 0x50 bytes into this
    // driver's data.
    for (size_t i = 0; i < 128 * 3; ++i)
        ASSERT_EQ(gfx.image[gfx.data_offset + 0x50 + i], game.palette[i]) << i;

    // Both sound programs start at slot 100 with at least six slots, and neither may carry the
    // graphics or miscellaneous driver's name.
    for (const char* name : {"nsound.dml", "asound.dml"}) {
        const LoadedDriver snd = load_driver(name, 0x1234);
        EXPECT_EQ(word(snd.image, 0x2E), 100u) << name;
        EXPECT_GE(word(snd.image, 0x30), 6u) << name;
        const std::string n = driver_name(snd);
        EXPECT_NE(n, "MGRAPHIC.EXE");
        EXPECT_NE(n, "MISCOVR.EXE");
    }
    const LoadedDriver adlib = load_driver("asound.dml", 0x1234);
    EXPECT_EQ(word(adlib.image, 0x2C), 30368u);
    // The image must reach at least 29699 bytes past the start of the data.
    EXPECT_GE(adlib.image.size(), adlib.data_offset + 29699u);
}

TEST(GeneratedData, KeyedTextIndexFindsEveryKey) {
    for (const char* name : {"king.txt", "help.txt", "error.txt", "produce.txt", "blurb0.txt",
                             "blurb1.txt", "blurb2.txt", "blurb3.txt", "blurb4.txt"}) {
        const std::vector<uint8_t> f = data_file(name);
        // The index is 8 rows of 66 bytes, 64 of data then CR LF, 528 bytes in all. A file must be
        // longer than that and smaller than 64K.
        ASSERT_GT(f.size(), 528u) << name;
        ASSERT_LT(f.size(), 65536u) << name;
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(f[size_t(row) * 66 + 64], '\r') << name;
            EXPECT_EQ(f[size_t(row) * 66 + 65], '\n') << name;
        }
        // Every key line is reached through the index from its own spelling.
        size_t at = 528;
        int keys = 0;
        while (at < f.size()) {
            std::string l;
            const size_t start = at;
            while (at < f.size() && f[at] != '\n') l += char(f[at++]);
            // This skips the LF. A last line without one moves `at` past the end, which ends the
            // loop.
            ++at;
            if (!l.empty() && l.back() == '\r') l.pop_back();
            EXPECT_FALSE(l.empty()) << name << ": blank line at " << start;
            for (char c : l) EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << name << ": " << l;
            // Only lines that start with '*' are keys; the others are text belonging to the key
            // before them.
            if (l[0] != '*') continue;
            // The bytes 0x30 0x30 read as "00", the index's empty slot, so no key line may start
            // at that offset.
            EXPECT_NE(start, 0x3030u) << name;
            ++keys;
            // "*END" is counted as a key but has no text to look up.
            if (l == "*END") continue;
            const auto text = look_up_key(f, l);
            ASSERT_TRUE(text.has_value()) << name << ": " << l;
            EXPECT_FALSE(text->empty()) << name << ": " << l;
        }
        EXPECT_LT(keys, 256) << name;
    }
}

TEST(GeneratedData, RequiredKeysWithTheirHashSlots) {
    // A sample of the keys the game asks, with the hash of their spelling.
    const struct {
        const char* file;
        const char* key;
        // -1 means this key's hash is not checked, and only its presence is.
        int hash;
    } cases[] = {{"king.txt", "*INIT", 16},
                 {"king.txt", "*EXCHANGE", 16},
                 {"king.txt", "*REV", 222},
                 {"king.txt", "*NEWSN", 175},
                 {"help.txt", "*BUILDCITY", 157},
                 {"help.txt", "*D6", 176},
                 {"help.txt", "*AGE", 158},
                 {"help.txt", "*TAXES", 145},
                 {"error.txt", "*PMAX", 13},
                 {"error.txt", "*FIRSTUNIT1", 4},
                 {"produce.txt", "*Sail", 0},
                 {"produce.txt", "*Cure for Cancer", 0},
                 {"produce.txt", "*Mech. Inf.", 87},
                 {"blurb0.txt", "*ALPHABET", 61},
                 {"blurb0.txt", "*FUSION POWER", 200},
                 {"blurb1.txt", "*WOMEN'S SUFFRAGE2", -1},
                 {"blurb2.txt", "*MECH. INF.", 23},
                 {"blurb3.txt", "*RIVER2", -1},
                 {"blurb4.txt", "*TRADE ROUTES", 186}};
    for (const auto& c : cases) {
        if (c.hash >= 0) {
            EXPECT_EQ(keyed_text_hash(c.key), c.hash) << c.key;
        }
        EXPECT_TRUE(look_up_key(data_file(c.file), c.key).has_value()) << c.file << " " << c.key;
    }
    // Choice lines start with "_"; the accepting line is the second.
    const auto exchange = look_up_key(data_file("king.txt"), "*EXCHANGE");
    ASSERT_TRUE(exchange.has_value());
    int options = 0;
    for (const std::string& l : *exchange) options += l[0] == '_';
    EXPECT_EQ(options, 2);
    const auto fame = look_up_key(data_file("king.txt"), "*FAME");
    ASSERT_TRUE(fame.has_value());
    options = 0;
    for (const std::string& l : *fame) options += l[0] == '_';
    EXPECT_EQ(options, 2);
}

namespace {

// The shown text of a keyed section: its lines joined as the game joins them.
std::string joined_text(const std::vector<std::string>& lines) {
    // Every line is followed by a space, trailing one included: lines "ab" and "cd" give "ab cd ",
    // six characters.
    std::string text;
    for (const std::string& l : lines) text += l + " ";
    return text;
}

}  // namespace

TEST(GeneratedData, EveryKeyTheGameAsksIsInItsFile) {
    // keyed_text_files gives, for each text file, the keys the test requires of it.
    for (const KeyedTextFile& file : keyed_text_files()) {
        const std::vector<uint8_t> f = data_file(file.name);
        for (const std::string& key : file.keys) {
            const auto text = look_up_key(f, key);
            ASSERT_TRUE(text.has_value()) << file.name << " " << key;
            EXPECT_FALSE(text->empty()) << file.name << " " << key;
        }
    }
}

TEST(GeneratedData, EncyclopaediaHasAnEntryForEveryRuleTableItem) {
    // Taken from the rule tables themselves, so that a renamed or added item
    // without a text is caught here.
    std::vector<std::pair<int, std::string>> entries;  // section, name
    // Advances run from 0 through kFusionPower inclusive. Improvements start at index 1, so index
    // 0 gets no entry.
    for (int a = 0; a <= game::kFusionPower; ++a) entries.emplace_back(0, game::kAdvances[a].name);
    for (int i = 1; i < game::kImprovementCount; ++i)
        entries.emplace_back(1, game::kImprovements[i].name);
    for (const game::UnitTypeRecord& u : game::kDefaultUnitTypes) entries.emplace_back(2, u.name);
    for (int t = 0; t < game::kTerrainTypeCount; ++t)
        entries.emplace_back(3, game::kTerrain[t].name);
    for (const char* c : kConceptNames) entries.emplace_back(4, c);
    for (const auto& [section, name] : entries) {
        // The section number picks the file, blurb0.txt to blurb4.txt.
        const std::string file = "blurb" + std::to_string(section) + ".txt";
        std::string key = "*" + name;
        // Only ASCII letters are raised to upper case: "Mech. Inf." becomes "*MECH. INF.", the key
        // checked in blurb2.txt above.
        for (char& c : key)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        const auto long_text = look_up_key(data_file(file), key);
        ASSERT_TRUE(long_text.has_value()) << file << " " << key;
        const std::string text = joined_text(*long_text);
        // The long text is wrapped into the page's text area (296 x 116
        // pixels in the book font): about 14 lines of 45 characters.
        EXPECT_GE(text.size(), 60u) << key << ": an entry says what the item is and does";
        EXPECT_LE(text.size(), 560u) << key;
        EXPECT_EQ(text.find("opens new possibilities"), std::string::npos) << key;
        if (section == 0) continue;  // advance pages show no short text
        // The short text has the same key with "2" appended, for example "*RIVER2".
        const auto short_text = look_up_key(data_file(file), key + "2");
        ASSERT_TRUE(short_text.has_value()) << file << " " << key << "2";
        // The short text stands above the rule facts: one line of the page.
        const std::string brief = joined_text(*short_text);
        // Between 8 and 46 characters, counting the trailing space joined_text adds.
        EXPECT_GE(brief.size(), 8u) << key << "2";
        EXPECT_LE(brief.size(), 46u) << key << "2";
    }
}

TEST(GeneratedData, NotesFitTheirBoxes) {
    // Notes and errors are drawn one source line per shown line in the small
    // font inside a 208-pixel box whose height counts the source lines; the
    // production advice stands in a box half the screen wide. The files also
    // carry the leaders' texts for the keys the game may ask of any of them:
    // those are message boxes and captions, wrapped by the game.
    const std::set<std::string> boxes = {"*REV",  "*LOMEM", "*TAXES",   "*FAME",
                                          "*ARCH", "*UMAX",  "*ESCHISM", "*PALACE"};
    for (const KeyedTextFile& file : keyed_text_files()) {
        const std::string name = file.name;
        // Lines of produce.txt may be 30 characters wide and those of help.txt and error.txt 48.
        // Every other file is skipped.
        const size_t width = name == "produce.txt" ? 30 : 48;
        if (name != "help.txt" && name != "error.txt" && name != "produce.txt") continue;
        for (const std::string& key : file.keys) {
            if (boxes.count(key)) continue;
            const auto text = look_up_key(data_file(name), key);
            ASSERT_TRUE(text.has_value()) << name << " " << key;
            for (const std::string& line : *text) {
                // Every line must end in '^'; the width allows one more character for it.
                EXPECT_EQ(line.back(), '^') << name << " " << key << ": " << line;
                EXPECT_LE(line.size(), width + 1) << name << " " << key << ": " << line;
            }
        }
    }
}

TEST(GeneratedData, PlainTextsHaveTheLinesTheScreensRead) {
    // Splits on LF and drops every CR. Text after the last LF is not returned as a line.
    auto lines = [](const std::vector<uint8_t>& f) {
        std::vector<std::string> out;
        std::string cur;
        for (uint8_t b : f) {
            if (b == '\n') {
                out.push_back(cur);
                cur.clear();
            } else if (b != '\r') {
                cur += char(b);
            }
        }
        return out;
    };
    const auto intro = lines(data_file("intro.txt"));
    ASSERT_GE(intro.size(), 12u);
    // The third intro line must have at least 56 characters, and no line may exceed 80.
    EXPECT_GE(intro[2].size(), 56u);
    for (const auto& l : intro) EXPECT_LE(l.size(), 80u);
    EXPECT_GE(lines(data_file("credits.txt")).size(), 24u);
    const auto story = lines(data_file("story.txt"));
    ASSERT_FALSE(story.empty());
    EXPECT_LT(story[0].size(), 4u) << "the story starts with a picture";
    int pictures = 0;
    for (const auto& l : story) {
        EXPECT_FALSE(l.empty());
        // A line shorter than four characters stands for a picture. The n-th such line needs both
        // birthn.pic and birthn.pal, counting from birth0.
        if (l.size() < 4) {
            EXPECT_TRUE(fs::exists(kData / ("birth" + std::to_string(pictures) + ".pic")));
            EXPECT_TRUE(fs::exists(kData / ("birth" + std::to_string(pictures) + ".pal")));
            ++pictures;
        }
    }
    EXPECT_LE(pictures, 10);
    for (const char* marker : {"dom.exe", "docker.pic", "govt0a.pic", "blurb0.txt", "king00.pic",
                               "king08.pic", "fonts.dm", "birth2.pic"})
        EXPECT_TRUE(fs::exists(kData / marker)) << marker;
}

// One run of the generator, with the preview, shared by the tests of this
// process (CTest runs the GeneratedData suite as one program): the build made
// the other run, into build/data.
const fs::path& generated_with_preview() {
    // The directory and the generator run are statics, so the generator runs at most once per
    // process, on the first call.
    static const TemporaryDirectory dir;
    static const bool generated = [] {
        const std::string cmd = std::string(VORRIN_TOOL) + " mkdata --preview --assets " +
                                VORRIN_SOURCE_DIR + "/assets " + (dir / "out").string() +
                                " >/dev/null";
        // The run counts as successful only when the tool exits with status 0.
        return std::system(cmd.c_str()) == 0;
    }();
    // This is checked on every call, so each test using the output fails when the one run failed.
    EXPECT_TRUE(generated);
    static const fs::path out = dir / "out";
    return out;
}

TEST(GeneratedData, TwoRunsGiveIdenticalBytes) {
    const fs::path& out = generated_with_preview();
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(out)) {
        // Subdirectories are skipped, so only top-level files are compared with the build's data.
        if (e.is_directory()) continue;  // the preview
        const fs::path other = kData / e.path().filename();
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(read_file_bytes(e.path()), read_file_bytes(other)) << e.path().filename();
        ++files;
    }
    // More than 140 files must have been compared, so an almost empty output cannot pass.
    EXPECT_GT(files, 140u);
}

TEST(GeneratedData, BadSourceStopsTheGeneratorWithAMessage) {
    const fs::path dir = unique_temporary_directory("vorrin-badassets");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The generator works on a copy of the assets, so the source tree is never changed.
    fs::copy(fs::path(VORRIN_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
    {
        // The same key twice in one source file must make the generator stop.
        std::ofstream o(dir / "assets" / "text" / "error.txt", std::ios::trunc);
        o << "*ZOC\nThe first text.\n*ZOC\nA second text for the same key.\n";
    }
    const std::string cmd = std::string(VORRIN_TOOL) + " mkdata --assets " +
                            (dir / "assets").string() + " " + (dir / "out").string() + " 2>" +
                            (dir / "err").string();
    // Standard error is sent to a file, so the message can be searched after the run fails.
    EXPECT_NE(std::system(cmd.c_str()), 0);
    const std::vector<uint8_t> err = read_file_bytes(dir / "err");
    EXPECT_NE(std::string(err.begin(), err.end()).find("appears twice"), std::string::npos);
    fs::remove_all(dir);
}

TEST(GeneratedData, NoKeyLineStartsWhereItsOffsetWouldReadAsAnEmptySlot) {
    // A source whose last key would start exactly at offset 0x3030 ("00",
    // the empty slot) is moved on by the generator.
    const fs::path dir = unique_temporary_directory("vorrin-offset");
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(VORRIN_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
    // Twelve terrain names, each with a long key and a "2" key, give 24 keys in all.
    const char* terrains[12] = {"DESERT", "PLAINS", "GRASSLAND", "FOREST", "HILLS", "MOUNTAINS",
                                "TUNDRA", "ARCTIC", "SWAMP",     "JUNGLE", "OCEAN", "RIVER"};
    std::vector<std::string> keys;
    for (const char* t : terrains) {
        keys.push_back(std::string("*") + t);
        keys.push_back(std::string("*") + t + "2");
    }
    // Output lines end in CR LF; the index takes 528 bytes.
    std::string source;
    // Output lines end in CR LF, so every key line adds its length plus 2.
    size_t offset = 528;
    const size_t target = 0x3030;
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        source += keys[k] + "\n";
        offset += keys[k].size() + 2;
        // Fill the text so that the last key lands on the target offset.
        const size_t keys_left = keys.size() - 1 - k;
        size_t text = (target - offset) / keys_left;
        if (k + 2 == keys.size()) text = target - offset;
        while (text > 0) {
            // Filler lines of 'w' are at most 100 characters, plus 2 bytes for CR LF. For text 250
            // this gives lines of 100, 100 and 44 characters (102 + 102 + 46 bytes), leaving 0.
            const size_t line = std::min<size_t>(text - 2 > 100 ? 100 : text - 2, 100);
            source += std::string(std::max<size_t>(line, 1), 'w') + "\n";
            offset += std::max<size_t>(line, 1) + 2;
            text -= std::min(text, std::max<size_t>(line, 1) + 2);
        }
    }
    // In the source as written, the last key would start exactly at 0x3030.
    ASSERT_EQ(offset, target);
    source += keys.back() + "\nThe last text.\n";
    {
        std::ofstream o(dir / "assets" / "text" / "blurb3.txt", std::ios::trunc);
        o << source;
    }
    const std::string cmd = std::string(VORRIN_TOOL) + " mkdata --assets " +
                            (dir / "assets").string() + " " + (dir / "out").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::vector<uint8_t> f = read_file_bytes(dir / "out" / "blurb3.txt");
    ASSERT_GT(f.size(), target + 8);
    // In the output no key starts at 0x3030, and the moved key must still be found with its text.
    EXPECT_NE(f[target], '*');
    const auto text = look_up_key(f, keys.back());
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->front(), "The last text.");
    fs::remove_all(dir);
}

TEST(GeneratedData, PreviewWritesEveryPictureAsPngAndAContactSheet) {
    const fs::path& dir = generated_with_preview();
    EXPECT_TRUE(fs::exists(dir / "preview" / "contact-sheet.png"));
    // Each preview PNG, named after its picture with ".png" appended, must hold the same colour
    // indices as the decoded picture.
    for (const char* name : {"logo.pic", "sp257.pic", "ter257.pic", "map.pic", "govt0a.pic"}) {
        IndexedImage png;
        std::string error;
        ASSERT_TRUE(read_indexed_png((dir / "preview" / (std::string(name) + ".png")).string(),
                                     &png, &error))
            << name << ": " << error;
        const DecodedPicture pic = picture(name);
        EXPECT_EQ(png.pixels, pic.pixels) << name;
    }
}

namespace {

TEST(GeneratedData, PreviewShowsEveryAnimationsFramesSideBySide) {
    const fs::path& dir = generated_with_preview();
    PngPicture sheet;
    std::string error;
    ASSERT_TRUE(read_png((dir / "preview" / "animation-sheet.png").string(), &sheet, &error))
        << error;
    int rows_height = 0;
    for (const AnimationFrames& a : animation_frames()) {
        SCOPED_TRACE(a.name);
        const DecodedPicture pic = picture(a.picture);
        // Each animation needs at least two frames, each cut inside its picture and all the same
        // size as the first.
        ASSERT_GT(a.frames.size(), 1u);
        // Every frame is cut from inside its picture, all of one size.
        for (const PieceRect& f : a.frames) {
            EXPECT_GE(f.x, 0);
            EXPECT_GE(f.y, 0);
            EXPECT_LE(f.x + f.w, pic.width);
            EXPECT_LE(f.y + f.h, pic.height);
            EXPECT_EQ(f.w, a.frames.front().w);
            EXPECT_EQ(f.h, a.frames.front().h);
        }
        // Each animation adds one row, as tall as its frames, so the sheet is at least as tall as
        // all the rows together.
        rows_height += a.frames.front().h;
    }
    // The sheet holds a row of frames for every animation.
    EXPECT_GE(sheet.height, rows_height);
    EXPECT_GE(sheet.width, 7 * 45);
}

}  // namespace
