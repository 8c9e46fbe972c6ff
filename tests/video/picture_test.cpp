/*
 * Tests reading and writing the packed picture format: chunk lists with a two-character id and a
 * little-endian length, 'M0' palette chunks, and 'X0' and 'X1' image chunks whose LZW stream, once
 * run-length decoded, fills page memory at 320 bytes a row. Inline cases go through
 * load_picture_from on a MemoryPictureSource, which returns null or an error message.
 * PictureFileTest adds named files in separate game and save directories, the streaming packed
 * writer, and the fatal exit a broken data file causes. Round trips pass generated images through
 * encode_picture, or through run_length_code plus PackedEncoder, and back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/process.h"
#include "host/video.h"
#include "support/program_exit.h"
#include "support/temporary_directory.h"
#include "video/pages.h"
#include "video/picture_files.h"
#include "video/picture_reader.h"
#include "video/picture_writer.h"
#include "video/sprites.h"
#include "video_test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Words are stored low byte first.
void append_word(Bytes& b, uint16_t w) {
    b.push_back(uint8_t(w));
    b.push_back(uint8_t(w >> 8));
}

Bytes image_chunk(const char* id, uint16_t width, uint16_t height, const Bytes& stream) {
    Bytes b = {uint8_t(id[0]), uint8_t(id[1])};
    // The length counts the width and height words as well as the stream, so a reader can step
    // over a whole chunk by this number alone.
    append_word(b, uint16_t(4 + stream.size()));
    append_word(b, width);
    append_word(b, height);
    b.insert(b.end(), stream.begin(), stream.end());
    return b;
}

// LZW-codes an already run-length coded byte string.
Bytes lzw(const Bytes& coded, uint8_t largest_width = 11) {
    Bytes out;
    // The first byte PackedEncoder emits is the largest code width, as the nine-bit test checks;
    // the hand-made streams below start with 11 for the same reason.
    PackedEncoder encoder(out, largest_width);
    for (uint8_t b : coded) encoder.put(b);
    encoder.finish();
    return out;
}

Bytes test_image(uint16_t width, uint16_t height) {
    Bytes pixels(size_t(width) * height);
    uint32_t seed = 12345;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // A fixed-seed linear congruential generator gives the same image on every run.
        seed = seed * 1103515245 + 12345;
        // Runs, noise and 0x90 bytes together.
        pixels[i] = (i / 37) % 3 == 0       ? uint8_t(i / 500)
                    : (seed >> 16) % 7 == 0 ? 0x90
                                            : uint8_t(seed >> 24);
    }
    return pixels;
}

class PictureTest : public VideoTest {
  protected:
    void SetUp() override {
        VideoTest::SetUp();
        // Pictures load into page 1 here; the DAC is zeroed so palette checks can tell a written
        // entry from an untouched one.
        bind_page(1);
        std::vector<uint8_t> zero(768, 0);
        set_dac_range(0, 256, zero.data());
    }
    const char* load(const Bytes& file, uint16_t target, const PaletteDestination& palette = {},
                     int16_t x = 0, int16_t y = 0) {
        // The loader reads from the bytes in memory and returns null on success or a message
        // naming the fault.
        MemoryPictureSource source(file);
        return load_picture_from(source, target, x, y, palette);
    }
};

TEST_F(PictureTest, reads_a_palette_chunk_and_two_nine_bit_codes) {
    // 'M0' with length 8: bytes 0 and 1 name the first and last DAC entries, followed by two
    // colours of three bytes each.
    Bytes file = {'M', '0', 8, 0, 0, 1, 10, 20, 30, 40, 50, 60};
    // After the width byte 11 come 9-bit codes packed low bit first: 0x8441 splits into 0x41 and
    // 0x42, the two pixels.
    Bytes image = image_chunk("X0", 2, 1, {11, 0x41, 0x84, 0x00});
    file.insert(file.end(), image.begin(), image.end());
    // kPaletteKeep reads past the palette but leaves the DAC black; kPaletteApply on the second
    // load writes both entries.
    EXPECT_EQ(load(file, 1, {kPaletteKeep}), nullptr);
    EXPECT_EQ(page_memory(1)[0], 0x41);
    EXPECT_EQ(page_memory(1)[1], 0x42);
    uint8_t rgb[6];
    get_dac_range(0, 2, rgb);
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(load(file, 1, {kPaletteApply}), nullptr);
    get_dac_range(0, 2, rgb);
    EXPECT_EQ(Bytes(rgb, rgb + 6), (Bytes{10, 20, 30, 40, 50, 60}));
}

TEST_F(PictureTest, four_bit_pictures_take_two_pixels_a_byte_low_nibble_first) {
    // Each byte holds two pixels, low nibble first, and each row starts on a new byte: row 0 takes
    // 0x21 and 0x03 with its high nibble unused, and row 1 takes 0xF4 and 0x05.
    Bytes file = image_chunk("X1", 3, 2, lzw({0x21, 0x03, 0xF4, 0x05}));
    EXPECT_EQ(load(file, 1), nullptr);
    EXPECT_EQ(Bytes(page_memory(1), page_memory(1) + 3), (Bytes{1, 2, 3}));
    EXPECT_EQ(Bytes(page_memory(1) + 320, page_memory(1) + 323), (Bytes{4, 15, 5}));
}

TEST_F(PictureTest, run_coding_in_the_stream) {
    // 0x90 and a count repeat the previous byte until the run totals that count, so 7 then 0x90, 5
    // gives five 7s; a count of 0 stands for a literal 0x90.
    Bytes file = image_chunk("X0", 8, 1, lzw({7, 0x90, 5, 0x90, 0, 3, 3}));
    EXPECT_EQ(load(file, 1), nullptr);
    EXPECT_EQ(Bytes(page_memory(1), page_memory(1) + 8), (Bytes{7, 7, 7, 7, 7, 0x90, 3, 3}));
}

TEST_F(PictureTest, an_empty_image_reads_no_stream) {
    page_memory(1)[0] = 9;
    // Width 0 means no pixels, so the loader must not read a stream that the chunk does not
    // contain.
    EXPECT_EQ(load(image_chunk("X0", 0, 5, {}), 1), nullptr);
    EXPECT_EQ(page_memory(1)[0], 9);
}

TEST_F(PictureTest, a_palette_into_a_caller_buffer_leaves_the_dac_alone) {
    Bytes file = {'M', '0', 8, 0, 4, 5, 1, 2, 3, 4, 5, 6};
    uint8_t buffer[kPaletteChunkSize] = {};
    // kNoImageTarget loads no image, and kPaletteToBuffer copies the whole chunk, header included,
    // which is why the first twelve buffer bytes equal the file.
    EXPECT_EQ(load(file, kNoImageTarget, {kPaletteToBuffer, buffer, sizeof buffer}), nullptr);
    EXPECT_EQ(Bytes(buffer, buffer + 12), file);
    uint8_t rgb[6];
    get_dac_range(4, 2, rgb);
    EXPECT_EQ(Bytes(rgb, rgb + 6), Bytes(6, 0));
}

TEST_F(PictureTest, other_chunks_are_skipped) {
    // 'CM' is not a known id; its length of 4 is used to step over its body to the image chunk.
    Bytes file = {'C', 'M', 4, 0, 1, 2, 3, 4};
    Bytes image = image_chunk("X0", 1, 1, lzw({6}));
    file.insert(file.end(), image.begin(), image.end());
    EXPECT_EQ(load(file, 1), nullptr);
    EXPECT_EQ(page_memory(1)[0], 6);
}

TEST_F(PictureTest, the_writer_round_trips_a_full_screen) {
    Bytes pixels = test_image(320, 200);
    Bytes file = encode_picture(pixels.data(), 320, 200);
    EXPECT_EQ(load(file, 1), nullptr);
    EXPECT_EQ(Bytes(page_memory(1), page_memory(1) + kPageSize), pixels);
    // The loader writes the picture to both page memory and the page's graphics layer.
    EXPECT_EQ(Bytes(page_graphics_layer(1), page_graphics_layer(1) + kPageSize), pixels);
    EXPECT_EQ(file[0], 'X');
    // The writer makes a single image chunk, so its length equals the file size less the id and
    // length bytes.
    EXPECT_EQ(file[2] | (file[3] << 8), int(file.size() - 4));
}

TEST_F(PictureTest, nine_bit_dictionaries_reset_in_step) {
    Bytes pixels = test_image(320, 200);
    Bytes coded;
    run_length_code(pixels, coded);
    // With a largest width of 9 the dictionary fills quickly on a full noisy screen, so encoder
    // and decoder must reset at the same points for the pixels to come back.
    Bytes stream = lzw(coded, 9);
    ASSERT_EQ(stream[0], 9);
    EXPECT_EQ(load(image_chunk("X0", 320, 200, stream), 1), nullptr);
    EXPECT_EQ(Bytes(page_memory(1), page_memory(1) + kPageSize), pixels);
}

TEST_F(PictureTest, run_length_coding_cases) {
    struct Case {
        Bytes in, out;
    };
    // Runs shorter than four stay literal, the byte before 0x90 counts towards the run, and 0x90
    // itself becomes 0x90, 0; a count stops at 255, so 258 twos become a run of 255 plus three
    // literals, and 300 become 255 plus a second run of 45 that again starts with a literal 2.
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}},
        {{1, 1, 1, 1}, {1, 0x90, 4}},
        {{0x90, 0x90}, {0x90, 0, 0x90, 0}},
        {Bytes(258, 2), {2, 0x90, 255, 2, 2, 2}},
        {Bytes(300, 2), {2, 0x90, 255, 2, 0x90, 45}},
        {{5, 6, 6, 6, 6, 6, 7}, {5, 6, 0x90, 5, 7}},
    };
    for (const Case& c : cases) {
        Bytes out;
        run_length_code(c.in, out);
        EXPECT_EQ(out, c.out);
    }
}

struct DamageCase {
    const char* name;
    Bytes file;
    const char* message;
};

TEST_F(PictureTest, damaged_pictures_are_rejected) {
    // Declares a body of 0x03E8 = 1000 bytes, more than a palette chunk buffer holds, and is
    // padded so the bytes are really there and only the length is at fault.
    Bytes big_m0 = {'M', '0', 0xE8, 0x03, 0, 255};
    big_m0.resize(4 + 1000, 0);
    Bytes truncated = encode_picture(test_image(64, 64).data(), 64, 64);
    // Halving the file cuts it inside the coded stream, so decoding runs out before 64 by 64
    // pixels are filled.
    truncated.resize(truncated.size() / 2);
    const DamageCase cases[] = {
        {"wider than a page", image_chunk("X0", 321, 1, lzw({1})),
         "the picture is larger than a page"},
        {"taller than a page", image_chunk("X0", 1, 201, lzw({1})),
         "the picture is larger than a page"},
        {"palette chunk longer than its buffer", big_m0, "a picture palette chunk is too long"},
        {"stream ends early", truncated, "the picture data ends early"},
        {"chunk header cut short", {'M', '0', 8}, "the picture data ends early"},
        {"chunk body cut short", {'M', '0', 8, 0, 0, 1, 2}, "the picture data ends early"},
        // First code 300 (9 bits): 0x12C -> bytes 0x2C, 0x01.
        {"undefined first code", image_chunk("X0", 2, 1, {11, 0x2C, 0x01}),
         "a picture code is undefined"},
        // Codes 0x41, then 0x110 while only 256 and 257 exist.
        {"code beyond the dictionary", image_chunk("X0", 4, 1, {11, 0x41, 0x20, 0x02, 0}),
         "a picture code is undefined"},
    };
    for (const DamageCase& c : cases) {
        // SCOPED_TRACE names the failing case in the test output.
        SCOPED_TRACE(c.name);
        const char* message = load(c.file, 1);
        ASSERT_NE(message, nullptr);
        // Each case must fail with its own message, not just any error.
        EXPECT_STREQ(message, c.message);
    }
}

TEST_F(PictureTest, a_chunk_list_that_just_ends_is_a_palette_file) {
    Bytes file = {'M', '0', 8, 0, 0, 1, 1, 2, 3, 4, 5, 6};
    // A file holding only a palette chunk ends without any image chunk, and that end is accepted
    // as a complete palette file.
    EXPECT_EQ(load(file, kNoImageTarget, {kPaletteApply}), nullptr);
    uint8_t rgb[3];
    get_dac_range(1, 1, rgb);
    EXPECT_EQ(Bytes(rgb, rgb + 3), (Bytes{4, 5, 6}));
}

class PictureFileTest : public PictureTest {
  protected:
    void SetUp() override {
        PictureTest::SetUp();
        dir = unique_temporary_directory("vorrin-pictures");
        // Separate game and save directories let tests see which one a call reads from or writes
        // to.
        fs::create_directories(dir / "game");
        fs::create_directories(dir / "save");
        game = (dir / "game").string();
        save = (dir / "save").string();
        set_directories(game.c_str(), save.c_str());
    }
    void TearDown() override {
        fs::remove_all(dir);
        PictureTest::TearDown();
    }
    void put(const std::string& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static Bytes contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
    std::string game, save;
};

TEST_F(PictureFileTest, the_game_writer_matches_encode_picture) {
    Bytes pixels = test_image(320, 200);
    Bytes coded;
    run_length_code(pixels, coded);
    // The 'a:' name lands in the save directory as the upper-case DOMIN3.MAP.
    ASSERT_EQ(open_packed_writer("a:domin3.map", 320, 200), 0);
    // write_packed_byte takes run-length coded bytes, so the pixels are coded first, and the file
    // must equal encode_picture's output for the raw pixels.
    for (uint8_t b : coded) write_packed_byte(b);
    ASSERT_EQ(close_packed_writer(), 0);
    Bytes written = contents(dir / "save" / "DOMIN3.MAP");
    EXPECT_EQ(written, encode_picture(pixels.data(), 320, 200));
}

TEST_F(PictureFileTest, open_packed_writer_reports_what_fails) {
    set_directories(game.c_str(), (dir / "missing").string().c_str());
    // With the save directory missing the writer cannot create its file and returns 5 instead of
    // 0.
    EXPECT_EQ(open_packed_writer("a.map", 1, 1), 5);
}

TEST_F(PictureFileTest, loads_pictures_and_palettes_by_name_whatever_the_case) {
    Bytes pixels = test_image(10, 4);
    uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
    PictureGraphicsPalette palette{0, 2, rgb};
    // Stored as Title.PIC and opened as title.pic and TITLE.PIC, so names match without regard to
    // case.
    put(game + "/Title.PIC", encode_picture(pixels.data(), 10, 4, &palette));
    load_picture_with_palette(1, "title.pic");
    EXPECT_EQ(Bytes(page_memory(1), page_memory(1) + 10),
              Bytes(pixels.begin(), pixels.begin() + 10));
    uint8_t dac[6];
    get_dac_range(0, 2, dac);
    EXPECT_EQ(Bytes(dac, dac + 6), Bytes(rgb, rgb + 6));
    uint8_t buffer[kPaletteChunkSize] = {};
    load_palette_into("TITLE.PIC", buffer);
    EXPECT_EQ(buffer[0], 'M');
    // Byte 7 is the green of entry 0, after the id, the length, the first and last entry and the
    // red.
    EXPECT_EQ(buffer[7], 2);
}

TEST_F(PictureFileTest, a_missing_or_damaged_data_file_ends_with_status_99) {
    try {
        // A missing file ends the program by throwing ProgramExit with status 99 instead of
        // returning an error.
        load_picture_only(1, "nothere.pic");
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 99);
    }
    // A picture 400 pixels wide is damaged data and ends the program the same way.
    put(game + "/big.pic", image_chunk("X0", 400, 1, lzw({1})));
    try {
        load_picture_only(1, "big.pic");
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 99);
    }
}

TEST_F(PictureFileTest, load_sprite_picture_builds_a_sprite) {
    Bytes pixels = {0, 3, 0, 0, 4, 4};
    put(game + "/unit.pic", encode_picture(pixels.data(), 3, 2));
    begin_sprite_heap();
    // load_sprite_picture needs a heap opened by begin_sprite_heap and returns the new sprite's
    // segment.
    uint16_t s = load_sprite_picture("unit.pic");
    ASSERT_NE(s, 0);
    EXPECT_EQ(sprite_width(s), 3);
    EXPECT_EQ(sprite_height(s), 2);
    draw_sprite(full_port(1), 0, 0, s);
    // Pixel 3 at column 1 and pixel 4 at row 1, column 1 come through; the zero pixels are not
    // drawn.
    EXPECT_EQ(page_memory(1)[1], 3);
    EXPECT_EQ(page_memory(1)[321], 4);
}

}  // namespace
