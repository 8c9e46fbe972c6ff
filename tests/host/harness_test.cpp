// The test harness itself: frame capture, the runner's time limit.
#include <gtest/gtest.h>

#include <filesystem>

#include "dos/conventional_memory.h"
#include "host/input.h"
#include "host/timing.h"
#include "host/video.h"
#include "support/harness.h"
#include "support/temporary_directory.h"

namespace {

// Each test gets an empty directory under the gtest temporary directory, removed again before the
// host teardown.
class HarnessTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        dir = std::filesystem::path(::testing::TempDir()) / "vorrin_harness_test";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        HostTest::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(HarnessTest, page0_goes_through_the_dac_and_compares_with_a_png) {
    set_dac_colour(5, 63, 32, 1);
    // Offset 321 in the 320-wide page is pixel (1, 1).
    far_pointer(kVideoSegment, 0)[321] = 5;  // (1, 1)
    const PngPicture page = page0_picture();
    // Index 5 with DAC values 63, 32, 1 reads back as 0xFF8204; x = 320 lies outside the page, so
    // an expected pixel there fails.
    EXPECT_TRUE(pixels_match(page, std::vector<ExpectedPixel>{{1, 1, 0xFF8204}, {0, 0, 0}}));
    EXPECT_FALSE(pixels_match(page, std::vector<ExpectedPixel>{{1, 1, 0}}));
    EXPECT_FALSE(pixels_match(page, std::vector<ExpectedPixel>{{320, 0, 0}}));

    const std::string path = (dir / "page.png").string();
    ASSERT_TRUE(save_page0_png(path));
    EXPECT_TRUE(page0_matches_png(path));
    // Changing one pixel after the save makes the comparison fail with a count of differing
    // pixels, and the actual page is written for inspection.
    far_pointer(kVideoSegment, 0)[0] = 5;
    ::testing::AssertionResult differs = page0_matches_png(path);
    EXPECT_FALSE(differs);
    EXPECT_NE(std::string(differs.message()).find("1 pixels differ"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(std::string(VORRIN_ACTUAL_DIR) + "/page.actual.png"));
}

TEST_F(HarnessTest, window_picture_is_empty_without_a_window) {
    EXPECT_EQ(window_picture().width, 0);
    // Once a window is opened with default filter settings, the captured picture is 960 x 720.
    open_window(FilterSettings{});
    const PngPicture shown = window_picture();
    EXPECT_EQ(shown.width, 960);
    EXPECT_EQ(shown.height, 720);
}

TEST_F(HarnessTest, a_game_waiting_forever_stops_at_the_virtual_time_limit) {
    // The limit lies 5 seconds of virtual time ahead; a game waiting for a key that never comes
    // throws VirtualTimeLimit.
    clock->set_limit(clock->now_ns() + 5'000'000'000);
    EXPECT_THROW(run_game([](int16_t, char**) -> int16_t { return int16_t(read_key()); }),
                 VirtualTimeLimit);
    // The host is usable again afterwards.
    clock->set_limit(UINT64_MAX);
    // With the limit lifted, an Escape scripted 1 ms ahead is read and returned as status 0x011B:
    // scan code 0x01 in the high byte, ASCII 27 in the low.
    ScriptedInput input;
    input.key(clock->now_ns() + 1'000'000, SDL_SCANCODE_ESCAPE);
    RunResult r = run_game([](int16_t, char**) -> int16_t { return int16_t(read_key()); });
    EXPECT_EQ(r.status, 0x011B);
}

TEST_F(HarnessTest, scripted_keys_arrive_at_their_virtual_times) {
    const uint64_t t0 = clock->now_ns();
    ScriptedInput input;
    // The keys are scripted out of order but arrive by time: A at 1 s, then B at 2 s.
    input.key(t0 + 2'000'000'000, SDL_SCANCODE_B);
    input.key(t0 + 1'000'000'000, SDL_SCANCODE_A);
    uint64_t first_at = 0, second_at = 0;
    uint16_t first = 0, second = 0;
    RunResult r = run_game([&](int16_t, char**) -> int16_t {
        first = read_key();
        first_at = clock->now_ns();
        second = read_key();
        second_at = clock->now_ns();
        return 0;
    });
    EXPECT_EQ(r.status, 0);
    // Key words carry the scan code in the high byte and ASCII in the low: 0x1E61 for 'a' and
    // 0x3062 for 'b'.
    EXPECT_EQ(first, 0x1E61);
    EXPECT_EQ(second, 0x3062);
    EXPECT_GE(first_at, t0 + 1'000'000'000);
    // Each key arrives within 2 ms of its scripted time.
    EXPECT_LT(first_at, t0 + 1'002'000'000);
    EXPECT_GE(second_at, t0 + 2'000'000'000);
    // Both scripted keys have been used up.
    EXPECT_EQ(input.pending(), 0u);
}

}  // namespace
