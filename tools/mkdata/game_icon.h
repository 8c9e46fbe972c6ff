// The game's desktop icon: a crowned globe on a slate tile, drawn as 64 x 64
// pixel art and enlarged to 256 x 256 pixel for pixel.
#pragma once

inline constexpr const char* kIconUsage =
    "usage: vorrin-tool icon OUTDIR\n"
    "  writes OUTDIR/vorrin-64.png and OUTDIR/vorrin-256.png\n";

int run_icon(int argc, char** argv);
