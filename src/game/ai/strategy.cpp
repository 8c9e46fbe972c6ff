/*
 * Plans each player's turn for the computer. computer_strategy counts units and cities into
 * per-continent sums and posts tasks for cities to attack or defend. It then picks a policy per
 * continent and, for computer players other than slot 0, a government, disbands obsolete units and
 * sends idle units to tasks. Tasks live in task_lists for the session only. Goals are kept in the
 * saved game state, and rebuild_tasks turns them back into tasks; both lists are ordered through
 * insert_entry. block_grid, at_war and shared_continent_mask are shared with other code and
 * rewritten on each call.
 */
#include "game/ai/strategy.h"

#include <algorithm>
#include <cstring>

#include "game/affairs/advances.h"
#include "game/affairs/government.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_links.h"
#include "game/units/unit_squares.h"
#include "game/units/zone_of_control.h"

namespace game {

// Session-only task lists, one per player, ordered by falling priority.
TaskEntry task_lists[kSlotCount][kTaskCount];
// Coarse grid of 4 by 4 square blocks for the player being planned. An own city sets bit 0, and a
// unit of role r sets bit (r + 1) mod 8.
uint8_t block_grid[20 * 13];
// True when the player planned last is at war with any slot from 1 up; the cities read it through
// their seam.
bool at_war = false;
// Bit p is set when player p has units on a continent where the human player has at least two
// cities.
uint16_t shared_continent_mask = 0;

namespace {

constexpr int8_t kBomber = 15;
constexpr uint8_t kUnitOrders = 0x0F;
constexpr uint8_t kFortifyingOrFortified = kUnitFortifying | kUnitFortified;

// The list discipline shared by tasks and goals: a square and role already
// held with a priority not above the new one adds nothing; otherwise the
// entry goes before the first free or lower entry and the last falls off.
template <class Entry>
bool insert_entry(Entry* entries, int count, int16_t x, int16_t y, int16_t role, int16_t priority,
                  bool duplicate_of(const Entry&, int16_t, int16_t, int16_t, int16_t)) {
    // Example: with priorities 5, 3, free, a new entry of priority 4 goes at index 1, 3 moves to
    // index 2 and the last slot's entry is dropped. Among equal priorities the older entry stays
    // first. Returns false when nothing was added.
    for (int i = 0; i < count; ++i)
        if (duplicate_of(entries[i], x, y, role, priority)) return false;
    for (int i = 0; i < count; ++i) {
        if (entries[i].role != kFreeEntry && entries[i].priority >= priority) continue;
        for (int j = count - 1; j > i; --j) entries[j] = entries[j - 1];
        entries[i] = Entry{uint8_t(x), uint8_t(y), int8_t(role), uint8_t(priority)};
        return true;
    }
    return false;
}

bool same_task(const TaskEntry& e, int16_t x, int16_t y, int16_t role, int16_t priority) {
    return e.role == role && e.x == x && e.y == y && e.priority <= priority;
}

// Goals live in the saved game as four byte columns; they are worked on as
// entries and written back.
struct GoalEntry {
    // Read as unsigned bytes from the signed saved columns, so values up to 255 survive the round
    // trip.
    uint8_t x;
    uint8_t y;
    int8_t role;
    uint8_t priority;
};
bool same_goal(const GoalEntry& e, int16_t x, int16_t y, int16_t role, int16_t priority) {
    return e.role == role && e.x == x && e.y == y && e.priority <= priority;
}
// Copies the saved columns into entries. Edits reach the game state only through write_goals.
void read_goals(int16_t player, GoalEntry* goals) {
    for (int i = 0; i < kGoalCount; ++i)
        goals[i] = GoalEntry{uint8_t(game_state.goal_x[player][i]),
                             uint8_t(game_state.goal_y[player][i]), game_state.goal_kind[player][i],
                             uint8_t(game_state.goal_priority[player][i])};
}
void write_goals(int16_t player, const GoalEntry* goals) {
    for (int i = 0; i < kGoalCount; ++i) {
        game_state.goal_x[player][i] = int8_t(goals[i].x);
        game_state.goal_y[player][i] = int8_t(goals[i].y);
        game_state.goal_kind[player][i] = goals[i].role;
        game_state.goal_priority[player][i] = int8_t(goals[i].priority);
    }
}
// Unsigned coordinates cannot be negative, so only the upper bounds are checked.
bool goal_valid(const GoalEntry& goal) {
    return goal.role >= kRoleSettlers && goal.role <= kRoleDiplomat && goal.x < kMapWidth &&
           goal.y < kMapHeight;
}

bool is_slot(int16_t player) {
    return player >= 0 && player < kSlotCount;
}
int16_t human() {
    return int16_t(game_state.human_player & 7);
}
// Both players are masked to 0..7 before indexing the diplomacy table.
int16_t relation(int16_t c, int16_t d) {
    return game_state.diplomacy[c & 7][d & 7];
}
// Peace that is meant: a treaty without planned treachery.
bool true_peace(int16_t c, int16_t d) {
    // Example: peace with treachery planned fails, because both bits must compare equal to peace
    // alone.
    return (relation(c, d) & (kRelationPeace | kRelationTreacheryPlanned)) == kRelationPeace;
}
bool on_land(int16_t x, int16_t y) {
    return !is_ocean(x, y);
}
// Sums are cut to 16 bits, so counts wrap rather than widen.
int16_t add_word(int16_t a, int32_t b) {
    return int16_t(a + b);
}

// Sends at most one unit straight to a new task, only for the acting computer player and only for
// the sea-attack or air roles. The first unit of that role with moves, on the task's continent and
// within half its moves, gets the goto. Example: a task 3 squares away needs 6 moves left.
void dispatch_to_task(int16_t player, int16_t x, int16_t y, int16_t role) {
    if (player != acting_player || !computer_controlled(player)) return;
    if (role != kRoleSeaAttack && role != kRoleAir) return;
    const int16_t continent = continent_of(x, y);
    for (UnitRecord& unit : game_state.units[player]) {
        if (unit_rule_type(unit) < 0 || unit_role(unit) != role || unit.moves_left == 0) continue;
        if (continent_of(unit.x, unit.y) != continent) continue;
        if (distance(unit.x, x, unit.y, y) * 2 > unit.moves_left) continue;
        unit.goto_x = uint8_t(x);
        unit.goto_y = uint8_t(y);
        // The near-foreign bit marks the unit as taken, so assign_tasks skips it; its order bits
        // are cleared.
        unit.flags = uint8_t((unit.flags | kUnitNearForeign) & ~kUnitOrders);
        return;
    }
}

// Steps 1 and 2: the units counted, engaged where an enemy stands near.
void count_units(int16_t player) {
    // Zeroes this player's sums and the shared block grid. count_cities adds to the same sums, so
    // it must run after this.
    GameState& g = game_state;
    for (int16_t c = 0; c < kContinentCount; ++c)
        g.continent_defence[player][c] = g.continent_attack[player][c] =
            g.continent_cities[player][c] = 0;
    std::memset(block_grid, 0, sizeof block_grid);
    g.military_power[player] = 0;
    g.settlers_count[player] = 0;
    g.military_unit_count[player] = 0;
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        UnitRecord& unit = g.units[player][u];
        const int16_t type = unit_rule_type(unit);
        if (type < 0 || type == kNuclear || !is_on_map(unit.x, unit.y)) continue;
        const UnitTypeRecord& rule = unit_rule(unit);
        // Settlers are counted apart from military units, but every counted unit, settlers
        // included, adds attack plus defence to military power.
        if (type == kSettlers)
            g.settlers_count[player] = add_word(g.settlers_count[player], 1);
        else
            g.military_unit_count[player] = add_word(g.military_unit_count[player], 1);
        g.military_power[player] = add_word(g.military_power[player], rule.attack + rule.defence);
        unit.flags = uint8_t(unit.flags & ~kUnitNearForeign);
        // The near-foreign bit is rebuilt on each call. It is set beside a hostile neighbour and
        // for land units afloat, which keeps those units out of assign_tasks.
        if (hostile_neighbour(player, unit.x, unit.y)) unit.flags |= kUnitNearForeign;
        if (on_land(unit.x, unit.y)) {
            const int16_t c = continent_of(unit.x, unit.y);
            g.continent_defence[player][c] = add_word(g.continent_defence[player][c], rule.defence);
            g.continent_attack[player][c] = add_word(g.continent_attack[player][c], rule.attack);
        } else if (rule.domain == kDomainLand) {
            unit.flags |= kUnitNearForeign;
        }
        block_at(unit.x, unit.y) |= uint8_t(1u << ((unit_role(unit) + 1) & 7));
    }
}

// A city is empty when no unit stands on its square and neither stored-defender slot is used.
bool city_empty(const CityRecord& city) {
    const bool folded = city.stored_defenders[0] != kNoneByte || city.stored_defenders[1] != kNoneByte;
    return unit_owner_at(city.x, city.y) < 0 && !folded;
}

// Step 4: the cities counted; enemy and empty cities call for units.
void count_cities(int16_t player) {
    GameState& g = game_state;
    g.citizen_count[player] = 0;
    g.city_count[player] = 0;
    for (int16_t& n : g.units_in_production[player]) n = 0;
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& city = g.cities[i];
        if (city.status == -1 || !is_on_map(city.x, city.y)) continue;
        const int16_t owner = int16_t(city.owner & 7);
        if (owner == player) {
            const int16_t c = continent_of(city.x, city.y);
            g.city_count[player] = add_word(g.city_count[player], 1);
            g.continent_cities[player][c] = add_word(g.continent_cities[player][c], 1);
            g.citizen_count[player] = add_word(g.citizen_count[player], city.size);
            if (city.production >= 0 && city.production < kUnitTypeCount)
                g.units_in_production[player][city.production] =
                    add_word(g.units_in_production[player][city.production], 1);
            block_at(city.x, city.y) |= 1;
            for (uint8_t folded : city.stored_defenders) {
                if (folded == kNoneByte) continue;
                // A stored defender keeps its unit type in the low six bits; its strength is added
                // as if it stood in the city.
                const UnitTypeRecord& rule = g.unit_types[(folded & 0x3F) % kUnitTypeCount];
                g.military_power[player] = add_word(g.military_power[player], rule.attack + rule.defence);
                g.continent_defence[player][c] = add_word(g.continent_defence[player][c], rule.defence);
                g.continent_attack[player][c] = add_word(g.continent_attack[player][c], rule.attack);
            }
        } else {
            // A foreign city is noticed once turn times difficulty passes 200 (difficulty 4 from
            // turn 51), when the player sees its square, or whenever its owner is not the human
            // player.
            const bool noticed = int32_t(g.turn) * g.difficulty > 200 ||
                                 ((visibility(city.x, city.y) >> player) & 1) || owner != human();
            // Attack tasks skip one turn in four for each city, staggered by city index. City
            // walls lower the priority from 5 to 3.
            if (noticed && !true_peace(player, owner) && (i + g.turn) % 4 != 0)
                post_task(player, city.x, city.y, kRoleAttack,
                          has_building(city, kBuildingCityWalls) ? 3 : 5);
        }
        // Any empty city, own or foreign, calls for defenders: priority 4 for an own city, 2
        // otherwise.
        if (city_empty(city)) post_task(player, city.x, city.y, kRoleDefence, owner == player ? 4 : 2);
    }
}

