/*
 * Checks the computer's planning layer. It covers how post_task orders, deduplicates and trims a
 * player's task list, and when a posted sea or air task sends a unit at once. It also covers how
 * computer_strategy sets continent policies, tallies military figures, posts tasks for enemy and
 * empty cities, ends a civilization with nothing left and disbands obsolete units. A last test
 * shows how saved goals are checked and rebuilt into tasks. Each test starts from the AiTest world
 * and reads task_lists and game_state directly after the call.
 */
#include <gtest/gtest.h>

#include "ai_fixture.h"
#include "game/ai/strategy.h"
#include "game/cities/city_figures.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_links.h"
#include "support/game_records.h"

namespace game {

namespace {

constexpr int8_t kPhalanx = 2;
constexpr int8_t kLegion = 3;
constexpr int8_t kIronclad = 19;
constexpr int8_t kFighter = 14;

using StrategyTest = AiTest;

// Shorthand for entry i of a player's task list; an entry whose role is kFreeEntry is empty.
const TaskEntry& task(int16_t player, int i) {
    return task_lists[player][i];
}

TEST_F(StrategyTest, PostTaskKeepsTheDuplicateRuleAndTheOrder) {
    post_task(kComputer, 20, 20, kRoleDefence, 3);
    // Held with a priority not above the new one: nothing is added.
    post_task(kComputer, 20, 20, kRoleDefence, 3);
    // Even priority 6 adds nothing, and the held entry keeps priority 3, as the check on entry 1
    // below confirms.
    post_task(kComputer, 20, 20, kRoleDefence, 6);
    EXPECT_EQ(task(kComputer, 1).role, kFreeEntry);
    // A lower priority than the held one adds a second entry after it.
    post_task(kComputer, 20, 20, kRoleDefence, 1);
    // The list now reads defence 3 then defence 1.
    EXPECT_EQ(task(kComputer, 1).role, kRoleDefence);
    EXPECT_EQ(task(kComputer, 1).priority, 1);
    // A higher one goes first; another role at the same square is its own.
    post_task(kComputer, 30, 20, kRoleAttack, 5);
    post_task(kComputer, 20, 20, kRoleAttack, 2);
    // The final order is attack 5 at (30, 20), defence 3, attack 2 at (20, 20), defence 1, so the
    // list stays sorted by falling priority.
    EXPECT_EQ(task(kComputer, 0).x, 30);
    EXPECT_EQ(task(kComputer, 1).priority, 3);
    EXPECT_EQ(task(kComputer, 2).role, kRoleAttack);
    EXPECT_EQ(task(kComputer, 3).priority, 1);
}

TEST_F(StrategyTest, FullTaskListDropsItsLowestOrRefuses) {
    // Fills all kTaskCount entries at equal priority 4; each equal one goes after the others, so
    // the last posted is last.
    for (int16_t i = 0; i < kTaskCount; ++i) post_task(kComputer, int16_t(20 + i), 10, kRoleAttack, 4);
    EXPECT_EQ(task(kComputer, kTaskCount - 1).x, 20 + kTaskCount - 1);
    post_task(kComputer, 70, 30, kRoleAttack, 4);  // not above the last entry
    for (const TaskEntry& t : task_lists[kComputer]) EXPECT_NE(t.x, 70);
    // Priority 9 goes to the front and pushes the entry at x = 20 + kTaskCount - 1 off the end.
    post_task(kComputer, 70, 30, kRoleAttack, 9);
    EXPECT_EQ(task(kComputer, 0).x, 70);
    EXPECT_EQ(task(kComputer, kTaskCount - 1).x, 20 + kTaskCount - 2);  // the last fell off
}

TEST_F(StrategyTest, SeaAndAirTasksDispatchAUnitAtOnce) {
    const int16_t ship = place(kComputer, kIronclad, 5, 20);  // 12 moves left
    const int16_t legion = place(kComputer, kLegion, 30, 20);
    // Role 1 never dispatches; the ship is on another body than land squares.
    post_task(kComputer, 31, 20, kRoleAttack, 5);
    EXPECT_EQ(game_state.units[kComputer][legion].goto_x, kNoneByte);
    post_task(kComputer, 5, 30, kRoleSeaAttack, 2);  // 10 away: 20 > 12 moves
    EXPECT_EQ(game_state.units[kComputer][ship].goto_x, kNoneByte);
    // Five squares away costs 10 of the ship's 12 moves, so this time it is sent.
    post_task(kComputer, 5, 25, kRoleSeaAttack, 2);
    const UnitRecord& sent = game_state.units[kComputer][ship];
    EXPECT_EQ(sent.goto_x, 5);
    EXPECT_EQ(sent.goto_y, 25);
    EXPECT_TRUE(sent.flags & kUnitNearForeign);
    // Not the civilization moving now, or a person's: no dispatch.
    const int16_t fighter = place(kComputer, kFighter, 30, 30);
    acting_player = kRival;
    // Posted while the rival acts, so the computer's fighter keeps no goto.
    post_task(kComputer, 30, 33, kRoleAir, 2);
    EXPECT_EQ(game_state.units[kComputer][fighter].goto_x, kNoneByte);
    acting_player = kComputer;
    // With the computer acting again, the same square sends the fighter.
    post_task(kComputer, 30, 33, kRoleAir, 4);
    EXPECT_EQ(game_state.units[kComputer][fighter].goto_y, 33);
    const int16_t human_fighter = place(kHuman, kFighter, 40, 30);
    acting_player = kHuman;
    // The human acts and owns this fighter, yet no goto is set.
    post_task(kHuman, 40, 32, kRoleAir, 4);
    EXPECT_EQ(game_state.units[kHuman][human_fighter].goto_x, kNoneByte);
}

TEST_F(StrategyTest, PoliciesFollowWhoLivesOnTheContinent) {
    // Continent 3: the computer has nothing there, the rival lives there.
    for (int16_t x = 60; x < 70; ++x)
        for (int16_t y = 10; y < 20; ++y) land(x, y, 3);
    // Body 3 gets a size and a site count, and the rival's lone phalanx is its only presence
    // there.
    game_state.body_sizes[0][3] = 100;
    game_state.site_counts[3] = 1;  // fewer than 6 x its cities + 2
    place(kRival, kPhalanx, 62, 12);
    // Each case sets the relation and whether the computer knows Map Making, then expects a policy
    // for continent 3.
    struct Case {
        bool peaceful;
        bool map_making;
        int16_t policy;
    };
    for (const Case& c : {Case{true, false, kPolicyDevelop}, Case{true, true, kPolicyExpand},
                          Case{false, false, kPolicyAttack}, Case{false, true, kPolicyAttack}}) {
        if (c.peaceful)
            peace(kComputer, kRival);
        else
            game_state.diplomacy[kComputer][kRival] = game_state.diplomacy[kRival][kComputer] = 0;
        game_state.advance_bits[kComputer][0] = c.map_making ? uint16_t(1u << kMapMaking) : 0;
        // The rival plans first, so the figures it writes for itself are fresh when the computer
        // plans.
        computer_strategy(kRival);
        computer_strategy(kComputer);
        // Peace gives develop, or expand once Map Making is known; without peace the policy is
        // attack either way.
        EXPECT_EQ(game_state.continent_policy[kComputer][3], c.policy)
            << "peaceful " << c.peaceful << " map making " << c.map_making;
    }
    // A hostile rival with cities where the computer stands makes it an
    // attack continent; a strong one a defence continent.
    war(kComputer, kRival);
    // Now both sides hold a city on continent 3, each with one unit in it.
    city(kComputer, 64, 15, 3);
    place(kComputer, kLegion, 64, 15);
    city(kRival, 66, 12, 3);
    place(kRival, kPhalanx, 66, 12);  // defence 4 against attack 3, attack 2 against defence 1
    computer_strategy(kRival);
    computer_strategy(kComputer);
    // Against the stronger rival phalanx the policy turns to defence, and at_war is set.
    EXPECT_EQ(game_state.continent_policy[kComputer][3], kPolicyDefend);
    EXPECT_TRUE(at_war);
    // Continents where nobody stands, 0 and 15, keep policy 0.
    EXPECT_EQ(game_state.continent_policy[kComputer][0], 0);
    EXPECT_EQ(game_state.continent_policy[kComputer][15], 0);
}

TEST_F(StrategyTest, TalliesCountStoredDefendersAndMarkBlocks) {
    // One phalanx is written into the city's first stored-defender byte together with a flag bit,
    // and it enters the tallies without a unit record.
    const int16_t c = city(kComputer, 40, 20, 4);
    game_state.cities[c].stored_defenders[0] = uint8_t(kPhalanx | 0x40);
    place(kComputer, kLegion, 41, 20);
    place(kComputer, kSettlers, 50, 30);
    place(kComputer, kNuclear, 50, 31);  // not counted
    computer_strategy(kComputer);
    const GameState& g = game_state;
    EXPECT_EQ(g.military_power[kComputer], 1 + 2 + 3 + 1 + 0 + 1);
    EXPECT_EQ(g.continent_defence[kComputer][1], 2 + 1 + 1);
    EXPECT_EQ(g.continent_attack[kComputer][1], 1 + 3);
    // Only the legion counts as a military unit; the stored phalanx, the settlers and the nuclear
    // unit do not.
    EXPECT_EQ(g.settlers_count[kComputer], 1);
    EXPECT_EQ(g.military_unit_count[kComputer], 1);
    EXPECT_EQ(g.city_count[kComputer], 1);
    // Citizens follow city size, here 4.
    EXPECT_EQ(g.citizen_count[kComputer], 4);
    EXPECT_EQ(g.territory_blocks[kComputer], 2);
    EXPECT_EQ(block_grid[10 * kBlockRows + 5], 0x01 | (1 << (kRoleAttack + 1)));
}

TEST_F(StrategyTest, EnemyAndEmptyCitiesCallForUnitsAndIdleUnitsGo) {
    war(kComputer, kRival);
    game_state.turn = 11;
    const int16_t enemy = city(kRival, 30, 20, 3);  // (slot 0 + 11) % 4 != 0
    place(kRival, kPhalanx, 30, 20);
    const int16_t own = city(kComputer, 40, 20, 3);  // empty
    const int16_t legion = place(kComputer, kLegion, 33, 20);
    const int16_t phalanx = place(kComputer, kPhalanx, 44, 20);
    // One pass posts attack 5 on the enemy city and defence 4 on the empty own city, then sends
    // the idle legion and phalanx to them.
    computer_strategy(kComputer);
    bool attack_task = false, defence_task = false;
    for (const TaskEntry& t : task_lists[kComputer]) {
        attack_task |= t.role == kRoleAttack && t.x == 30 && t.priority == 5;
        defence_task |= t.role == kRoleDefence && t.x == 40 && t.priority == 4;
    }
    EXPECT_TRUE(attack_task);
    EXPECT_TRUE(defence_task);
    EXPECT_EQ(game_state.units[kComputer][legion].goto_x, game_state.cities[enemy].x);
    EXPECT_EQ(game_state.units[kComputer][phalanx].goto_x, game_state.cities[own].x);
    // The phalanx heading home is also flagged kUnitNearForeign, like the ship sent in the
    // dispatch test.
    EXPECT_TRUE(game_state.units[kComputer][phalanx].flags & kUnitNearForeign);
}

TEST_F(StrategyTest, AComputerWithoutSettlersOrCitiesIsDestroyed) {
    int16_t destroyed = -1;
    // The callback captures nothing, so it reaches the local through this static pointer.
    static int16_t* seen = nullptr;
    seen = &destroyed;
    unit_links().civilization_destroyed = [](int16_t victim, int16_t) { *seen = victim; };
    place(kComputer, kLegion, 30, 20);
    // With a lone legion, no settlers and no city, the callback gets the computer's own index as
    // victim.
    computer_strategy(kComputer);
    EXPECT_EQ(destroyed, kComputer);
    destroyed = -1;
    computer_strategy(kHuman);  // a person's civilization is never planned
    EXPECT_EQ(destroyed, -1);
}

TEST_F(StrategyTest, GoalsFromASaveAreCheckedAndBecomeTasks) {
    // Two valid goals fill entries 0 and 1; entries 2 and 3 are then written directly to mimic bad
    // saved data.
    post_goal(kComputer, 20, 20, kRoleSettlers, 2);
    post_goal(kComputer, 21, 20, kRoleSettlers, 2);
    game_state.goal_kind[kComputer][2] = 9;  // no role
    game_state.goal_x[kComputer][3] = 90;    // off the map
    game_state.goal_kind[kComputer][3] = kRoleSettlers;
    // The rebuild frees the goals with an unknown kind or an off-map square and turns the valid
    // ones into tasks in their order.
    rebuild_tasks(kComputer);
    EXPECT_EQ(game_state.goal_kind[kComputer][2], kFreeEntry);
    EXPECT_EQ(game_state.goal_kind[kComputer][3], kFreeEntry);
    EXPECT_EQ(task(kComputer, 0).x, 20);
    EXPECT_EQ(task(kComputer, 1).x, 21);
    EXPECT_EQ(task(kComputer, 2).role, kFreeEntry);
    // Dropping the settlers goal at (20, 20) frees only entry 0; the goal at (21, 20) stays.
    drop_goals(kComputer, kRoleSettlers, 20, 20, 0);
    EXPECT_EQ(game_state.goal_kind[kComputer][0], kFreeEntry);
    EXPECT_EQ(game_state.goal_kind[kComputer][1], kRoleSettlers);
    // With every goal cleared, a rebuild leaves the task list empty.
    clear_goals(kComputer);
    rebuild_tasks(kComputer);
    EXPECT_EQ(task(kComputer, 0).role, kFreeEntry);
}

TEST_F(StrategyTest, ObsoleteUnitsAreDisbandedUnlessNeeded) {
    game_state.turn = 16;
    grant_advance(kComputer, kGunpowder);
    const int16_t c = city(kComputer, 40, 20, 3);
    (void)c;
    const int16_t guard = place(kComputer, kPhalanx, 40, 20);   // slot 0: alone in its city
    const int16_t spare = place(kComputer, kSettlers, 50, 20);  // slot 1
    const int16_t field = place(kComputer, kPhalanx, 60, 20);   // slot 2
    (void)spare;
    game_state.turn = 14;  // (2 + 14) % 16 == 0 for the unit in slot 2
    computer_strategy(kComputer);
    // With Gunpowder known, the field phalanx in slot 2 comes up on turn 14 and is disbanded.
    EXPECT_EQ(game_state.units[kComputer][field].type, -1);
    // On turn 16 slot 0 comes up, since (0 + 16) % 16 == 0, but the guard is its city's lone
    // defender and stays.
    game_state.turn = 16;
    computer_strategy(kComputer);
    EXPECT_EQ(game_state.units[kComputer][guard].type, kPhalanx);
}

}  // namespace

}  // namespace game
