/*
 * Chooses the next order for one unit of a computer player. computer_unit_order gathers the unit's
 * surroundings into an OrderContext: nearest city, its owner and distance, nearest own unit, zone
 * of control and continent policy. decide then runs numbered rules in a fixed order and returns
 * the first answer a rule gives. An answer is a direction 1–8, an order letter, kFollowGoto or
 * kNoOrders. Along the way, rules also set or clear gotos, post tasks and goals for other roles,
 * move nuclear units and delete diplomats. When no earlier rule answers, direction_scoring rates
 * the eight neighbouring squares.
 */
#include <algorithm>
#include <cstdlib>

#include "game/affairs/advances.h"
#include "game/ai/computer_unit_turn.h"
#include "game/ai/strategy.h"
#include "game/ai/unit_orders.h"
#include "game/cities/city_figures.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/combat.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_links.h"
#include "game/units/unit_squares.h"
#include "game/units/zone_of_control.h"

namespace game {

namespace {

// Unit type indices compared against OrderContext::type.
constexpr int8_t kFighter = 14;
constexpr int8_t kBomber = 15;
constexpr int8_t kTrireme = 16;
constexpr int8_t kSubmarine = 22;
// moves_left is counted so that one rule move equals kFullMove; fighter_order and
// direction_scoring compare against multiples of it.
constexpr int16_t kFullMove = 3;
// kNotFound seeds nearest searches and marks "no city" or "no unit" in dc and du. kAvoid is the
// penalty for an attack with poor odds.
constexpr int16_t kNotFound = 999;
constexpr int16_t kAvoid = 999;

struct Square {
    int16_t x;
    int16_t y;
};

// Everything the rules read about the unit being ordered.
struct OrderContext {
    int16_t player;
    int16_t unit;
    // Points at the unit's record; rules write goto, flags, moves_left, last_direction and
    // position through it.
    UnitRecord* self;
    int16_t type;
    int16_t role;
    int16_t x, y;
    int16_t city;        // nearest city of any owner, -1 none
    int16_t city_owner;  // -1 none
    int16_t dc;          // its distance, 999 none
    int16_t du;          // nearest other own unit, 999 none
    // True when zoc_square reports the unit's own square as a zone-of-control square for the
    // player.
    bool zoc;
    int16_t continent;
    // The player's policy for the continent the unit stands on; it selects which roles get tasks
    // and how aggressively units score moves.
    int16_t policy;
};

const UnitTypeRecord& rule_of(const OrderContext& c) {
    return unit_rule(*c.self);
}
// Index of the human player, masked to 0–7 like every player index used in these tables.
int16_t human() {
    return int16_t(game_state.human_player & 7);
}
// Player 0 is always treated as hostile; computer_unit_order sends that slot to
// barbarian_unit_order. Otherwise the pair must have contact and lack peace; with no contact at
// all, the result is false.
bool hostile_or_barbarian(int16_t c, int16_t d) {
    if (c == 0 || d == 0) return true;
    return (game_state.diplomacy[c & 7][d & 7] & (kRelationContact | kRelationPeace)) == kRelationContact;
}
// False only when peace is set and no treachery is planned. Unlike hostile_or_barbarian, a pair
// with no contact counts as hostile here.
bool hostile_toward(int16_t c, int16_t d) {
    return (game_state.diplomacy[c & 7][d & 7] & (kRelationPeace | kRelationTreacheryPlanned)) != kRelationPeace;
}
// Never true for the human player itself.
bool peace_with_human(int16_t player) {
    return player != human() && at_peace(player, human());
}
int16_t terrain_defence(int16_t x, int16_t y) {
    return terrain_rule_at(x, y).defence_halves;
}
int16_t terrain_moves(int16_t x, int16_t y) {
    return terrain_rule_at(x, y).move_cost;
}
bool is_flatland(int16_t t) {
    return t == kDesert || t == kPlains || t == kGrassland;
}
void set_goto(UnitRecord& unit, int16_t x, int16_t y) {
    unit.goto_x = uint8_t(x);
    unit.goto_y = uint8_t(y);
}
// Only goto_x is reset. has_goto reads only goto_x, so goto_y may keep a stale value.
void clear_goto(UnitRecord& unit) {
    unit.goto_x = kNoneByte;
}
bool has_goto(const UnitRecord& unit) {
    return unit.goto_x != kNoneByte;
}
// Returns 0 without scanning unless the square's occupant is this player. It counts every slot of
// the player, not only those below kScratchUnit.
int16_t own_units_on(int16_t player, int16_t x, int16_t y) {
    if (unit_owner_at(x, y) != player) return 0;
    int16_t n = 0;
    for (const UnitRecord& u : game_state.units[player])
        if (u.type != -1 && u.x == x && u.y == y) ++n;
    return n;
}

// Rule 3: fighters keep fuel and chase the human player's bombers.
bool fighter_order(OrderContext& c, int16_t& answer) {
    // Like the other rule helpers, it returns true with answer set to end the decision, or false
    // to let decide go on to later rules.
    UnitRecord& self = *c.self;
    const int16_t moves = rule_of(c).moves;
    // At half of a full allowance or less, the answer is 'h'. For example, with a rule moves of
    // 10, moves/2 is 5, times kFullMove gives 15, so moves_left 15 or below triggers it.
    if (self.moves_left <= (moves / 2) * kFullMove) {
        answer = 'h';
        return true;
    }
    int16_t best = -1, best_distance = kNotFound;
    // Looks for the nearest human bomber this player can see. Bombers at distance 0 or 1 are
    // ignored.
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        const UnitRecord& bomber = game_state.units[human()][u];
        if (bomber.type != kBomber || !((bomber.seen_by_mask >> c.player) & 1)) continue;
        const int16_t d = distance(c.x, bomber.x, c.y, bomber.y);
        if (d > 1 && d < best_distance) {
            best = u;
            best_distance = d;
        }
    }
    if (best < 0) return false;
    const UnitRecord& bomber = game_state.units[human()][best];
    // If the bomber is within one move allowance, the goto points at it and false lets later rules
    // act on that goto.
    if (best_distance < moves) {
        set_goto(self, bomber.x, bomber.y);
        return false;
    }
    // Otherwise the fighter takes the own city within reach that lies closest to the bomber. With
    // no city in reach, the answer is no orders.
    int16_t base = -1, base_distance = kNotFound;
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& city = game_state.cities[i];
        if (city.status == -1 || city.owner != c.player || distance(c.x, city.x, c.y, city.y) > moves) continue;
        const int16_t d = distance(city.x, bomber.x, city.y, bomber.y);
        if (d < base_distance) {
            base = i;
            base_distance = d;
        }
    }
    if (base < 0) {
        answer = kNoOrders;
        return true;
    }
    set_goto(self, game_state.cities[base].x, game_state.cities[base].y);
    return false;
}

