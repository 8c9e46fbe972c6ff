// Where the installed game finds its data set and keeps the player's saves
// when no game directory is named on the command line.
#pragma once

#include <optional>
#include <string>

// The data set installed beside the program: `program_dir` (the directory
// the executable lies in) joined with the installation's relative path to
// the data; nothing when that directory does not exist.
std::optional<std::string> installed_data_directory(const std::string& program_dir);

// The user's save directory: $XDG_DATA_HOME/vorrin when the variable holds
// an absolute path, else $HOME/.local/share/vorrin; nothing without either.
std::optional<std::string> user_save_directory(const char* xdg_data_home, const char* home);
