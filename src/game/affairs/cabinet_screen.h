// The new cabinet screen over the four advisor portraits of the map page.
#pragma once

#include <cstdint>

namespace game {

// After the human player's government changed (nothing under Anarchy).
void cabinet_announcement();

}  // namespace game
