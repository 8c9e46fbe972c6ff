// The state of a new game before set-up: every table empty, the rule
// tables' default unit types and city names in place. (Declared with the
// game state; it lives here so that the game state does not depend on the
// rule tables, which describe its records.)
#include <algorithm>
#include <cstring>

#include "game/state/game_state.h"
#include "game/state/rule_tables.h"

namespace game {

void clear_game_state() {
    GameState& g = game_state;
    std::memset(&g, 0, sizeof g);
    g.year = -4000;
    g.rule_flags = 15;
    g.game_options = kNewGameOptions;
    g.human_research = -1;
    for (CityRecord& city : g.cities) {
        city.status = -1;
        city.name_index = kNoneByte;
    }
    for (auto& slot_units : g.units)
        for (UnitRecord& unit : slot_units) {
            unit.type = -1;
            unit.next_in_stack = kNoneByte;
            unit.goto_x = kNoneByte;
            unit.last_direction = kNoneByte;
            unit.home_city = kNoneByte;
        }
    for (int16_t& city : g.wonder_city) city = -1;
    std::memset(g.advance_source, 0xFF, sizeof g.advance_source);
    std::memset(g.name_site_x, kNoneByte, sizeof g.name_site_x);
    std::memset(g.name_site_y, kNoneByte, sizeof g.name_site_y);
    std::memcpy(g.unit_types, kDefaultUnitTypes, sizeof g.unit_types);
    for (int i = 0; i < kCityNameCount; ++i) {
        // 12 characters padded with spaces, then a zero byte.
        char* entry = g.city_names[i];
        std::memset(entry, ' ', kCityNameSize - 1);
        entry[kCityNameSize - 1] = 0;
        std::memcpy(entry, kDefaultCityNames[i],
                    std::min<size_t>(std::strlen(kDefaultCityNames[i]), kCityNameSize - 1));
    }
}

}  // namespace game
