// The reports a player can open: by function key, from the menus, and at
// the turn's and the reign's end.
#pragma once

#include <cstdint>

namespace game {

// The first ten stand in the order of the function keys F1..F10; the
// menus count on world_map, demographics and spaceships following each
// other.
enum class ReportKind : int16_t {
    city_status,    // F1
    military,       // F2 (then the losses)
    intelligence,   // F3
    attitude,       // F4
    trade,          // F5
    science,        // F6
    wonders,        // F7
    top_cities,     // F8
    score,          // F9
    world_map,      // F10
    demographics,
    spaceships,
    power_graph,
    historian,
};

}  // namespace game
