// World creation without the story, and go-to steps on a created world.
#include <benchmark/benchmark.h>

#include "game/world/world_headless.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/goto_route.h"

using namespace game;

namespace {

void BM_create_world(benchmark::State& state) {
    uint16_t seed = 1;
    // The first world uses seed 1, and because seed++ is a post-increment, the first timed
    // iteration uses seed 1 again; after that each iteration gets a new seed.
    start_headless_world(seed);
    for (auto _ : state) {
        state.PauseTiming();
        start_headless_world(seed++);
        state.ResumeTiming();
        // Only build_world is timed; the preparation by start_headless_world stays outside the
        // timing.
        benchmark::DoNotOptimize(build_world(WorldParameters{}, false, nullptr));
    }
}
BENCHMARK(BM_create_world)->Unit(benchmark::kMillisecond);

// Land units spread over the world, each sent to a land square 3 to 30
// squares away; one iteration asks every unit for its next step.
void BM_goto_step_batch(benchmark::State& state) {
    make_headless_world(7, WorldParameters{}, false);
    constexpr int16_t kPlayer = 1;
    game_state.human_player = 0;
    int16_t units = 0;
    for (int16_t i = 0; units < 100 && i < 4000; ++i) {
        int16_t x = random(kMapWidth), y = random(kMapHeight);
        // The x offset wraps around the map, but y does not, so the goal is checked with
        // is_on_map.
        int16_t gx = wrap_x(int16_t(x + random(60) - 30)), gy = int16_t(y + random(20) - 10);
        // Both the start square and the goal must be land. The loop ends after 4000 tries even if
        // fewer than 100 units were made.
        if (!is_on_map(gx, gy) || terrain_at(x, y) == kOcean || terrain_at(gx, gy) == kOcean)
            continue;
        UnitRecord& u = game_state.units[kPlayer][units++];
        u.type = kMilitia;
        u.x = uint8_t(x);
        u.y = uint8_t(y);
        u.goto_x = uint8_t(gx);
        u.goto_y = uint8_t(gy);
        u.last_direction = kNoneByte;
        u.next_in_stack = kNoneByte;
        u.moves_left = 3;
    }
    // goto_step changes the records, so the whole table is saved and copied back at the start of
    // each iteration; that copy is inside the timing.
    UnitRecord saved[kUnitsPerSlot];
    std::copy(game_state.units[kPlayer], game_state.units[kPlayer] + kUnitsPerSlot, saved);
    for (auto _ : state) {
        std::copy(saved, saved + kUnitsPerSlot, game_state.units[kPlayer]);
        for (int16_t i = 0; i < units; ++i) benchmark::DoNotOptimize(goto_step(kPlayer, i));
    }
    // Items count only the units actually made, which may be fewer than 100.
    state.SetItemsProcessed(state.iterations() * units);
}
BENCHMARK(BM_goto_step_batch)->Unit(benchmark::kMicrosecond);

}  // namespace
