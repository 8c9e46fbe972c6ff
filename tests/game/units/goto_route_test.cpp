/*
 * Checks go-to movement: the bounded flood that route_length runs between two squares, the
 * direction goto_step chooses each turn, how block_route picks an intermediate target from the
 * block link table, and local_route_step. The fixture starts a headless world, resets the route
 * cache and sea links, makes every square grassland on landmass 1 and sets the ocean body sizes.
 * Tests then carve water with sea() and write units straight into their slots with unit(). walk()
 * applies goto_step repeatedly and checks that the unit never stands on ocean. route_length reuses
 * its last flood for the same target, so tests reset the cache between queries.
 */
#include "game/units/goto_route.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/world/world_headless.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "support/program_exit.h"

namespace game {

namespace {

constexpr uint8_t kGrassCode = 10;
constexpr uint8_t kOceanCode = 1;
constexpr uint8_t kMountainCode = 13;
constexpr int16_t kComputer = 1;
constexpr int16_t kHuman = 7;

class GotoRouteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        catch_program_exits();
        start_headless_world(1);
        reset_route_cache();
        std::memset(sea_links, 0, sizeof sea_links);
        game_state.human_player = kHuman;
        for (int16_t x = 0; x < kMapWidth; ++x)
            for (int16_t y = 0; y < kMapHeight; ++y) land(x, y);
        // Body 1 is large, while body 2 has only 2 squares; body 2 is the small body used in the
        // greedy-step case.
        game_state.body_sizes[0][1] = 4000;
        game_state.body_sizes[1][1] = 4000;
        game_state.body_sizes[1][2] = 2;
    }

    static void land(int16_t x, int16_t y, uint8_t code = kGrassCode) {
        set_terrain_code(x, y, code);
        set_landmass(x, y, 1);
    }
    // body is stored as the square's landmass, so sea squares of different bodies stay apart.
    static void sea(int16_t x, int16_t y, uint8_t body = 1) {
        set_terrain_code(x, y, kOceanCode);
        set_landmass(x, y, body);
    }

    // Writes a unit record directly, with 3 moves, no last direction and no stack link. The
    // returned reference lets a test read what goto_step changed.
    static UnitRecord& unit(int16_t player, int16_t index, int8_t type, int16_t x, int16_t y,
                            int16_t gx, int16_t gy) {
        UnitRecord& u = game_state.units[player][index];
        u.type = type;
        u.x = uint8_t(x);
        u.y = uint8_t(y);
        u.goto_x = uint8_t(gx);
        u.goto_y = uint8_t(gy);
        u.moves_left = 3;
        u.last_direction = kNoneByte;
        u.next_in_stack = kNoneByte;
        return u;
    }

    // Follows the go-to steps; returns the steps taken, -1 when stuck.
    static int walk(int16_t player, int16_t index, int limit) {
        UnitRecord& u = game_state.units[player][index];
        for (int steps = 0; steps < limit; ++steps) {
            if (u.x == u.goto_x && u.y == u.goto_y) return steps;
            int16_t d = goto_step(player, index);
            // 0, -1 or any other value outside 1..8 ends the walk as stuck; arrival has already
            // been caught above.
            if (d < 1 || d > 8) return -1;
            // x wraps around the seam; y does not.
            u.x = uint8_t(wrap_x(int16_t(u.x + kSquareOffsets[d].dx)));
            u.y = uint8_t(u.y + kSquareOffsets[d].dy);
            EXPECT_NE(terrain_at(u.x, u.y), kOcean) << int(u.x) << "," << int(u.y);
        }
        return -1;
    }
};

