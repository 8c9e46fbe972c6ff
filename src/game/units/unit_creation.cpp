#include "game/units/unit_creation.h"

#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

constexpr int16_t kFreeRecords = kUnitsPerSlot - 1;  // record 127 is the scratch unit

bool valid_player(int16_t player) {
    return player >= 0 && player < kSlotCount;
}

void mark_seen(int16_t player, int16_t x, int16_t y) {
    if (!is_on_map(x, y)) return;
    game_state.visibility_map[x * kMapHeight + y] |= uint8_t(1u << player);
}

}  // namespace

int16_t create_unit(int16_t player, int16_t type, int16_t x, int16_t y) {
    if (!valid_player(player) || type < 0 || type >= kUnitTypeCount || !is_on_map(x, y)) return -1;
    UnitRecord* units = game_state.units[player];
    int16_t unit = -1;
    for (int16_t i = 0; i < kFreeRecords; ++i) {
        if (units[i].type == -1) {
            unit = i;
            break;
        }
    }
    // The "*UMAX" warning of a full table comes with the turn loop.
    if (unit < 0) return -1;
    UnitRecord& record = units[unit];
    const UnitTypeRecord& rule = game_state.unit_types[type];
    record.flags = 0;
    record.x = uint8_t(x);
    record.y = uint8_t(y);
    record.type = int8_t(type);
    record.moves_left = 0;
    record.counter = uint8_t(rule.range != 0 ? rule.range - 1 : 0);
    record.goto_x = kNoneByte;
    record.goto_y = kNoneByte;
    record.last_direction = kNoneByte;
    record.seen_by_mask = uint8_t(1u << player);
    record.next_in_stack = kNoneByte;
    int16_t city = nearest_city(x, y);
    record.home_city =
        (city >= 0 && game_state.cities[city].owner == player) ? uint8_t(city) : kNoneByte;
    place_unit_on_square(player, unit, x, y);
    game_state.units_active[player][type] = int16_t(game_state.units_active[player][type] + 1);
    mark_seen(player, x, y);
    reveal_around(x, y, player, unit, 1);
    return unit;
}

void delete_unit(int16_t player, int16_t unit) {
    if (!valid_player(player) || unit < 0 || unit >= kUnitsPerSlot) return;
    UnitRecord& record = game_state.units[player][unit];
    if (record.type < 0 || record.type >= kUnitTypeCount) return;
    int16_t& active = game_state.units_active[player][record.type];
    active = int16_t(active - 1);
    remove_unit_from_square(player, unit, record.x, record.y);
    record.type = -1;
    record.moves_left = 0;
    record.next_in_stack = kNoneByte;
}

void reveal_around(int16_t x, int16_t y, int16_t player, int16_t, int16_t redraw) {
    if (!valid_player(player)) return;
    bool human = player == game_state.human_player;
    for (int16_t dy = -1; dy <= 1; ++dy) {
        for (int16_t dx = -1; dx <= 1; ++dx) {
            int16_t sx = int16_t(x + dx);
            if (sx < 0) sx = int16_t(sx + kMapWidth);
            if (sx >= kMapWidth) sx = int16_t(sx - kMapWidth);
            int16_t sy = int16_t(y + dy);
            if (!is_on_map(sx, sy)) continue;
            if (human) {
                mark_seen(player, sx, sy);
                copy_known_improvements(sx, sy);
                if (redraw) set_known_map(sx, sy, terrain_at(sx, sy) == kOcean ? 1 : 2);
            } else if (player != 0) {
                mark_seen(player, sx, sy);
            }
        }
    }
}

}  // namespace game
