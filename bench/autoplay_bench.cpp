// The end of a turn in a game the computer plays in every slot: seven
// civilizations at turn 300 of an autoplay game (each iteration plays the
// same turn 300 again), and a whole game of 500 turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "dos/c_library.h"
#include "game/flow/autoplay.h"
#include "game/flow/game_turn.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "video/pages.h"

using namespace game;

namespace {

// The fixed seed is shared by the game start and by the reseed before each timed turn, so every
// run plays the same game.
constexpr uint16_t kSeed = 1;

AutoplayOptions options(int16_t turns) {
    AutoplayOptions o;
    o.seed = kSeed;
    o.turns = turns;
    return o;
}

void BM_autoplay_end_of_turn_at_300(benchmark::State& state) {
    start_autoplay_game(options(300));
    // The loop stops early once game_end_code turns nonzero, so the saved state is whatever turn
    // the game reached by then, at most 300.
    for (int16_t t = 0; t < 300 && game_end_code == 0; ++t) autoplay_turn();
    auto saved = std::make_unique<GameState>(game_state);
    auto map = std::make_unique<uint8_t[]>(kPageSize);
    // The map page is kept outside game_state, so it is saved and restored separately; otherwise
    // each timed turn would start on the map left by the previous one.
    std::copy_n(page_memory(kMapPage), kPageSize, map.get());
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        game_state = *saved;
        std::copy_n(map.get(), kPageSize, page_memory(kMapPage));
        // Reseeding together with the restore makes each of the 200 timed turns draw the same
        // random sequence from the same state.
        dos::srand(kSeed);
        game_end_code = 0;
        state.ResumeTiming();
        // Each turn is also timed by hand, so that percentiles can be computed from the samples
        // once the loop ends.
        const auto start = std::chrono::steady_clock::now();
        autoplay_turn();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    // The median index is size / 2: with 200 samples it is index 100, the upper of the two middle
    // values.
    state.counters["median_ms"] = ms[ms.size() / 2];
    // With 200 samples, 200 * 95 / 100 = 190; the min keeps the index at or below the last
    // element.
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_autoplay_end_of_turn_at_300)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_autoplay_500_turns(benchmark::State& state) {
    for (auto _ : state) {
        start_autoplay_game(options(500));
        // A fresh game is started inside the loop, so the single iteration measures one whole game
        // of up to 500 turns.
        for (int16_t t = 0; t < 500 && game_end_code == 0; ++t) autoplay_turn();
    }
}
BENCHMARK(BM_autoplay_500_turns)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