// Rule 4: a nuclear unit chooses a target city and stands beside it.
int16_t nuclear_order(OrderContext& c) {
    // Scores every city of size 5 or more that is hostile, has no SDI building, and belongs
    // neither to this player nor to owner 0.
    const GameState& g = game_state;
    const int16_t p = c.player;
    int16_t best = -1, best_score = INT16_MIN;
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& city = g.cities[i];
        const int16_t w = int16_t(city.owner & 7);
        if (city.status == -1 || w == p || w == 0 || city.size < 5 || !hostile_or_barbarian(p, w) ||
            has_building(city, kBuildingSdiDefense))
            continue;
        // A city qualifies if the player is clearly weaker: for example, 50 against 80 gives 150 <
        // 160. It also qualifies if the player was betrayed, or if the owner has no active nuclear
        // units and the player's power is under twice the owner's.
        const int32_t mine = g.military_power[p], theirs = g.military_power[w];
        const bool betrayed = (g.diplomacy[p][w] & kRelationBetrayed) != 0;
        if (!(mine * 3 < theirs * 2 || betrayed || (g.units_active[w][kNuclear] == 0 && mine < 2 * theirs)))
            continue;
        // The target must lie within distance 16 of one of the player's own cities.
        bool near_own = false;
        for (const CityRecord& own : g.cities)
            if (own.status != -1 && own.owner == p && distance(own.x, city.x, own.y, city.y) <= 16) near_own = true;
        if (!near_own) continue;
        // The score starts at half the city size. For the city square (d 0) and each neighbour, it
        // adds -2 per own occupant, +1 per hostile occupant and -99 per friendly foreign occupant.
        // A size 12 city with three hostile-held squares scores 6+3 = 9, which the check after the
        // loop still refuses.
        int32_t score = city.size / 2;
        for (int16_t d = 0; d <= 8; ++d) {
            int16_t sx, sy;
            if (!offset_square(city.x, city.y, d, sx, sy)) continue;
            const int16_t o = unit_owner_at(sx, sy);
            if (o < 0) continue;
            score += o == p ? -2 : (hostile_or_barbarian(p, o) ? 1 : -99);
        }
        if (score > best_score) {
            // Clamped because best_score is 16-bit while the sum is computed in 32 bits.
            best_score = saturate_word(score);
            best = i;
        }
    }
    // Requires a score above 9 and more than one active nuclear unit of this player.
    if (best < 0 || best_score <= 9 || g.units_active[p][kNuclear] <= 1) return kNoOrders;
    const CityRecord& target = g.cities[best];
    // Takes the first empty, cityless neighbour of the target and moves the unit straight there,
    // re-linking it on both squares. The target stays as the goto, and the function returns the
    // direction from that square back to the target.
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t sx, sy;
        if (!offset_square(target.x, target.y, d, sx, sy) || unit_owner_at(sx, sy) >= 0 || has_city(sx, sy))
            continue;
        set_goto(*c.self, target.x, target.y);
        remove_unit_from_square(p, c.unit, c.x, c.y);
        c.self->x = uint8_t(sx);
        c.self->y = uint8_t(sy);
        place_unit_on_square(p, c.unit, sx, sy);
        // Targeting a human-owned city sets this player's last_contact_turn to -2.
        if ((target.owner & 7) == human()) game_state.last_contact_turn[p] = -2;
        return opposite_direction(d);
    }
    return kNoOrders;
}

// Rule 7: the best city site round the unit.
bool city_site_order(OrderContext& c, int16_t& answer) {
    // A land value of 0 on the unit's own square ends the rule before huts are even checked.
    int16_t value = land_value_at(c.x, c.y);
    if (value == 0) return false;
    int16_t best_d = 0, best_value = -1;
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t nx, ny;
        if (!offset_square(c.x, c.y, d, nx, ny)) continue;
        // Non-settlers step onto any unoccupied neighbouring hut at once.
        if (c.role != kRoleSettlers && has_hut(terrain_at(nx, ny), nx, ny) && unit_owner_at(nx, ny) < 0) {
            answer = d;
            return true;
        }
        // Keeps the best neighbouring land value; on ties, the lower direction wins.
        if (land_value_at(nx, ny) > best_value) {
            best_value = land_value_at(nx, ny);
            best_d = d;
        }
    }
    // The site needs a value of at least 8 and at least 15 minus the city distance. At dc 4 that
    // means 11 or more; with no city (dc 999), only the 8 limit matters. A zone of control rules
    // the site out.
    if (value < 8 || value < 15 - c.dc || c.zoc) return false;
    if (c.role == kRoleSettlers) {
        // Settlers answer 'b' here unless a neighbour scores higher, in which case they step
        // toward that neighbour.
        answer = value >= best_value ? int16_t('b') : best_d;
        return true;
    }
    // Other roles post a settlers goal of priority 2 on this square and let decide continue.
    post_goal(c.player, c.x, c.y, kRoleSettlers, 2);
    return false;
}

// Highest rule defence among this player's other units below kScratchUnit on the same square; 0
// when there are none.
int16_t best_other_defence(const OrderContext& c) {
    int16_t best = 0;
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        const UnitRecord& other = game_state.units[c.player][u];
        if (u == c.unit || unit_rule_type(other) < 0 || other.x != c.x || other.y != c.y) continue;
        best = std::max(best, unit_rule(other).defence);
    }
    return best;
}

