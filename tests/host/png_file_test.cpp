/*
 * Tests png_file's write_png and read_png on a fresh directory: pixels survive a round trip,
 * damaged or missing files and unwritable places give a message, and a picture whose pixel count
 * differs from width times height is refused without leaving a file.
 */
#include "host/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temporary_directory.h"

namespace {

class PngFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory is removed before it is created, so files from an earlier run cannot
        // affect a test.
        dir = std::filesystem::path(::testing::TempDir()) / "vorrin_png_test";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(PngFileTest, pictures_survive_a_round_trip) {
    // Three by two pixels written as 0xRRGGBB words, including black and white at the ends of the
    // range.
    PngPicture picture{3, 2, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF}};
    std::string error;
    const std::string path = (dir / "a.png").string();
    ASSERT_TRUE(write_png(path, picture, &error)) << error;
    // After a successful write, no ".tmp" file remains beside the output.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    PngPicture read;
    ASSERT_TRUE(read_png(path, &read, &error)) << error;
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.pixels, picture.pixels);
}

TEST_F(PngFileTest, damaged_or_missing_files_give_a_message) {
    const std::string path = (dir / "bad.png").string();
    std::ofstream(path) << "\x89PNG\r\n\x1a\n truncated";
    PngPicture read;
    std::string error;
    EXPECT_FALSE(read_png(path, &read, &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(read_png((dir / "none.png").string(), &read, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(PngFileTest, unwritable_place_or_inconsistent_picture_is_refused) {
    std::string error;
    PngPicture picture{2, 2, {1, 2, 3, 4}};
    EXPECT_FALSE(write_png((dir / "no" / "such" / "dir.png").string(), picture, &error));
    EXPECT_FALSE(error.empty());
    // Dropping one pixel leaves 3 for a 2 x 2 picture, which must be refused with no file created.
    picture.pixels.pop_back();
    EXPECT_FALSE(write_png((dir / "short.png").string(), picture, &error));
    EXPECT_FALSE(std::filesystem::exists(dir / "short.png"));
}

}  // namespace
