// Building worlds without a screen (the worldgen tool, tests, benchmarks):
// a fresh memory image with the world page and the map page bound to pages
// of their own, a cleared game state and the shared generator seeded.
#pragma once

#include <cstdint>

#include "game/world/world_generation.h"

namespace game {

// Seeds the generator with srand(seed), as `randomize` would have with that
// value, and keeps seed & 0x7FFF as `world_seed`.
void start_headless_world(uint16_t seed);
// `start_headless_world`, then the world without the story.
WorldSummary make_headless_world(uint16_t seed, const WorldParameters& parameters, bool earth);

}  // namespace game
