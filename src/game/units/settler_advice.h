// The beginner's advice for the human player's Settlers: where to found a
// city, mine, irrigate or build a road.
#pragma once

#include <cstdint>

namespace game {

// Draws the map view with the given top-left square for the slot; the main
// screen installs it (the advice to found a city shows the map first).
using MapViewDrawer = void (*)(int16_t slot, int16_t x, int16_t y);
void set_map_view_drawer(MapViewDrawer drawer);

// A note for the unit of `slot` (nothing for an index of 128 or more).
void settler_advice(int16_t slot, int16_t unit);

}  // namespace game
