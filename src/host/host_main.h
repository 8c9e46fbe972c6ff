// The host's main routine: parse the command line, bring up the emulated
// machine in order, run the game's main routine and exit with its result.
#pragma once

#include <cstdint>

using GameEntry = int16_t (*)(int16_t argc, char** argv);

[[noreturn]] void run_host(int argc, char** argv, GameEntry entry);
