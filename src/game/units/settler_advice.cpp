/*
 * Gives the human player's Settlers one beginner's note for the square they stand on. The note to
 * found a city comes first and ends the advice; the mine, irrigation and road notes come only next
 * to one of the slot's own cities, with that city's name as substitution value 0. The map-view
 * drawer is an optional callback, and without it the city note is shown with no map redraw.
 */
#include "game/units/settler_advice.h"

#include <cstring>

#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/keyed_text.h"
#include "game/ui/notes.h"

namespace game {

namespace {

// Null until set_map_view_drawer installs one, so the city advice then skips the redraw.
MapViewDrawer g_map_view_drawer = nullptr;

// True when any of the eight neighbours on the map has a strictly higher land value; with a value
// of 12 here, a neighbour of 13 suppresses the city advice and a neighbour of 12 does not.
bool better_site_nearby(int16_t x, int16_t y, int16_t value) {
    for (int d = 1; d <= 8; ++d) {
        int16_t nx = wrap_x(int16_t(x + kSquareOffsets[d].dx));
        int16_t ny = int16_t(y + kSquareOffsets[d].dy);
        if (is_on_map(nx, ny) && land_value_at(nx, ny) > value) return true;
    }
    return false;
}

// Water for irrigation in place: the square is River, or an orthogonal
// neighbour is River, Ocean or irrigated without a city.
bool has_water(int16_t x, int16_t y) {
    if (terrain_at(x, y) == kRiver) return true;
    for (int d = 1; d <= 7; d += 2) {
        int16_t nx = wrap_x(int16_t(x + kSquareOffsets[d].dx));
        int16_t ny = int16_t(y + kSquareOffsets[d].dy);
        if (!is_on_map(nx, ny)) continue;
        int16_t t = terrain_at(nx, ny);
        int16_t k = improvements_at(nx, ny);
        if (t == kRiver || t == kOcean) return true;
        if ((k & kImprovementIrrigation) && !(k & kImprovementCity)) return true;
    }
    return false;
}

}  // namespace

void set_map_view_drawer(MapViewDrawer drawer) {
    g_map_view_drawer = drawer;
}

void settler_advice(int16_t slot, int16_t unit) {
    // Bad indices or an unknown terrain give no note at all.
    if (slot < 0 || slot >= kSlotCount || unit < 0 || unit >= 128) return;
    const UnitRecord& record = game_state.units[slot][unit];
    int16_t x = record.x, y = record.y;
    int16_t t = terrain_at(x, y);
    if (t < 0 || t >= kTerrainTypeCount) return;
    const TerrainRule& terrain = kTerrain[t];
    int16_t value = land_value_at(x, y);
    // A city is advised only on a square yielding at least 2 food plus shields, with a land value
    // above 9, and no better neighbour.
    if (terrain.food + terrain.shields >= 2 && value > 9 && !better_site_nearby(x, y, value)) {
        if (g_map_view_drawer)
            g_map_view_drawer(game_state.human_player, int16_t(x - 7), int16_t(y - 6));
        show_note("*BUILDCITY");
        return;
    }
    int16_t city = nearest_city(x, y);
    // last_distance is read right after nearest_city and must be 1, so the other notes need a city
    // of this slot right next to the settler.
    if (city < 0 || game_state.cities[city].owner != slot || last_distance != 1) return;
    uint8_t name_index = game_state.cities[city].name_index;
    char name[kCityNameSize] = "";
    // An out-of-range name index leaves the name empty, and the last byte is always forced to the
    // terminator.
    if (name_index < kCityNameCount)
        std::memcpy(name, game_state.city_names[name_index], kCityNameSize - 1);
    name[kCityNameSize - 1] = '\0';
    set_substitution_value(0, name);
    int16_t k = improvements_at(x, y);
    bool worked = (k & (kImprovementIrrigation | kImprovementMine)) != 0;
    // Only one note is chosen, in this order. Any irrigation or mine bit counts as already worked.
    if (t == kHills && !worked) {
        show_note("*MINING");
    } else if (t == kPlains && has_water(x, y) && !worked) {
        show_note("*IRRIGATE");
    } else if (terrain.move_cost == 1 && !(k & kImprovementRoad) && t != kRiver &&
               game_state.units_active[slot][kSettlers] <= 1) {
        show_note("*ROAD");
    }
}

}  // namespace game
