#pragma once

// vorrin-tool autoplay: a whole game played by the computer in every slot,
// without screens, for soak tests and measurements.
inline constexpr const char* kAutoplayUsage =
    "usage: vorrin-tool autoplay --seed N --turns T [--difficulty D] [--civs C] [--out DIR] "
    "[--check] [--load DIR2/DOMINn.SVE]\n"
    "  N 0..65535; T 0..10000; D 0..4 (default 0); C 3..7 (default 7); DIR (default .)\n"
    "  receives DOMIN0.SVE and DOMIN0.map after the last turn. --check verifies the\n"
    "  game after every turn and stops at the first broken invariant with\n"
    "  'turn T slot S invariant NAME: detail' and status 1. --load plays T more turns\n"
    "  of the game saved in slot n of DIR2 (not DIR); N then defaults to 0.\n";

int run_autoplay_tool(int argc, char** argv);
