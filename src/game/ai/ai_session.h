#pragma once

namespace game {

// The computer players' transient values: task lists, block grid, the
// war and shared-continent flags, the watchdog's runaway unit.
void reset_ai_session();

}  // namespace game
