// Where a DOS file name lands: the game names files as on a floppy
// ("a:DOMIN0.SVE", "fonts.dm"); they live in the save directory or, for
// reading only, in the game directory. Names match whatever the letter case
// of the file on disk. A name that could leave the two directories (a path
// separator or "..") has no path at all.
#pragma once

#include <optional>
#include <string>

// The existing file to read: the save directory first, then the game
// directory.
std::optional<std::string> reading_path(const char* name);

// Where a write goes: the existing file of the save directory, or the name in
// upper case (at most 255 characters) in the save directory. Never the game
// directory.
std::optional<std::string> writing_path(const char* name);

// The existing file of the save directory only (opening for update).
std::optional<std::string> existing_save_path(const char* name);