TEST_F(GotoRouteTest, route_length_joins_squares_within_the_limit) {
    struct Case {
        int16_t steps, limit;
        bool joined;
    };
    // A joined route reports 1 + 3 × steps and must not exceed limit. With limit 20, 6 steps give
    // 19 and join, while 7 give 22 and fail. With limit 18, 5 steps give 16 and join, while 6 give
    // 19 and fail.
    for (Case c : {Case{6, 20, true}, Case{7, 20, false}, Case{5, 18, true}, Case{6, 18, false}}) {
        reset_route_cache();
        int16_t r = route_length(10, 20, int16_t(10 + c.steps), 20, false, c.limit);
        if (c.joined)
            EXPECT_EQ(r, 1 + 3 * c.steps) << c.steps << " " << c.limit;
        else
            EXPECT_EQ(r, -1) << c.steps << " " << c.limit;
    }
    // Player 0's scratch unit slot is empty again after the queries.
    EXPECT_EQ(game_state.units[0][kScratchUnit].type, -1);
}

TEST_F(GotoRouteTest, route_length_does_not_cross_water) {
    for (int16_t y = 0; y < kMapHeight; ++y) sea(13, y);
    // A sea column running the full height at x = 13 keeps a land route from crossing.
    EXPECT_EQ(route_length(11, 20, 15, 20, false, 99), -1);
    reset_route_cache();
    // With true the route runs through water: 5 steps down the channel cost 1 + 3 × 5 = 16.
    EXPECT_EQ(route_length(13, 10, 13, 15, true, 99), 1 + 3 * 5);  // a ship along the channel
}

TEST_F(GotoRouteTest, land_unit_goes_across_the_seam) {
    // From x = 1 to x = 78 across the wrap, the path 1, 0, 79, 78 takes three steps.
    unit(kComputer, 0, kMilitia, 1, 20, 78, 20);
    // West, south-west and north-west cost alike and lie equally near; the
    // first direction of the tie wins.
    EXPECT_EQ(goto_step(kComputer, 0), 6);
    // goto_step recorded a direction; clearing it lets walk start as a fresh order.
    game_state.units[kComputer][0].last_direction = kNoneByte;
    EXPECT_EQ(walk(kComputer, 0, 10), 3);
}

TEST_F(GotoRouteTest, local_route_leads_around_water) {
    // A wall of sea between the unit and its target, open to the south.
    for (int16_t y = 5; y <= 16; ++y) sea(13, y);
    unit(kComputer, 0, kMilitia, 10, 10, 16, 10);
    int steps = walk(kComputer, 0, 30);
    // The sea wall spans y 5 to 16, so the route must go around it: longer than the straight 6
    // steps, yet bounded.
    EXPECT_GT(steps, 6);
    EXPECT_LT(steps, 20);
}

TEST_F(GotoRouteTest, human_unit_next_to_its_target_steps_on_and_clears_the_order) {
    UnitRecord& u = unit(kHuman, 3, kMilitia, 30, 30, 31, 29);
    // Next to the target the unit steps straight on and the order is cleared; when already on it,
    // 0 is returned and the order is cleared too.
    EXPECT_EQ(goto_step(kHuman, 3), 2);
    EXPECT_EQ(u.goto_x, kNoneByte);
    UnitRecord& v = unit(kHuman, 4, kMilitia, 30, 30, 30, 30);
    EXPECT_EQ(goto_step(kHuman, 4), 0);
    EXPECT_EQ(v.goto_x, kNoneByte);
}

TEST_F(GotoRouteTest, reversal_stops_the_unit_except_between_four_and_eight) {
    constexpr int8_t kFighter = 14;
    // A land unit far from its target with no block links takes the greedy
    // step; with the diagonals barred, west is best and reverses east.
    std::memset(game_state.block_links, 0, sizeof game_state.block_links);
    sea(39, 19, 2);
    sea(39, 21, 2);
    UnitRecord& u = unit(kComputer, 0, kMilitia, 40, 20, 30, 20);
    u.last_direction = 3;
    // The reversing step is refused with -1 and the unit's moves are spent.
    EXPECT_EQ(goto_step(kComputer, 0), -1);
    EXPECT_EQ(u.moves_left, 0);

    UnitRecord& v = unit(kComputer, 1, kFighter, 60, 30, 50, 20);
    v.last_direction = 4;
    // After last direction 4 the fighter may take 8, and last_direction records it.
    EXPECT_EQ(goto_step(kComputer, 1), 8);
    EXPECT_EQ(v.last_direction, 8);
}

