// Process-wide services: the two directories, the fatal and warning lines,
// and the one way out of the program.
#pragma once

#include <cstdint>

[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_warning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tears the host down and ends the process with `status`.
[[noreturn]] void exit_program(int status);

const char* game_directory();
const char* save_directory();
void set_directories(const char* game_dir, const char* save_dir);

// Test seam: when set, `fatal_error` and `exit_program` call the hook
// (with the fatal message, or nullptr for a plain exit) instead of ending the
// process. The hook must not return; tests throw from it.
using ExitHook = void (*)(int status, const char* message);
void set_exit_hook(ExitHook hook);

// Runs before a plain exit ends the process (the host registers its video
// shutdown here; a fatal error skips it).
void set_teardown(void (*teardown)());
