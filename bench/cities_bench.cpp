// The city evaluation in survey mode and a civilization's city pass, over a
// created world with 40 cities of one computer civilization.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/world/world_headless.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"

using namespace game;

namespace {

// The owner is slot 2, and human_player is set to 1, so every city built here belongs to a
// computer civilization.
constexpr int16_t kOwner = 2;
constexpr int16_t kCities = 40;

// Forty cities on land at least three squares apart, each with a few units.
void found_cities() {
    make_headless_world(11, WorldParameters{}, false);
    city_screens() = CityScreens{};
    city_seams() = CitySeams{};
    game_state.human_player = 1;
    // The mask 2 is 1 << 1, the bit for slot 1 named in human_player.
    game_state.human_player_mask = 2;
    game_state.government[kOwner] = 2;
    game_state.tax_rate[kOwner] = 4;
    game_state.science_rate[kOwner] = 5;
    game_state.treasury[kOwner] = 500;
    // Every visibility byte is set to 0xFF rather than only the squares near the cities.
    std::fill(std::begin(game_state.visibility_map), std::end(game_state.visibility_map), uint8_t(0xFF));
    int16_t made = 0;
    // The cap of 20000 attempts ends the search on a world with too little spaced land; city_count
    // then records how many cities were actually made.
    for (int16_t attempt = 0; made < kCities && attempt < 20000; ++attempt) {
        // Adding 3 to y keeps cities off the top three rows.
        int16_t x = random(kMapWidth), y = int16_t(random(kMapHeight - 6) + 3);
        if (terrain_at(x, y) == kOcean) continue;
        // nearest_city is called for its side effect of setting last_distance. The first city
        // skips the check because there is no city yet to measure from.
        nearest_city(x, y);
        if (made > 0 && last_distance < 3) continue;
        CityRecord& city = game_state.cities[made];
        city = CityRecord{};
        city.x = uint8_t(x);
        city.y = uint8_t(y);
        city.status = 0;
        city.size = uint8_t(4 + made % 8);
        city.owner = kOwner;
        // Odd-numbered cities get production 3 and even-numbered ones -4, so both kinds of value
        // are exercised.
        city.production = int8_t(made % 2 ? 3 : -4);
        city.name_index = uint8_t(made);
        // Two of every three cities get mask 0x31, and each third one (made = 0, 3, 6, ...) gets
        // bit 4 alone. For example, made = 3 gives 3 % 3 = 0, so its mask is 0x10.
        city.buildings = made % 3 ? 0x31u : 0x1u << 4;
        std::fill(std::begin(city.trade_routes), std::end(city.trade_routes), kNoneByte);
        std::fill(std::begin(city.stored_defenders), std::end(city.stored_defenders), kNoneByte);
        add_improvements(kImprovementCity, x, y);
        for (int16_t u = 0; u < 2; ++u) {
            // City n owns unit slots 2n and 2n + 1, so city 5 has units 10 and 11, and 40 cities
            // fill slots 0 to 79.
            UnitRecord& unit = game_state.units[kOwner][made * 2 + u];
            unit = UnitRecord{};
            unit.type = int8_t(u == 0 ? 2 : 0);
            unit.x = uint8_t(x);
            unit.y = uint8_t(y);
            unit.next_in_stack = kNoneByte;
            unit.home_city = uint8_t(made);
            // The unit's record is filled in before place_unit_on_square puts it on the map
            // square.
            place_unit_on_square(kOwner, int16_t(made * 2 + u), x, y);
        }
        ++made;
    }
    game_state.city_count[kOwner] = made;
    // Bit 0 is added to city 0 after the loop, on top of whichever mask the loop gave it.
    game_state.cities[0].buildings |= 1u;  // the Palace
}

void BM_process_city_survey(benchmark::State& state) {
    found_cities();
    for (auto _ : state)
        for (int16_t c = 0; c < kCities; ++c) benchmark::DoNotOptimize(process_city(c, kCitySurvey));
    state.SetItemsProcessed(state.iterations() * kCities);
}
BENCHMARK(BM_process_city_survey)->Unit(benchmark::kMicrosecond);

void BM_run_city_turns(benchmark::State& state) {
    found_cities();
    // run_city_turns changes game_state, so the world is copied once here and restored, untimed,
    // before each pass; every iteration then starts from the same cities.
    auto saved = std::make_unique<GameState>(game_state);
    for (auto _ : state) {
        state.PauseTiming();
        game_state = *saved;
        state.ResumeTiming();
        run_city_turns(kOwner);
    }
    state.SetItemsProcessed(state.iterations() * kCities);
}
BENCHMARK(BM_run_city_turns)->Unit(benchmark::kMicrosecond);

}  // namespace
