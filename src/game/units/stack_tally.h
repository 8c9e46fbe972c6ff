// Walking and tallying a stack: the units of one civilization on one
// square, linked in a ring through `next_in_stack`.
#pragma once

#include <cstdint>

#include "game/state/game_state.h"

namespace game {

// The rule type of a unit record: -1 for a free record (type bytes 128..255
// read as negative), type 1 for a damaged type byte of 28 or more.
int16_t unit_rule_type(const UnitRecord& unit);
// The rule record of a unit that exists (check `unit_rule_type` first).
const UnitTypeRecord& unit_rule(const UnitRecord& unit);
inline UnitRecord& unit_record(int16_t player, int16_t unit) {
    return game_state.units[player & 7][unit & 127];
}
inline bool is_unit_index(int16_t unit) {
    return unit >= 0 && unit < kUnitsPerSlot;
}

inline constexpr int16_t kStackWalkLimit = 10;

// The unit and the units after it in its ring, at most 10, until the ring
// comes back to the first. The next unit is read before `visit` runs, so
// `visit` may delete or relink the unit it is given.
template <class Visit>
void for_each_in_stack(int16_t player, int16_t unit, Visit&& visit) {
    int16_t at = unit;
    for (int16_t n = 0; n < kStackWalkLimit && is_unit_index(at); ++n) {
        const uint8_t next = game_state.units[player & 7][at].next_in_stack;
        visit(at);
        if (next == kNoneByte || next >= kUnitsPerSlot || next == unit) break;
        at = next;
    }
}

// Every unit of the ring (not only the first 10), the unit first; returns
// the count. `members` holds kUnitsPerSlot entries.
int16_t take_ring(int16_t player, int16_t unit, int16_t* members);

enum StackTally : int16_t {
    kTallyCost = 0,       // sum of production costs
    kTallyDefence = 1,    // sum of defence strengths
    kTallyUnits = 2,      // number of units
    kTallyAttack = 3,     // sum of attack strengths
    kTallyDefenders = 4,  // units below slot `limit` whose role is defence
};
int16_t stack_tally(int16_t player, int16_t unit, int16_t mode, int16_t limit);
int16_t count_type_in_stack(int16_t player, int16_t unit, int16_t type);
int16_t count_role_in_stack(int16_t player, int16_t unit, int16_t role);
int16_t count_domain_in_stack(int16_t player, int16_t unit, int16_t domain);
// Capacity of the stack's transports (role 5) less its land units.
int16_t free_transport_space(int16_t player, int16_t unit);

}  // namespace game