// Rule 9: defenders in a city.
bool city_order(OrderContext& c, int16_t& answer) {
    // decide calls this only with dc 0 and an own city, so c.city is a valid index.
    const CityRecord& city = game_state.cities[c.city];
    UnitRecord& self = *c.self;
    // A unit counts as alone when it has no stack link or the link points back to itself.
    const bool alone = self.next_in_stack == kNoneByte || self.next_in_stack == c.unit;
    if (c.role == kRoleDefence) {
        const int16_t own_defence = rule_of(c).defence;
        // A defender that is alone, or stronger than every other unit on the square, always stays
        // with 'f'.
        if (alone || best_other_defence(c) < own_defence) {
            answer = 'f';
            return true;
        }
        // Divisor k is 3 with a hostile neighbour and 4 otherwise; a palace lowers it by one, and
        // a develop policy raises it by one. Example: size 9, no hostile neighbour, no palace,
        // develop policy gives k = 5 and wanted = 9/5+1 = 2.
        int16_t k = hostile_neighbour(c.player, c.x, c.y) ? 3 : 4;
        if (has_building(city, kBuildingPalace))
            --k;
        else if (c.policy == kPolicyDevelop)
            ++k;
        const int16_t wanted = int16_t(city.size / k + 1);
        const int16_t n = count_role_in_stack(c.player, c.unit, kRoleDefence);
        // Below the wanted count, a defence task is posted. At or below it, the unit stays.
        if (n < wanted) post_task(c.player, c.x, c.y, kRoleDefence, 2);
        if (n <= wanted) {
            answer = 'f';
            return true;
        }
        // A surplus defender still stays if it is at least as strong as the others and the stack's
        // defender tally is under the wanted count.
        if (own_defence >= best_other_defence(c) &&
            stack_tally(c.player, c.unit, kTallyDefenders, c.unit) < wanted) {
            answer = 'f';
            return true;
        }
        // On one turn in eight, staggered by unit index, surplus defenders lose fortify and
        // sentry. They then fall through to later rules that may move them.
        if ((c.unit + game_state.turn) % 8 == 0)
            self.flags = uint8_t(self.flags & ~(kUnitFortified | kUnitSentried));
        return false;
    }
    // A unit that is neither a defender nor settlers and stands alone in an own city asks for a
    // defender and takes no orders.
    if (c.role != kRoleSettlers && alone) {
        post_task(c.player, c.x, c.y, kRoleDefence, 4);
        answer = kNoOrders;
        return true;
    }
    return false;
}

// What a ship carries: the roles of unfortified units on its square (fortified ones are treated as
// garrison) and the number of land units among them.
struct Cargo {
    uint8_t roles = 0;  // bit r: a unit of role r aboard
    int16_t land_units = 0;
};
Cargo cargo_of(const OrderContext& c) {
    Cargo cargo;
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        const UnitRecord& other = game_state.units[c.player][u];
        if (u == c.unit || unit_rule_type(other) < 0 || other.x != c.x || other.y != c.y) continue;
        if (other.flags & kUnitFortified) continue;
        // Roles are masked to 0–7 so that each fits one bit of the byte.
        cargo.roles = uint8_t(cargo.roles | (1u << (unit_role(other) & 7)));
        if (unit_rule(other).domain == kDomainLand) ++cargo.land_units;
    }
    return cargo;
}
// Only attack and defend policies can match. The policy value is used directly as the role bit, so
// it is true when a unit of that role is aboard.
bool cargo_matches(const Cargo& cargo, int16_t policy) {
    return (policy == kPolicyAttack || policy == kPolicyDefend) && ((cargo.roles >> policy) & 1);
}

int16_t transports_at(int16_t player, int16_t x, int16_t y) {
    int16_t n = 0;
    for (const UnitRecord& u : game_state.units[player])
        if (unit_rule_type(u) >= 0 && u.x == x && u.y == y && unit_role(u) == kRoleTransport) ++n;
    return n;
}

// Rule 10, first part: a transport short of cargo heads for a port.
bool port_order(OrderContext& c, int16_t& answer) {
    // Scores each own coastal city on a continent whose defence figure is at least 16; the lowest
    // value wins.
    const GameState& g = game_state;
    int16_t best = -1;
    int32_t best_value = 0;
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& city = g.cities[i];
        if (city.status == -1 || city.owner != c.player || !(uint8_t(city.status) & kCityCoastal)) continue;
        const int16_t cont = continent_of(city.x, city.y);
        if (g.continent_defence[c.player][cont] < 16) continue;
        // The value is the distance, plus 16 if another transport is already there (more than one
        // on the unit's own square). Under expand it subtracts a quarter of the continent's attack
        // figure; otherwise it adds 16. Example: distance 5 under expand with attack 40 gives 5 −
        // 10 = −5.
        int32_t value = distance(c.x, city.x, c.y, city.y);
        const bool here = city.x == c.x && city.y == c.y;
        if (transports_at(c.player, city.x, city.y) > (here ? 1 : 0)) value += 16;
        if (g.continent_policy[c.player][cont] == kPolicyExpand)
            value -= g.continent_attack[c.player][cont] / 4;
        else
            value += 16;
        if (best < 0 || value < best_value) {
            best = i;
            best_value = value;
        }
    }
    if (best < 0) return false;
    const CityRecord& port = g.cities[best];
    const int16_t policy = g.continent_policy[c.player][continent_of(port.x, port.y)];
    const bool expand = policy == kPolicyExpand;
    // A port within 12 (under expand) or 6 (otherwise) posts tasks, at priority 4 or 2, for every
    // role except the one the continent's policy already covers.
    if (best_value <= (expand ? 12 : 6)) {
        const int16_t priority = expand ? 4 : 2;
        if (policy != kPolicyDevelop) post_task(c.player, port.x, port.y, kRoleSettlers, priority);
        if (policy != kPolicyDefend) post_task(c.player, port.x, port.y, kRoleDefence, priority);
        if (policy != kPolicyAttack) post_task(c.player, port.x, port.y, kRoleAttack, priority);
    }
    // Already in port means no orders; otherwise the transport sets a goto to the port and follows
    // it.
    if (port.x == c.x && port.y == c.y) {
        answer = kNoOrders;
        return true;
    }
    set_goto(*c.self, port.x, port.y);
    answer = kFollowGoto;
    return true;
}

// Refusals apply only while this player is at peace with the human, and only to human-owned
// squares with a city, irrigation, mine or road.
bool landing_refused_square(int16_t player, int16_t x, int16_t y) {
    if (!peace_with_human(player) || square_owner_at(x, y) != human()) return false;
    constexpr int16_t kWorked = kImprovementCity | kImprovementIrrigation | kImprovementMine | kImprovementRoad;
    return (improvements_at(x, y) & kWorked) != 0;
}

