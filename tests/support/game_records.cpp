/*
 * Writes units, cities, advances and terrain straight into game_state for tests, along with the
 * bookkeeping the game expects: each unit and city is placed on its square and added to its
 * owner's counts. set_up_grassland_game clears the whole state, so it has to run before the other
 * helpers.
 */
#include "support/game_records.h"

#include <cstdio>
#include <cstring>

#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "video/pages.h"

namespace game {

int16_t add_unit_record(int16_t player, int8_t type, int16_t x, int16_t y, uint8_t flags) {
    // A record whose type is -1 is free; the search stops at kScratchUnit, so that index is used
    // when no earlier record is free.
    int16_t index = 0;
    while (index < kScratchUnit && game_state.units[player][index].type != -1) ++index;
    UnitRecord& u = game_state.units[player][index];
    const UnitTypeRecord& rule = game_state.unit_types[type];
    u = UnitRecord{};
    u.flags = flags;
    u.x = uint8_t(x);
    u.y = uint8_t(y);
    u.type = type;
    // Moves are stored at three times the rule's value: a rule of 2 moves gives 6.
    u.moves_left = uint8_t(3 * rule.moves);
    // A rule range of 2 gives a counter of 1, and a range of 0 gives 0 rather than wrapping below
    // zero.
    u.counter = uint8_t(rule.range > 0 ? rule.range - 1 : 0);
    u.goto_x = u.goto_y = kNoneByte;
    u.last_direction = kNoneByte;
    u.seen_by_mask = uint8_t(1u << player);
    u.next_in_stack = kNoneByte;
    u.home_city = kNoneByte;
    place_unit_on_square(player, index, x, y);
    game_state.units_active[player][type] = int16_t(game_state.units_active[player][type] + 1);
    return index;
}

int16_t add_city_record(int16_t owner, int16_t x, int16_t y, uint8_t size) {
    // Free records have status -1; if none of the first kCityCount - 1 records is free, the last
    // one is taken.
    int16_t index = 0;
    while (index < kCityCount - 1 && game_state.cities[index].status != -1) ++index;
    CityRecord& c = game_state.cities[index];
    c = CityRecord{};
    c.x = uint8_t(x);
    c.y = uint8_t(y);
    c.size = size;
    c.owner = int8_t(owner);
    c.production = 1;
    c.name_index = uint8_t(index);
    c.trade_routes[0] = c.trade_routes[1] = c.trade_routes[2] = kNoneByte;
    c.stored_defenders[0] = c.stored_defenders[1] = kNoneByte;
    // Unlike place_city, this also gives the square a road and sets the square's owner.
    add_improvements(kImprovementCity | kImprovementRoad, x, y);
    copy_known_improvements(x, y);
    set_square_owner(owner, x, y);
    game_state.city_count[owner] = int16_t(game_state.city_count[owner] + 1);
    return index;
}

// Unlike add_city_record, the index is given by the caller, status is set to 0, and the square
// gets only the city mark, with no road and no owner.
CityRecord& place_city(int16_t index, int16_t owner, int16_t x, int16_t y, int16_t size) {
    CityRecord& city = game_state.cities[index];
    city = CityRecord{};
    city.x = uint8_t(x);
    city.y = uint8_t(y);
    city.status = 0;
    city.size = uint8_t(size);
    city.owner = int8_t(owner);
    city.production = 1;
    city.name_index = uint8_t(index);
    std::memset(city.trade_routes, 0xFF, sizeof city.trade_routes);
    std::memset(city.stored_defenders, 0xFF, sizeof city.stored_defenders);
    add_improvements(kImprovementCity, x, y);
    game_state.city_count[owner] = int16_t(game_state.city_count[owner] + 1);
    return city;
}

void grant_advance(int16_t owner, int16_t advance) {
    // Advances are packed 16 to a word: advance 35 sets bit 3 of word 2.
    game_state.advance_bits[owner][advance / 16] =
        uint16_t(game_state.advance_bits[owner][advance / 16] | (1u << (advance % 16)));
    game_state.advance_count[owner] = int16_t(game_state.advance_count[owner] + 1);
}

void fill_map_with(int16_t terrain) {
    for (int y = 0; y < kMapHeight; ++y)
        for (int x = 0; x < kMapWidth; ++x)
            set_terrain_code(int16_t(x), int16_t(y), uint8_t(kTerrain[terrain].colour_code));
}

void set_up_grassland_game(int16_t turn, int16_t year) {
    clear_game_state();
    // The map page is zeroed before the terrain is written, so no layer keeps data from an earlier
    // test.
    std::memset(page_memory(kMapPage), 0, kPageSize);
    fill_map_with(kGrassland);
    for (int16_t y = 0; y < kMapHeight; ++y)
        for (int16_t x = 0; x < kMapWidth; ++x) set_landmass(x, y, 1);
    std::memset(game_state.visibility_map, 0xFF, sizeof game_state.visibility_map);
    game_state.human_player = 1;
    // Mask 2 is bit 1, which matches human_player = 1.
    game_state.human_player_mask = 2;
    game_state.active_player_mask = 0xFF;
    game_state.difficulty = 0;
    game_state.turn = turn;
    game_state.year = year;
    game_state.game_options = 0;
    for (int16_t s = 0; s < kSlotCount; ++s) {
        game_state.government[s] = 1;
        game_state.tax_rate[s] = 4;
        game_state.science_rate[s] = 4;
        game_state.nation_of_player[s] = s;
    }
}

void name_every_civilization() {
    for (int s = 0; s < kSlotCount; ++s) {
        const char digit = char('0' + s);
        std::snprintf(game_state.leader_names[s], sizeof game_state.leader_names[s], "Leader%c",
                      digit);
        std::snprintf(game_state.people_plural_names[s], sizeof game_state.people_plural_names[s],
                      "People%c", digit);
        std::snprintf(game_state.people_adjectives[s], sizeof game_state.people_adjectives[s],
                      "Adj%c", digit);
    }
}

}  // namespace game
