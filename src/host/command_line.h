// The command line of the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/video.h"

struct CommandLine {
    std::string game_dir = ".";
    std::string save_dir;  // empty: the game directory
    FilterSettings filters;
    std::vector<std::string> game_args;  // pass-through arguments, at most 14
    bool usage = false;                  // print the usage text and exit 1
    bool version = false;                // print the version and exit 0
    // Why the usage text is printed (empty for -h and --help).
    std::string problem;
    // Options taken in a way the user may not have meant, one line each.
    std::vector<std::string> notes;
    bool save_dir_given = false;  // "-s" named the save directory
    bool game_dir_given = false;  // "-d" named the game directory
};

inline constexpr const char* kUsageText =
    "usage: vorrin [-d GAME_DIR] [-s SAVE_DIR] [--filter NAME | --no-filter] [--text-filter "
    "NAME] [--version]\n"
    "  GAME_DIR holds the original Dominara files (default: the installed data set, else .)\n"
    "  SAVE_DIR receives saved games (default GAME_DIR; with the installed data set,\n"
    "    $XDG_DATA_HOME/vorrin or ~/.local/share/vorrin)\n"
    "  --version prints the version\n"
    "  --filter NAME: hq4x (default), nearest, sharp, or bilinear\n"
    "  --text-filter NAME: sharp (default), nearest, bilinear, or same\n"
    "  --no-filter selects nearest pixels\n";

inline constexpr size_t kMaxDirectoryLength = 1023;
inline constexpr size_t kMaxPassThroughArgs = 14;

CommandLine parse_command_line(int argc, const char* const* argv);
