// Building a new world: land blobs from random walks, coast, temperature,
// moisture, ageing, rivers, the numbering of land masses and oceans, land
// values, the block links of the route finder and the poles. The world is
// built on page 1 and copied to the map page when finished. Every random
// number comes from `random` in a fixed order, so a world is a pure function
// of the generator's seed, `world_seed` and the four world parameters.
#pragma once

#include <cstdint>

#include "game/state/map_layers.h"

namespace game {

// Land mass, temperature, climate and age, each 0..2 (1 by default).
struct WorldParameters {
    int16_t land_mass = 1;
    int16_t temperature = 1;
    int16_t climate = 1;
    int16_t age = 1;
};

// The creation story the player watches while the world is built. The
// headless build passes none.
class CreationStory {
  public:
    virtual ~CreationStory() = default;
    // Before the first land blob (random worlds only).
    virtual void start() {}
    // After each land blob, river attempt and block column of the sea links.
    virtual void advance() {}
    // Generation finished: runs the story to its end (or until a key).
    virtual void finish() {}
};

// What the generator did, for the tests and the tool.
struct WorldSummary {
    int16_t land_counter = 0;  // squares raised (twice-raised squares count twice)
    int16_t land_blobs = 0;
    int16_t rivers = 0;
    int16_t river_attempts = 0;
};

inline constexpr uint16_t kWorldScratchPage = 1;

// The whole generation. The Earth map reads "map.pic" into page 1 instead of
// the random stages.
WorldSummary create_world(const WorldParameters& parameters, bool earth, CreationStory* story);
// The random stages and the finish over a prepared page 1 (the headless core
// of `create_world`, with the Earth map already loaded when `earth`).
WorldSummary build_world(const WorldParameters& parameters, bool earth, CreationStory* story);

// Numbers the land masses and the ocean bodies of page 1, then copies page
// 1 to the map page and computes the block links, the sea links, the land
// values and the poles.
void number_bodies(CreationStory* story);
// The river stage over page 1, and one attempt of it (false when no Hills
// square is left to start from).
void cut_rivers(const WorldParameters& parameters, WorldSummary& summary, CreationStory* story);
bool river_attempt(WorldSummary& summary);
// Fills `sea_links` from the map page.
void build_sea_links(CreationStory* story);

}  // namespace game
