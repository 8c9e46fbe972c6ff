// Readers for the plain text art sources: GIMP palettes (.gpl) and pixel
// grids (.grid).
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "mkdata/image.h"

// A GIMP palette of up to 256 entries; 8-bit channels become 6-bit (v >> 2).
Palette read_gpl(const std::filesystem::path& file);

// A .grid file: "colour C N" lines give character C the palette index N
// (a later line overrides); "picture NAME W H" is followed by H rows of W
// characters. Lines starting with '#' are comments.
std::map<std::string, Image> read_grids(const std::filesystem::path& file);
