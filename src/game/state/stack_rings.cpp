// The units of one slot standing on one square form a circular list through
// `next_in_stack`; a lone unit holds 255. A link that is not a unit index
// (128..255) ends a walk, so a damaged ring is never followed out of the
// table.
#include "game/state/game_state.h"
#include "game/state/map_layers.h"

namespace game {

namespace {

bool is_unit_index(int16_t index) {
    return index >= 0 && index < kUnitsPerSlot;
}

// Another unit of the slot standing on the square, -1 when none.
int16_t other_unit_on_square(int16_t player, int16_t unit, int16_t x, int16_t y) {
    for (int16_t i = 0; i < kUnitsPerSlot; ++i) {
        const UnitRecord& other = game_state.units[player & 7][i];
        if (i != unit && other.type != -1 && other.x == x && other.y == y) return i;
    }
    return -1;
}

}  // namespace

void place_unit_on_square(int16_t player, int16_t unit, int16_t x, int16_t y) {
    int16_t found = unit_at(x, y);
    // A newcomer whose position is already set may be the unit found: it
    // joins the ring of the other units there, never a ring of its own.
    if (found == unit && last_found_owner == player)
        found = other_unit_on_square(player, unit, x, y);
    // Rings hold units of one slot: a unit of another slot found here cannot
    // take the newcomer into its ring.
    if (found != -1 && last_found_owner == player && is_unit_index(unit)) {
        UnitRecord* units = game_state.units[player & 7];
        UnitRecord& host = units[found];
        units[unit].next_in_stack =
            host.next_in_stack == kNoneByte ? uint8_t(found) : host.next_in_stack;
        host.next_in_stack = uint8_t(unit);
    }
    set_square_owner(player, x, y);
    mark_occupied(x, y);
}

void remove_unit_from_square(int16_t player, int16_t unit, int16_t x, int16_t y) {
    if (!is_unit_index(unit)) return;
    UnitRecord* units = game_state.units[player & 7];
    UnitRecord& leaving = units[unit];
    if (leaving.next_in_stack == kNoneByte) {
        set_square_owner(player, x, y);
        clear_occupied(x, y);
        return;
    }
    // Find the predecessor anywhere in the ring (a ring holds at most 128
    // units).
    int16_t previous = unit;
    for (int step = 0; step < kUnitsPerSlot; ++step) {
        int16_t next = units[previous].next_in_stack;
        if (!is_unit_index(next)) {
            previous = -1;
            break;
        }
        if (next == unit) break;
        previous = next;
        if (step == kUnitsPerSlot - 1) previous = -1;
    }
    if (previous != -1 && previous != unit) {
        UnitRecord& before = units[previous];
        before.next_in_stack = leaving.next_in_stack;
        // The last of a ring of two is alone again.
        if (before.next_in_stack == previous) before.next_in_stack = kNoneByte;
    }
    leaving.next_in_stack = kNoneByte;
}

}  // namespace game