// Step 6: a policy for every continent.
void choose_policies(int16_t player) {
    GameState& g = game_state;
    const bool map_making = has_advance(player, kMapMaking);
    // Continents 0 and 15 are always set to develop and never evaluated.
    g.continent_policy[player][0] = g.continent_policy[player][15] = kPolicyDevelop;
    for (int16_t c = 1; c < kContinentCount - 1; ++c) {
        const int32_t attack = g.continent_attack[player][c], defence = g.continent_defence[player][c];
        const int32_t cities = g.continent_cities[player][c];
        const bool has_units = attack + defence > 0;
        bool enemy = false, strong = false, stranger = false;
        int32_t others_defence = 0, others_cities = 0;
        // Other players' sums are whatever their own last planning left.
        for (int16_t q = 0; q < kSlotCount; ++q) {
            if (q == player) continue;
            const int32_t q_attack = g.continent_attack[q][c], q_defence = g.continent_defence[q][c];
            const int32_t q_cities = g.continent_cities[q][c];
            const bool q_units = q_attack + q_defence > 0;
            others_defence += q_defence;
            others_cities += q_cities;
            if ((q_units || q_cities > 0) && !at_peace(player, q)) stranger = true;
            // For the enemy test, slot 0 counts only by holding cities; the hostility tests below
            // are skipped for it.
            if (q == 0) {
                if (q_cities > 0) enemy = true;
                continue;
            }
            const bool hostile = at_war_with(player, q) || (relation(player, q) & kRelationTreacheryPlanned);
            // A hostile player with units here is an enemy when a quarter of our attack is below
            // its attack, or when it has cities. It makes the continent strong against us when its
            // defence matches our attack and its attack matches our defence while we hold cities.
            if (q_units && (attack / 4 < q_attack || q_cities > 0) && hostile) {
                enemy = true;
                if (q_defence >= attack && q_attack >= defence && cities > 0) strong = true;
            }
            // A human player at peace still counts as strong when its attack exceeds half our
            // attack plus our defence. Example: our attack 8 and defence 4 set the bar at 8.
            if (q == human() && at_peace(player, q) && q_units && q_attack > attack / 2 + defence)
                strong = true;
        }
        // Later rules override earlier ones: expand, then attack, then defend. Last comes attack
        // for a continent where we have nothing but someone not at peace is present.
        int16_t policy = kPolicyDevelop;
        // Expansion needs Map Making and either too little land per defender or too few sites per
        // city. Example: with 3 cities in all, fewer than 20 sites means expand.
        if (map_making && (g.body_sizes[0][c] < 2 * (defence + others_defence) ||
                           g.site_counts[c] < 6 * (cities + others_cities) + 2))
            policy = kPolicyExpand;
        if (enemy) policy = kPolicyAttack;
        if (strong) policy = kPolicyDefend;
        if (!has_units && cities == 0 && stranger) policy = kPolicyAttack;
        const int16_t before = g.continent_policy[player][c];
        g.continent_policy[player][c] = policy;
        // Only a change of policy re-plans the continent's production.
        if (policy != before && computer_controlled(player)) replan_continent(player, c);
        if (has_units && g.continent_cities[human()][c] >= 2)
            shared_continent_mask = uint16_t(shared_continent_mask | (1u << player));
    }
}

