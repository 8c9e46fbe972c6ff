// vorrin-tool hq4x, run as a program on pictures written to a temporary
// directory.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/hq4x.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

// Each test gets an empty directory of its own and removes it afterwards.
class Hq4xTool : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = unique_temporary_directory("vorrin-hq4x-tool");
        // The directory is removed before creation, so files from an earlier run with the same
        // name cannot reach a test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    // Runs the tool; returns its exit status and keeps its error output.
    int run(const std::string& arguments) {
        // The arguments go through the shell as written, so an empty string runs the tool with no
        // operands; error output goes to a file in the test directory.
        const std::string command =
            std::string(VORRIN_TOOL) + " hq4x " + arguments + " 2>" + path("stderr.txt");
        const int status = std::system(command.c_str());
        std::ifstream file(path("stderr.txt"));
        std::stringstream text;
        text << file.rdbuf();
        errors_ = text.str();
        // A tool ended by a signal yields -1, which matches none of the expected statuses.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    std::string errors_;
};

// The colormap holds three bytes, red, green and blue, per entry, so 18 bytes make six entries; an
// empty colormap passes null for formats without one.
void write_png(const std::string& file, png_uint_32 width, png_uint_32 height, uint32_t format,
               const std::vector<uint8_t>& pixels, const std::vector<uint8_t>& colormap = {}) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colormap.size() / 3);
    // A row stride of 0 means rows are packed back to back. A failed ASSERT here ends only this
    // helper, not the calling test.
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0,
                                        colormap.empty() ? nullptr : colormap.data()))
        << image.message;
}

// The picture as RGBA bytes, and whether the file has alpha.
std::vector<uint8_t> read_png(const std::string& file, png_uint_32* width, png_uint_32* height,
                              bool* alpha) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, file.c_str())) << image.message;
    *width = image.width;
    *height = image.height;
    *alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Asking for RGBA after the header is read makes finish_read convert any source, indexed or
    // RGB, to four bytes per pixel, with alpha 255 for opaque files.
    image.format = PNG_FORMAT_RGBA;
    // The size is computed in size_t so that width times height times 4 cannot overflow 32 bits.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(image.width) * image.height * 4);
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) << image.message;
    return rgba;
}

// What the tool should write for a picture of `words` (top byte: alpha).
std::vector<uint8_t> expected_rgba(const std::vector<uint32_t>& words, int width, int height,
                                   bool alpha) {
    // Scaling by four makes 16 output words per input word; the library scaler is run on the same
    // words the test wrote.
    std::vector<uint32_t> out(words.size() * 16);
    EXPECT_TRUE(hq4x_scale_image(words.data(), width, height, out.data()));
    std::vector<uint8_t> rgba;
    for (uint32_t word : out) {
        rgba.push_back(static_cast<uint8_t>(word >> 16));
        rgba.push_back(static_cast<uint8_t>(word >> 8));
        rgba.push_back(static_cast<uint8_t>(word));
        // Each word is unpacked as red from bits 16-23, green from 8-15 and blue from 0-7. For
        // example, 0x80123456 with alpha gives 12 34 56 80, and without alpha the last byte is FF,
        // as read_png returns for opaque files.
        rgba.push_back(alpha ? static_cast<uint8_t>(word >> 24) : 0xFF);
    }
    return rgba;
}

}  // namespace

