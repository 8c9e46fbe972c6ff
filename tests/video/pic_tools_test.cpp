/*
 * Runs the picture conversion tool as a separate process on files in a fresh temporary directory.
 * PNGs are written and read with the project's indexed-PNG helpers, converted with png2pic and
 * pic2png, and the results are compared with the inputs or with encode_picture, the writer the
 * game uses. Failure cases check only the exit status, since the tool's error output is discarded.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/png_file.h"
#include "support/temporary_directory.h"
#include "video/picture_writer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class PicToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets its own directory, and TearDown removes it with everything the tool wrote
        // there.
        dir = unique_temporary_directory("vorrin-pic-tools");
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const char* name) const { return (dir / name).string(); }
    static int tool(const std::string& args) {
        // The command goes through the shell, and stderr is sent to /dev/null so expected failures
        // do not clutter the test log.
        std::string command = std::string(VORRIN_TOOL) + " " + args + " 2>/dev/null";
        int status = std::system(command.c_str());
        // A process that does not exit normally, such as one killed by a signal, yields -1, which
        // no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static Bytes contents(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static IndexedImage sample(uint32_t width, uint32_t height, int colours) {
        IndexedImage image;
        image.width = width;
        image.height = height;
        for (uint32_t i = 0; i < width * height; ++i)
            image.pixels.push_back(uint8_t((i % 13 == 0 ? i / 7 : i / 50) % colours));
        for (int i = 0; i < colours; ++i)
            for (int c = 0; c < 3; ++c)
                image.palette.push_back(dac_to_8bit(uint8_t((i * 5 + c * 11) & 63)));
        return image;
    }
    fs::path dir;
};

TEST_F(PicToolsTest, png_to_picture_and_back_keeps_pixels_and_palette) {
    IndexedImage image = sample(320, 200, 37);
    std::string error;
    ASSERT_TRUE(write_indexed_png(path("in.png"), image, &error)) << error;
    ASSERT_EQ(tool("png2pic " + path("in.png") + " " + path("out.pic")), 0);
    ASSERT_EQ(tool("pic2png " + path("out.pic") + " " + path("back.png")), 0);
    IndexedImage back;
    ASSERT_TRUE(read_indexed_png(path("back.png"), &back, &error)) << error;
    EXPECT_EQ(back.width, 320u);
    EXPECT_EQ(back.height, 200u);
    EXPECT_EQ(back.pixels, image.pixels);
    EXPECT_EQ(back.palette, image.palette);
}

TEST_F(PicToolsTest, without_a_palette_the_output_is_the_game_writers) {
    IndexedImage image = sample(100, 60, 200);
    std::string error;
    ASSERT_TRUE(write_indexed_png(path("in.png"), image, &error)) << error;
    ASSERT_EQ(tool("png2pic " + path("in.png") + " " + path("out.pic") + " --no-palette"), 0);
    // With --no-palette the tool's output must equal, byte for byte, what encode_picture produces
    // with no palette.
    EXPECT_EQ(contents(path("out.pic")), encode_picture(image.pixels.data(), 100, 60));
}

TEST_F(PicToolsTest, pic2png_takes_a_palette_file_or_a_grey_ramp) {
    Bytes pixels = {0, 1, 2, 3};
    Bytes file = encode_picture(pixels.data(), 2, 2);
    std::ofstream(path("p.pic"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // Without --palette the PNG gets a grey ramp, here four entries where entry i is (i, i, i).
    ASSERT_EQ(tool("pic2png " + path("p.pic") + " " + path("grey.png")), 0);
    IndexedImage grey;
    std::string error;
    ASSERT_TRUE(read_indexed_png(path("grey.png"), &grey, &error));
    EXPECT_EQ(grey.palette, (Bytes{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}));

    uint8_t rgb[12] = {63, 0, 0, 0, 63, 0, 0, 0, 63, 63, 63, 63};
    PictureGraphicsPalette palette{0, 4, rgb};
    // Zero width and height with a palette are used here to make the .pal file that --palette
    // reads.
    Bytes pal = encode_picture(pixels.data(), 0, 0, &palette);
    std::ofstream(path("p.pal"), std::ios::binary)
        .write(reinterpret_cast<const char*>(pal.data()), std::streamsize(pal.size()));
    ASSERT_EQ(
        tool("pic2png " + path("p.pic") + " " + path("col.png") + " --palette " + path("p.pal")),
        0);
    IndexedImage coloured;
    ASSERT_TRUE(read_indexed_png(path("col.png"), &coloured, &error));
    // The 6-bit values 63 and 0 come back as 255 and 0 in the PNG's 8-bit palette.
    EXPECT_EQ(coloured.palette, (Bytes{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));
    EXPECT_EQ(coloured.pixels, pixels);
}

TEST_F(PicToolsTest, bad_input_exits_with_status_1) {
    IndexedImage wide = sample(321, 1, 2);
    std::string error;
    ASSERT_TRUE(write_indexed_png(path("wide.png"), wide, &error));
    // 321 columns is one more than a page row, so png2pic must refuse with status 1.
    EXPECT_EQ(tool("png2pic " + path("wide.png") + " " + path("o.pic")), 1);

    // A grey-scale PNG is not indexed.
    std::FILE* f = std::fopen(path("grey.png").c_str(), "wb");
    // The grey image is built directly with libpng, 2 by 1 at 8 bits, because the case needs a
    // colour type other than indexed.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, 2, 1, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    uint8_t row[2] = {0, 255};
    png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    EXPECT_EQ(tool("png2pic " + path("grey.png") + " " + path("o.pic")), 1);

    Bytes pixels(64, 1);
    Bytes file = encode_picture(pixels.data(), 8, 8);
    // Dropping the last two bytes cuts the coded stream short, which pic2png must report with
    // status 1.
    file.resize(file.size() - 2);
    std::ofstream(path("cut.pic"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    EXPECT_EQ(tool("pic2png " + path("cut.pic") + " " + path("o.png")), 1);
    // A missing input file and a lone argument also end with status 1.
    EXPECT_EQ(tool("pic2png " + path("missing.pic") + " " + path("o.png")), 1);
    EXPECT_EQ(tool("pic2png onlyone"), 1);
}

}  // namespace