// Step 8: the government, from the accumulators of the city turn.
void choose_government(int16_t player) {
    GameState& g = game_state;
    // Each player reconsiders one turn in eight, staggered by slot, and never during anarchy.
    if ((player + g.turn) % 8 != 0 || g.government[player] == kGovernmentAnarchy) return;
    int16_t choice = -1;
    // Unit need wins over trade. The order is despotism, then republic, then communism from 11
    // cities, then monarchy; with no choice the government stays.
    if (ai_unit_need[player] > 0)
        choice = kGovernmentDespotism;
    else if (has_advance(player, kTheRepublic) && ai_trade_need[player] >= 0)
        choice = kGovernmentRepublic;
    else if (has_advance(player, kCommunism) && g.city_count[player] >= 11)
        choice = kGovernmentCommunism;
    else if (has_advance(player, kMonarchy))
        choice = kGovernmentMonarchy;
    if (choice > 0 && choice != g.government[player]) set_government(player, choice);
}

bool alone_in_city(int16_t player, int16_t u) {
    const UnitRecord& unit = game_state.units[player][u];
    return has_city(unit.x, unit.y) && unit.next_in_stack == kNoneByte;
}

// Step 9: obsolete units and militia leave.
void disband_obsolete(int16_t player) {
    GameState& g = game_state;
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        const UnitRecord& unit = g.units[player][u];
        const int16_t type = unit_rule_type(unit);
        // Each unit is reviewed one turn in sixteen, staggered by its index.
        if (type < 0 || (u + g.turn) % 16 != 0) continue;
        const int16_t obsolete_by = unit_rule(unit).obsolete_by;
        const int16_t policy = g.continent_policy[player][continent_of(unit.x, unit.y)];
        const bool obsolete = obsolete_by >= 0 && obsolete_by < kAdvanceCount && has_advance(player, obsolete_by);
        const bool idle_militia = type == kMilitia && (g.government[player] > kGovernmentDespotism || policy == kPolicyExpand);
        if (!obsolete && !idle_militia) continue;
        // A unit beside an enemy, alone at the end of its city stack, at sea or on a defending
        // continent is kept.
        if (hostile_neighbour(player, unit.x, unit.y) || alone_in_city(player, u) ||
            !on_land(unit.x, unit.y) || policy == kPolicyDefend)
            continue;
        delete_unit(player, u);
    }
}

