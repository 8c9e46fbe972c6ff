#pragma once

// vorrin-tool worldgen: builds a world headless from a seed and writes it as
// the map file of a saved game (and, on request, a PNG of its terrain).
inline constexpr const char* kWorldgenUsage =
    "usage: vorrin-tool worldgen --seed N [--land L] [--temperature T] [--climate C] "
    "[--age A] [--earth] [-d GAME_DIR] [--png FILE.png] OUT\n"
    "  L, T, C, A are 0..2 (default 1); --earth reads map.pic from GAME_DIR\n";

int run_worldgen(int argc, char** argv);
