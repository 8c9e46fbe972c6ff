/*
 * Chooses each barbarian unit's move. barbarian_unit_order returns a direction from 1 to 8, an
 * order letter, kFollowGoto or kNoOrders, or deletes the unit and returns an answer. Transports
 * unload beside a city or head for the city with the best plunder for its distance. The leader
 * keeps near its own units and away from cities, and the other units score the eight neighbours,
 * taking an adjacent city at once. nearest_city reports its distance through last_distance, so
 * each read follows the call directly.
 */
#include <algorithm>

#include "game/ai/strategy.h"
#include "game/ai/unit_orders.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/state/game_links.h"
#include "game/units/city_capture.h"
#include "game/units/goto_route.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_squares.h"
#include "game/units/zone_of_control.h"

namespace game {

namespace {

constexpr int8_t kLeader = kDiplomat;  // the barbarians' leader uses the diplomat's type
// Stands in for the distance when there is no city, so tests such as dc ≥ 9 or dc > 8 treat the
// unit as far from any city.
constexpr int16_t kNotFound = 999;

bool is_barbarian_unit(const UnitRecord& u) {
    return unit_rule_type(u) >= 0;
}

// The unit and, for a transport, every barbarian unit on its square go.
int16_t remove_barbarian(int16_t player, int16_t unit, int16_t answer) {
    UnitRecord& self = unit_record(player, unit);
    if (unit_role(self) == kRoleTransport) {
        const int16_t x = self.x, y = self.y;
        for (int16_t u = 0; u < kScratchUnit; ++u) {
            const UnitRecord& other = game_state.units[player][u];
            if (u != unit && is_barbarian_unit(other) && other.x == x && other.y == y &&
                unit_rule(other).domain != kDomainSea)
                delete_unit(player, u);
        }
    }
    delete_unit(player, unit);
    return answer;
}

// The shortest horizontal difference on the wrapping map: with a width of 80, going from 75 to 2
// gives −73, which becomes +7.
int16_t wrapped_dx(int16_t from, int16_t to) {
    int16_t dx = int16_t(to - from);
    if (dx > kMapWidth / 2) dx = int16_t(dx - kMapWidth);
    if (dx < -kMapWidth / 2) dx = int16_t(dx + kMapWidth);
    return dx;
}

void announce_raid(int16_t unit_player, int16_t unit, int16_t lx, int16_t ly) {
    UnitRecord& self = unit_record(unit_player, unit);
    // Sets the human player's bit so the landed unit is visible before the view centres on it.
    self.seen_by_mask = uint8_t(self.seen_by_mask | (1u << (game_state.human_player & 7)));
    screen_ensure_visible(lx, ly);
    const int16_t near = nearest_city(lx, ly);
    message_text()[0] = 0;
    append_text("Barbarian raiding party\nlands near ");
    if (near >= 0) append_city_name(near);
    append_text("!\nCitizens are alarmed.\n");
    screen_message(message_text(), 80, 64, kAdvisorDefenseMinister);
}

int16_t transport_order(int16_t player, int16_t unit, int16_t city, int16_t dc) {
    UnitRecord& self = unit_record(player, unit);
    const int16_t x = self.x, y = self.y;
    bool loaded = false;
    // A transport with no other barbarian unit on its square is deleted.
    for (int16_t u = 0; u < kScratchUnit && !loaded; ++u) {
        const UnitRecord& other = game_state.units[player][u];
        loaded = u != unit && is_barbarian_unit(other) && other.x == x && other.y == y;
    }
    if (!loaded) return remove_barbarian(player, unit, kNoOrders);
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t nx, ny;
        if (!offset_square(x, y, d, nx, ny)) continue;
        const int16_t occupant = unit_owner_at(nx, ny);
        // Any square held by a non-barbarian player is returned as a move in that direction.
        if (occupant > 0) return d;
        // The first free land square that is not a city, lies on rows 2 to 47 and is within 9 of a
        // city is taken for unloading.
        if (dc >= 9 || is_ocean(nx, ny) || has_city(nx, ny) || occupant >= 0 || ny < 2 || ny > 47) continue;
        if (city >= 0) {
            const CityRecord& target = game_state.cities[city];
            // The landing is announced only when the human has seen the square and the nearest
            // city is the human's, on the same continent.
            if (human_has_seen(nx, ny) && (target.owner & 7) == (game_state.human_player & 7) &&
                continent_of(nx, ny) == continent_of(target.x, target.y))
                announce_raid(player, unit, nx, ny);
        }
        self.seen_by_mask = uint8_t(self.seen_by_mask | visibility(nx, ny));
        self.moves_left = 0;
        return 'u';
    }
    if (self.goto_x != kNoneByte) return kFollowGoto;
    int16_t best = -1;
    int32_t best_value = 0;
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& target = game_state.cities[i];
        if (target.status == -1 || (target.owner & 7) == 0) continue;
        // (plunder + 50) / (distance + 1): plunder 250 at distance 9 scores 30, while plunder 50
        // at distance 1 scores 50 and wins.
        const int32_t value = (int32_t(city_plunder(i)) + 50) / (distance(x, target.x, y, target.y) + 1);
        if (value > best_value) {
            best = i;
            best_value = value;
        }
    }
    if (best < 0) return remove_barbarian(player, unit, kNoOrders);
    self.goto_x = game_state.cities[best].x;
    self.goto_y = game_state.cities[best].y;
    return kFollowGoto;
}

