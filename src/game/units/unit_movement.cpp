/*
 * Takes a unit one square in a direction, with all the checks a step needs, and then handles what
 * happens once a step has used up the unit's moves. move_unit_step finds the target square (x
 * wraps, y is clamped) and runs the numbered checks in order. Pillage, zone of control, missions,
 * boarding, attack, sea and air limits, moves, cost, back-and-forth, crowding and territory can
 * each end the step early. After that the unit is relinked, its cargo follows, and cities, huts
 * and the screen are dealt with. The unit_links hooks do missions, bribes, nuclear attacks and
 * huts. end_unit_move burns fuel or loses triremes, and nearest_air_base steers air units home.
 */
#include "game/units/unit_movement.h"

#include <cstdlib>

#include "game/affairs/advances.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/city_capture.h"
#include "game/units/combat.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_links.h"
#include "game/units/unit_moves.h"
#include "game/units/unit_squares.h"
#include "game/units/zone_of_control.h"

namespace game {

namespace {

constexpr int16_t kLegion = 3;
constexpr int16_t kKnights = 7;
constexpr int16_t kTrireme = 16;
constexpr int16_t kCarrier = 23;
constexpr int16_t kBarbarianLeader = 26;
constexpr int16_t kLighthouseEntry = 28;
constexpr int16_t kSeaWonderEntry = 32;
constexpr int16_t kFollowerScan = 20;
constexpr int16_t kWorkFlags = kUnitIrrigating | kUnitMining | kUnitBuildingRoad;  // 0xC2
constexpr int16_t kRestingFlags = kWorkFlags | kUnitFortified | kUnitSentried;     // 0xCB
constexpr uint8_t kKeptFlags = kUnitNearForeign | kUnitVeteran;                    // 0x30
constexpr int16_t kSoundRefused = 37;
constexpr int16_t kComputerPause = 30;
constexpr int16_t kEnemyPause = 10;

// A negative index from nearest_city means no city, so the answer is false.
bool nearest_city_is_humans(int16_t x, int16_t y) {
    const int16_t city = nearest_city(x, y);
    return city >= 0 && game_state.cities[city].owner == game_state.human_player;
}

// Only goto_x is reset. pay_for_step reads the none byte in goto_x as "no goto order", and goto_y
// is left as it was.
void clear_goto(UnitRecord& unit) {
    unit.goto_x = kNoneByte;
}

// Only the human hears the refusal sound and, with instant advice on, sees the note. Every mover
// has its goto cleared.
void refuse_by_zone_of_control(int16_t player, UnitRecord& unit) {
    if (is_human(player)) {
        play_game_sound(kSoundRefused, 0);
        if (game_state.game_options & kOptionInstantAdvice) screen_error_note("*ZOC");
    }
    clear_goto(unit);
}

// Step 1: a barbarian near the human player's cities spoils the land.
bool barbarian_pillage(int16_t player, UnitRecord& unit, int16_t type) {
    // Only player 0 pillages, and leaders, legions and knights never do.
    if (player != 0 || type == kBarbarianLeader || type == kLegion || type == kKnights)
        return false;
    const int16_t x = unit.x, y = unit.y;
    const int16_t bits = improvements_at(x, y);
    // A city square, or land with neither irrigation nor a mine, has nothing to spoil.
    if ((bits & kImprovementCity) || !(bits & (kImprovementIrrigation | kImprovementMine)))
        return false;
    if (!nearest_city_is_humans(x, y)) return false;
    // Both improvements go together. The known layer is copied and the square redrawn so the human
    // sees the loss. The pillager's moves end, and returning true stops move_unit_step before the
    // unit moves.
    remove_improvements(kImprovementIrrigation | kImprovementMine, x, y);
    copy_known_improvements(x, y);
    screen_redraw_square(x, y);
    unit.moves_left = 0;
    return true;
}

// Step 8: what the step costs. False when the unit fails to enter.
bool pay_for_step(int16_t player, UnitRecord& unit, const UnitTypeRecord& rule, int16_t tx,
                  int16_t ty) {
    // Moves are counted in thirds, since full_moves is 3 times the type's moves. A sea or air unit
    // pays a flat 3 per step.
    int16_t moves = unit.moves_left;
    if (rule.domain != kDomainLand) {
        moves = int16_t(moves - 3);
    } else {
        const int16_t here = improvements_at(unit.x, unit.y);
        const int16_t there = improvements_at(tx, ty);
        // Going from road to road costs one third. It costs nothing when the origin square has a
        // railroad and the human mover has no goto order.
        if ((here & kImprovementRoad) && (there & kImprovementRoad) && moves != 0) {
            const bool free_ride =
                (here & kImprovementRailroad) && is_human(player) && unit.goto_x == kNoneByte;
            if (!free_ride) moves = int16_t(moves - 1);
        } else {
            // Off-road steps cost 3 times the terrain's move cost, and an unknown terrain counts
            // as 1. Example: a move cost of 2 gives 6. With exactly 3 thirds left the unit always
            // enters. With 2 left it fails when random(6) returns more than 2, which zeroes its
            // moves.
            const int16_t terrain = terrain_at(tx, ty);
            const int16_t cost = int16_t(3 * (terrain >= 0 ? kTerrain[terrain].move_cost : 1));
            if (moves != 3 && random(cost) > moves) {
                unit.moves_left = 0;
                return false;
            }
            moves = int16_t(moves - cost);
        }
    }
    // The cost may exceed the moves left, so the result is clamped at 0. Example: 3 - 6 is stored
    // as 0.
    unit.moves_left = uint8_t(moves < 0 ? 0 : moves);
    return true;
}

// Step 11: developed land of another civilization. False when the step
// ends here.
bool enter_territory(int16_t player, UnitRecord& unit, int16_t type, int16_t tx, int16_t ty) {
    // Only land valued 1..7 that belongs to someone other than the mover is checked. Anything else
    // passes unchanged.
    const int16_t owner = land_value_at(tx, ty);
    if (owner < 1 || owner > 7 || owner == player) return true;
    const int16_t bits = improvements_at(tx, ty);
    constexpr int16_t kWorked = kImprovementIrrigation | kImprovementMine | kImprovementRoad;
    const bool developed = (bits & (kWorked | kImprovementCity)) != 0;
    const int16_t human = game_state.human_player;
    // The treaty rule needs all of these: a military land unit, land on both sides, a developed
    // target, no unit of the mover's own already there, and the human on one side.
    if (unit_rule(unit).domain == kDomainLand && type < kDiplomat && !is_ocean(unit.x, unit.y) &&
        !is_ocean(tx, ty) && developed && unit_owner_at(tx, ty) != player &&
        (player == human || owner == human)) {
        // The human's goto is cleared. At peace, a negative answer to the treaty prompt cancels
        // the step. Otherwise the peace relation is cancelled.
        if (player == human) {
            clear_goto(unit);
            if (at_peace(human, owner) && confirm_treaty_break(owner) < 0) return false;
            cancel_treaty(human, owner, kRelationPeace);
        } else if (at_peace(human, player)) {
            unit.moves_left = 0;
            return false;
        }
    }
    // Worked land lets its owner see the unit. Example: owner 3 sets bit 0x08 of seen_by_mask.
    if (bits & kWorked) unit.seen_by_mask = uint8_t(unit.seen_by_mask | (1u << owner));
    return true;
}

// Moves one unit between the stacks of two squares.
void relink(int16_t player, int16_t unit, int16_t tx, int16_t ty) {
    // The stack links are updated before and after the coordinates change, so both squares' stacks
    // stay consistent. Every relink resets seen_by_mask to 0.
    UnitRecord& record = unit_record(player, unit);
    remove_unit_from_square(player, unit, record.x, record.y);
    record.x = uint8_t(tx);
    record.y = uint8_t(ty);
    place_unit_on_square(player, unit, tx, ty);
    record.seen_by_mask = 0;
}

// Step 15: the cargo of a transport or carrier follows it.
void carry_followers(int16_t player, int16_t unit, int16_t old_stack, bool from_ocean, int16_t tx,
                     int16_t ty) {
    // The old stack is walked through next_in_stack for at most kFollowerScan members. The walk
    // stops at an index already seen, so a looping list still ends.
    const UnitRecord& carrier = unit_record(player, unit);
    const UnitTypeRecord& rule = unit_rule(carrier);
    const bool is_carrier = unit_rule_type(carrier) == kCarrier;
    // Carriers and player 0 take every eligible follower, while other transports stop at their
    // capacity. Carriers carry air units and other transports carry land units.
    const bool takes_all = is_carrier || player == 0;
    const int16_t cargo_domain = is_carrier ? kDomainAir : kDomainLand;
    int16_t members[kFollowerScan];
    int16_t count = 0;
    for (int16_t at = old_stack; is_unit_index(at) && count < kFollowerScan;) {
        bool seen = false;
        for (int16_t i = 0; i < count; ++i) seen = seen || members[i] == at;
        if (seen) break;
        members[count++] = at;
        at = unit_record(player, at).next_in_stack;
    }
    int16_t taken = 0;
    for (int16_t i = 0; i < count; ++i) {
        if (!takes_all && taken >= rule.capacity) break;
        UnitRecord& follower = unit_record(player, members[i]);
        if (unit_rule_type(follower) < 0) continue;
        const UnitTypeRecord& follower_rule = unit_rule(follower);
        if (follower_rule.domain != cargo_domain) continue;
        // A follower goes along if it is sentried or the transport left the ocean. A computer
        // follower also goes if it is neither fortifying nor fortified and has a next unit in the
        // stack.
        const bool eligible =
            (follower.flags & kUnitSentried) || from_ocean ||
            (!is_human(player) && !(follower.flags & (kUnitFortifying | kUnitFortified)) &&
             follower.next_in_stack != kNoneByte);
        if (!eligible) continue;
        relink(player, members[i], tx, ty);
        follower.last_direction = kNoneByte;
        // Followers of a transport with capacity arrive sentried. An air follower's counter is set
        // to range - 1; example: range 2 gives 1.
        if (rule.capacity > 0) follower.flags = uint8_t(follower.flags | kUnitSentried);
        if (follower_rule.domain == kDomainAir)
            follower.counter = uint8_t(follower_rule.range > 0 ? follower_rule.range - 1 : 0);
        ++taken;
    }
}

// Nothing is drawn for a computer unit the human can't see. Human units, or any unit when the
// enemy-moves option is on, are scrolled into view; computer units then pause 30 ticks. Otherwise
// a unit is drawn only if already in view, with a 10-tick pause.
void show_arrival(int16_t player, int16_t unit, int16_t tx, int16_t ty) {
    const UnitRecord& record = unit_record(player, unit);
    if (!is_human(player) && !seen_by_human(record)) return;
    if (is_human(player) || (game_state.game_options & kOptionEnemyMoves)) {
        screen_ensure_visible(tx, ty);
        screen_draw_unit(player, unit);
        if (!is_human(player)) screen_pause(kComputerPause);
    } else if (screen_in_view(tx, ty)) {
        screen_draw_unit(player, unit);
        screen_pause(kEnemyPause);
    }
}

}  // namespace

// Bad player, unit or direction values, a dead type or an off-map position return with nothing
// changed.
void move_unit_step(int16_t player, int16_t unit, int16_t d) {
    if (player < 0 || player >= kSlotCount || !is_unit_index(unit) || d < 1 || d > 8) return;
    UnitRecord& self = unit_record(player, unit);
    const int16_t type = unit_rule_type(self);
    if (type < 0) return;
    const UnitTypeRecord& rule = unit_rule(self);
    const int16_t x = self.x, y = self.y;
    if (!is_on_map(x, y)) return;
    // Adding kMapWidth before the modulo keeps x non-negative. Example: x 0 stepping west lands on
    // kMapWidth - 1.
    const int16_t tx = int16_t((x + kSquareOffsets[d].dx + kMapWidth) % kMapWidth);
    int16_t ty = int16_t(y + kSquareOffsets[d].dy);
    if (ty < 0) ty = 0;
    if (ty >= kMapHeight) ty = kMapHeight - 1;
    const bool land_unit = rule.domain == kDomainLand;
    const bool to_ocean = is_ocean(tx, ty);
    const bool from_ocean = is_ocean(x, y);
    const bool target_city = has_city(tx, ty);
    const int16_t found = unit_at(tx, ty);
    // The owner of the found unit comes from last_found_owner, read straight after unit_at and
    // only when a unit was found.
    const int16_t found_owner = found >= 0 ? last_found_owner : -1;
    const int16_t city = target_city ? city_index_at(tx, ty) : -1;
    const int16_t city_owner = city >= 0 ? game_state.cities[city].owner : -1;

    // 1. Barbarian pillage.
    if (barbarian_pillage(player, self, type)) return;
    // 2. Zone of control.
    if (land_unit && found < 0 && type < kDiplomat && !from_ocean && zoc_square(player, x, y) &&
        zoc_square(player, tx, ty)) {
        // A military land unit from land that steps into an empty square is refused when both
        // squares are under zone of control.
        refuse_by_zone_of_control(player, self);
        return;
    }
    // 3. Diplomats and caravans.
    if (type >= kDiplomat) {
        // The mission hook returning false lets a diplomat or caravan go on into the city like any
        // other unit.
        if (city >= 0 && unit_links().city_mission(player, unit, city)) return;
        if (type == kDiplomat && city < 0 && found >= 0 && found_owner != player) {
            unit_links().offer_bribe(player, unit, tx, ty);
            clear_goto(self);
            return;
        }
    }
    bool boarding = false;
    if (to_ocean && land_unit) {
        // 4. Boarding a ship of the civilization's own.
        if (found < 0 || found_owner != player || free_transport_space(player, found) < 1) return;
        self.flags = uint8_t((self.flags | kUnitSentried) & ~(kUnitFortifying | kUnitFortified));
        // With exactly 3 thirds, pay_for_step skips its random check, so a unit that boards always
        // gets aboard.
        self.moves_left = 3;
        boarding = true;
    } else if (found >= 0 && found_owner != player) {
        // 5. An attack.
        attack_step(player, unit, d, tx, ty, found_owner, found);
        return;
    }
    // 6. Ships stay at sea; only land units enter foreign cities.
    if (!boarding && rule.domain == kDomainSea && !to_ocean && !target_city) {
        // A ship may enter a land square only when that square holds a city.
        clear_goto(self);
        return;
    }
    if (!land_unit && city >= 0 && city_owner != player) {
        if (type == kNuclear) {
            unit_links().nuclear_attack(player, unit, tx, ty);
            // The hook may already have removed the nuclear unit, so it is deleted here only if
            // its type is still set.
            if (unit_record(player, unit).type != -1) delete_unit(player, unit);
        } else {
            if (is_human(player)) screen_error_note("*OCCUPY");
            clear_goto(self);
        }
        return;
    }
    // 7. No moves left.
    if (self.moves_left == 0) return;
    // 8. The cost.
    if (!pay_for_step(player, self, rule, tx, ty)) return;
    // This comes after pay_for_step, so refusals from here on still cost the moves paid.
    const bool computer = !is_human(player);
    // 9. Back and forth.
    if (computer && self.last_direction != kNoneByte && d == (self.last_direction ^ 4) &&
        stack_tally(player, unit, kTallyUnits, 0) < 3) {
        // Example: last direction 1 and d 5. In a stack of fewer than 3 units, a computer unit
        // that steps back this way loses its goto and its moves.
        self.last_direction = kNoneByte;
        clear_goto(self);
        self.moves_left = 0;
        return;
    }
    // The direction is recorded so the next step can apply the back-and-forth check.
    self.last_direction = uint8_t(d);
    // 10. Crowding.
    if (computer && found >= 0 && found_owner == player && !target_city &&
        (land_unit || (rule.domain == kDomainAir && self.counter > 0))) {
        // A computer unit won't join its own stack outside a city if that stack has 2+ units and
        // the mover has no moves left, or if the stack has 4+ units.
        const int16_t crowd = stack_tally(player, found, kTallyUnits, 0);
        if ((crowd >= 2 && self.moves_left == 0) || crowd >= 4) return;
    }
    // 11. Territory.
    if (!enter_territory(player, self, type, tx, ty)) return;
    // 12. Who sees the unit arrive.
    if (player == 0 && !to_ocean && human_has_seen(x, y) && nearest_city_is_humans(x, y))
        self.seen_by_mask = uint8_t(self.seen_by_mask | (visibility(x, y) & 0xFE));
    // `& 7` keeps the human's index inside the diplomacy rows. An embassy with the mover or with
    // the city's owner lets the human see the unit.
    if (city >= 0 && city_owner != player && human_has_seen(tx, ty)) {
        const int16_t human = game_state.human_player;
        if ((game_state.diplomacy[human & 7][player] & kRelationEmbassy) ||
            (game_state.diplomacy[human & 7][city_owner & 7] & kRelationEmbassy))
            self.seen_by_mask = uint8_t(self.seen_by_mask | (1u << (human & 7)));
    }
    // While the unit is still on its old square, the human's view follows it. The move is animated
    // when it is the human's unit or enemy moves are shown; otherwise only the old square is
    // redrawn.
    if (is_human(player) || seen_by_human(self)) {
        screen_ensure_visible(tx, ty);
        if (is_human(player) || (game_state.game_options & kOptionEnemyMoves))
            animate_unit_move(player, unit, d);
        else
            screen_redraw_square(x, y);
    }
    // 13. The move.
    const int16_t old_stack = self.next_in_stack == kNoneByte ? -1 : self.next_in_stack;
    // old_stack was read before this relink, which moves the unit into the target's stack.
    relink(player, unit, tx, ty);
    // Computer sea and land units drop every flag except near-foreign and veteran, so their orders
    // end on each move.
    if (computer && rule.domain != kDomainAir) self.flags = uint8_t(self.flags & kKeptFlags);
    const int16_t territory = land_value_at(tx, ty);
    // Foreign land value on the target square is cleared to 0.
    if (territory >= 1 && territory <= 7 && territory != player) set_land_value(tx, ty, 0);
    screen_redraw_square(x, y);
    // 14. Arrival.
    if (self.goto_x == tx && self.goto_y == ty) {
        // Reaching the goto square ends the order, and a computer unit stops for the turn.
        clear_goto(self);
        self.last_direction = kNoneByte;
        if (computer) self.moves_left = 0;
    }
    // A unit landing from the sea stops, except for air units.
    if (from_ocean && !to_ocean && rule.domain != kDomainAir) self.moves_left = 0;
    // 15. Cargo.
    if ((rule.capacity > 0 || type == kCarrier) && old_stack >= 0)
        carry_followers(player, unit, old_stack, from_ocean, tx, ty);
    // 16. Entering a foreign city takes it (missions aside).
    if (city >= 0 && city_owner != player && type < kDiplomat) {
        // The city's owner gets to see the unit before capture_city runs.
        self.seen_by_mask = uint8_t(self.seen_by_mask | (1u << (city_owner & 7)));
        capture_city(player, city, 0, unit);
    }
    // 17. The square is the civilization's now.
    set_square_owner(player, tx, ty);
    mark_occupied(tx, ty);
    // The last argument 1 is passed as is to reveal the squares around the new position.
    reveal_around(tx, ty, player, unit, 1);
    // 18. Huts.
    if (has_hut(terrain_at(tx, ty), tx, ty)) {
        // Columns are stored one after another (index x * kMapHeight + y). Bit 0x01 is set before
        // the hut hook runs.
        game_state.visibility_map[tx * kMapHeight + ty] |= 0x01;
        unit_links().open_hut(player, unit, tx, ty);
    }
    if (unit_record(player, unit).type == -1) return;  // the hut or the city took it
    // 19. Ships of the stack wake when something else comes aboard.
    if (rule.domain != kDomainSea && to_ocean) {
        // Only sea units in the stack are woken; the unit that just came aboard is not.
        for_each_in_stack(player, unit, [&](int16_t at) {
            const UnitRecord& member = unit_record(player, at);
            if (unit_rule_type(member) >= 0 && unit_rule(member).domain == kDomainSea)
                wake_unit(player, at);
        });
    }
    // 20. Barbarians landing near the human player's cities are seen.
    if (player == 0 && !to_ocean && human_has_seen(tx, ty) && !seen_by_human(self) &&
        nearest_city_is_humans(tx, ty))
        self.seen_by_mask = uint8_t(self.seen_by_mask | (visibility(tx, ty) & 0xFE));
    // 21. The screen.
    show_arrival(player, unit, tx, ty);
    // 22. Air units land.
    if (rule.domain == kDomainAir) {
        // An air unit in a city stops, its goto is cleared and its kUnitBuildingRoad bit is
        // dropped. Aboard a carrier it stops and its fuel counter is refilled to its range.
        if (target_city) {
            self.moves_left = 0;
            clear_goto(self);
            self.flags = uint8_t(self.flags & ~kUnitBuildingRoad);
        } else if (count_type_in_stack(player, unit, kCarrier) > 0) {
            self.moves_left = 0;
            self.counter = uint8_t(rule.range);
        }
    }
}

// Only a unit with less than one third left is handled. A unit with range is refuelled to that
// range in a city or beside a carrier, and then one unit of fuel is burned. Example: range 2 in a
// city gives counter 1. Away from a base with counter 0, the fuel goes to -1 and the unit is
// deleted.
void end_unit_move(int16_t player, int16_t unit) {
    if (player < 0 || player >= kSlotCount || !is_unit_index(unit)) return;
    UnitRecord& record = unit_record(player, unit);
    const int16_t type = unit_rule_type(record);
    if (type < 0 || record.moves_left >= 1) return;
    const UnitTypeRecord& rule = unit_rule(record);
    if (rule.range != 0) {
        if (has_city(record.x, record.y) || count_type_in_stack(player, unit, kCarrier) > 0)
            record.counter = uint8_t(rule.range);
        const int16_t fuel = int16_t(record.counter - 1);
        if (fuel < 0) {
            delete_unit(player, unit);
            if (is_human(player)) screen_error_note("*FUEL");
            return;
        }
        record.counter = uint8_t(fuel);
    }
    // offset_square failing counts as not coast. When none of the 8 neighbours is land, random(2)
    // == 0 loses the trireme.
    if (type == kTrireme && is_human(player)) {
        bool coast = false;
        for (int16_t d = 1; d <= 8 && !coast; ++d) {
            int16_t nx, ny;
            coast = offset_square(record.x, record.y, d, nx, ny) && !is_ocean(nx, ny);
        }
        if (!coast && random(2) == 0) {
            delete_unit(player, unit);
            screen_error_note("*TRIREME");
        }
    }
}

int16_t nearest_air_base(int16_t player, int16_t unit) {
    if (player < 0 || player >= kSlotCount || !is_unit_index(unit)) return 0;
    const UnitRecord& self = unit_record(player, unit);
    if (unit_rule_type(self) < 0) return 0;
    // Distance is the larger of dx and dy, with dx folded round the seam when it exceeds 40.
    // Example: x 2 and x 76 give dx 74, which becomes kMapWidth - 74.
    auto span = [](int16_t ax, int16_t ay, int16_t bx, int16_t by) {
        int16_t dx = int16_t(std::abs(ax - bx));
        if (dx > 40) dx = int16_t(kMapWidth - dx);
        const int16_t dy = int16_t(std::abs(ay - by));
        return dx > dy ? dx : dy;
    };
    // 999 starts above any span. Strict < keeps the first of equal bases, with cities checked
    // before carriers.
    int16_t best = 999, gx = -1, gy = -1;
    for (const CityRecord& city : game_state.cities) {
        if (city.status == -1 || city.owner != player) continue;
        const int16_t s = span(self.x, self.y, city.x, city.y);
        if (s < best) best = s, gx = city.x, gy = city.y;
    }
    for (int16_t i = 0; i < kUnitsPerSlot; ++i) {
        const UnitRecord& other = game_state.units[player][i];
        if (i == unit || unit_rule_type(other) != kCarrier) continue;
        const int16_t s = span(self.x, self.y, other.x, other.y);
        if (s < best) best = s, gx = other.x, gy = other.y;
    }
    // With no own city and no other carrier, there is no direction to give.
    if (gx < 0) return 0;
    int16_t direction = 0;
    // A neighbour is chosen only if distance() from it is strictly smaller than from here. Squares
    // with foreign units or foreign cities are skipped, so 0 means no step gets closer.
    int16_t nearest = distance(self.x, gx, self.y, gy);
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t nx, ny;
        if (!offset_square(self.x, self.y, d, nx, ny)) continue;
        const int16_t holder = unit_owner_at(nx, ny);
        if (holder != -1 && holder != player) continue;
        if (has_city(nx, ny) && square_owner_at(nx, ny) != player) continue;
        const int16_t s = distance(nx, gx, ny, gy);
        if (s < nearest) nearest = s, direction = d;
    }
    return direction;
}

}  // namespace game
