/*
 * Keeps each unit's moves left, counted in thirds, and its standing orders. full_moves gives 3
 * times the type's moves, plus 3 for ships of a player with a working sea wonder. start_unit_moves
 * refills moves at the start of a turn and turns fortifying into fortified. wake_unit and
 * unload_transport clear orders and hand moves back, both through full_moves.
 */
#include "game/units/unit_moves.h"

#include "game/affairs/advances.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_display.h"
#include "game/units/unit_squares.h"

namespace game {

namespace {

constexpr int16_t kCarrier = 23;
constexpr int16_t kLighthouseEntry = 28;
constexpr int16_t kSeaWonderEntry = 32;
constexpr int16_t kWorkFlags = kUnitIrrigating | kUnitMining | kUnitBuildingRoad;  // 0xC2
constexpr int16_t kRestingFlags = kWorkFlags | kUnitFortified | kUnitSentried;     // 0xCB
constexpr uint8_t kKeptFlags = kUnitNearForeign | kUnitVeteran;                    // 0x30

// A wonder counts while its city belongs to the player and nobody of
// civilizations 1..7 knows the advance that ends it.
bool wonder_works(int16_t player, int16_t entry) {
    const int16_t city = game_state.wonder_city[wonder_of_entry(entry)];
    if (city < 0 || city >= kCityCount) return false;
    const CityRecord& record = game_state.cities[city];
    if (record.status == -1 || record.owner != player) return false;
    const int16_t ends = kImprovements[entry].obsolete_with;
    for (int16_t c = 1; c < kSlotCount; ++c)
        if (has_advance(c, ends)) return false;
    return true;
}

void clear_goto(UnitRecord& unit) {
    unit.goto_x = kNoneByte;
}

}  // namespace

int16_t full_moves(int16_t player, int16_t unit) {
    const UnitRecord& record = unit_record(player, unit);
    if (unit_rule_type(record) < 0) return 0;
    const UnitTypeRecord& rule = unit_rule(record);
    // Example: 2 moves give 6 thirds, or 9 for a ship with a working wonder.
    int16_t moves = int16_t(3 * rule.moves);
    if (rule.domain == kDomainSea &&
        (wonder_works(player, kLighthouseEntry) || wonder_works(player, kSeaWonderEntry)))
        moves = int16_t(moves + 3);
    return moves;
}

void start_unit_moves(int16_t player, int16_t unit) {
    UnitRecord& record = unit_record(player, unit);
    if (record.type < 0) return;
    // A type byte past the table is reset to kMilitia before anything reads the type's rules.
    if (record.type >= kUnitTypeCount) record.type = kMilitia;
    // When resume_kind is 1, the saved moves are kept instead of refilled.
    if (resume_kind != 1) record.moves_left = uint8_t(full_moves(player, unit));
    if (record.flags & kUnitFortifying) {
        // Fortifying takes one turn: at the next refill the unit is fortified with no moves left.
        record.flags = uint8_t((record.flags & ~kUnitFortifying) | kUnitFortified);
        record.moves_left = 0;
        if (!is_human(player)) {
            const int16_t city =
                has_city(record.x, record.y) ? city_index_at(record.x, record.y) : -1;
            // A computer unit that fortifies in a city of size 3 or more takes that city as its
            // home.
            if (city >= 0 && game_state.cities[city].size >= 3) record.home_city = uint8_t(city);
        }
    }
}

void refill_unit_moves(int16_t player) {
    if (player < 0 || player >= kSlotCount) return;
    // Slot kScratchUnit and everything past it are never refilled.
    for (int16_t unit = 0; unit < kScratchUnit; ++unit) start_unit_moves(player, unit);
}

void wake_unit(int16_t player, int16_t unit) {
    UnitRecord& record = unit_record(player, unit);
    if (unit_rule_type(record) < 0) return;
    // For an air unit the counter is its fuel, which waking keeps.
    if ((record.flags & kWorkFlags) && unit_rule(record).domain != kDomainAir) record.counter = 0;
    // Units that were working, fortified or sentried get full moves back before their flags are
    // cut to the kept pair.
    if (record.flags & kRestingFlags) record.moves_left = uint8_t(full_moves(player, unit));
    record.flags = uint8_t(record.flags & kKeptFlags);
    clear_goto(record);
    if (is_human(player)) screen_redraw_square(record.x, record.y);
}

void unload_transport(int16_t player, int16_t unit) {
    if (player < 0 || player >= kSlotCount || !is_unit_index(unit)) return;
    const UnitRecord& transport = unit_record(player, unit);
    if (unit_rule_type(transport) < 0 || transport.next_in_stack == kNoneByte) return;
    // A unit with no capacity that isn't a carrier has no cargo to wake.
    if (unit_rule(transport).capacity == 0 && unit_rule_type(transport) != kCarrier) return;
    for_each_in_stack(player, unit, [&](int16_t at) {
        UnitRecord& member = unit_record(player, at);
        if (unit_rule_type(member) < 0) return;
        const UnitTypeRecord& rule = unit_rule(member);
        // Sentried members get full moves, and air members get fuel of range - 1. Every member
        // visited loses its goto and last direction.
        if (member.flags & kUnitSentried) {
            member.flags = uint8_t(member.flags & ~kUnitSentried);
            member.moves_left = uint8_t(full_moves(player, at));
            if (rule.domain == kDomainAir)
                member.counter = uint8_t(rule.range > 0 ? rule.range - 1 : 0);
        }
        clear_goto(member);
        member.last_direction = kNoneByte;
    });
}

}  // namespace game