TEST_F(Hq4xTool, ScalesRgbIndexedAndAlphaPictures) {
    struct Case {
        const char* name;
        png_uint_32 width;
        png_uint_32 height;
        bool indexed;
        bool alpha;
    };
    // 320 x 200 is the largest size the tool accepts; the refusal test below goes one pixel past
    // each side.
    constexpr Case kCases[] = {
        {"rgb", 7, 5, false, false},
        {"indexed", 16, 10, true, false},
        {"rgba", 3, 3, false, true},
        {"full frame", 320, 200, true, false},
    };
    // A fixed seed makes every run draw the same pictures.
    std::mt19937 rng(4);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::size_t count = static_cast<std::size_t>(c.width) * c.height;
        std::vector<uint32_t> words(count);
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> colormap;
        uint32_t format = c.alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        if (c.indexed) {
            format |= PNG_FORMAT_FLAG_COLORMAP;
            // Six random palette colours; each pixel then picks an index from 0 to 5, and its
            // expected word is that colour with a zero alpha byte.
            for (int i = 0; i < 6 * 3; ++i) colormap.push_back(static_cast<uint8_t>(rng()));
            for (std::size_t i = 0; i < count; ++i) {
                const uint8_t index = static_cast<uint8_t>(rng() % 6);
                bytes.push_back(index);
                words[i] = uint32_t{colormap[index * 3]} << 16 |
                           uint32_t{colormap[index * 3 + 1]} << 8 | colormap[index * 3 + 2];
            }
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                // About one pixel in four is black, and the rest take a random 24-bit colour.
                const uint32_t word = rng() % 4 == 0 ? 0x000000u : rng() & 0xFFFFFF;
                const uint8_t a = c.alpha ? static_cast<uint8_t>(rng()) : 0;
                // The alpha byte goes in the top byte of the word, where expected_rgba takes it
                // from.
                words[i] = uint32_t{a} << 24 | word;
                bytes.push_back(static_cast<uint8_t>(word >> 16));
                bytes.push_back(static_cast<uint8_t>(word >> 8));
                bytes.push_back(static_cast<uint8_t>(word));
                if (c.alpha) bytes.push_back(a);
            }
        }
        write_png(path("in.png"), c.width, c.height, format, bytes, colormap);
        // The tool must exit 0 and write nothing to its error output.
        ASSERT_EQ(run(path("in.png") + " " + path("out.png")), 0) << errors_;
        EXPECT_EQ(errors_, "");
        png_uint_32 width = 0, height = 0;
        bool alpha = false;
        const std::vector<uint8_t> rgba = read_png(path("out.png"), &width, &height, &alpha);
        EXPECT_EQ(width, c.width * 4);
        EXPECT_EQ(height, c.height * 4);
        EXPECT_EQ(alpha, c.alpha);
        // Whole-buffer equality inside EXPECT_TRUE reports only false on a mismatch, instead of
        // printing up to 1280 x 800 x 4 bytes.
        EXPECT_TRUE(rgba == expected_rgba(words, static_cast<int>(c.width),
                                          static_cast<int>(c.height), c.alpha));
    }
}

TEST_F(Hq4xTool, RefusesWhatItCannotScale) {
    write_png(path("wide.png"), 321, 1, PNG_FORMAT_RGB, std::vector<uint8_t>(321 * 3));
    write_png(path("tall.png"), 1, 201, PNG_FORMAT_RGB, std::vector<uint8_t>(201 * 3));
    {
        std::ofstream damaged(path("damaged.png"), std::ios::binary);
        // The file begins with the PNG signature bytes followed by text that is not valid PNG
        // data.
        damaged << "\x89PNG\r\n\x1a\n garbage";
    }
    struct Case {
        std::string arguments;
        std::string message;
    };
    // With no operands or only one, the tool prints its usage. For the missing and damaged files,
    // only the prefix up to the path is given, because the reason after it varies.
    const Case kCases[] = {
        {"", "usage: vorrin-tool hq4x IN.png OUT.png\n"},
        {path("wide.png"), "usage: vorrin-tool hq4x IN.png OUT.png\n"},
        {path("wide.png") + " " + path("out.png"),
         "vorrin-tool hq4x: " + path("wide.png") +
             ": the picture is 321 x 1 pixels; at most 320 x 200\n"},
        {path("tall.png") + " " + path("out.png"),
         "vorrin-tool hq4x: " + path("tall.png") +
             ": the picture is 1 x 201 pixels; at most 320 x 200\n"},
        {path("missing.png") + " " + path("out.png"), "vorrin-tool hq4x: " + path("missing.png")},
        {path("damaged.png") + " " + path("out.png"), "vorrin-tool hq4x: " + path("damaged.png")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(run(c.arguments), 1);
        // rfind at position 0 returns 0 only when the error output starts with the expected text.
        EXPECT_EQ(errors_.rfind(c.message, 0), 0u) << errors_;
        // Since out.png is never created earlier in this test, this checks that no refused case
        // leaves an output file.
        EXPECT_FALSE(fs::exists(path("out.png")));
    }
}

TEST_F(Hq4xTool, ReportsAnOutputItCannotWrite) {
    write_png(path("in.png"), 2, 2, PNG_FORMAT_RGB, std::vector<uint8_t>(12, 0x40));
    // A missing directory makes the write fail; the message names the tool and the output path,
    // followed by ": ".
    EXPECT_EQ(run(path("in.png") + " " + path("no/such/dir/out.png")), 1);
    EXPECT_EQ(errors_.rfind("vorrin-tool hq4x: " + path("no/such/dir/out.png") + ": ", 0), 0u)
        << errors_;
}
