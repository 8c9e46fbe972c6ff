// How the picture code reaches the game's files: names as the game gives
// them ("a:DOMIN0.MAP", "sp256.pic"), looked up in the save directory and
// then the game directory, letter case ignored.
#pragma once

#include <cstdio>

// Opens a data file for reading; nullptr when it exists in neither directory.
std::FILE* open_data_stream(const char* name);
// Creates (or truncates) a file in the save directory; nullptr on failure.
std::FILE* create_save_stream(const char* name);
// The game's file-error exit: text screen, a "perror" line with the name,
// exit status 99.
[[noreturn]] void data_file_error(const char* name);
