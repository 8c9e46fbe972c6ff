// The headless test harness of the host, used by every layer's tests.
//
//   VirtualClock / ScopedVirtualClock (virtual_clock.h): the host clock seam
//     set to a clock that stands still until advanced; a sleep advances it at
//     once, so minutes of emulated time run in milliseconds, identically on
//     every run. A sleep past the limit (two minutes by default) throws
//     VirtualTimeLimit instead of hanging.
//   ScriptedInput (scripted_input.h): key presses (SDL scancode + modifiers,
//     translated by the real table), mouse moves, presses, clicks and the
//     window's close button at given virtual times, fed into SDL's event
//     queue by the host's own event poll.
//   Frame capture (frame_capture.h): page 0 through the DAC as a picture or
//     PNG, comparison with an expected PNG or with listed pixels, and the
//     presented window picture (filters and text layer applied).
//   TemporaryDirectory (temporary_directory.h): a fresh directory per test,
//     removed afterwards.
//   run_game / HostTest (host_runner.h): headless SDL (offscreen video,
//     dummy audio, software renderer, set in code), exits caught as
//     ProgramExit, and a runner that goes through the real start-up with a
//     test's own game entry and returns the exit status and fatal message.
//
// A typical test:
//
//   class MyTest : public HostTest {};
//   TEST_F(MyTest, escape_ends_the_game) {
//       ScriptedInput input;
//       input.key(clock->now_ns() + 50'000'000, SDL_SCANCODE_ESCAPE);
//       RunResult r = run_game([](int16_t, char**) -> int16_t { return read_key() == 0x011B; });
//       EXPECT_EQ(r.status, 1);
//   }
#pragma once

#include "support/frame_capture.h"
#include "support/host_runner.h"
#include "support/program_exit.h"
#include "support/scripted_input.h"
#include "support/temporary_directory.h"
#include "support/virtual_clock.h"
