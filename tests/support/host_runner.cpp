/*
 * Prepares the process for headless SDL and runs the host's real start-up around a test's game
 * entry, turning the program's exit into a RunResult. HostTest does the same preparation without
 * running the host and lets a test open a window itself.
 */
#include "support/host_runner.h"

#include <cstdlib>

#include "dos/conventional_memory.h"
#include "host/host_main.h"
#include "host/input.h"
#include "host/timing.h"
#include "host/video.h"
#include "machine.h"

namespace {

// run_host is given call_entry, which forwards to this entry; RunCleanup clears it when the run
// ends.
const TestGameEntry* g_entry = nullptr;

int16_t call_entry(int16_t argc, char** argv) {
    return (*g_entry)(argc, argv);
}

// Leaves no window and no entry behind, however the run ends.
struct RunCleanup {
    ~RunCleanup() {
        shutdown_video();
        g_entry = nullptr;
    }
};

}  // namespace

void use_headless_sdl() {
    setenv("SDL_VIDEO_DRIVER", "offscreen", 1);
    setenv("SDL_AUDIO_DRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // Keeps SDL from backing the window surface with a GL renderer (which
    // would load the system's GL stack for nothing).
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

RunResult run_game(const TestGameEntry& entry, const std::vector<std::string>& args) {
    use_headless_sdl();
    catch_program_exits();
    // The program name comes first, as in a real command line. argv points into storage, so
    // storage must not change after those pointers are taken.
    std::vector<std::string> storage{"vorrin"};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);

    connect_machine();
    // Declared before the run so that its destructor also shuts the window down on the return from
    // the catch.
    RunCleanup cleanup;
    g_entry = &entry;
    try {
        run_host(int(storage.size()), argv.data(), call_entry);
    } catch (const ProgramExit& exit) {
        return RunResult{exit.status, exit.message};
    }
    return {};  // not reached: run_host always exits
}

void HostTest::SetUp() {
    use_headless_sdl();
    catch_program_exits();
    connect_machine();
    init_conventional_memory();
    set_timer_clients(nullptr);
    init_input();
    init_timing();
}

void HostTest::TearDown() {
    shutdown_video();
    set_event_feed(nullptr);
    set_pointer_motion_hook(nullptr);
    set_timer_clients(nullptr);
}

void HostTest::open_window(const FilterSettings& filters) {
    set_filter_settings(filters);
    init_video();
    set_video_mode(3);
    init_timing();
}

void HostTest::open_window() {
    open_window(FilterSettings{GraphicsFilter::nearest, TextFilter::nearest, false});
}
