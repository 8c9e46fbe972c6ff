/*
 * Keeps the process-wide state in file-scope globals: the two directory strings, an optional exit
 * hook and an optional teardown. fatal_error and exit_program both call the hook first. Only
 * exit_program then runs the teardown and flushes all streams before exiting.
 */
#include "host/process.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string g_game_dir = ".";
std::string g_save_dir = ".";
ExitHook g_exit_hook = nullptr;
void (*g_teardown)() = nullptr;

}  // namespace

void fatal_error(const char* format, ...) {
    char message[1024];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 1023 characters.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    std::fprintf(stderr, "vorrin: fatal: %s\n", message);
    std::fflush(stderr);
    if (g_exit_hook) g_exit_hook(2, message);
    // _Exit ends the process with status 2 and skips atexit handlers and static destructors.
    std::_Exit(2);
}

void log_warning(const char* format, ...) {
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    std::fprintf(stderr, "vorrin: %s\n", message);
}

void exit_program(int status) {
    if (g_exit_hook) g_exit_hook(status, nullptr);
    if (g_teardown) g_teardown();
    std::fflush(nullptr);
    std::exit(status);
}

const char* game_directory() { return g_game_dir.c_str(); }
const char* save_directory() { return g_save_dir.c_str(); }

void set_directories(const char* game_dir, const char* save_dir) {
    g_game_dir = game_dir;
    g_save_dir = save_dir;
}

void set_exit_hook(ExitHook hook) { g_exit_hook = hook; }
void set_teardown(void (*teardown)()) { g_teardown = teardown; }
