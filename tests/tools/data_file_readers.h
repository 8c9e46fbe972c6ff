// Reading the generated data files back for the tests: pictures through the
// game's picture reader, keyed texts through their index as the game looks
// keys up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

std::vector<uint8_t> read_file_bytes(const std::filesystem::path& file);

struct DecodedPicture {
    bool has_palette = false;
    int first = 0, last = -1;
    std::vector<uint8_t> palette;  // (last - first + 1) x 3
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// Reads the picture with the game's picture reader; an error text on damage.
std::optional<DecodedPicture> decode_picture(const std::vector<uint8_t>& file, std::string& error);

uint8_t keyed_text_hash(const std::string& key);

// Looks a key up the way the game does, through the index only: returns the
// text lines, or nothing when the index does not lead to the key.
std::optional<std::vector<std::string>> look_up_key(const std::vector<uint8_t>& file,
                                                    const std::string& key);
