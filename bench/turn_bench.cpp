// One whole game turn of a mid-game world: seven civilizations with fifteen
// cities each, their units and advances, every slot's cities, research,
// the world's events and the ranking; no screens.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "game/affairs/affairs_links.h"
#include "game/ai/world_event_links.h"
#include "game/cities/city_links.h"
#include "game/flow/game_turn.h"
#include "game/flow/turn_links.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/world/world_headless.h"
#include "video/pages.h"

using namespace game;

namespace {

// With seven civilizations this makes 105 cities, numbered 0 to 104.
constexpr int16_t kCitiesPerSlot = 15;
// Game messages are written into this buffer, which is handed to game_links.
char g_message[2048];

void found_city(int16_t index, int16_t owner, int16_t x, int16_t y) {
    CityRecord& city = game_state.cities[index];
    city = CityRecord{};
    city.x = uint8_t(x);
    city.y = uint8_t(y);
    // Sizes cycle from 3 to 11 with index % 9.
    city.size = uint8_t(3 + index % 9);
    city.owner = int8_t(owner);
    city.production = int8_t(index % 2 ? 2 : -4);
    city.name_index = uint8_t(index);
    city.buildings = index % 3 ? 0x31u : 0x1u << 4;
    // The low five bits of worked_squares are set in every city.
    city.worked_squares = 0x1Fu;
    std::fill(std::begin(city.trade_routes), std::end(city.trade_routes), kNoneByte);
    std::fill(std::begin(city.stored_defenders), std::end(city.stored_defenders), kNoneByte);
    add_improvements(kImprovementCity, x, y);
    set_square_owner(owner, x, y);
    for (int16_t u = 0; u < 2; ++u) {
        // Unit slots come from the city's position within its owner's fifteen. City 17, owned by
        // slot 2, is the third of its slot (17 % 15 = 2), so it gets units 4 and 5.
        const int16_t unit = int16_t(index % kCitiesPerSlot * 2 + u);
        UnitRecord& record = game_state.units[owner][unit];
        record = UnitRecord{};
        record.type = int8_t(u == 0 ? 2 : 0);
        record.x = uint8_t(x);
        record.y = uint8_t(y);
        // The go-to target and the last direction are set to kNoneByte rather than left at the
        // record's defaults.
        record.goto_x = record.goto_y = record.last_direction = kNoneByte;
        record.next_in_stack = kNoneByte;
        record.home_city = uint8_t(index);
        place_unit_on_square(owner, unit, x, y);
        // units_active is a per-owner, per-type count, kept in step with each placed unit.
        game_state.units_active[owner][record.type] =
            int16_t(game_state.units_active[owner][record.type] + 1);
    }
    game_state.city_count[owner] = int16_t(game_state.city_count[owner] + 1);
}

void mid_game_world() {
    make_headless_world(11, WorldParameters{}, false);
    game_links().message_buffer = g_message;
    game_links().message_buffer_size = sizeof g_message;
    city_screens() = CityScreens{};
    link_turn_pieces();
    affairs_screens() = AffairsScreens{};
    turn_screens() = TurnScreens{};
    world_screens() = WorldScreens{};
    turn_seams() = TurnSeams{};
    game_state.human_player = 1;
    game_state.human_player_mask = 2;
    // All eight bits of active_player_mask are set.
    game_state.active_player_mask = 0xFF;
    game_state.difficulty = 2;
    game_state.turn = 180;
    game_state.year = 600;
    // The next history turn is set far beyond turn 180, at 30000.
    game_state.next_history_turn = 30000;
    game_state.rule_flags = 15;
    game_state.human_research = kAstronomy;
    std::fill(std::begin(game_state.visibility_map), std::end(game_state.visibility_map),
              uint8_t(0xFF));
    // Slot 0 is skipped; slots 1 to kSlotCount - 1 get the same government, rates and treasury.
    for (int16_t s = 1; s < kSlotCount; ++s) {
        game_state.government[s] = 2;
        game_state.tax_rate[s] = 4;
        game_state.science_rate[s] = 5;
        game_state.treasury[s] = 300;
        game_state.nation_of_player[s] = s;
        // Advance a sits in word a / 16 at bit a % 16; for example, a = 20 is word 1, bit 4.
        for (int16_t a : {kAlphabet, kBronzeWorking, kMasonry, kPottery, kCeremonialBurial,
                          kWriting, kCodeOfLaws, kMonarchy, kCurrency, kTheWheel, kHorsebackRiding,
                          kIronWorking, kMysticism})
            game_state.advance_bits[s][a / 16] =
                uint16_t(game_state.advance_bits[s][a / 16] | (1u << (a % 16)));
        // The count matches the thirteen advances set above.
        game_state.advance_count[s] = 13;
    }
    int16_t made = 0;
    // The cap of 30000 attempts can leave fewer than 105 cities on a world with too little spaced
    // land.
    for (int16_t attempt = 0; made < 7 * kCitiesPerSlot && attempt < 30000; ++attempt) {
        const int16_t x = random(kMapWidth), y = int16_t(random(kMapHeight - 6) + 3);
        if (terrain_at(x, y) == kOcean) continue;
        nearest_city(x, y);
        if (made > 0 && last_distance < 3) continue;
        // The owner is 1 + made / 15: cities 0 to 14 go to slot 1, and cities 90 to 104 go to slot
        // 7.
        found_city(made, int16_t(1 + made / kCitiesPerSlot), x, y);
        ++made;
    }
}

void BM_game_turn(benchmark::State& state) {
    mid_game_world();
    // game_turn changes both game_state and the map page, so both are saved and restored untimed
    // before each turn.
    auto saved = std::make_unique<GameState>(game_state);
    auto map = std::make_unique<uint8_t[]>(kPageSize);
    std::copy_n(page_memory(kMapPage), kPageSize, map.get());
    for (auto _ : state) {
        state.PauseTiming();
        game_state = *saved;
        std::copy_n(map.get(), kPageSize, page_memory(kMapPage));
        state.ResumeTiming();
        game_turn();
    }
}
BENCHMARK(BM_game_turn)->Unit(benchmark::kMicrosecond);

}  // namespace