// Step 10: idle units go to the cheapest task of their role.
void assign_tasks(int16_t player, int16_t k) {
    GameState& g = game_state;
    int16_t load[kTaskCount];
    // Each task's load starts at k and grows by one per unit sent, so the cost of a crowded task
    // rises.
    std::fill(std::begin(load), std::end(load), k);
    TaskEntry* tasks = task_lists[player];
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        UnitRecord& unit = g.units[player][u];
        const int16_t type = unit_rule_type(unit);
        // Units marked near-foreign are engaged or already sent; nuclear units never take tasks.
        if (type < 0 || type == kNuclear || (unit.flags & kUnitNearForeign)) continue;
        const int16_t role = unit_role(unit);
        const int16_t continent = continent_of(unit.x, unit.y);
        const bool bomber = type == kBomber;
        const bool settled = (unit.flags & kFortifyingOrFortified) != 0;
        const bool in_city = has_city(unit.x, unit.y);
        int best = -1;
        int32_t best_cost = 0;
        for (int i = 0; i < kTaskCount; ++i) {
            const TaskEntry& task = tasks[i];
            if (task.role == kFreeEntry || task.x >= kMapWidth || task.y >= kMapHeight) continue;
            const int32_t priority = task.priority;
            const int32_t d = distance(unit.x, task.x, unit.y, task.y);
            int32_t cost;
            // Bombers take sea-attack tasks as well as those of their own role, on any continent.
            // They take only tasks of odd priority, and of those only half the indices,
            // alternating every two turns. The cost doubles beyond one turn's range.
            if (bomber && (task.role == kRoleSeaAttack || task.role == role)) {
                if (priority % 2 == 0 || (i + g.turn / 2) % 2 == 0) continue;
                cost = d * (d > unit_rule(unit).moves ? 4 : 2) / (priority + 1);
            } else {
                if (task.role != role || continent_of(task.x, task.y) != continent) continue;
                // Example: 6 squares away, load 3 and priority 2 give a cost of 6.
                cost = d * load[i] / (priority + 1);
            }
            // A fortifying or fortified unit leaves only for priority 2 or more and only when not
            // in a city. Once the task already has a unit sent, it also needs a cost of at most
            // priority times k.
            if (settled && (priority < 2 || (cost > priority * k && load[i] != k) || in_city)) continue;
            // Any unit ignores a task whose cost divided by k exceeds four times its priority.
            // With k 3 and priority 2, costs up to 26 pass.
            if (priority * 4 < cost / k) continue;
            // The lowest cost wins; ties keep the earlier task.
            if (best < 0 || cost < best_cost) {
                best = i;
                best_cost = cost;
            }
        }
        if (best < 0) continue;
        unit.goto_x = tasks[best].x;
        unit.goto_y = tasks[best].y;
        unit.flags = uint8_t((unit.flags | kUnitNearForeign) & ~kUnitOrders);
        load[best] = add_word(load[best], 1);
    }
}

}  // namespace