// Rule 10, second part: a loaded transport lands its cargo.
bool landing_order(OrderContext& c, const Cargo& cargo, int16_t& answer) {
    const GameState& g = game_state;
    UnitRecord& self = *c.self;
    // Only the first land neighbour that passes the occupancy and refusal checks is judged. That
    // iteration always returns, whether or not the landing happens.
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t nx, ny;
        if (!offset_square(c.x, c.y, d, nx, ny) || is_ocean(nx, ny)) continue;
        const int16_t occupant = unit_owner_at(nx, ny);
        // Skips squares held by another player or already holding two or more own units.
        if (occupant >= 0 && (occupant != c.player || own_units_on(c.player, nx, ny) >= 2)) continue;
        if (landing_refused_square(c.player, nx, ny)) continue;
        const int16_t cont = continent_of(nx, ny);
        const int16_t policy = g.continent_policy[c.player][cont];
        const bool goto_there = has_goto(self) && is_on_map(self.goto_x, self.goto_y) &&
                                continent_of(self.goto_x, self.goto_y) == cont;
        // A landing is wanted if the continent is weakly defended and not under expand, if the
        // cargo matches its policy, or if the ship's goto lies on that continent.
        const bool wanted = (g.continent_defence[c.player][cont] < 16 && policy != kPolicyExpand) ||
                            cargo_matches(cargo, policy) || goto_there;
        // The continent also needs five or more sites, and the square's row must lie between 2 and
        // 47.
        if (wanted && g.site_counts[cont] >= 5 && ny >= 2 && ny <= 47) {
            // With 4 or more moves left, a better sea square from landing_site is taken first.
            // Only a result above 0, meaning a neighbour rather than the current square, counts.
            if (self.moves_left >= 4) {
                const int16_t site = landing_site(c.player, c.x, c.y);
                if (site > 0) {
                    answer = site;
                    return true;
                }
            }
            // Otherwise the ship unloads with 'u', which zeroes its moves and clears its goto.
            // Under an attack policy, a sea attack task is also posted at the ship's square.
            if (policy == kPolicyAttack) post_task(c.player, c.x, c.y, kRoleSeaAttack, 5);
            self.moves_left = 0;
            clear_goto(self);
            answer = 'u';
            return true;
        }
        // When the landing is not wanted, the goto is cleared every fourth turn.
        if (g.turn % 4 == 0) clear_goto(self);
        return false;
    }
    return false;
}

// Halfway square on a map that wraps east–west; dx takes the shorter way round. With x1 =
// kMapWidth−2 and x2 = 2, dx becomes 4 and the result is x1+2, passed through wrap_x. y does not
// wrap.
Square midpoint(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    int16_t dx = int16_t(x2 - x1);
    if (dx > kMapWidth / 2) dx = int16_t(dx - kMapWidth);
    if (dx < -kMapWidth / 2) dx = int16_t(dx + kMapWidth);
    return Square{wrap_x(int16_t(x1 + dx / 2)), int16_t((y1 + y2) / 2)};
}

// Rule 10, last part: a ship without a target picks one.
void ship_target(OrderContext& c, const Cargo& cargo) {
    // The first choice is the nearest hostile foreign city. Only cities whose index equals the
    // turn modulo 8 are checked, so each turn looks at a different eighth of them.
    const GameState& g = game_state;
    UnitRecord& self = *c.self;
    // When the human's power_rank is 7, only human-owned cities are candidates.
    const bool human_weak = g.power_rank[human()] == 7;
    int16_t best = -1, best_distance = kNotFound;
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& city = g.cities[i];
        const int16_t owner = int16_t(city.owner & 7);
        if (city.status == -1 || owner == c.player || i % 8 != g.turn % 8) continue;
        if (!hostile_toward(c.player, owner) || (human_weak && owner != human())) continue;
        const int16_t d = distance(c.x, city.x, c.y, city.y);
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    // The fallback is an own city more than 7 away, on another continent not under expand. Its
    // distance is doubled when the cargo does not match that continent's policy.
    if (best < 0) {
        for (int16_t i = 0; i < kCityCount; ++i) {
            const CityRecord& city = g.cities[i];
            if (city.status == -1 || city.owner != c.player) continue;
            const int16_t cont = continent_of(city.x, city.y);
            const int16_t policy = g.continent_policy[c.player][cont];
            int16_t d = distance(c.x, city.x, c.y, city.y);
            if (d <= 7 || policy == kPolicyExpand || cont == continent_of(c.x, c.y)) continue;
            if (!cargo_matches(cargo, policy)) d = int16_t(d * 2);
            if (d < best_distance) {
                best = i;
                best_distance = d;
            }
        }
    }
    if (best >= 0) {
        set_goto(self, g.cities[best].x, g.cities[best].y);
        return;
    }
    // As a last resort, up to 22 random offsets are tried at growing range k. The first land
    // square in rows 3–46 on a continent without cities of this player becomes the goto.
    for (int16_t k = 2; k <= 23; ++k) {
        const SquareOffset step = kSquareOffsets[random(9)];
        const int16_t px = wrap_x(int16_t(c.x + step.dx * k)), py = int16_t(c.y + step.dy * k);
        if (py < 3 || py > 46 || is_ocean(px, py)) continue;
        if (g.continent_cities[c.player][continent_of(px, py)] != 0) continue;
        set_goto(self, px, py);
        return;
    }
}

bool ship_order(OrderContext& c, int16_t& answer) {
    UnitRecord& self = *c.self;
    const Cargo cargo = cargo_of(c);
    const bool transport = c.role == kRoleTransport;
    const bool in_city = has_city(c.x, c.y);
    const bool settlers_only = cargo.roles == (1u << kRoleSettlers);
    // A transport with too little land cargo (under 3 in a city, under 1 elsewhere), or carrying
    // only settlers, seeks a port. Otherwise it tries to land.
    if (transport && (cargo.land_units < (in_city ? 3 : 1) || settlers_only)) {
        if (port_order(c, answer)) return true;
    } else if (transport && landing_order(c, cargo, answer)) {
        return true;
    }
    // A transport with a goto and few moves left posts a sea attack task, priority 3, at the ocean
    // midpoint of its trip.
    if (transport && self.moves_left < 4 && has_goto(self) && is_on_map(self.goto_x, self.goto_y)) {
        const Square mid = midpoint(c.x, c.y, self.goto_x, self.goto_y);
        if (is_on_map(mid.x, mid.y) && is_ocean(mid.x, mid.y))
            post_task(c.player, mid.x, mid.y, kRoleSeaAttack, 3);
    }
    // A new target is picked only when there is no goto, the ship is outside a zone of control (or
    // is a transport), it is not a trireme, and the cargo has attackers or no settlers. The
    // function always returns false, so decide continues.
    const bool attackers_or_no_settlers =
        ((cargo.roles >> kRoleAttack) & 1) || !((cargo.roles >> kRoleSettlers) & 1);
    if ((!c.zoc || transport) && !has_goto(self) && c.type != kTrireme && attackers_or_no_settlers)
        ship_target(c, cargo);
    return false;
}

