// What a unit sees where it stands and who sees it: run when a unit is
// created or moves, and after terrain work completes. Squares whose row
// lies off the map are skipped everywhere.
#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_links.h"
#include "game/units/unit_squares.h"

namespace game {

namespace {

// The bit of a type's sight field that widens its view to two squares.
constexpr int16_t kLongSight = 0x02;
constexpr int16_t kSubmarine = 22;
// Counts of offsets for offset_square: the square with its ring, then two rings, then three rings.
constexpr int16_t kNeighbours = 9;   // offsets 0..8
constexpr int16_t kTwoRings = 25;    // offsets 0..24
constexpr int16_t kThreeRings = 49;  // offsets 0..48
// Role of defence units, and the kinds of task posted through unit_links.
constexpr int16_t kRoleDefence = 2;
constexpr int16_t kTaskThreat = 1;
constexpr int16_t kTaskIntruder = 2;
constexpr int16_t kTaskNaval = 3;

void mark_seen(int16_t player, int16_t x, int16_t y) {
    // One bit per civilization in the visibility byte; player & 7 keeps the shift within the byte.
    visibility(x, y) = uint8_t(visibility(x, y) | (1u << (player & 7)));
}

bool seen_by(int16_t player, int16_t x, int16_t y) {
    return (visibility(x, y) >> (player & 7)) & 1;
}

void sees_unit(UnitRecord& unit, int16_t viewer) {
    // Records that viewer has seen the unit by setting the viewer's bit in seen_by_mask.
    unit.seen_by_mask = uint8_t(unit.seen_by_mask | (1u << (viewer & 7)));
}

void post_task(int16_t player, int16_t kind, int16_t priority, int16_t x, int16_t y) {
    unit_links().post_task(player, kind, priority, x, y);
}

// The unit whose sight is worked out. When record is null, rule falls back to the militia type, so
// the domain and sight checks still read a valid entry.
struct Mover {
    int16_t player, unit, x, y;
    UnitRecord* record;  // null when the unit is no unit (a bad index)
    const UnitTypeRecord* rule;
};

// A city of another civilization next to the mover.
void meet_city(const Mover& m, int16_t city, int16_t cx, int16_t cy) {
    // Meeting a city unfolds its defenders, and the human learns its current size. A land mover is
    // seen by the owner; if the two are not at peace, the owner gets a threat task of priority 4
    // and an intruder task of priority 2 at the city.
    CityRecord& record = game_state.cities[city];
    const int16_t owner = record.owner;
    unit_links().unfold_defenders(city);
    if (m.player == game_state.human_player) record.seen_size = record.size;
    if (m.record && m.rule->domain == kDomainLand) {
        sees_unit(*m.record, owner);
        if (!at_peace(m.player, owner)) {
            post_task(owner, kTaskThreat, 4, cx, cy);
            post_task(owner, kTaskIntruder, 2, cx, cy);
        }
    }
}

// The first unit of another civilization's stack next to the mover.
void meet_unit(const Mover& m, int16_t owner, int16_t found, int16_t nx, int16_t ny) {
    UnitRecord& other = unit_record(owner, found);
    const UnitTypeRecord& other_rule = unit_rule(other);
    const bool other_at_sea = is_ocean(nx, ny);
    const bool mover_at_sea = is_ocean(m.x, m.y);
    // The mover is seen by the other owner unless it stands in a city, and the other unit is seen
    // by the mover unless it stands in one.
    if (m.record && !has_city(m.x, m.y)) sees_unit(*m.record, owner);
    // Every member of the other stack wakes from sentry, except land units on an ocean square.
    for_each_in_stack(owner, found, [&](int16_t at) {
        UnitRecord& member = unit_record(owner, at);
        if (unit_rule_type(member) < 0) return;
        if (unit_rule(member).domain == kDomainLand && other_at_sea) return;
        member.flags = uint8_t(member.flags & ~kUnitSentried);
    });
    // The other unit's goto is kept only when it is on land and the mover is at sea. The mover's
    // goto is kept only when the other is at sea, the mover is on land, and the mover is not an
    // air unit.
    if (other_at_sea || !mover_at_sea) other.goto_x = kNoneByte;
    if (m.record && (!other_at_sea || mover_at_sea || m.rule->domain == kDomainAir))
        m.record->goto_x = kNoneByte;
    if (!has_city(nx, ny)) sees_unit(other, m.player);
    const bool peace = at_peace(m.player, owner);
    // Only a land mover meeting a unit on land that is not an air unit counts as an encounter.
    // When they are not at peace, the mover gets a threat task: priority 3, or 1 when the other
    // belongs to civilization 0, is a diplomat or is a fortified defender. The owner gets an
    // intruder task unless the mover is a diplomat.
    if (m.record && m.rule->domain == kDomainLand && !mover_at_sea && !other_at_sea &&
        other_rule.domain != kDomainAir) {
        unit_links().encounter(m.player, owner, m.x, m.y);
        if (!peace) {
            const bool serious =
                owner != 0 && unit_rule_type(other) != kDiplomat &&
                !((other.flags & kUnitFortified) && other_rule.role == kRoleDefence);
            post_task(m.player, kTaskThreat, serious ? 3 : 1, nx, ny);
            if (unit_rule_type(*m.record) != kDiplomat)
                post_task(owner, kTaskIntruder, m.player == 0 ? 1 : 2, m.x, m.y);
        }
    }
    // A foreign unit at sea, not of civilization 0 and not at peace with the mover, gives the
    // mover a naval task.
    if (other_at_sea && owner != 0 && !peace) post_task(m.player, kTaskNaval, 2, nx, ny);
}

// A unit of another civilization two squares away.
void meet_distant_unit(const Mover& m, bool long_sight, int16_t owner, int16_t found, int16_t sx,
                       int16_t sy) {
    UnitRecord& other = unit_record(owner, found);
    const UnitTypeRecord& other_rule = unit_rule(other);
    // Only long-sighted movers see units two squares away, and even they do not see submarines.
    if (long_sight) {
        if (unit_rule_type(other) != kSubmarine) sees_unit(other, m.player);
        if (is_ocean(sx, sy) && owner != 0 && !at_peace(m.player, owner))
            post_task(m.player, kTaskNaval, 2, sx, sy);
    }
    // A foreign long-sighted unit sees the mover; a ship sees only the sea.
    const bool sees_mover =
        (other_rule.sight & kLongSight) && (other_rule.domain != kDomainSea || is_ocean(m.x, m.y));
    if (sees_mover && m.record) {
        other.flags = uint8_t(other.flags & ~kUnitSentried);
        other.goto_x = kNoneByte;
        sees_unit(*m.record, owner);
    }
}

}  // namespace

// Returns at once for a player outside 0..kSlotCount-1 or a square off the map. An invalid unit
// index still reveals squares through the militia rule, but no one is ever marked as seeing the
// mover's record.
void reveal_around(int16_t x, int16_t y, int16_t player, int16_t unit, int16_t redraw) {
    if (player < 0 || player >= kSlotCount || !is_on_map(x, y)) return;
    const int16_t human = game_state.human_player;
    const bool is_human = player == human;
    Mover m{player, unit, x, y, nullptr, &game_state.unit_types[kMilitia]};
    if (is_unit_index(unit) && unit_rule_type(unit_record(player, unit)) >= 0) {
        m.record = &unit_record(player, unit);
        m.rule = &unit_rule(*m.record);
    }
    const bool long_sight = m.record && (m.rule->sight & kLongSight);
    // A ship's second ring takes in only ocean squares.
    const bool ship = m.rule->domain == kDomainSea;

    // 1. The human player's own view, with the known improvements.
    if (is_human) {
        // The human's own view covers one ring, or two with long sight, and copies the
        // improvements there into the human's known map.
        const int16_t squares = long_sight ? kTwoRings : kNeighbours;
        for (int16_t i = 0; i < squares; ++i) {
            int16_t sx, sy;
            if (!offset_square(x, y, i, sx, sy)) continue;
            if (i >= kNeighbours && ship && !is_ocean(sx, sy)) continue;
            mark_seen(human, sx, sy);
            copy_known_improvements(sx, sy);
        }
    }

    // 2. The eight neighbours (and the square itself for the explored map).
    for (int16_t i = 0; i < kNeighbours; ++i) {
        int16_t nx, ny;
        if (!offset_square(x, y, i, nx, ny)) continue;
        // Offset 0 is the mover's own square: it is skipped for meetings but still redrawn. Player
        // 0 marks nothing in the visibility map.
        if (i > 0) {
            if (player != 0) mark_seen(player, nx, ny);
            const int16_t city = has_city(nx, ny) ? city_index_at(nx, ny) : -1;
            if (city >= 0 && game_state.cities[city].owner != player) meet_city(m, city, nx, ny);
            // unit_at leaves the stack's owner in last_found_owner, so that value is read straight
            // after the call.
            const int16_t found = unit_at(nx, ny);
            if (found >= 0 && last_found_owner != player)
                meet_unit(m, last_found_owner, found, nx, ny);
        }
        if (redraw && is_human) {
            screen_redraw_square(nx, ny);
            // The known map gets 1 for an ocean square and 2 for land.
            set_known_map(nx, ny, is_ocean(nx, ny) ? 1 : 2);
        }
    }

    // 3. Two squares away.
    for (int16_t i = kNeighbours; i < kTwoRings; ++i) {
        int16_t sx, sy;
        if (!offset_square(x, y, i, sx, sy)) continue;
        if (long_sight && player != 0 && !(ship && !is_ocean(sx, sy))) mark_seen(player, sx, sy);
        const int16_t found = unit_at(sx, sy);
        const int16_t owner = last_found_owner;
        if (found >= 0 && owner != player) meet_distant_unit(m, long_sight, owner, found, sx, sy);
        // A computer mover two squares from a human unit or a human-owned city is marked as seen
        // by the human.
        if (!is_human && m.record &&
            ((found >= 0 && owner == human) ||
             (has_city(sx, sy) && square_owner_at(sx, sy) == human)))
            sees_unit(*m.record, human);
    }

    // 4. The human player's screen.
    if (redraw && is_human) {
        // Squares out to three rings that the human has seen are redrawn.
        for (int16_t i = kNeighbours; i < kThreeRings; ++i) {
            int16_t sx, sy;
            if (offset_square(x, y, i, sx, sy) && seen_by(human, sx, sy))
                screen_redraw_square(sx, sy);
        }
    }
}

}  // namespace game