// Clears the state that lives only for the session; goals in the game state are left untouched.
void reset_strategy_session() {
    for (auto& list : task_lists)
        for (TaskEntry& task : list) task = TaskEntry{};
    std::memset(block_grid, 0, sizeof block_grid);
    at_war = false;
    shared_continent_mask = 0;
}

bool computer_controlled(int16_t player) {
    // A set bit in the human mask marks a person's player; a clear bit means the computer plays
    // it.
    return !((game_state.human_player_mask >> (player & 7)) & 1);
}

int16_t unit_role(const UnitRecord& unit) {
    return unit_rule_type(unit) < 0 ? int16_t(-1) : unit_rule(unit).role;
}

int16_t continent_of(int16_t x, int16_t y) {
    return int16_t(landmass_at(x, y) & 15);
}

uint8_t& block_at(int16_t x, int16_t y) {
    // Coordinates are divided by 4 and clamped into the grid, so squares past the edge share the
    // last block; cells are stored column by column.
    const int bx = std::clamp<int>(x / 4, 0, kBlockColumns - 1);
    const int by = std::clamp<int>(y / 4, 0, kBlockRows - 1);
    return block_grid[bx * kBlockRows + by];
}

const TerrainRule& terrain_rule_at(int16_t x, int16_t y) {
    // A row outside kTerrain's 2 * kTerrainTypeCount rows yields this fixed rule instead of
    // reading past the table.
    static constexpr TerrainRule kNoTerrain{"", 1, 2, 0, 0, 0, -1};
    const int16_t row = terrain_row_at(x, y);
    return row >= 0 && row < 2 * kTerrainTypeCount ? kTerrain[row] : kNoTerrain;
}