// Reads the terrain table's irrigation worth, using the second column once Monarchy is known; an
// expand policy makes any valid terrain worth it. An out-of-range terrain index is never worth it.
bool worth_improving(int16_t player, int16_t x, int16_t y, int16_t policy) {
    const int16_t t = terrain_at(x, y);
    if (t < 0 || t >= kTerrainTypeCount) return false;
    return kTerrainWork[t].worth_irrigating[has_advance(player, kMonarchy) ? 1 : 0] != 0 ||
           policy == kPolicyExpand;
}

// The job the settlers would take on their square, 0 when none.
int16_t terrain_job(int16_t player, int16_t x, int16_t y) {
    // Returns the first job that applies, in order: irrigation where the table value is −2 or
    // lower and water is available; a mine on unmined hills; a road on improved flatland; then,
    // with the railroad advance, work on productive squares without a railroad.
    const int16_t t = terrain_at(x, y);
    if (t < 0 || t >= kTerrainTypeCount || t == kOcean) return 0;
    const int16_t bits = improvements_at(x, y);
    if (!(bits & kImprovementIrrigation) && kTerrainWork[t].irrigation <= -2 && water_for_irrigation(x, y)) return 'i';
    if (t == kHills && !(bits & kImprovementMine)) return 'm';
    if ((bits & (kImprovementIrrigation | kImprovementMine)) && is_flatland(t) && !(bits & kImprovementRoad))
        return 'r';
    // With the railroad advance, 'r' is returned on squares with at least 2 shields, or at least 1
    // when a road already exists.
    if (has_advance(player, kRailRoad) && !(bits & kImprovementRailroad)) {
        const bool road = (bits & kImprovementRoad) != 0;
        if (terrain_rule_at(x, y).shields >= (road ? 1 : 2)) return 'r';
    }
    return 0;
}

// A road is wanted only on a square without one whose nearest city is this player's; river squares
// also need bridge building.
bool road_wanted(const OrderContext& c) {
    const int16_t bits = improvements_at(c.x, c.y);
    const int16_t t = terrain_at(c.x, c.y);
    if ((bits & kImprovementRoad) || c.city_owner != c.player) return false;
    if (t == kRiver && !has_advance(c.player, kBridgeBuilding)) return false;
    // Plains or grassland within 2 of the city always qualify.
    if (c.dc <= 2 && (t == kPlains || t == kGrassland)) return true;
    // Records which neighbours have a road or city, counts them, and keeps the last such direction
    // in single.
    bool road[9] = {};
    int16_t count = 0, single = 0;
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t nx, ny;
        road[d] = offset_square(c.x, c.y, d, nx, ny) && (improvements_at(nx, ny) & (kImprovementRoad | kImprovementCity));
        if (road[d]) {
            ++count;
            single = d;
        }
    }
    // With fewer than 4 such neighbours, a road is wanted if it would join two opposite ones, or
    // on flatland next to the city.
    if (count < 4) {
        for (int16_t d = 1; d <= 4; ++d)
            if (road[d] && road[opposite_direction(d)]) return true;
        if (c.dc == 1 && is_flatland(t)) return true;
    }
    // With exactly one road neighbour, a road is wanted if the square two steps that way also has
    // a road and this square costs one move to cross.
    if (count == 1) {
        int16_t nx, ny, fx, fy;
        if (offset_square(c.x, c.y, single, nx, ny) && offset_square(nx, ny, single, fx, fy) &&
            (improvements_at(fx, fy) & kImprovementRoad) && terrain_moves(c.x, c.y) == 1)
            return true;
    }
    return false;
}

// Rule 12: settlers' work, roads and exploring.
bool settler_order(OrderContext& c, int16_t& answer) {
    const GameState& g = game_state;
    UnitRecord& self = *c.self;
    // Terrain work near cities runs only when bit value 2 of rule_flags is set.
    const bool switch_on = (g.rule_flags & 2) != 0;
    // A settler with no other own unit on or next to its square (du above 1) asks for a defender.
    if (c.du > 1) post_task(c.player, c.x, c.y, kRoleDefence, 2);
    if (c.city >= 0 && c.city_owner == c.player && (c.dc == 1 || c.dc == 2) && switch_on &&
        worth_improving(c.player, c.x, c.y, c.policy)) {
        const CityRecord& city = g.cities[c.city];
        // Hills are worked only for cities of size 3 or more, or when the square has a special
        // resource.
        if (city.size >= 3 || terrain_at(c.x, c.y) != kHills || has_special_resource(c.x, c.y)) {
            const int16_t job = terrain_job(c.player, c.x, c.y);
            if (job != 0) {
                answer = job;
                return true;
            }
        }
    }
    // Pollution on the square is cleaned with 'p' before anything except terrain work.
    if (improvements_at(c.x, c.y) & kImprovementPollution) {
        answer = 'p';
        return true;
    }
    // A goto is kept while own cities × 16 stay under (expansion + 1) × sites on the continent.
    // With expansion 1 and 20 sites, that is 2 cities or fewer, since 3 × 16 = 48 ≥ 40. An invalid
    // nation counts as expansion 0.
    const int16_t nation = g.nation_of_player[c.player];
    const int16_t expansion = nation >= 0 && nation < kNationCount ? kNations[nation].expansion : int16_t(0);
    if (has_goto(self) &&
        int32_t(g.continent_cities[c.player][c.continent]) * 16 < (expansion + 1) * int32_t(g.site_counts[c.continent])) {
        answer = kFollowGoto;
        return true;
    }
    // Next to an own city (dc under 2), the settler looks for a land neighbour within 2 of the
    // city that is not held by others, has no own settlers and has a job, and goes there.
    if (c.city >= 0 && c.city_owner == c.player && c.dc < 2 && switch_on) {
        const CityRecord& city = g.cities[c.city];
        for (int16_t i = 0; i < 8; ++i) {
            // The start direction rotates with the turn: on turn 10, i = 0 gives 3, then 4 … 8, 1,
            // 2.
            const int16_t d = int16_t((g.turn + i) % 8 + 1);
            int16_t nx, ny;
            if (!offset_square(c.x, c.y, d, nx, ny) || is_ocean(nx, ny)) continue;
            const int16_t occupant = unit_owner_at(nx, ny);
            if (occupant >= 0 && occupant != c.player) continue;
            bool settlers_there = false;
            for (const UnitRecord& u : g.units[c.player])
                if (u.type == kSettlers && u.x == nx && u.y == ny) settlers_there = true;
            if (settlers_there || distance(nx, city.x, ny, city.y) > 2) continue;
            if (!worth_improving(c.player, nx, ny, c.policy) || terrain_job(c.player, nx, ny) == 0) continue;
            set_goto(self, nx, ny);
            answer = kFollowGoto;
            return true;
        }
    }
    if (road_wanted(c)) {
        answer = 'r';
        return true;
    }
    if (has_goto(self)) {
        answer = kFollowGoto;
        return true;
    }
    // Random exploring: picks kSquareOffsets entry random(20)+1 and applies it to the unit's 4×4
    // block. If that block's low two bits in block_grid are clear, the settler heads four squares
    // that way, provided the target is land with shields on the same continent.
    const SquareOffset step = kSquareOffsets[random(20) + 1];
    const int16_t bx = int16_t(c.x / 4 + step.dx), by = int16_t(c.y / 4 + step.dy);
    if (bx >= 0 && bx < kBlockColumns && by >= 0 && by < kBlockRows &&
        !(block_grid[bx * kBlockRows + by] & 0x03)) {
        const int16_t tx = wrap_x(int16_t(c.x + 4 * step.dx)), ty = int16_t(c.y + 4 * step.dy);
        if (is_on_map(tx, ty) && !is_ocean(tx, ty) && terrain_rule_at(tx, ty).shields > 0 &&
            continent_of(tx, ty) == c.continent) {
            set_goto(self, tx, ty);
            answer = kFollowGoto;
            return true;
        }
    }
    // With nothing found, the goto is dropped and false lets decide continue.
    clear_goto(self);
    return false;
}

