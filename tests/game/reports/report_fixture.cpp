/*
 * Builds the game each report test starts from and undoes the shared hooks afterwards. SetUp lays
 * out the grassland game, names every civilization, points the message box at the game and empties
 * the city screens and seams. TearDown restores the game's own city screens and clears the seams
 * and links before the toolkit's teardown.
 */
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
    set_up_grassland_game(40, -3200);
    name_every_civilization();
    link_message_box_to_game();
    clear_message();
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
    // Each city is named after its record index, such as City4, so tests that need other names
    // overwrite them after the call.
    std::snprintf(game_state.city_names[index], kCityNameSize, "City%d", index);
    return index;
}

std::string ReportTest::message() {
    return message_buffer;
}

}  // namespace game
