// The units' part of a session: the route finder's target and cache.
#pragma once

namespace game {

void reset_units_session();

}  // namespace game
