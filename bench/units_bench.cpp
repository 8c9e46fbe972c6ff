// Unit steps and battle estimates on a generated world whose unit tables
// are full.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/combat.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_movement.h"
#include "game/units/unit_moves.h"
#include "game/world/world_headless.h"
#include "video/pages.h"

using namespace game;

namespace {

constexpr int16_t kMover = 1;
constexpr int16_t kUnitsPerTable = 127;
constexpr int kStepsBetweenRestores = 1024;

// A generated world; every civilization 1..7 holds 127 land units of
// mixed types on land squares.
void fill_unit_tables() {
    make_headless_world(11, WorldParameters{}, false);
    game_state.human_player = 0;
    constexpr int8_t kTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    for (int16_t player = 1; player < kSlotCount; ++player) {
        int16_t made = 0;
        for (int16_t tries = 0; made < kUnitsPerTable && tries < 20000; ++tries) {
            const int16_t x = random(kMapWidth), y = random(kMapHeight);
            if (terrain_at(x, y) == kOcean) continue;
            const int16_t owner = unit_owner_at(x, y);
            if (owner != -1 && owner != player) continue;
            const int8_t type = kTypes[random(int16_t(sizeof kTypes))];
            if (create_unit(player, type, x, y) >= 0) ++made;
        }
    }
    for (int16_t player = 1; player < kSlotCount; ++player) refill_unit_moves(player);
}

struct Snapshot {
    std::unique_ptr<GameState> state = std::make_unique<GameState>();
    std::vector<uint8_t> map = std::vector<uint8_t>(kPageSize);
    void take() {
        *state = game_state;
        std::copy(page_memory(kMapPage), page_memory(kMapPage) + kPageSize, map.begin());
    }
    void restore() const {
        game_state = *state;
        std::copy(map.begin(), map.end(), page_memory(kMapPage));
    }
};

// One step of a computer unit in a turning direction; the world is put
// back every 1024 steps so that battles do not empty the tables.
void BM_move_unit_step(benchmark::State& state) {
    fill_unit_tables();
    Snapshot snapshot;
    snapshot.take();
    int step = 0;
    int64_t moved = 0;
    for (auto _ : state) {
        if (step == kStepsBetweenRestores) {
            state.PauseTiming();
            snapshot.restore();
            step = 0;
            state.ResumeTiming();
        }
        const int16_t unit = int16_t(step % kUnitsPerTable);
        const int16_t direction = int16_t(step / kUnitsPerTable % 8 + 1);
        UnitRecord& record = game_state.units[kMover][unit];
        if (record.type != -1 && record.moves_left == 0) record.moves_left = 3;
        const uint8_t x = record.x, y = record.y;
        move_unit_step(kMover, unit, direction);
        moved += record.x != x || record.y != y;
        ++step;
    }
    state.SetItemsProcessed(state.iterations());
    // The share of the steps that ended on another square.
    state.counters["moved"] = double(moved) / double(state.iterations());
}
BENCHMARK(BM_move_unit_step)->Unit(benchmark::kMicrosecond);

// The computer's rating of an attack: every unit of civilization 1 against
// the stack of a unit of civilization 2, in estimate mode.
void BM_resolve_battle_estimate(benchmark::State& state) {
    fill_unit_tables();
    for (auto _ : state) {
        int32_t sum = 0;
        for (int16_t u = 0; u < kUnitsPerTable; ++u) {
            const int16_t v = int16_t((u * 37) % kUnitsPerTable);
            const int16_t defender = best_defender(2, v);
            sum += resolve_battle(1, u, 2, defender, kBattleEstimate);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kUnitsPerTable);
}
BENCHMARK(BM_resolve_battle_estimate)->Unit(benchmark::kMicrosecond);

}  // namespace
