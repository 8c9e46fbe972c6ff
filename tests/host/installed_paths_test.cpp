/*
 * Tests how installed_paths finds game data next to an installed program, as
 * prefix/share/vorrin/data beside the program's bin directory, and where saves go according to
 * XDG_DATA_HOME and HOME.
 */
#include "host/installed_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

TEST(InstalledPaths, the_data_set_is_found_from_the_programs_directory_only_when_installed) {
    const TemporaryDirectory prefix;
    fs::create_directories(prefix / "bin");
    // Only bin exists, so nothing is found; an empty program directory also gives nothing.
    EXPECT_EQ(installed_data_directory((prefix / "bin").string()), std::nullopt);
    EXPECT_EQ(installed_data_directory(""), std::nullopt);

    fs::create_directories(prefix / "share" / "vorrin" / "data");
    // A trailing slash on the program directory still finds the data set.
    const auto found = installed_data_directory((prefix / "bin").string() + "/");
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(fs::equivalent(*found, prefix / "share" / "vorrin" / "data"));
    // The path is tidy: no "bin/.." left in what the warnings print.
    EXPECT_EQ(found->find(".."), std::string::npos) << *found;
}

// An absolute XDG_DATA_HOME wins; unset, empty or relative values fall back to HOME/.local/share;
// with no usable HOME there is no save directory.
TEST(InstalledPaths, saves_go_to_the_users_data_directory) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/vorrin"},
        {nullptr, "/home/p", "/home/p/.local/share/vorrin"},
        // A relative XDG_DATA_HOME is ignored, as the base directory rules ask.
        {"relative", "/home/p", "/home/p/.local/share/vorrin"},
        {"", "/home/p", "/home/p/.local/share/vorrin"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(user_save_directory(c.xdg, c.home), c.expected);
    }
}

}  // namespace
