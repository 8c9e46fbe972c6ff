/*
 * Declares the mkdata command's entry point and its usage text.
 */
#pragma once

inline constexpr const char* kMkdataUsage =
    "usage: vorrin-tool mkdata [--assets DIR] [--preview] OUTDIR\n";

int run_mkdata(int argc, char** argv);
