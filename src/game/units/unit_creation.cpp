/*
 * Creates and frees unit records and keeps the per-player active and lost counts in step with
 * them. create_unit takes the first record whose type is -1 and fills every field. It links the
 * unit onto its square, then marks the square seen and, unless changes are silent, redraws and
 * reveals around it. delete_unit reverses this; a transport or carrier on Ocean first deletes its
 * cargo. The three flags change what these calls count, show and tell.
 */
#include "game/units/unit_creation.h"

#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_display.h"

namespace game {

bool counting_units_lost = false;
bool silent_unit_changes = false;
bool unit_table_full_told = false;

namespace {

constexpr int16_t kFreeRecords = kUnitsPerSlot - 1;  // record 127 is the scratch unit
constexpr int16_t kCarrier = 23;

bool valid_player(int16_t player) {
    return player >= 0 && player < kSlotCount;
}

void mark_seen(int16_t player, int16_t x, int16_t y) {
    if (!is_on_map(x, y)) return;
    // The visibility map is laid out column by column, with one bit per player.
    game_state.visibility_map[x * kMapHeight + y] |= uint8_t(1u << player);
}

bool human_sees_square(int16_t x, int16_t y) {
    return is_on_map(x, y) &&
           ((game_state.visibility_map[x * kMapHeight + y] >> (game_state.human_player & 7)) & 1);
}

void tell_table_full(int16_t player) {
    // The full-table message is given once per player turn, until the turn loop clears the flag,
    // and only to the human player.
    if (player != game_state.human_player || unit_table_full_told) return;
    unit_table_full_told = true;
    if (unit_screens().king_message)
        unit_screens().king_message("*UMAX", 80, 64, kAdvisorDefenseMinister);
}

// A ship or carrier going down at sea takes what it carries: land units
// aboard a transport, air units aboard a carrier.
void sink_cargo(int16_t player, int16_t unit, const UnitTypeRecord& rule, int16_t type) {
    const UnitRecord& record = unit_record(player, unit);
    // A unit with no stack link carries nothing.
    if (record.next_in_stack == kNoneByte) return;
    if (terrain_at(record.x, record.y) != kOcean) return;
    int16_t cargo_domain;
    // Any unit with capacity takes its land units down; a carrier takes its air units down.
    if (rule.capacity > 0)
        cargo_domain = kDomainLand;
    else if (type == kCarrier)
        cargo_domain = kDomainAir;
    else
        return;
    int16_t ring[kUnitsPerSlot];
    // The ring is copied before any deletion, because deleting a member relinks the ring being
    // walked.
    const int16_t count = take_ring(player, unit, ring);
    // Starting at 1 skips the sinking unit itself; its own deletion is left to the caller.
    for (int16_t i = 1; i < count; ++i) {
        const UnitRecord& member = unit_record(player, ring[i]);
        if (unit_rule_type(member) < 0) continue;
        if (unit_rule(member).domain == cargo_domain) delete_unit(player, ring[i]);
    }
}

}  // namespace

int16_t create_unit(int16_t player, int16_t type, int16_t x, int16_t y) {
    if (!valid_player(player) || type < 0 || type >= kUnitTypeCount || !is_on_map(x, y)) return -1;
    UnitRecord* units = game_state.units[player];
    int16_t unit = -1;
    // Only records 0 to kFreeRecords-1 are searched, and only a type byte of exactly -1 counts as
    // free.
    for (int16_t i = 0; i < kFreeRecords; ++i) {
        if (units[i].type == -1) {
            unit = i;
            break;
        }
    }
    if (unit < 0) {
        tell_table_full(player);
        return -1;
    }
    UnitRecord& record = units[unit];
    const UnitTypeRecord& rule = game_state.unit_types[type];
    record.flags = 0;
    record.x = uint8_t(x);
    record.y = uint8_t(y);
    record.type = int8_t(type);
    record.moves_left = 0;
    // A unit type with a range starts with range - 1 in its counter; others start at 0.
    record.counter = uint8_t(rule.range != 0 ? rule.range - 1 : 0);
    record.goto_x = kNoneByte;
    record.goto_y = kNoneByte;
    record.last_direction = kNoneByte;
    record.seen_by_mask = uint8_t(1u << player);
    record.next_in_stack = kNoneByte;
    const int16_t city = nearest_city(x, y);
    // A unit is given a home only when its nearest city belongs to the same player.
    record.home_city =
        (city >= 0 && game_state.cities[city].owner == player) ? uint8_t(city) : kNoneByte;
    place_unit_on_square(player, unit, x, y);
    game_state.units_active[player][type] = int16_t(game_state.units_active[player][type] + 1);
    mark_seen(player, x, y);
    if (!silent_unit_changes) {
        screen_redraw_square(x, y);
        reveal_around(x, y, player, unit, 1);
    }
    // Turn 0 is excluded, so the units placed at the start give no beginner's notes.
    if (game_state.turn > 0 && player == game_state.human_player) {
        const int16_t military = game_state.military_unit_count[player];
        if (military == 0) screen_help_note("*FIRSTUNIT1");
        if (military == 1) screen_help_note("*FIRSTUNIT2");
    }
    return unit;
}

void delete_unit(int16_t player, int16_t unit) {
    if (!valid_player(player) || !is_unit_index(unit)) return;
    UnitRecord& record = game_state.units[player][unit];
    const int16_t type = unit_rule_type(record);
    if (type < 0) return;
    // Counted before the cargo sinks; each cargo unit goes through delete_unit and is counted too.
    if (counting_units_lost)
        game_state.units_lost[player][type] = int16_t(game_state.units_lost[player][type] + 1);
    sink_cargo(player, unit, game_state.unit_types[type], type);
    int16_t& active = game_state.units_active[player][type];
    active = int16_t(active - 1);
    // The position is kept before the record is freed, to take the unit off its square and redraw
    // it.
    const int16_t x = record.x, y = record.y;
    record.type = -1;
    record.moves_left = 0;
    remove_unit_from_square(player, unit, x, y);
    // Only squares the human player has seen are redrawn.
    if (!silent_unit_changes && human_sees_square(x, y)) screen_redraw_square(x, y);
}

}  // namespace game
