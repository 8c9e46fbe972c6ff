/*
 * Decides zone-of-control squares by scanning the eight neighbours for a unit of another
 * civilization. hostile_neighbour counts only units whose square matches the centre's kind, sea or
 * land, and when the asking player is the human it marks the unit seen, records the size of a city
 * there and redraws that square. foreign_neighbour ignores terrain; zoc_square exempts city
 * squares.
 */
#include "game/units/zone_of_control.h"

#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_display.h"

namespace game {

namespace {

// The first unit of another civilization on the neighbour, -1 when none;
// its owner in `owner`.
int16_t foreign_unit_at(int16_t player, int16_t x, int16_t y, int16_t& owner) {
    const int16_t found = unit_at(x, y);
    // unit_at reports the owner through last_found_owner; the asking player's own units do not
    // count.
    if (found < 0 || last_found_owner == player) return -1;
    owner = last_found_owner;
    return found;
}

}  // namespace

bool hostile_neighbour(int16_t player, int16_t x, int16_t y) {
    const bool sea = terrain_at(x, y) == kOcean;
    const int16_t human = game_state.human_player;
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t nx, ny, owner = -1;
        if (!offset_square(x, y, d, nx, ny)) continue;
        const int16_t found = foreign_unit_at(player, nx, ny, owner);
        // A unit at sea beside a land square, or on land beside a sea square, is passed over.
        if (found < 0 || (terrain_at(nx, ny) == kOcean) != sea) continue;
        if (player == human) {
            UnitRecord& unit = unit_record(owner, found);
            unit.seen_by_mask = uint8_t(unit.seen_by_mask | (1u << (human & 7)));
            const int16_t city = city_index_at(nx, ny);
            if (city >= 0) game_state.cities[city].seen_size = game_state.cities[city].size;
            screen_redraw_square(nx, ny);
        }
        // The scan stops at the first match, so only that unit is revealed.
        return true;
    }
    return false;
}

bool foreign_neighbour(int16_t player, int16_t x, int16_t y) {
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t nx, ny, owner = -1;
        if (offset_square(x, y, d, nx, ny) && foreign_unit_at(player, nx, ny, owner) >= 0)
            return true;
    }
    return false;
}

bool zoc_square(int16_t player, int16_t x, int16_t y) {
    if (improvements_at(x, y) & kImprovementCity) return false;
    return hostile_neighbour(player, x, y);
}

}  // namespace game
