#include "game/units/units_session.h"

#include "game/units/goto_route.h"

namespace game {

void reset_units_session() {
    reset_route_cache();
}

}  // namespace game
