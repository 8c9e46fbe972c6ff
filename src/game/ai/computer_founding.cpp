/*
 * Founds a city for a computer player on the square its settlers stand on, then deletes the
 * settlers and drops settlers goals at that square.
 */
#include "game/ai/computer_founding.h"

#include "game/ai/strategy.h"
#include "game/cities/city_founding.h"
#include "game/state/game_state.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_squares.h"

namespace game {

bool settlers_found_city(int16_t player, int16_t unit) {
    const UnitRecord& settlers = game_state.units[player & 7][unit & 127];
    const int16_t x = settlers.x, y = settlers.y;
    // If a city already stands here or found_city returns a negative result, the unit is kept and
    // false is returned.
    if (has_city(x, y) || found_city(player, x, y, 1) < 0) return false;
    delete_unit(player, unit);
    drop_goals(player, kRoleSettlers, x, y, 0);
    return true;
}

}  // namespace game