// The leader's own rules; true with an answer when one applies.
bool leader_order(int16_t player, int16_t unit, int16_t dc, int16_t& answer) {
    UnitRecord& self = unit_record(player, unit);
    const int16_t x = self.x, y = self.y;
    const bool at_sea = is_ocean(x, y);
    // The index is range-checked before it is used to look up the next unit's type.
    if (!at_sea && self.next_in_stack != kNoneByte && self.next_in_stack < kUnitsPerSlot &&
        game_state.units[player][self.next_in_stack].type != kLeader &&
        self.next_in_stack != unit) {
        answer = kNoOrders;
        return true;
    }
    if (at_sea && dc < 3) {
        answer = remove_barbarian(player, unit, kNoOrders);
        return true;
    }
    if (!at_sea) {
        const int16_t other = nearest_unit(player, unit, x, y);
        if (other >= 0 && last_distance <= 3 && game_state.units[player][other].type != kLeader) {
            self.goto_x = game_state.units[player][other].x;
            self.goto_y = game_state.units[player][other].y;
            answer = kFollowGoto;
            return true;
        }
    }
    if (dc >= game_state.turn % 8 + 4) {
        answer = remove_barbarian(player, unit, kNoOrders);
        return true;
    }
    return false;
}

}  // namespace

// Invalid input gives kNoOrders. A unit on the top two or bottom two rows is deleted.
int16_t barbarian_unit_order(int16_t player, int16_t unit) {
    if (player < 0 || player >= kSlotCount || !is_unit_index(unit)) return kNoOrders;
    UnitRecord& self = unit_record(player, unit);
    const int16_t type = unit_rule_type(self);
    if (type < 0 || !is_on_map(self.x, self.y)) return kNoOrders;
    // A stored direction outside 1–8 is cleared so that the scoring bonus cannot match it.
    if (self.last_direction > 8) self.last_direction = kNoneByte;
    const int16_t x = self.x, y = self.y;
    if (y <= 1 || y >= kMapHeight - 2) return remove_barbarian(player, unit, kFollowGoto);
    const int16_t city = nearest_city(x, y);
    const int16_t dc = city >= 0 ? last_distance : kNotFound;
    const bool ship = unit_rule(self).domain == kDomainSea;
    if (unit_role(self) == kRoleTransport) return transport_order(player, unit, city, dc);

    const bool alone = self.next_in_stack == kNoneByte || self.next_in_stack == unit;
    // A unit in a city (dc 0) that is alone or a defender gets the 'f' order.
    if (dc == 0 && (alone || unit_role(self) == kRoleDefence)) return 'f';
    const int16_t continent = continent_of(x, y);
    const CityRecord* target = city >= 0 ? &game_state.cities[city] : nullptr;
    // Each turn one unit in four, chosen by unit + turn, is disbanded when no city on its own
    // continent lies within 8.
    if ((unit + game_state.turn) % 4 == 0 &&
        (!target || continent_of(target->x, target->y) != continent || dc > 8))
        return remove_barbarian(player, unit, kNoOrders);
    int16_t sx = 0, sy = 0;
    // A human-held target on the same continent, unless poor (fewer than 2 cities and under 100
    // gold), gives a bias: the signs toward it, and the first goto step saved as last_direction.
    // The goto is cleared afterwards so only that step is kept.
    if (target && continent_of(target->x, target->y) == continent) {
        const int16_t owner = int16_t(target->owner & 7);
        const bool person = (game_state.human_player_mask >> owner) & 1;
        const bool poor = game_state.city_count[owner] < 2 && game_state.treasury[owner] < 100;
        if (person && owner != 0 && !poor) {
            sx = sign(wrapped_dx(x, target->x));
            sy = sign(int16_t(target->y - y));
            self.goto_x = target->x;
            self.goto_y = target->y;
            const int16_t step = goto_step(player, unit);
            self.goto_x = kNoneByte;
            if (step >= 1 && step <= 8) self.last_direction = uint8_t(step);
        }
    }
    if (type == kLeader) {
        int16_t answer = 0;
        if (leader_order(player, unit, dc, answer)) return answer;
    }

    const bool land = !is_ocean(x, y);
    const bool zoc = zoc_square(player, x, y);
    int32_t best_score = INT32_MIN;
    int16_t best = 0;
    // Only neighbours of the unit's own domain are scored.
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t nx, ny;
        if (!offset_square(x, y, d, nx, ny) || is_ocean(nx, ny) != ship) continue;
        const int16_t occupant = unit_owner_at(nx, ny);
        const bool city_there = has_city(nx, ny);
        // The leader keeps away from cities; the others take them.
        if (land && city_there && type != kLeader) {
            const int16_t there = city_index_at(nx, ny);
            if (there >= 0 && (game_state.cities[there].owner & 7) != 0) return d;
        }
        int32_t score = 0;
        // The leader scores +99 for its own units' squares, −99 for others' squares, the terrain
        // move cost, a random 0–3 and 4 times the distance to the nearest city, capped at 99, so
        // it drifts away from cities.
        if (type == kLeader) {
            if (occupant == 0) score += 99;
            if (occupant > 0) score -= 99;
            const int16_t row = terrain_row_at(nx, ny);
            score += row >= 0 ? kTerrain[row].move_cost : 1;
            score += random(4);
            nearest_city(nx, ny);
            score += 4 * std::min<int16_t>(last_distance, 99);
        } else {
            if (city_there && square_owner_at(nx, ny) != 0) continue;
            score = random(6);
            if (improvements_at(nx, ny) & (kImprovementIrrigation | kImprovementMine)) score += 6;
            if (square_owner_at(nx, ny) != 0) score += 4;
            bool bonuses = false;
            // An empty square gets the direction bonuses unless the move would go from one zone of
            // control into another. An enemy land square scores +99 unless its first unit is a
            // diplomat.
            if (occupant < 0) {
                bonuses = ship || !zoc || !zoc_square(player, nx, ny);
            } else if (occupant == 0) {
                if (!land) score -= 20;
            } else if (land) {
                const int16_t first = unit_at(nx, ny);
                if (first < 0 || game_state.units[occupant][first].type != kDiplomat) score += 99;
                bonuses = true;
            }
            if (bonuses) {
                // +6 for keeping the last direction, and +2 for each axis that points toward the
                // biased target.
                if (d == self.last_direction) score += 6;
                const SquareOffset step = kSquareOffsets[d];
                if (sx != 0 && step.dx == sx) score += 2;
                if (sy != 0 && step.dy == sy) score += 2;
            }
        }
        if (score > best_score) {
            best_score = score;
            best = d;
        }
    }
    if (best == 0) return kNoOrders;
    // A lone unit in a city leaves it only for a score above 98, which in practice means an
    // attack.
    if (dc == 0 && alone && best_score <= 98) return kNoOrders;
    self.last_direction = uint8_t(best);
    return best;
}

}  // namespace game
