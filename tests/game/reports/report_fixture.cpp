#include "report_fixture.h"

#include <cstdio>
#include <cstring>

#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/state/game_links.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "support/game_records.h"
#include "video/pages.h"

namespace game {

void ReportTest::SetUp() {
    UiTest::SetUp();
    clear_game_state();
    std::memset(page_memory(kMapPage), 0, kPageSize);
    link_message_box_to_game();
    clear_message();
    fill_map_with(kGrassland);
    for (int16_t y = 0; y < kMapHeight; ++y)
        for (int16_t x = 0; x < kMapWidth; ++x) set_landmass(x, y, 1);
    std::memset(game_state.visibility_map, 0xFF, sizeof game_state.visibility_map);
    game_state.human_player = 1;
    game_state.human_player_mask = 2;
    game_state.active_player_mask = 0xFF;
    game_state.difficulty = 0;
    game_state.turn = 40;
    game_state.year = -3200;
    game_state.game_options = 0;
    for (int16_t s = 0; s < kSlotCount; ++s) {
        game_state.government[s] = 1;
        game_state.tax_rate[s] = 4;
        game_state.science_rate[s] = 4;
        game_state.nation_of_player[s] = s;
        std::snprintf(game_state.people_plural_names[s], sizeof game_state.people_plural_names[s], "People%d", s);
        std::snprintf(game_state.people_adjectives[s], sizeof game_state.people_adjectives[s], "Adj%d", s);
        std::snprintf(game_state.leader_names[s], sizeof game_state.leader_names[s], "Leader%d", s);
    }
    city_screens() = CityScreens{};
    city_seams() = CitySeams{};
}

void ReportTest::TearDown() {
    city_screens() = game_city_screens();
    city_seams() = CitySeams{};
    game_links() = GameLinks{};
    UiTest::TearDown();
}

int16_t ReportTest::city(int16_t owner, int16_t x, int16_t y, uint8_t size) {
    const int16_t index = add_city_record(owner, x, y, size);
    std::snprintf(game_state.city_names[index], kCityNameSize, "City%d", index);
    return index;
}

std::string ReportTest::message() {
    return message_buffer;
}

}  // namespace game
