#include "host/host_main.h"

#include <SDL3/SDL_filesystem.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/command_line.h"
#include "host/input.h"
#include "host/installed_paths.h"
#include "host/process.h"
#include "host/timing.h"
#include "host/video.h"

namespace {

// A save directory named on the command line is made when it does not exist
// yet, so that saving and screenshots work from the first try.
void make_save_directory(const std::string& directory) {
    std::error_code error;
    if (std::filesystem::is_directory(directory, error)) return;
    if (std::filesystem::create_directories(directory, error))
        log_warning("made the save directory \"%s\"", directory.c_str());
    else
        log_warning("cannot make the save directory \"%s\": %s", directory.c_str(),
                    error ? error.message().c_str() : "not a directory");
}

// Without "-d", the installed game plays its installed data set and keeps
// the saves in the user's data directory (unless "-s" names another). A
// program that has no data set installed beside it keeps the current
// directory for both.
void choose_installed_directories(CommandLine& cl) {
    if (cl.game_dir_given) return;
    const char* base = SDL_GetBasePath();
    const auto data = installed_data_directory(base ? base : "");
    if (!data || data->size() > kMaxDirectoryLength) return;
    cl.game_dir = *data;
    if (cl.save_dir_given) return;
    const auto saves = user_save_directory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (saves && saves->size() <= kMaxDirectoryLength) {
        cl.save_dir = *saves;
        make_save_directory(cl.save_dir);
    } else {
        log_warning("no home directory: games are saved in the current directory");
        // Built a character at a time: GCC 12's -O3 misreads the copy of a
        // one-character literal here as overlapping (-Wrestrict).
        cl.save_dir.clear();
        cl.save_dir.push_back('.');
    }
}

void (*g_memory_start)() = nullptr;

}  // namespace

void register_memory_start(void (*start)()) {
    g_memory_start = start;
}

void run_host(int argc, char** argv, GameEntry entry) {
    CommandLine cl = parse_command_line(argc, argv);
    if (cl.usage) {
        if (!cl.problem.empty()) std::fprintf(stderr, "vorrin: %s\n", cl.problem.c_str());
        std::fputs(kUsageText, stderr);
        exit_program(1);
    }
    if (cl.version) {
        std::printf("vorrin %s\n", VORRIN_VERSION);
        exit_program(0);
    }
    for (const std::string& note : cl.notes) log_warning("%s", note.c_str());
    if (cl.save_dir_given) make_save_directory(cl.save_dir);
    choose_installed_directories(cl);
    set_directories(cl.game_dir.c_str(), cl.save_dir.c_str());
    if (g_memory_start) g_memory_start();
    set_filter_settings(cl.filters);
    init_video();
    set_teardown(shutdown_video);
    init_input();
    set_video_mode(3);
    init_timing();

    // A DOS-style argument vector: "DOM.EXE", the pass-through arguments and
    // a null entry.
    static std::vector<std::string> storage;
    static std::vector<char*> game_argv;
    storage.assign({"DOM.EXE"});
    storage.insert(storage.end(), cl.game_args.begin(), cl.game_args.end());
    game_argv.clear();
    for (auto& s : storage) game_argv.push_back(s.data());
    game_argv.push_back(nullptr);

    int16_t result = entry(int16_t(storage.size()), game_argv.data());
    exit_program(int(result));
}
