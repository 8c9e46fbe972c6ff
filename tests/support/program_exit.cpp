/*
 * Makes program exits throw ProgramExit with their status and message, a null message becoming
 * empty.
 */
#include "support/program_exit.h"

#include "host/process.h"

namespace {

[[noreturn]] void throw_exit(int status, const char* message) {
    throw ProgramExit{status, message ? message : ""};
}

}  // namespace

void catch_program_exits() { set_exit_hook(throw_exit); }