// Sums attack, defence or cost of this player's units on a square; any other value of which counts
// the units instead.
int32_t stack_figure(int16_t player, int16_t x, int16_t y, int16_t which) {
    int32_t sum = 0;
    for (const UnitRecord& u : game_state.units[player]) {
        if (unit_rule_type(u) < 0 || u.x != x || u.y != y) continue;
        const UnitTypeRecord& r = unit_rule(u);
        sum += which == kTallyAttack ? r.attack : which == kTallyDefence ? r.defence : which == kTallyCost ? r.cost : 1;
    }
    return sum;
}

// Rule 16: every direction scored.
int16_t direction_scoring(OrderContext& c) {
    // Scores all eight neighbours and returns the highest. Because the comparison is strict, ties
    // keep the lower direction; if every square is skipped, the result is no orders.
    const GameState& g = game_state;
    UnitRecord& self = *c.self;
    const UnitTypeRecord& rule = rule_of(c);
    const bool land_unit = rule.domain == kDomainLand;
    const bool ship = rule.domain == kDomainSea;
    const bool air = rule.domain == kDomainAir;
    const bool settlers = c.role == kRoleSettlers;
    const bool at_sea = is_ocean(c.x, c.y);
    const bool hostile_near = hostile_neighbour(c.player, c.x, c.y);
    const bool attacker = c.role == kRoleAttack || (c.type == kMilitia && c.policy == kPolicyAttack);
    // Without hostile neighbours, turning away from the last direction costs 2·t², where t is the
    // number of eighths turned. A reversal costs 32 and a right angle costs 8.
    int16_t last = hostile_near ? int16_t(0) : int16_t(self.last_direction);
    if (last < 1 || last > 8) last = 0;
    const int32_t own_stack_attack = stack_figure(c.player, c.x, c.y, kTallyAttack);
    const int32_t own_cost = std::max<int32_t>(1, rule.cost);
    int32_t best_score = INT32_MIN;
    int16_t best = 0;
    bool best_attack = false;
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t sx, sy;
        if (!offset_square(c.x, c.y, d, sx, sy)) continue;
        const bool s_ocean = is_ocean(sx, sy);
        const int16_t occupant = unit_owner_at(sx, sy);
        const bool ours = occupant == c.player;
        const bool foreign = occupant >= 0 && !ours;
        // Land units never enter ocean. When standing on land inside a zone of control, they avoid
        // empty zone-of-control squares unless they are diplomats. From sea they never move onto
        // foreign units.
        if (s_ocean && land_unit) continue;
        if (c.zoc && land_unit && !at_sea && occupant < 0 && zoc_square(c.player, sx, sy) &&
            c.role != kRoleDiplomat)
            continue;
        if (at_sea && land_unit && foreign) continue;
        // Ships stay on ocean. The one exception is attacking a foreign unit on land from sea,
        // which submarines never do.
        if (ship && !s_ocean && !(foreign && c.type != kSubmarine && at_sea)) continue;
        // An own square already holding two or more units counts as full.
        if (ours && own_units_on(c.player, sx, sy) >= 2) continue;
        if (settlers && at_sea && hostile_neighbour(c.player, sx, sy)) continue;
        int32_t score = 0;
        const int32_t defence_byte = terrain_defence(sx, sy);
        // Base scores by kind. Air units get random(3). Settlers value own squares by terrain and
        // stack defence. Land moves by units no one has seen are random, with attackers preferring
        // cheap moves and others low-defence squares. Everything else gets random(5) plus 4×
        // terrain defence, or a stack ratio on own squares.
        if (air) {
            score = random(3);
        } else if (settlers) {
            if (ours) score = 2 * (defence_byte + stack_figure(c.player, sx, sy, kTallyDefence));
        } else if (self.seen_by_mask == 0 && !s_ocean) {
            score = attacker ? random(3) - 2 * terrain_moves(sx, sy) : random(3) - defence_byte;
        } else {
            score = random(5);
            if (!ours) {
                score += 4 * defence_byte;
            } else {
                const int32_t def = stack_figure(c.player, sx, sy, kTallyDefence);
                const int32_t att = stack_figure(c.player, sx, sy, kTallyAttack);
                const int32_t n = stack_figure(c.player, sx, sy, kTallyUnits);
                if (attacker)
                    score += 4 * def / (n + 1);
                else
                    score += 2 * att / (def + 1);
            }
        }
        if (last != 0) {
            int32_t t = std::abs(last - d);
            if (t > 4) t = 8 - t;
            score -= 2 * t * t;
        }
        bool attack = false;
        // An empty foreign city adds 999 for non-settlers, which outweighs nearly any other term.
        // A hut adds 20.
        if (occupant < 0) {
            const int16_t empty_city = has_city(sx, sy) ? city_index_at(sx, sy) : int16_t(-1);
            if (empty_city >= 0 && (game_state.cities[empty_city].owner & 7) != c.player && !settlers)
                score += 999;
            if (!settlers && has_hut(terrain_at(sx, sy), sx, sy)) score += 20;
        } else if (foreign) {
            // Settlers and diplomats never move onto foreign units.
            if (settlers || c.role == kRoleDiplomat) continue;
            const int16_t defender_unit = unit_at(sx, sy);
            if (defender_unit < 0) continue;
            // Non-hostile occupants are never attacked. Under a narrow set of conditions, a lone
            // fortified unit may instead prompt a bribe offer.
            if (!hostile_or_barbarian(c.player, occupant)) {
                const UnitRecord& lone = game_state.units[occupant][defender_unit];
                if (attacker && c.policy == kPolicyAttack && (lone.flags & kUnitFortified) &&
                    lone.next_in_stack == kNoneByte && !has_city(sx, sy) && at_peace(occupant, human()) &&
                    hostile_or_barbarian(c.player, human()) && c.player != human() &&
                    g.continent_cities[human()][c.continent] > 0 &&
                    (random(8) == 0 || (c.city_owner == human() && c.dc <= 3)))
                    unit_links().offer_bribe(c.player, c.unit, sx, sy);
                continue;
            }
            const int16_t defender = best_defender(occupant, defender_unit);
            const UnitRecord& guard = game_state.units[occupant][defender < 0 ? defender_unit : defender];
            const bool guard_air = unit_rule_type(guard) >= 0 && unit_rule(guard).domain == kDomainAir;
            const bool city_there = has_city(sx, sy);
            // An air guard is attacked only by a fighter, or when it is in a city.
            if (!guard_air || c.type == kFighter || city_there) {
                attack = true;
                // v is the defending stack's cost plus one, times the battle estimate, divided by
                // own cost. It is tripled for a city, tripled under an attack policy, and doubled
                // for a strong own stack. Example: cost 30, estimate 4, own cost 10 gives 31·4/10
                // = 12.
                const int32_t estimate = resolve_battle(c.player, c.unit, occupant,
                                                        defender < 0 ? defender_unit : defender, kBattleEstimate);
                // A whole stack's cost times the odds passes 32 bits in a damaged
                // game; the value is held to what a score can use.
                int64_t v = int64_t(stack_figure(occupant, sx, sy, kTallyCost) + 1) * estimate / own_cost;
                if (city_there) v *= 3;
                if (attacker && c.policy == kPolicyAttack) v *= 3;
                if (attacker && own_stack_attack > 2 * rule.attack) v *= 2;
                // Below 6 (12 for player 0), the move costs kAvoid. One time in four, a lone
                // strong guard on ground with defence above 3 may draw a bribe offer instead.
                if (v < (c.player == 0 ? 12 : 6)) {
                    score -= kAvoid;
                    const bool strong_guard = (guard.flags & (kUnitFortified | kUnitVeteran)) &&
                                              unit_rule_type(guard) >= 0 && unit_rule(guard).domain == kDomainLand;
                    if (attacker && c.policy == kPolicyAttack && strong_guard && defence_byte > 3 &&
                        guard.next_in_stack == kNoneByte && !city_there && random(4) == 0)
                        unit_links().offer_bribe(c.player, c.unit, sx, sy);
                } else {
                    // Good odds add 4·v, with v capped at 100000 so the 32-bit score cannot
                    // overflow.
                    score += 4 * int32_t(std::min<int64_t>(v, 100000));
                }
            }
        } else {
            // Moving onto an own occupied square costs the unit's defence.
            score -= rule.defence;
        }
        // Without hostile neighbours, looks three more steps the same way. Land with block_at 0
        // there adds 8. Around that point, each square this player cannot see adds 2 (ocean only
        // for ships), each occupied square subtracts 2, and settlers add the food.
        if (!hostile_near) {
            int16_t fx, fy;
            bool far = true;
            fx = sx;
            fy = sy;
            for (int16_t k = 0; k < 3 && far; ++k) far = offset_square(fx, fy, d, fx, fy);
            if (far) {
                if (block_at(fx, fy) == 0 && !is_ocean(fx, fy)) score += 8;
                for (int16_t n = 1; n <= 8; ++n) {
                    int16_t nx, ny;
                    if (!offset_square(fx, fy, n, nx, ny)) continue;
                    if (!((visibility(nx, ny) >> c.player) & 1) && (!is_ocean(nx, ny) || ship)) score += 2;
                    if (unit_owner_at(nx, ny) >= 0) score -= 2;
                    if (settlers) score += terrain_rule_at(nx, ny).food;
                }
            }
        }
        // With less than a full move left, an attack's score is multiplied by the own stack's
        // defence over its attack, clamped to 1–99.
        if (attack && self.moves_left < kFullMove) {
            const int32_t def = stack_figure(c.player, c.x, c.y, kTallyDefence);
            const int32_t ratio = std::clamp<int32_t>(def / std::max<int32_t>(1, own_stack_attack), 1, 99);
            score *= ratio;
        }
        if (score > best_score) {
            best_score = score;
            best = d;
            best_attack = attack;
        }
    }
    if (best == 0) return kNoOrders;
    // If the chosen move is an attack without a full move left, the unit returns kFollowGoto
    // instead of moving.
    if (best_attack && self.moves_left < kFullMove) return kFollowGoto;
    // Stored for the turning penalty on the next call.
    self.last_direction = uint8_t(best);
    return best;
}

