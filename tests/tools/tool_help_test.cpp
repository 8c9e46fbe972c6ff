// Every vorrin-tool command answers --help with its usage on the standard
// output and success, without doing anything else.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data_file_readers.h"

namespace {

// Each of the seven commands runs twice, once with --help and once with -h. The tool's whole
// output goes to one temporary file, which each run overwrites, and the test reads it back.
TEST(ToolHelp, every_command_prints_its_usage_and_succeeds) {
    // The process id in the file name keeps test processes that run at the same time from sharing
    // one output file.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("vorrin-tool-help-" + std::to_string(::getpid()));
    for (const char* command : {"mkdata", "pic2png", "png2pic", "save-info", "hq4x", "worldgen", "icon"}) {
        for (const char* flag : {"--help", "-h"}) {
            SCOPED_TRACE(std::string(command) + " " + flag);
            // The shell line sends both output streams into the file, so the usage text is found
            // whichever stream carries it.
            const std::string line = std::string(VORRIN_TOOL) + " " + command + " " + flag + " >" +
                                     out.string() + " 2>&1";
            const int status = std::system(line.c_str());
            // std::system returns a wait status here. WIFEXITED must hold before WEXITSTATUS means
            // anything, because a tool killed by a signal has no exit code.
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
            const std::vector<uint8_t> bytes = read_file_bytes(out);
            const std::string text(bytes.begin(), bytes.end());
            // rfind with a start position of 0 can match only at offset 0. It returns 0 exactly
            // when the text begins with "usage: vorrin-tool <command> ".
            EXPECT_EQ(text.rfind(std::string("usage: vorrin-tool ") + command + " ", 0), 0u)
                << text;
        }
    }
    std::filesystem::remove(out);
}

}  // namespace