TEST_F(GotoRouteTest, a_unit_with_last_direction_four_and_no_step_loses_its_moves) {
    // A single land square inside a block of sea: no step exists, so the unit loses both its moves
    // and its order.
    for (int16_t x = 35; x <= 45; ++x)
        for (int16_t y = 15; y <= 25; ++y) sea(x, y);
    land(40, 20);
    UnitRecord& u = unit(kComputer, 0, kMilitia, 40, 20, 60, 20);
    u.last_direction = 4;
    EXPECT_EQ(goto_step(kComputer, 0), -1);
    EXPECT_EQ(u.moves_left, 0);
    EXPECT_EQ(u.goto_x, kNoneByte);
}

TEST_F(GotoRouteTest, greedy_step_never_enters_a_small_ocean_body) {
    constexpr int8_t kFighter = 14;
    sea(41, 20, 2);  // a body of two squares
    UnitRecord& u = unit(kComputer, 0, kFighter, 40, 20, 50, 20);
    int16_t d = goto_step(kComputer, 0);
    // The target lies due east, and 41,20 belongs to body 2, so one of 2 or 4 is taken instead.
    EXPECT_TRUE(d == 2 || d == 4) << d;
    (void)u;
}

TEST_F(GotoRouteTest, block_route_without_an_entry_block_targets_the_go_to_square) {
    std::memset(game_state.block_links, 0, sizeof game_state.block_links);
    game_state.block_links[5 * kBlockRows + 5] = 0x04;  // the unit's block links east
    game_state.block_links[6 * kBlockRows + 5] = 0x40;
    // No entry block is found, so the route target becomes the go-to square 70,40 and 1 is
    // returned.
    unit(kComputer, 0, kMilitia, 21, 21, 70, 40);
    EXPECT_EQ(block_route(kComputer, 0), 1);
    EXPECT_EQ(route_target_x, 70);
    EXPECT_EQ(route_target_y, 40);
}

TEST_F(GotoRouteTest, block_route_heads_for_the_next_block_of_the_path) {
    std::memset(game_state.block_links, 0, sizeof game_state.block_links);
    // A chain of east and west links along block row 5, from block 2 to block 10.
    for (int bx = 2; bx < 10; ++bx) {
        game_state.block_links[bx * kBlockRows + 5] |= 0x04;
        game_state.block_links[(bx + 1) * kBlockRows + 5] |= 0x40;
    }
    unit(kComputer, 0, kMilitia, 9, 21, 41, 21);
    EXPECT_EQ(block_route(kComputer, 0), 1);
    // The route target is the intermediate square 13,21 rather than the go-to square 41,21.
    EXPECT_EQ(route_target_x, 13);
    EXPECT_EQ(route_target_y, 21);
}

TEST_F(GotoRouteTest, a_flood_over_costly_terrain_stays_inside_its_window) {
    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y) land(x, y, kMountainCode);
    constexpr int8_t kCavalry = 6;  // two moves: mountains cost 9 a step
    unit(kComputer, 0, kCavalry, 33, 33, 40, 40);
    route_target_x = 40;
    route_target_y = 40;
    // Limit 999 on all-mountain terrain; the step returned is 4.
    EXPECT_EQ(local_route_step(kComputer, 0, 999), 4);
    // The same target again: the last flood is reused and no cost is known.
    EXPECT_EQ(route_length(33, 47, 40, 40, false, 999), 0);
    reset_route_cache();
    // After the reset the flood is run again: 7 steps give 1 + 3 × 7 = 22.
    EXPECT_EQ(route_length(33, 47, 40, 40, false, 999), 1 + 3 * 7);
}

}  // namespace

}  // namespace game
