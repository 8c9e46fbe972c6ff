// The desktop package: the tree `cmake --install` makes in a fresh prefix
// holds the programs, the data set, the menu entry, the icon and the manual
// page, and the installed game runs on its own data set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data_file_readers.h"
#include "host/png_file.h"
#include "support/temporary_directory.h"
#include "support/tool_runner.h"

namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

class InstalledTree : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        tree_ = new TemporaryDirectory;
        installed_ =
            run_command(std::string(VORRIN_CMAKE) + " --install " + quoted(VORRIN_BUILD_DIR) +
                        " --prefix " + quoted(*tree_ / "prefix"));
    }
    static void TearDownTestSuite() {
        delete tree_;
        tree_ = nullptr;
    }
    void SetUp() override { ASSERT_EQ(installed_.status, 0) << installed_.output; }

    static fs::path prefix() { return *tree_ / "prefix"; }
    static const TemporaryDirectory& tree() { return *tree_; }

  private:
    static inline TemporaryDirectory* tree_ = nullptr;
    static inline ToolRun installed_{};
};

TEST_F(InstalledTree, puts_every_piece_in_its_usual_place) {
    for (const char* file : {"bin/vorrin", "bin/vorrin-tool", "share/vorrin/data/dom.exe",
                             "share/vorrin/data/logo.pic", "share/applications/vorrin.desktop",
                             "share/man/man6/vorrin.6"})
        EXPECT_TRUE(fs::is_regular_file(prefix() / file)) << file;
    // Only the data set goes with the data: no build stamp, no preview.
    EXPECT_FALSE(fs::exists(prefix() / "share/vorrin/data/.stamp"));
    EXPECT_FALSE(fs::exists(prefix() / "share/vorrin/data/preview"));
    for (int size : {64, 256}) {
        const std::string s = std::to_string(size);
        PngPicture icon;
        std::string error;
        ASSERT_TRUE(read_png(
            (prefix() / "share/icons/hicolor" / (s + "x" + s) / "apps/vorrin.png").string(), &icon,
            &error))
            << error;
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
    }
    const std::vector<uint8_t> entry =
        read_file_bytes(prefix() / "share/applications/vorrin.desktop");
    const std::string text(entry.begin(), entry.end());
    for (const char* line :
         {"[Desktop Entry]\n", "\nExec=vorrin\n", "\nIcon=vorrin\n", "\nType=Application\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(InstalledTree, the_game_prints_its_version) {
    const ToolRun r = run_command(quoted(prefix() / "bin/vorrin") + " --version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, std::string("vorrin ") + VORRIN_VERSION + "\n");
}

TEST_F(InstalledTree, the_game_starts_on_its_installed_data_set_with_saves_in_the_users_directory) {
    // From an empty directory: the installed game plays its own data set and
    // is still running (at its start screen, waiting for the player) when it
    // is stopped; the save directory has been made.
    const fs::path elsewhere = tree() / "elsewhere";
    const fs::path xdg = tree() / "xdg";
    fs::create_directories(elsewhere);
    const std::string environment =
        "cd " + quoted(elsewhere) + " && SDL_VIDEO_DRIVER=offscreen SDL_AUDIO_DRIVER=dummy XDG_DATA_HOME=" +
        quoted(xdg) + " ";
    const ToolRun installed = run_command(environment + "timeout 3 " +
                                          quoted(prefix() / "bin/vorrin") + " --filter nearest");
    EXPECT_EQ(installed.status, 124) << installed.output;  // stopped by the timeout
    EXPECT_EQ(installed.output.find("cannot open"), std::string::npos) << installed.output;
    EXPECT_TRUE(fs::is_directory(xdg / "vorrin"));

    // The program of the build tree has no data set beside it: it looks in the
    // current directory as before, finds nothing and says so.
    const ToolRun built =
        run_command(environment + "timeout 20 " + quoted(VORRIN_GAME) + " --filter nearest");
    EXPECT_TRUE(built.status != 0 && built.status != 124) << built.output;
    EXPECT_NE(built.output.find("cannot open"), std::string::npos) << built.output;

    // With -d the installed game reads the named directory, as the program
    // always has.
    const ToolRun named = run_command(environment + "timeout 20 " +
                                      quoted(prefix() / "bin/vorrin") + " -d . --filter nearest");
    EXPECT_TRUE(named.status != 0 && named.status != 124) << named.output;
    EXPECT_NE(named.output.find("game directory \".\""), std::string::npos) << named.output;
}

}  // namespace
