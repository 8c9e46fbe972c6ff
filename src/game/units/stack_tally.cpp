/*
 * Sums values over a stack, the ring of units linked through next_in_stack. sum_over_stack walks
 * the ring with for_each_in_stack, which reads at most 10 units, and skips free records. Each
 * tally or count passes a lambda that maps one unit and its rule record to a number. take_ring
 * instead collects the whole ring into an array, so a caller can delete members afterwards without
 * following links that change under it.
 */
#include "game/units/stack_tally.h"

#include "game/state/rule_tables.h"

namespace game {

namespace {

constexpr int16_t kRoleDefence = 2;
constexpr int16_t kRoleTransport = 5;

template <class Value>
int16_t sum_over_stack(int16_t player, int16_t unit, Value value) {
    // The sum is int16_t and wraps rather than saturates.
    int16_t sum = 0;
    for_each_in_stack(player, unit, [&](int16_t at) {
        const UnitRecord& record = unit_record(player, at);
        if (unit_rule_type(record) < 0) return;
        sum = int16_t(sum + value(at, unit_rule(record)));
    });
    return sum;
}

}  // namespace

int16_t unit_rule_type(const UnitRecord& unit) {
    if (unit.type < 0) return -1;
    return unit.type < kUnitTypeCount ? unit.type : kMilitia;
}

const UnitTypeRecord& unit_rule(const UnitRecord& unit) {
    const int16_t type = unit_rule_type(unit);
    // A free record yields the kMilitia entry instead of indexing with -1.
    return game_state.unit_types[type < 0 ? kMilitia : type];
}

int16_t take_ring(int16_t player, int16_t unit, int16_t* members) {
    int16_t count = 0;
    int16_t at = unit;
    // A next index outside 0..kUnitsPerSlot-1 ends the walk through this loop test.
    while (is_unit_index(at) && count < kUnitsPerSlot) {
        // The linear search for a repeat makes the walk quadratic, but it stops on a ring that
        // loops back to a member other than `unit`.
        for (int16_t i = 0; i < count; ++i)
            if (members[i] == at) return count;  // a damaged ring closing early
        members[count++] = at;
        const uint8_t next = game_state.units[player & 7][at].next_in_stack;
        if (next == kNoneByte || next == unit) break;
        at = next;
    }
    return count;
}

int16_t stack_tally(int16_t player, int16_t unit, int16_t mode, int16_t limit) {
    return sum_over_stack(player, unit, [&](int16_t at, const UnitTypeRecord& rule) -> int16_t {
        switch (mode) {
            case kTallyCost:
                return rule.cost;
            case kTallyDefence:
                return rule.defence;
            case kTallyUnits:
                return 1;
            case kTallyAttack:
                return rule.attack;
            case kTallyDefenders:
                // `limit` is compared with the unit's record index, not with a position in the
                // stack.
                return at < limit && rule.role == kRoleDefence ? 1 : 0;
            default:
                return 0;
        }
    });
}

int16_t count_type_in_stack(int16_t player, int16_t unit, int16_t type) {
    return sum_over_stack(player, unit, [&](int16_t at, const UnitTypeRecord&) -> int16_t {
        // Uses the stored type, so a damaged type byte counts as kMilitia.
        return unit_rule_type(unit_record(player, at)) == type ? 1 : 0;
    });
}

int16_t count_role_in_stack(int16_t player, int16_t unit, int16_t role) {
    return sum_over_stack(player, unit, [&](int16_t, const UnitTypeRecord& rule) -> int16_t {
        return rule.role == role ? 1 : 0;
    });
}

int16_t count_domain_in_stack(int16_t player, int16_t unit, int16_t domain) {
    return sum_over_stack(player, unit, [&](int16_t, const UnitTypeRecord& rule) -> int16_t {
        return rule.domain == domain ? 1 : 0;
    });
}

int16_t free_transport_space(int16_t player, int16_t unit) {
    return sum_over_stack(player, unit, [&](int16_t, const UnitTypeRecord& rule) -> int16_t {
        // For example, a transport of capacity 3 carrying two land units gives 3 - 1 - 1 = 1. A
        // unit with the transport role adds its capacity even if its domain is land.
        if (rule.role == kRoleTransport) return rule.capacity;
        return rule.domain == kDomainLand ? -1 : 0;
    });
}

}  // namespace game
