// Running the host in a test: headless SDL, the virtual clock, the catching
// exit hook, and a runner that starts the program like the real entry does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/video.h"
#include "support/program_exit.h"
#include "support/virtual_clock.h"

// SDL_VIDEO_DRIVER=offscreen, SDL_AUDIO_DRIVER=dummy and the software
// renderer on a plain window surface (for exact pixels), set in the process
// environment.
void use_headless_sdl();

struct RunResult {
    int status = -1;
    std::string message;  // the fatal message; empty for a plain exit
};

using TestGameEntry = std::function<int16_t(int16_t argc, char** argv)>;

// Runs the host's start-up with `args` as the command line after the
// program name, then `entry` as the game's main routine, and returns how
// the program ended (usage, fatal error, window closed, or the entry's
// result). The window is shut down afterwards in every case.
RunResult run_game(const TestGameEntry& entry, const std::vector<std::string>& args = {});

// Base fixture for host-level tests: headless SDL, a virtual clock, exits
// caught, the machine connected (src/machine.h: the real timer clients and
// driver start-ups), a fresh memory image, cleared input. Tests that need a
// window without running a game call open_window().
class HostTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // init_video with the given filters, then the start-up steps of the
    // host: mode 3 and the clocks. Tests about the presentation give the
    // filters; the others take the plain window (nearest, no text layer),
    // which presents a frame far faster than the defaults (hq4x and a text
    // layer).
    void open_window(const FilterSettings& filters);
    void open_window();

    ScopedVirtualClock clock;
};