void post_task(int16_t player, int16_t x, int16_t y, int16_t role, int16_t priority) {
    if (!is_slot(player) || !is_on_map(x, y) || role < 0 || role > kRoleDiplomat) return;
    // Priorities are clamped to 0..255 to fit the byte field. The direct dispatch below runs
    // whether or not the entry was added.
    priority = std::clamp<int16_t>(priority, 0, 255);
    insert_entry(task_lists[player], kTaskCount, x, y, role, priority, same_task);
    dispatch_to_task(player, x, y, role);
}

void post_goal(int16_t player, int16_t x, int16_t y, int16_t role, int16_t priority) {
    if (!is_slot(player) || !is_on_map(x, y) || role < 0 || role > kRoleDiplomat) return;
    GoalEntry goals[kGoalCount];
    read_goals(player, goals);
    // Goals are clamped to 0..127 because they are stored in signed bytes, and they are written
    // back only when one was inserted.
    if (insert_entry(goals, kGoalCount, x, y, role, std::clamp<int16_t>(priority, 0, 127), same_goal))
        write_goals(player, goals);
}

void drop_goals(int16_t player, int16_t role, int16_t x, int16_t y, int16_t radius) {
    if (!is_slot(player)) return;
    for (int i = 0; i < kGoalCount; ++i) {
        if (game_state.goal_kind[player][i] != role) continue;
        const int16_t gx = uint8_t(game_state.goal_x[player][i]), gy = uint8_t(game_state.goal_y[player][i]);
        // Only the kind is freed; the coordinates stay in place.
        if (distance(gx, x, gy, y) <= radius) game_state.goal_kind[player][i] = kFreeEntry;
    }
}

// Empties the player's tasks and refills them from its goals. Invalid goals are freed and written
// back, and only roles up to kRoleDefence become tasks.
void rebuild_tasks(int16_t player) {
    if (!is_slot(player)) return;
    for (TaskEntry& task : task_lists[player]) task = TaskEntry{};
    GoalEntry goals[kGoalCount];
    read_goals(player, goals);
    for (GoalEntry& goal : goals) {
        if (goal.role == kFreeEntry) continue;
        if (!goal_valid(goal)) {
            goal.role = kFreeEntry;
            continue;
        }
        if (goal.role <= kRoleDefence)
            insert_entry(task_lists[player], kTaskCount, goal.x, goal.y, goal.role, goal.priority, same_task);
    }
    write_goals(player, goals);
}

void clear_goals(int16_t player) {
    if (!is_slot(player)) return;
    for (int i = 0; i < kGoalCount; ++i) {
        game_state.goal_kind[player][i] = kFreeEntry;
        game_state.goal_priority[player][i] = 0;
        game_state.goal_x[player][i] = game_state.goal_y[player][i] = 0;
    }
}

void replan_continent(int16_t player, int16_t continent) {
    if (!is_slot(player)) return;
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& city = game_state.cities[i];
        if (city.status == -1 || (city.owner & 7) != player) continue;
        // A continent of -1 re-plans every city of the player.
        if (continent >= 0 && continent_of(city.x, city.y) != continent) continue;
        set_production(i, choose_production(player, i));
    }
}

void computer_strategy(int16_t player) {
    if (!is_slot(player)) return;
    GameState& g = game_state;
    // The player's shared bit and at_war are recomputed from scratch here.
    shared_continent_mask = uint16_t(shared_continent_mask & ~(1u << player));
    at_war = false;
    for (int16_t q = 1; q < kSlotCount; ++q)
        if (q != player && at_war_with(player, q)) at_war = true;
    count_units(player);
    // k sets the starting load and the cost scale in assign_tasks: military units divided by 8,
    // held to 3..99. For example, 40 units give 5 and 10 give 3.
    const int16_t k = std::clamp<int16_t>(int16_t(g.military_unit_count[player] / 8), 3, 99);
    count_cities(player);
    // Counted after count_units and count_cities have marked the grid for this player.
    g.territory_blocks[player] =
        int16_t(std::count_if(std::begin(block_grid), std::end(block_grid), [](uint8_t b) { return b != 0; }));
    choose_policies(player);
    // Policies are chosen for every slot, but slot 0 and players a person controls stop here.
    if (player == 0 || !computer_controlled(player)) return;
    // A computer player with neither settlers nor cities is reported destroyed through the unit
    // links and plans nothing more.
    if (g.settlers_count[player] == 0 && g.city_count[player] == 0) {
        unit_links().civilization_destroyed(player, 0);
        return;
    }
    choose_government(player);
    disband_obsolete(player);
    assign_tasks(player, k);
}

}  // namespace game
