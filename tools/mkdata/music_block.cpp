#include "mkdata/music_block.h"

// Placeholder: every sequence ends at once (a rest with no wait).
std::vector<uint8_t> build_music_block(const std::filesystem::path&) {
    return std::vector<uint8_t>(kMusicBlockSize, 0);
}
