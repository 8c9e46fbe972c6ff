/*
 * Takes a city out of play. Its record is marked free with status -1, and the owner's city count
 * and its tally of the unit type being built each drop by one. Every record that names the city
 * index is cut loose: trade routes, wonder locations and the units it supports. Last, the land
 * values around the square are reset to their base figures.
 */
#include "game/units/city_removal.h"

#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/replay_log.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"

namespace game {

namespace {

constexpr int16_t kReplayCityChange = 1;
constexpr int16_t kRemovedOwner = 255;
constexpr int16_t kLostWonder = 128;
constexpr int16_t kNeighbourhood = 45;  // offsets 0..44
constexpr int16_t kCityRadius = 21;

}  // namespace

// An index outside the table, or a record already at status -1, returns at once, so a repeated
// call changes nothing.
void destroy_city(int16_t c, int16_t x, int16_t y) {
    if (c < 0 || c >= kCityCount) return;
    CityRecord& city = game_state.cities[c];
    if (city.status == -1) return;
    const int16_t owner = city.owner & 7;
    add_replay_event(kReplayCityChange, 4, kRemovedOwner, city.name_index, x, y);
    // Only a production value inside the unit-type range names a unit, so only then is the owner's
    // count of that unit in production lowered.
    if (city.production >= 0 && city.production < kUnitTypeCount) {
        int16_t& building = game_state.units_in_production[owner][city.production];
        building = int16_t(building - 1);
    }
    game_state.city_count[owner] = int16_t(game_state.city_count[owner] - 1);
    city.status = -1;
    if (is_on_map(x, y)) {
        add_improvements(0, x, y);
        if ((game_state.visibility_map[x * kMapHeight + y] >> (game_state.human_player & 7)) & 1)
            screen_redraw_square(x, y);
    }
    // Any trade route still holding c is set to kNoneByte so that it stops naming the freed
    // record.
    for (CityRecord& other : game_state.cities)
        for (uint8_t& route : other.trade_routes)
            if (route == c) route = kNoneByte;
    for (int16_t w = 1; w <= kWonderCount; ++w)
        if (game_state.wonder_city[w] == c) game_state.wonder_city[w] = kLostWonder;
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        const UnitRecord& unit = game_state.units[owner][u];
        if (unit.type != -1 && unit.home_city == c) delete_unit(owner, u);
    }
    for (int16_t i = 0; i < kNeighbourhood; ++i) {
        int16_t sx, sy;
        if (!offset_square(x, y, i, sx, sy)) continue;
        nearest_city(sx, sy);
        // nearest_city fills last_distance as a side effect. The first kCityRadius offsets are
        // always reset. The outer offsets are reset only where the nearest city is more than 3
        // away, so land close to another city keeps its value.
        if (i < kCityRadius || last_distance > 3)
            set_land_value(sx, sy, uint8_t(base_land_value_at(sx, sy)));
    }
}

}  // namespace game
