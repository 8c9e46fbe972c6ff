// Worlds for the tests: a headless build from a seed, hand-made maps on the
// world page, and a checksum of a page.
#pragma once

#include <cstdint>

#include "game/world/world_generation.h"

namespace game {

// FNV-1a over the 64,000 pixels of a page.
uint32_t page_checksum(uint16_t page);
// Terrain colour code at (x, y) of the world page (page 1).
uint8_t world_code(int16_t x, int16_t y);
void set_world_code(int16_t x, int16_t y, uint8_t code);
// Fills the 80 x 50 terrain area of the world page with one code.
void fill_world_terrain(uint8_t code);

}  // namespace game
