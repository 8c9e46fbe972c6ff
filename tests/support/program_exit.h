// Catching the program's exits in tests: `fatal_error` and `exit_program`
// throw a ProgramExit instead of ending the test process.
#pragma once

#include <string>

struct ProgramExit {
    int status;
    std::string message;  // the fatal message; empty for a plain exit
};

// Installs the throwing exit hook (idempotent).
void catch_program_exits();
