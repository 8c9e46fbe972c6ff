/*
 * Hashes a whole page, and reads and writes terrain codes on the world scratch page at y times the
 * page width plus x; fill_world_terrain writes one code over the map's width and height.
 */
#include "support/world_test_support.h"

#include "game/state/game_state.h"
#include "video/pages.h"

namespace game {

uint32_t page_checksum(uint16_t page) {
    const uint8_t* pixels = page_memory(page);
    uint32_t hash = 2166136261u;
    for (int i = 0; i < kPageSize; ++i) hash = (hash ^ pixels[i]) * 16777619u;
    return hash;
}

uint8_t world_code(int16_t x, int16_t y) {
    return page_memory(kWorldScratchPage)[y * kPageWidth + x];
}

void set_world_code(int16_t x, int16_t y, uint8_t code) {
    page_memory(kWorldScratchPage)[y * kPageWidth + x] = code;
}

void fill_world_terrain(uint8_t code) {
    for (int16_t y = 0; y < kMapHeight; ++y)
        for (int16_t x = 0; x < kMapWidth; ++x) set_world_code(x, y, code);
}

}  // namespace game
