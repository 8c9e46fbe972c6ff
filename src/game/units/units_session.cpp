/*
 * Resets the units' per-session state: the route cache, the unit turn state, and pending_command
 * to -1.
 */
#include "game/units/units_session.h"

#include "game/units/goto_route.h"
#include "game/units/menu_bar.h"
#include "game/units/unit_turn.h"

namespace game {

void reset_units_session() {
    reset_route_cache();
    reset_unit_turn_state();
    pending_command = -1;
}

}  // namespace game
