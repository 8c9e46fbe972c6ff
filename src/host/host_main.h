// The host's main routine: parse the command line, bring up the emulated
// machine in order, run the game's main routine and exit with its result.
#pragma once

#include <cstdint>

using GameEntry = int16_t (*)(int16_t argc, char** argv);

// The start-up of the memory image (the DOS layer lays its arena over it),
// which run_host calls before the window opens; the machine's start-up
// registers it.
void register_memory_start(void (*start)());

[[noreturn]] void run_host(int argc, char** argv, GameEntry entry);