int16_t decide(OrderContext& c) {
    const GameState& g = game_state;
    UnitRecord& self = *c.self;
    int16_t answer = 0;
    // Bombers with counter 0 answer 'h'.
    if (c.type == kBomber && self.counter == 0) return 'h';
    // Fighters without a goto try the fighter rule first.
    if (c.type == kFighter && !has_goto(self) && fighter_order(c, answer)) return answer;
    if (c.type == kNuclear) return nuclear_order(c);
    // Diplomats follow any goto. Otherwise they head for the nearest city if it is foreign; if it
    // is their own, they are deleted.
    if (c.type == kDiplomat) {
        if (has_goto(self)) return kFollowGoto;
        if (c.city < 0) return kNoOrders;
        if (c.city_owner != c.player) {
            set_goto(self, g.cities[c.city].x, g.cities[c.city].y);
            return kFollowGoto;
        }
        delete_unit(c.player, c.unit);
        return kNoOrders;
    }
    const bool settlers = c.role == kRoleSettlers;
    // Settlers drop their settlers goals at their own square before any rule runs.
    if (settlers) drop_goals(c.player, kRoleSettlers, c.x, c.y, 0);
    // Only roles numbered up to kRoleDefence run the city site rule.
    if (c.role <= kRoleDefence && city_site_order(c, answer)) return answer;
    // Settlers of a computer player that trails the human in advances answer 'b' when all of these
    // hold: difficulty above 0, the nearest city is human and more than 1 away, no zone of
    // control, and good base land.
    if (settlers && g.difficulty > 0 && c.city >= 0 && c.city_owner == human() && c.player != human() &&
        !c.zoc && c.dc > 1 && g.advance_count[c.player] < g.advance_count[human()] &&
        base_land_value_at(c.x, c.y) > 8 && base_land_value_at(c.x, c.y) >= 14 - c.dc)
        return 'b';
    // The city rule runs only for units standing in an own city (dc 0).
    if (c.dc == 0 && c.city_owner == c.player && city_order(c, answer)) return answer;
    if ((c.role == kRoleSeaAttack || c.role == kRoleTransport) && ship_order(c, answer)) return answer;
    // A one-move non-settler of a computer player not at peace with the human answers 'P' on an
    // irrigated or mined square within 3 of a human city, subject to the further checks listed.
    if (rule_of(c).moves == 1 && !settlers && c.player != human() && !peace_with_human(c.player) &&
        c.city >= 0 && c.city_owner == human() && c.dc <= 3 && !has_city(c.x, c.y) &&
        land_value_at(c.x, c.y) == human() &&
        (improvements_at(c.x, c.y) & (kImprovementIrrigation | kImprovementMine)))
        return 'P';
    if (settlers && !is_ocean(c.x, c.y) && settler_order(c, answer)) return answer;
    // A goto is followed unless a sea attacker has a foreign neighbour.
    if (has_goto(self) && !(c.role == kRoleSeaAttack && foreign_neighbour(c.player, c.x, c.y)))
        return kFollowGoto;
    // Land defenders answer 'f' within 4 of an own city when no own unit is near. They also answer
    // 'f' in a zone of control unless another own unit shares the square.
    if (c.role == kRoleDefence && !is_ocean(c.x, c.y)) {
        if (c.du > 1 && c.dc < 4 && c.city_owner == c.player) return 'f';
        if (c.zoc && c.du != 0) return 'f';
    }
    // Settlers on a continent where own cities exceed an eighth of the sites return to their
    // nearest own city under size 10: 'b' when already inside it, otherwise a goto there.
    if (settlers && int32_t(g.continent_cities[c.player][c.continent]) * 8 > g.site_counts[c.continent]) {
        if (c.dc == 0 && c.city_owner == c.player && g.cities[c.city].size < 10) return 'b';
        if (c.city >= 0 && c.city_owner == c.player && g.cities[c.city].size < 10) {
            set_goto(self, g.cities[c.city].x, g.cities[c.city].y);
            return kFollowGoto;
        }
    }
    // Everything left over falls to direction scoring.
    return direction_scoring(c);
}

}  // namespace

