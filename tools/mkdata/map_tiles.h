// Map square art shared by the terrain sheet and the map-page sheet.
#pragma once

#include <cstdint>

#include "mkdata/image.h"

// Map colour indices (master palette).
inline constexpr uint8_t kOcean = 96;    // 96..103 cycle
inline constexpr uint8_t kRiver = 104;   // 104..111 cycle
inline constexpr uint8_t kWave = 112;    // 112..127 cycle
inline constexpr uint8_t kOutline = 16;  // near-black (0 is transparent)

// The opaque land base drawn under every land square.
Image land_base_tile();
// Terrain t (0..9) over the base, colour 0 transparent; neighbour mask bits
// 0 N, 1 E, 2 S, 3 W of the same terrain.
Image terrain_tile(int t, int mask);
// An opaque ocean square; land at the neighbours of `land8` (bit 0 N,
// clockwise to bit 7 NW).
Image ocean_tile(int land8);
// The 16 x 16 block of coast pattern i (0..7) whose four quarters the game
// cuts.
Image coast_block(int pattern);
// River mouth toward direction d (0 N, 1 E, 2 S, 3 W), transparent around.
Image river_mouth(int d);
// Swatch colours of the detailed world map per terrain 0..11.
uint8_t terrain_swatch(int t, int variant);
