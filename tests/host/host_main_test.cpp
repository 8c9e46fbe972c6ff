/*
 * Tests run_game, which parses the host's command-line words, starts the machine and calls the
 * supplied lambda in place of the game's entry point. Each test checks the returned RunResult
 * (status and message), the standard error captured around the call, and host state read inside or
 * after the game. Refused options print a reason line and then the usage text, and return status 1
 * without entering the game. Accepted options set the game and save directories and the filters,
 * and only the words the host does not consume reach the game.
 */
#include "host/host_main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos/conventional_memory.h"
#include "host/command_line.h"
#include "host/process.h"
#include "host/timing.h"
#include "host/video.h"
#include "support/harness.h"

namespace {

// Adds nothing of its own; all setup and the clock used below come from HostTest.
class HostMainTest : public HostTest {};

TEST_F(HostMainTest, help_prints_the_usage_text_and_exits_with_1) {
    bool entered = false;
    ::testing::internal::CaptureStderr();
    // "-h" comes after a valid "--filter sharp", so help wins even once other options have been
    // parsed, and entered staying false shows the game lambda never runs.
    RunResult r = run_game(
        [&](int16_t, char**) -> int16_t {
            entered = true;
            return 0;
        },
        {"--filter", "sharp", "-h"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(entered);
    EXPECT_EQ(err,
              "usage: vorrin [-d GAME_DIR] [-s SAVE_DIR] [--filter NAME | --no-filter] "
              "[--text-filter NAME] [--version]\n"
              "  GAME_DIR holds the original Dominara files (default: the installed data set, "
              "else .)\n"
              "  SAVE_DIR receives saved games (default GAME_DIR; with the installed data set,\n"
              "    $XDG_DATA_HOME/vorrin or ~/.local/share/vorrin)\n"
              "  --version prints the version\n"
              "  --filter NAME: hq4x (default), nearest, sharp, or bilinear\n"
              "  --text-filter NAME: sharp (default), nearest, bilinear, or same\n"
              "  --no-filter selects nearest pixels\n");
}

TEST_F(HostMainTest, too_long_directory_exits_through_the_usage_text) {
    ::testing::internal::CaptureStderr();
    RunResult r =
        run_game([](int16_t, char**) -> int16_t { return 0; }, {"-s", std::string(1024, 's')});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string("vorrin: a directory name longer than 1023 characters\n") + kUsageText);
    EXPECT_EQ(r.status, 1);
}

TEST_F(HostMainTest, a_refused_option_says_what_was_wrong_before_the_usage_text) {
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    // Covers an unknown graphics filter, the "--text-filter=NAME" form given a name valid only for
    // graphics, and "--filter" as the last word with no name after it.
    const Case cases[] = {
        {{"--filter", "foo"},
         "vorrin: --filter: unknown filter \"foo\" (choose hq4x, nearest, sharp or bilinear)\n"},
        {{"--text-filter=hq4x"},
         "vorrin: --text-filter: unknown filter \"hq4x\" (choose sharp, nearest, bilinear or "
         "same)\n"},
        {{"--filter"}, "vorrin: --filter needs a name (hq4x, nearest, sharp or bilinear)\n"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        RunResult r = run_game([](int16_t, char**) -> int16_t { return 0; }, c.args);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(c.line) + kUsageText);
        EXPECT_EQ(r.status, 1);
    }
}

TEST_F(HostMainTest, a_missing_save_directory_is_made_and_a_bare_d_is_reported) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "vorrin-host-main-saves" / "deeper";
    // Removing the parent leaves both levels missing, so the run must create nested directories;
    // the removal at the end lets reruns start from the same state.
    std::filesystem::remove_all(dir.parent_path());
    ::testing::internal::CaptureStderr();
    // The trailing "-d" has no value; it is reported, not refused, so the status is still the
    // game's 0.
    RunResult r =
        run_game([](int16_t, char**) -> int16_t { return 0; }, {"-s", dir.string(), "-d"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_NE(err.find("vorrin: -d without a directory: passed to the game"), std::string::npos)
        << err;
    EXPECT_NE(err.find("vorrin: made the save directory"), std::string::npos) << err;
    std::filesystem::remove_all(dir.parent_path());
}

TEST_F(HostMainTest, game_gets_a_dos_argument_vector_and_the_machine_is_up) {
    std::vector<std::string> seen;
    int16_t count = 0;
    bool null_ended = false;
    uint8_t mode = 0, cell = 0, attribute = 0;
    // Of the seven words, "-d game", "-s saves" and "--no-filter" are taken by the host, so the
    // game sees argv[0] "DOM.EXE" plus "one" and "two": argc 3.
    RunResult r = run_game(
        [&](int16_t argc, char** argv) -> int16_t {
            count = argc;
            for (int i = 0; i < argc; ++i) seen.emplace_back(argv[i]);
            // argv[argc] must be a null pointer, as C requires of main's argument vector.
            null_ended = argv[argc] == nullptr;
            mode = video_mode();
            // 2 * 1999 is the byte offset of cell 1999, the last of the 80 x 25 text screen of
            // mode 3 (two bytes per cell: character, then attribute); a space with attribute 0x07
            // there shows the screen was cleared before the game starts.
            cell = far_pointer(kTextSegment, 2 * 1999)[0];
            attribute = far_pointer(kTextSegment, 2 * 1999)[1];
            return 3;
        },
        {"-d", "game", "one", "-s", "saves", "--no-filter", "two"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"DOM.EXE", "one", "two"}));
    EXPECT_TRUE(null_ended);
    EXPECT_STREQ(game_directory(), "game");
    EXPECT_STREQ(save_directory(), "saves");
    EXPECT_EQ(filter_settings().graphics, GraphicsFilter::nearest);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(cell, 0x20);
    EXPECT_EQ(attribute, 0x07);
}

TEST_F(HostMainTest, negative_result_is_sign_extended) {
    // The game returns an int16_t; status must carry -2 itself, not its unsigned 16-bit form
    // 65534.
    RunResult r = run_game([](int16_t, char**) -> int16_t { return -2; });
    EXPECT_EQ(r.status, -2);
}

TEST_F(HostMainTest, fatal_error_reports_status_2_and_the_message) {
    ::testing::internal::CaptureStderr();
    // fatal_error does not return to the lambda; its formatted text goes to stderr with the
    // "vorrin: fatal: " prefix and into r.message bare, with status 2.
    RunResult r = run_game([](int16_t, char**) -> int16_t { fatal_error("broken %d", 7); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "vorrin: fatal: broken 7\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.message, "broken 7");
}

TEST_F(HostMainTest, clocks_start_with_the_game_and_the_timer_service_off) {
    uint32_t retraces = 0;
    bool enabled = true;
    RunResult r = run_game([&](int16_t, char**) -> int16_t {
        enabled = timer_enabled();
        // One advance of 1'000'000'000 followed by a single service_host yields exactly 70
        // retraces, so the retrace count starts at zero when the game is entered.
        clock->advance(1'000'000'000);
        service_host();
        retraces = retrace_count();
        return 0;
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(retraces, 70u);
}

}  // namespace
