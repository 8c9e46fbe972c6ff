// Keyed text files: a 528-byte hash index of the keys, then the key lines
// ("*KEY") each followed by its text lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The hash the game uses to find a key's index slot.
uint8_t key_hash(const std::string& key);

// Builds the file from its source: validates the text (plain ASCII, no
// blank or indented lines), checks that every key of `required` is present,
// appends an end key line and writes the complete index.
// Keys of later sources are added only when an earlier source lacks them
// (the files share the keys the game may ask of either).
std::vector<uint8_t> build_keyed_text(const std::vector<std::filesystem::path>& sources,
                                      const std::vector<std::string>& required);

// A plain line text (intro, credits, story): validated, written with CR LF.
std::vector<uint8_t> build_plain_text(const std::filesystem::path& source, size_t min_lines,
                                      size_t max_length);
