// A computer civilization's stock-taking and planning: the tallies of its
// units and cities per continent, the blocks of the map it holds, a policy
// for every continent, the places that need units (the task list, rebuilt
// every turn) and the city sites its units found (the goal list, saved with
// the game), and the assignment of idle units to tasks.
#pragma once

#include <cstdint>

#include "game/state/game_state.h"
#include "game/state/rule_tables.h"

namespace game {

// Unit roles, as the unit types give them.
enum UnitRole : int16_t {
    kRoleSettlers = 0,
    kRoleAttack = 1,
    kRoleDefence = 2,
    kRoleSeaAttack = 3,
    kRoleAir = 4,
    kRoleTransport = 5,
    kRoleDiplomat = 6,
};

// Continent policies.
enum ContinentPolicy : int16_t {
    kPolicyDevelop = 0,
    kPolicyAttack = 1,
    kPolicyDefend = 2,
    kPolicyExpand = 5,
};

inline constexpr int kTaskCount = 32;
inline constexpr int kGoalCount = 16;
inline constexpr int kContinentCount = 16;
inline constexpr int8_t kFreeEntry = -1;

struct TaskEntry {
    uint8_t x = 0;
    uint8_t y = 0;
    int8_t role = kFreeEntry;
    uint8_t priority = 0;
};

// Per civilization, sorted by priority (highest first); not saved.
extern TaskEntry task_lists[kSlotCount][kTaskCount];
// One byte per block of 4 x 4 squares (index bx * 13 + by), rebuilt for
// each civilization planned: bit 0 an own city, bit role + 1 an own unit of
// that role.
extern uint8_t block_grid[20 * 13];
// The civilization planned last has contact without peace with some
// civilization 1..7.
extern bool at_war;
// Bit c: civilization c has units on a continent where the human player has
// two cities or more.
extern uint16_t shared_continent_mask;

// Empty task lists and block grid, no war, no shared continent.
void reset_strategy_session();

// Not in `human_player_mask`: the computer plays the slot.
bool computer_controlled(int16_t player);
int16_t unit_role(const UnitRecord& unit);
// The continent (or ocean body) number of a square, 0..15.
int16_t continent_of(int16_t x, int16_t y);
uint8_t& block_at(int16_t x, int16_t y);
// The terrain rule of a square; for a code that is no terrain, one that
// costs one move, defends normally and yields nothing.
const TerrainRule& terrain_rule_at(int16_t x, int16_t y);

void post_task(int16_t player, int16_t x, int16_t y, int16_t role, int16_t priority);
void post_goal(int16_t player, int16_t x, int16_t y, int16_t role, int16_t priority);
void drop_goals(int16_t player, int16_t role, int16_t x, int16_t y, int16_t radius);
// The task list anew from the goals of roles 0..2; goals that name no
// square of the map or no role are dropped.
void rebuild_tasks(int16_t player);
void clear_goals(int16_t player);
// Every city of the player on the continent (-1: all) chooses its
// production again.
void replan_continent(int16_t player, int16_t continent);

void computer_strategy(int16_t player);

}  // namespace game