// Clamps to the int16 range; for example, 40000 becomes 32767.
int16_t saturate_word(int32_t value) {
    return int16_t(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

// Among the ship's own square (0) and empty ocean neighbours, picks the one touching the most
// unoccupied land squares. While at peace with the human, land whose land_value_at equals the
// human's index is not counted. Returns −1 when no candidate touches any.
int16_t landing_site(int16_t player, int16_t x, int16_t y) {
    int16_t best = -1, best_count = 0;
    for (int16_t i = 0; i <= 8; ++i) {
        int16_t cx, cy;
        if (!offset_square(x, y, i, cx, cy)) continue;
        if (i != 0 && (!is_ocean(cx, cy) || unit_owner_at(cx, cy) >= 0)) continue;
        int16_t count = 0;
        for (int16_t d = 1; d <= 8; ++d) {
            int16_t nx, ny;
            if (!offset_square(cx, cy, d, nx, ny) || is_ocean(nx, ny) || unit_owner_at(nx, ny) >= 0) continue;
            if (peace_with_human(player) && land_value_at(nx, ny) == human()) continue;
            ++count;
        }
        if (count > best_count) {
            best = i;
            best_count = count;
        }
    }
    return best;
}

int16_t computer_unit_order(int16_t player, int16_t unit) {
    // An invalid player or unit gets no orders. Player 0 is handed to barbarian_unit_order.
    if (player < 0 || player >= kSlotCount || !is_unit_index(unit)) return kNoOrders;
    if (player == 0) return barbarian_unit_order(player, unit);
    UnitRecord& self = unit_record(player, unit);
    const int16_t type = unit_rule_type(self);
    if (type < 0 || !is_on_map(self.x, self.y)) return kNoOrders;
    // A goto off the map is cleared and a last_direction above 8 is reset before any rule reads
    // them.
    if (self.goto_x != kNoneByte && !is_on_map(self.goto_x, self.goto_y)) clear_goto(self);
    if (self.last_direction > 8) self.last_direction = kNoneByte;
    OrderContext c{};
    c.player = player;
    c.unit = unit;
    c.self = &self;
    c.type = type;
    c.role = unit_role(self);
    c.x = self.x;
    c.y = self.y;
    c.city = nearest_city(c.x, c.y);
    // dc and du both come from last_distance, which the preceding nearest_city or nearest_unit
    // call sets. Each read must therefore come right after its own call.
    c.dc = c.city >= 0 ? last_distance : kNotFound;
    c.city_owner = c.city >= 0 ? int16_t(game_state.cities[c.city].owner & 7) : int16_t(-1);
    c.du = nearest_unit(player, unit, c.x, c.y) >= 0 ? last_distance : kNotFound;
    c.zoc = zoc_square(player, c.x, c.y);
    c.continent = continent_of(c.x, c.y);
    c.policy = game_state.continent_policy[player][c.continent];
    return decide(c);
}

}  // namespace game
