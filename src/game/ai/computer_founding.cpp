#include "game/ai/computer_founding.h"

#include "game/affairs/advances.h"
#include "game/ai/strategy.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/replay_log.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_squares.h"

namespace game {

namespace {

constexpr int16_t kReplayFounding = 1;
constexpr int16_t kReserveNames = 224;
constexpr int16_t kOwnedSquares = 21;
constexpr int16_t kTouchedSquares = 45;
constexpr int16_t kNoticedSquares = 25;
constexpr int16_t kLargeSea = 256;
constexpr uint8_t kCityNearWater = 0x02;
constexpr uint8_t kCityHydroSite = 0x08;

bool name_free(int16_t n) {
    return game_state.name_site_x[n] == kNoneByte;
}

int16_t choose_name(int16_t owner) {
    const int16_t nation = game_state.nation_of_player[owner & 7];
    int16_t first = kReserveNames;
    if (nation >= 1 && nation <= 7) first = int16_t(16 * (nation - 1));
    if (nation >= 9 && nation <= 15) first = int16_t(16 * (nation - 2));
    if (first < kReserveNames)
        for (int16_t n = first; n < first + 16; ++n)
            if (name_free(n)) return n;
    for (int16_t n = kReserveNames; n < kCityNameCount; ++n)
        if (name_free(n)) return n;
    for (int16_t n = 0; n < kCityNameCount; ++n)
        if (name_free(n)) return n;
    return 0;
}

int16_t first_production(int16_t owner) {
    if (has_advance(owner, kConscription)) return 5;
    if (has_advance(owner, kGunpowder)) return 4;
    return kMilitia;
}

}  // namespace

int16_t found_computer_city(int16_t owner, int16_t x, int16_t y, int16_t size) {
    if (owner < 0 || owner >= kSlotCount || !is_on_map(x, y)) return -1;
    int16_t index = -1;
    for (int16_t i = 0; i < kCityCount && index < 0; ++i)
        if (game_state.cities[i].status == -1) index = i;
    if (index < 0) return -1;
    const int16_t name = choose_name(owner);
    game_state.name_site_x[name] = uint8_t(x);
    game_state.name_site_y[name] = uint8_t(y);
    add_replay_event(kReplayFounding, 4, owner, name, x, y);

    remove_improvements(kImprovementMine | kImprovementFortress, x, y);
    add_improvements(kImprovementCity | kImprovementRoad, x, y);
    const int16_t terrain = terrain_at(x, y);
    if (terrain >= 0 && terrain < kTerrainTypeCount && kTerrainWork[terrain].irrigation < -1)
        add_improvements(kImprovementIrrigation, x, y);

    bool only_city = true;
    for (const CityRecord& other : game_state.cities)
        if (other.status != -1 && (other.owner & 7) == owner) only_city = false;
    CityRecord& city = game_state.cities[index];
    city = CityRecord{};
    city.x = uint8_t(x);
    city.y = uint8_t(y);
    city.size = uint8_t(size);
    city.owner = int8_t(owner);
    city.name_index = uint8_t(name);
    for (uint8_t& route : city.trade_routes) route = kNoneByte;
    for (uint8_t& kept : city.stored_defenders) kept = kNoneByte;
    city.production = int8_t(first_production(owner));
    if (only_city) add_building(city, kBuildingPalace);
    uint8_t status = 0;
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t nx, ny;
        if (!offset_square(x, y, d, nx, ny)) continue;
        const int16_t t = terrain_at(nx, ny);
        if (t == kOcean && (body_size_at(nx, ny) > kLargeSea || is_human(owner))) status |= kCityNearWater;
        if (t == kRiver || t == kMountains) status |= kCityHydroSite;
    }
    city.status = int8_t(status);
    game_state.city_count[owner] = int16_t(game_state.city_count[owner] + 1);
    game_state.units_in_production[owner][city.production] =
        int16_t(game_state.units_in_production[owner][city.production] + 1);

    const int16_t human = int16_t(game_state.human_player & 7);
    for (int16_t i = 0; i < kTouchedSquares; ++i) {
        int16_t sx, sy;
        if (!offset_square(x, y, i, sx, sy)) continue;
        if (i < kOwnedSquares)
            set_land_value(sx, sy, uint8_t(owner));
        else if (land_value_at(sx, sy) >= 8)
            set_land_value(sx, sy, 8);
        if (i < kNoticedSquares && owner != human && has_city(sx, sy) && unit_owner_at(sx, sy) == human)
            city.seen_size = 1;
    }
    if (computer_controlled(owner)) {
        set_production(index, choose_production(owner, index));
        if (owner != human && wonder_in_effect(human, kWonderApolloProgram)) city.seen_size = 1;
    }
    return index;
}

bool settlers_found_city(int16_t player, int16_t unit) {
    const UnitRecord& settlers = game_state.units[player & 7][unit & 127];
    const int16_t x = settlers.x, y = settlers.y;
    if (has_city(x, y) || found_computer_city(player, x, y, 1) < 0) return false;
    delete_unit(player, unit);
    drop_goals(player, kRoleSettlers, x, y, 0);
    return true;
}

}  // namespace game
