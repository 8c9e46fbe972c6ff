// The AdLib driver's music block: every tune and effect of the game,
// compiled from the notation under assets/music.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

inline constexpr size_t kMusicBlockSize = 29'699;

// Returns the 29,699-byte block; exits 1 with a message on a bad source.
std::vector<uint8_t> build_music_block(const std::filesystem::path& assets_dir);
