/*
 * Builds a minimal MZ executable as the graphics driver program. Its only relocation patches the
 * word holding the data block's paragraph. The setup writes it with a fonts file into a temporary
 * directory that serves as both game directories. Loading it with load_overlay and run_program
 * must start the driver: slot 37 becomes available, the data segment is relocated, the fonts load,
 * and mode 0 sets mode 0x13 with the program's default palette. Further tests check that
 * set_colour_map takes DAC entries from that default palette, and which palette chunks
 * set_palette_chunk applies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "dos/program_loader.h"
#include "host/process.h"
#include "host/video.h"
#include "support/temporary_directory.h"
#include "video/fonts.h"
#include "video/graphics_driver.h"
#include "video_test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Stores v little-endian at offset at, the byte order MZ headers use.
void put_word(Bytes& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

// A driver program: a 2-paragraph header with one relocation (the data
// segment word), the driver header, and a data block at paragraph 4 whose
// default palette entry i is (i & 63, 0, 63 - (i & 63)).
Bytes graphics_driver_program() {
    // The image is a 0x40-byte driver header followed by 0x630 bytes of data, so the data block
    // starts at paragraph 4 of the load image. The word at 0x2A holds that paragraph, 4, and is
    // the word the relocation patches.
    Bytes image(0x40 + 0x630, 0);
    std::string name = "MGRAPHIC.EXE";
    std::copy(name.begin(), name.end(), image.begin() + 0x10);
    put_word(image, 0x2A, 4);
    put_word(image, 0x2C, 0x630);
    put_word(image, 0x2E, 0);
    put_word(image, 0x30, 38);
    // Entry i gets (i & 63, 0, 63 - (i & 63)). For example, entry 5 is (5, 0, 58) and entry 127 is
    // (63, 0, 0). Only 128 entries are filled.
    for (int i = 0; i < 128; ++i) {
        image[0x40 + kDefaultPaletteOffset + 3 * i] = uint8_t(i & 63);
        image[0x40 + kDefaultPaletteOffset + 3 * i + 2] = uint8_t(63 - (i & 63));
    }
    // These are MZ header fields. Offset 2 holds the bytes in the last 512-byte page, 4 the page
    // count, 6 one relocation, 8 a header of 2 paragraphs (32 bytes) and 24 the relocation table
    // at 0x1C. The one entry there is offset 0x2A in segment 0. With total = 32 + 0x670 = 1680,
    // offset 2 gets 144 and offset 4 gets 4 pages.
    Bytes file(32, 0);
    file[0] = 'M';
    file[1] = 'Z';
    size_t total = file.size() + image.size();
    put_word(file, 2, uint16_t(total % 512));
    put_word(file, 4, uint16_t((total + 511) / 512));
    put_word(file, 6, 1);
    put_word(file, 8, 2);
    put_word(file, 24, 0x1C);
    put_word(file, 0x1C, 0x2A);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

class GraphicsDriverTest : public VideoTest {
  protected:
    // Both directories point at the temporary one, so load_overlay finds mgraphic.exe and fonts.dm
    // written there.
    void SetUp() override {
        VideoTest::SetUp();
        dir = unique_temporary_directory("vorrin-gfx-driver");
        fs::create_directories(dir);
        game = dir.string();
        set_directories(game.c_str(), game.c_str());
        write("mgraphic.exe", graphics_driver_program());
        write("fonts.dm", build_font_file({small_fixture_font()}));
    }
    void TearDown() override {
        fs::remove_all(dir);
        VideoTest::TearDown();
    }
    void write(const char* name, const Bytes& bytes) {
        std::ofstream((dir / name).string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Reads count DAC entries from first on, at three bytes each.
    static Bytes dac(uint16_t first, uint16_t count) {
        Bytes out(3 * count);
        get_dac_range(first, count, out.data());
        return out;
    }
    fs::path dir;
    std::string game;
};

TEST_F(GraphicsDriverTest, running_the_program_starts_the_driver_with_its_fonts) {
    reset_driver_slots();
    uint16_t segment = load_overlay("mgraphic.exe", "fonts.dm");
    run_program(segment);
    EXPECT_TRUE(driver_slots().available[37]);
    // The relocation adds the load segment to the stored 4, so the driver's data starts four
    // paragraphs into the loaded image.
    EXPECT_EQ(graphics_driver_data_segment(), segment + 4);  // the relocated data segment
    EXPECT_EQ(font_height(1), 7);
    EXPECT_EQ(char_width(1, 'A'), 6);
    set_graphics_mode(0);
    EXPECT_EQ(video_mode(), 0x13);
    // Mode 0 loads the program's default palette into the DAC, so entries 5 and 127 match the
    // values the builder wrote.
    EXPECT_EQ(dac(5, 1), (Bytes{5, 0, 58}));
    EXPECT_EQ(dac(127, 1), (Bytes{63, 0, 0}));
}

TEST_F(GraphicsDriverTest, set_colour_map_picks_default_entries_and_keeps_them_in_the_driver) {
    uint16_t segment = load_overlay("mgraphic.exe", "fonts.dm");
    run_program(segment);
    uint8_t map[16];
    for (int i = 0; i < 16; ++i) map[i] = uint8_t(100 + i);
    set_colour_map(map);
    // DAC entry i takes default entry map[i]. Entry 100 gives 100 & 63 = 36, so (36, 0, 27); entry
    // 115 gives 51, so (51, 0, 12).
    EXPECT_EQ(dac(0, 1), (Bytes{36, 0, 27}));
    EXPECT_EQ(dac(15, 1), (Bytes{51, 0, 12}));
    // The resulting colour map is also kept at kColourMapOffset in the driver's data segment,
    // three bytes per entry.
    const uint8_t* stored = far_pointer(graphics_driver_data_segment(), kColourMapOffset);
    EXPECT_EQ(Bytes(stored, stored + 3), (Bytes{36, 0, 27}));
}

TEST_F(GraphicsDriverTest, set_palette_chunk_applies_only_m0_chunks) {
    // An "M0" chunk sets DAC entries 10 and 11 from the six bytes that follow.
    uint8_t chunk[12] = {'M', '0', 8, 0, 10, 11, 1, 2, 3, 4, 5, 6};
    set_palette_chunk(chunk);
    EXPECT_EQ(dac(10, 2), (Bytes{1, 2, 3, 4, 5, 6}));
    chunk[1] = '1';
    chunk[6] = 9;
    // After the tag changes to "M1", the chunk is ignored. Entry 10 keeps 1, 2, 3 even though the
    // chunk now says 9.
    set_palette_chunk(chunk);
    EXPECT_EQ(dac(10, 1), (Bytes{1, 2, 3}));
}

}  // namespace
