#pragma once

// vorrin-tool save-info FILE.SVE [--full]: a saved game as JSON.
int run_save_info(int argc, char** argv);
