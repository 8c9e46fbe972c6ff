#pragma once

// vorrin-tool save-info FILE.SVE [--full]: a saved game as JSON.
inline constexpr const char* kSaveInfoUsage = "usage: vorrin-tool save-info FILE.SVE [--full]\n";

int run_save_info(int argc, char** argv);
