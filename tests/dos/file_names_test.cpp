/*
 * Checks how DOS file names become host paths. reading_path looks in the save directory before the
 * game directory, ignoring a drive prefix and letter case, while writing_path and
 * existing_save_path give only save-directory paths. A name that is empty, names a directory, or
 * could leave those directories gives no path at all.
 */
#include "dos/file_names.h"

#include <gtest/gtest.h>

#include "temporary_directories.h"

namespace {

class FileNamesTest : public ::testing::Test {
  protected:
    TemporaryDirectories dirs;
};

TEST_F(FileNamesTest, drive_letter_is_dropped) {
    TemporaryDirectories::write_file(dirs.save() + "/DOMIN0.SVE", "x");
    EXPECT_EQ(reading_path("a:DOMIN0.SVE"), dirs.save() + "/DOMIN0.SVE");
    EXPECT_EQ(writing_path("c:DOMIN0.SVE"), dirs.save() + "/DOMIN0.SVE");
}

TEST_F(FileNamesTest, save_directory_is_searched_before_game_directory) {
    TemporaryDirectories::write_file(dirs.save() + "/king.txt", "s");
    TemporaryDirectories::write_file(dirs.game() + "/king.txt", "g");
    TemporaryDirectories::write_file(dirs.game() + "/help.txt", "g");
    EXPECT_EQ(reading_path("king.txt"), dirs.save() + "/king.txt");
    EXPECT_EQ(reading_path("help.txt"), dirs.game() + "/help.txt");
    EXPECT_EQ(reading_path("none.txt"), std::nullopt);
}

TEST_F(FileNamesTest, names_match_whatever_the_letter_case) {
    TemporaryDirectories::write_file(dirs.game() + "/FONTS.DM", "f");
    TemporaryDirectories::write_file(dirs.save() + "/domin0.sve", "s");
    EXPECT_EQ(reading_path("fonts.dm"), dirs.game() + "/FONTS.DM");
    EXPECT_EQ(reading_path("a:DOMIN0.SVE"), dirs.save() + "/domin0.sve");
    // An existing save file keeps its own spelling when written, so rewriting it creates no
    // second, upper-case file.
    EXPECT_EQ(writing_path("a:DOMIN0.SVE"), dirs.save() + "/domin0.sve");
}

TEST_F(FileNamesTest, exact_spelling_wins_over_other_cases) {
    TemporaryDirectories::write_file(dirs.game() + "/Logo.pic", "1");
    TemporaryDirectories::write_file(dirs.game() + "/logo.pic", "2");
    EXPECT_EQ(reading_path("logo.pic"), dirs.game() + "/logo.pic");
    // Without an exact match, the first name in byte order wins, and upper-case 'L' sorts before
    // 'l'.
    EXPECT_EQ(reading_path("LOGO.PIC"), dirs.game() + "/Logo.pic");  // first in byte order
}

TEST_F(FileNamesTest, new_files_go_to_the_save_directory_in_upper_case) {
    EXPECT_EQ(writing_path("fame.dta"), dirs.save() + "/FAME.DTA");
    TemporaryDirectories::write_file(dirs.game() + "/replay.txt", "g");
    // A copy in the game directory does not count: writing always targets the save directory.
    EXPECT_EQ(writing_path("replay.txt"), dirs.save() + "/REPLAY.TXT");
}

TEST_F(FileNamesTest, created_names_keep_at_most_255_characters) {
    std::string longest(300, 'a');
    auto path = writing_path(longest.c_str());
    ASSERT_TRUE(path);
    // 300 'a' characters become 255 'A' characters.
    EXPECT_EQ(*path, dirs.save() + "/" + std::string(255, 'A'));
}

TEST_F(FileNamesTest, directories_are_not_files) {
    std::filesystem::create_directory(dirs.game() + "/sub");
    // A directory whose name matches still gives no path.
    EXPECT_EQ(reading_path("sub"), std::nullopt);
}

TEST_F(FileNamesTest, names_that_could_leave_the_directories_have_no_path) {
    TemporaryDirectories::write_file(dirs.root() + "/outside.txt", "o");
    std::filesystem::create_directory(dirs.game() + "/sub");
    TemporaryDirectories::write_file(dirs.game() + "/sub/inner.txt", "i");
    // Parent references with either separator, subdirectories, absolute paths, ".." alone, the
    // empty name and a bare drive letter all give no path.
    for (const char* name : {"../outside.txt", "a:../outside.txt", "..\\outside.txt",
                             "sub/inner.txt", "sub\\inner.txt", "/etc/passwd", "..", "", "a:"}) {
        EXPECT_EQ(reading_path(name), std::nullopt) << name;
        EXPECT_EQ(writing_path(name), std::nullopt) << name;
        EXPECT_EQ(existing_save_path(name), std::nullopt) << name;
    }
    EXPECT_EQ(reading_path(nullptr), std::nullopt);
}

}  // namespace
