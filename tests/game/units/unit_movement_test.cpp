/*
 * Covers single steps of unit movement and their side effects. move_unit_step charges moves in
 * thirds by terrain and roads, and it handles zones of control, boarding, peace prompts, foreign
 * cities and huts. end_unit_move burns fuel and may sink triremes, while refill_unit_moves,
 * wake_unit and unload_transport reset per-unit state. stack_tally sums values over a square's
 * stack, and create_unit never fills the scratch record. Tests that loop call SetUp again so each
 * case starts from a fresh board. Random outcomes are checked by seeding dos::srand, drawing, then
 * reseeding so the code under test repeats the same draw.
 */
#include "game/units/unit_movement.h"
#include "game/units/unit_moves.h"

#include <gtest/gtest.h>

#include "dos/c_library.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/zone_of_control.h"
#include "units_fixture.h"

namespace game {

namespace {

constexpr uint8_t kHillsCode = 12, kMountainsCode = 13, kForestCode = 2;
constexpr int16_t kNorth = 1, kEast = 3, kSouth = 5, kWest = 7;
constexpr int8_t kPhalanx = 2, kCavalry = 6, kFighter = 14, kBomber = 15, kTrireme = 16,
                 kTransport = 24, kCarrier = 23, kArmor = 11;

class UnitMovementTest : public UnitsTest {};

// One step east from (10, 10) to (11, 10): the target terrain, the improvements, the mover,
// whether a goto is set, and moves in thirds before and after.
struct CostCase {
    const char* what;
    uint8_t target_code;
    int16_t roads;  // improvement bits on both squares
    int16_t player;
    bool has_goto;
    uint8_t moves;
    uint8_t moves_after;
};

TEST_F(UnitMovementTest, step_costs_by_terrain_road_and_railroad) {
    // Costs are in thirds: grassland takes 3 and a road 1. The human without a goto crosses rails
    // for free, while a goto or the computer player still pays one third.
    const CostCase cases[] = {
        {"grassland", 10, 0, kHuman, false, 3, 0},
        {"hills with a full move always entered", kHillsCode, 0, kHuman, false, 3, 0},
        {"mountains with exactly 3 always entered", kMountainsCode, 0, kHuman, false, 3, 0},
        {"armor on grassland", 10, 0, kHuman, false, 9, 6},
        {"road", 10, kImprovementRoad, kHuman, false, 3, 2},
        {"road on the rails, human without goto", 10, kImprovementRoad | kImprovementRailroad,
         kHuman, false, 3, 3},
        {"rails on a goto pay", 10, kImprovementRoad | kImprovementRailroad, kHuman, true, 3, 2},
        {"computer pays on rails", 10, kImprovementRoad | kImprovementRailroad, kRival, false, 3,
         2},
    };
    for (const CostCase& c : cases) {
        SetUp();
        land(11, 10, c.target_code);
        // Low-nibble bits (road) are added before high-nibble bits (railroad), each on both
        // squares.
        if (c.roads) {
            add_improvements(c.roads & 0x0F, 10, 10);
            add_improvements(c.roads & 0x0F, 11, 10);
            if (c.roads & 0xF0) {
                add_improvements(c.roads & 0xF0, 10, 10);
                add_improvements(c.roads & 0xF0, 11, 10);
            }
        }
        // Cases with more than 3 thirds use Armor, which starts with 9.
        const int16_t u = place(c.player, c.moves > 3 ? kArmor : kPhalanx, 10, 10);
        UnitRecord& r = game_state.units[c.player][u];
        r.moves_left = c.moves;
        // Setting goto_x and goto_y is what makes the step count as goto movement.
        if (c.has_goto) r.goto_x = 30, r.goto_y = 30;
        move_unit_step(c.player, u, kEast);
        EXPECT_EQ(r.x, 11) << c.what;
        EXPECT_EQ(r.moves_left, c.moves_after) << c.what;
    }
}

TEST_F(UnitMovementTest, six_moves_fail_mountains_exactly_when_the_draw_exceeds_them) {
    land(11, 10, kMountainsCode);
    int failures = 0;
    // Sixty seeds, with the board rebuilt each time, so the mountain is set again after SetUp.
    for (uint16_t n = 1; n <= 60; ++n) {
        const uint16_t seed = uint16_t(n * 7919);
        SetUp();
        land(11, 10, kMountainsCode);
        const int16_t u = place(kHuman, kArmor, 10, 10);
        UnitRecord& r = game_state.units[kHuman][u];
        r.moves_left = 6;
        dos::srand(seed);
        // random(9) is drawn once from the seed, then the generator is reseeded so move_unit_step
        // makes the same draw.
        const int16_t draw = random(9);
        dos::srand(seed);
        move_unit_step(kHuman, u, kEast);
        // Mountains cost 9 thirds. With 6 left, a draw above 6 refuses the step and burns the
        // moves; any other draw lets the unit in.
        if (draw > 6) {
            ++failures;
            EXPECT_EQ(r.x, 10) << seed;
            EXPECT_EQ(r.moves_left, 0) << seed;
        } else {
            EXPECT_EQ(r.x, 11) << seed;
            EXPECT_EQ(r.moves_left, 0) << seed;  // 6 - 9 held at 0
        }
    }
    // Both branches must occur, with failures in fewer than half of the 60 seeds.
    EXPECT_GT(failures, 0);
    EXPECT_LT(failures, 30);
}

TEST_F(UnitMovementTest, rows_0_and_49_clamp_the_step_and_still_cost_it) {
    const int16_t u = place(kHuman, kCavalry, 10, 0);
    UnitRecord& r = game_state.units[kHuman][u];
    // North from row 0 stays in row 0, yet moves_left drops to 3, so the step was charged.
    move_unit_step(kHuman, u, kNorth);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.moves_left, 3);
    const int16_t v = place(kHuman, kCavalry, 20, 49);
    move_unit_step(kHuman, v, kSouth);
    EXPECT_EQ(game_state.units[kHuman][v].y, 49);
    EXPECT_EQ(game_state.units[kHuman][v].moves_left, 3);
    // x wraps round the seam.
    const int16_t w = place(kHuman, kCavalry, 0, 20);
    // West from column 0 wraps to column 79.
    move_unit_step(kHuman, w, kWest);
    EXPECT_EQ(game_state.units[kHuman][w].x, 79);
}

TEST_F(UnitMovementTest, neighbour_scans_skip_rows_off_the_map) {
    // A rival unit at (9, 49) sits where row -1 of column 10 would land in
    // the visibility map; it must not count as a neighbour of (10, 0).
    place(kRival, kPhalanx, 9, 49);
    place(kRival, kPhalanx, 11, 0);  // a true neighbour, for contrast
    // (11, 0) is a true neighbour, so the scan finds it.
    EXPECT_TRUE(foreign_neighbour(kHuman, 10, 0));
    // Removing rival record 1, the second unit placed, leaves only the unit at (9, 49).
    // foreign_neighbour, hostile_neighbour and zoc_square must all ignore it.
    game_state.units[kRival][1].type = -1;
    remove_unit_from_square(kRival, 1, 11, 0);
    EXPECT_FALSE(foreign_neighbour(kHuman, 10, 0));
    EXPECT_FALSE(hostile_neighbour(kHuman, 10, 0));
    EXPECT_FALSE(zoc_square(kHuman, 10, 0));

    // Long sight at the edge marks nothing beyond the rows of the map.
    for (uint8_t& square : game_state.visibility_map) square = 0;
    sea(30, 0);
    sea(30, 1);
    const int16_t ship = place(kHuman, 20, 30, 0);  // Cruiser: sight 3
    // With index x * kMapHeight + y, rows -1 and -2 of column 30 would land on (29, 49) and (29,
    // 48). Both must stay unseen while (30, 1) is marked.
    reveal_around(30, 0, kHuman, ship, 1);
    const auto seen = [](int16_t x, int16_t y) {
        return game_state.visibility_map[x * kMapHeight + y];
    };
    EXPECT_EQ(seen(29, 49), 0);
    EXPECT_EQ(seen(29, 48), 0);
    EXPECT_EQ(seen(30, 1) & (1 << kHuman), 1 << kHuman);
    for (uint8_t& square : game_state.visibility_map) square = 0;
    // From row 49, rows 50 and 51 of column 30 would land on (31, 0) and (31, 1), which must stay
    // unseen.
    reveal_around(30, 49, kHuman, ship, 1);
    EXPECT_EQ(seen(31, 0), 0);
    EXPECT_EQ(seen(31, 1), 0);
}

struct ZocCase {
    const char* what;
    int16_t to_x, to_y;
    bool moves;
};

TEST_F(UnitMovementTest, zone_of_control_between_two_enemy_units) {
    // Rival units at (10, 8) and (12, 11); the mover at (11, 9) is next to
    // the first, (11, 10) next to the second.
    const ZocCase cases[] = {
        {"empty square next to an enemy", 11, 10, false},
        {"square out of reach of enemies", 12, 9, true},
        {"the player's own stack next to an enemy", 12, 10, true},
        {"a city next to an enemy", 10, 10, true},
    };
    for (const ZocCase& c : cases) {
        SetUp();
        place(kRival, kPhalanx, 10, 8);
        place(kRival, kPhalanx, 12, 11);
        place(kHuman, kPhalanx, 12, 10);
        city(kHuman, 10, 10, 3);
        const int16_t u = place(kHuman, kArmor, 11, 9);
        UnitRecord& r = game_state.units[kHuman][u];
        int16_t d = 0;
        // Searches the eight directions for the one that leads from (11, 9) to the target.
        for (int16_t k = 1; k <= 8; ++k) {
            int16_t nx, ny;
            if (offset_square(11, 9, k, nx, ny) && nx == c.to_x && ny == c.to_y) d = k;
        }
        ASSERT_NE(d, 0) << c.what;
        // A goto is set so that a refused step can be seen clearing it to kNoneByte.
        r.goto_x = 40;
        move_unit_step(kHuman, u, d);
        EXPECT_EQ(r.x == c.to_x && r.y == c.to_y, c.moves) << c.what;
        if (!c.moves) {
            EXPECT_EQ(r.goto_x, kNoneByte) << c.what;
            ASSERT_EQ(notes.size(), 1u) << c.what;
            EXPECT_EQ(notes[0], "*ZOC");
        }
    }
}

TEST_F(UnitMovementTest, zone_of_control_spares_diplomats_and_units_coming_off_ships) {
    place(kRival, kPhalanx, 10, 8);
    place(kRival, kPhalanx, 12, 12);
    const int16_t diplomat = place(kHuman, kDiplomat, 11, 9);
    // A Diplomat steps south from beside the rival at (10, 8) and arrives.
    move_unit_step(kHuman, diplomat, kSouth);
    EXPECT_EQ(game_state.units[kHuman][diplomat].y, 10);
    // A sea neighbour does not hold a land square.
    SetUp();
    // The only enemy beside the start is a rival Trireme at sea at (10, 8). The target (11, 10)
    // borders the rival Phalanx at (12, 11), and the step still succeeds.
    sea(10, 8);
    place(kRival, kTrireme, 10, 8);
    place(kRival, kPhalanx, 12, 11);
    const int16_t u = place(kHuman, kArmor, 11, 9);
    move_unit_step(kHuman, u, kSouth);
    EXPECT_EQ(game_state.units[kHuman][u].y, 10);
}

TEST_F(UnitMovementTest, boarding_takes_free_space_and_the_ship_carries_its_capacity) {
    sea(11, 10);
    sea(12, 10);
    const int16_t ship = place(kHuman, kTrireme, 11, 10);  // capacity 2
    int16_t soldiers[3];
    // Three fortified Phalanxes step east onto the Trireme in order; only two of them fit.
    for (int16_t i = 0; i < 3; ++i) soldiers[i] = place(kHuman, kPhalanx, 10, 10, kUnitFortified);
    for (int16_t i = 0; i < 3; ++i) move_unit_step(kHuman, soldiers[i], kEast);
    EXPECT_EQ(game_state.units[kHuman][soldiers[0]].x, 11);
    EXPECT_EQ(game_state.units[kHuman][soldiers[1]].x, 11);
    EXPECT_EQ(game_state.units[kHuman][soldiers[2]].x, 10);  // no room left
    for (int16_t i = 0; i < 2; ++i) {
        const UnitRecord& r = game_state.units[kHuman][soldiers[i]];
        // Boarding replaces Fortified with Sentried and spends all moves.
        EXPECT_EQ(r.flags & (kUnitSentried | kUnitFortified), kUnitSentried);
        EXPECT_EQ(r.moves_left, 0);
    }
    EXPECT_EQ(free_transport_space(kHuman, ship), 0);
    // The stack counts the ship and its two passengers.
    EXPECT_EQ(stack_tally(kHuman, ship, kTallyUnits, 0), 3);
    // The ship sails with both.
    move_unit_step(kHuman, ship, kEast);
    for (int16_t i = 0; i < 2; ++i) EXPECT_EQ(game_state.units[kHuman][soldiers[i]].x, 12);
    // Disembarking leaves no moves.
    land(13, 10);
    UnitRecord& first = game_state.units[kHuman][soldiers[0]];
    // Moves are given back, so the zero after landing comes from disembarking itself.
    first.moves_left = 3;
    move_unit_step(kHuman, soldiers[0], kEast);
    EXPECT_EQ(first.x, 13);
    EXPECT_EQ(first.moves_left, 0);
}

TEST_F(UnitMovementTest, a_barbarian_transport_takes_every_unit_and_others_their_capacity) {
    // Barbarians in slot 0 carry all four sentried Phalanxes; the rival carries only the Trireme's
    // two.
    for (int16_t player : {int16_t(0), kRival}) {
        SetUp();
        sea(20, 20);
        sea(21, 20);
        const int16_t ship = place(player, kTrireme, 20, 20);
        for (int16_t i = 0; i < 4; ++i) place(player, kPhalanx, 20, 20, kUnitSentried);
        move_unit_step(player, ship, kEast);
        int16_t carried = 0;
        for (int16_t i = 1; i <= 4; ++i)
            if (game_state.units[player][i].x == 21) ++carried;
        EXPECT_EQ(carried, player == 0 ? 4 : 2) << player;
    }
}

TEST_F(UnitMovementTest, a_sunk_transport_takes_its_cargo_once) {
    sea(30, 30);
    const int16_t ship = place(kHuman, kTransport, 30, 30);
    for (int16_t i = 0; i < 3; ++i) place(kHuman, kPhalanx, 30, 30, kUnitSentried);
    const int16_t fighter = place(kHuman, kFighter, 30, 30);
    // Losses are counted only while this flag is set.
    counting_units_lost = true;
    delete_unit(kHuman, ship);
    counting_units_lost = false;
    EXPECT_EQ(game_state.units_active[kHuman][kPhalanx], 0);
    EXPECT_EQ(game_state.units_active[kHuman][kTransport], 0);
    // Each Phalanx and the Transport are counted once in units_lost, so cargo is not counted
    // twice.
    EXPECT_EQ(game_state.units_lost[kHuman][kPhalanx], 3);
    EXPECT_EQ(game_state.units_lost[kHuman][kTransport], 1);
    // The fighter is not cargo of a transport and stays, alone.
    EXPECT_EQ(game_state.units[kHuman][fighter].type, kFighter);
    EXPECT_EQ(game_state.units[kHuman][fighter].next_in_stack, kNoneByte);
    // The square's stack now starts and ends at the Fighter.
    EXPECT_EQ(unit_at(30, 30), fighter);
}

TEST_F(UnitMovementTest, a_carrier_lands_and_refuels_aircraft) {
    sea(40, 40);
    sea(41, 40);
    place(kHuman, kCarrier, 41, 40);
    land(39, 40);
    const int16_t plane = place(kHuman, kBomber, 39, 40);
    UnitRecord& r = game_state.units[kHuman][plane];
    r.counter = 0;
    // Two steps east: from land at column 39 to sea at column 40, then onto the Carrier at column
    // 41.
    move_unit_step(kHuman, plane, kEast);
    move_unit_step(kHuman, plane, kEast);
    EXPECT_EQ(r.x, 41);
    EXPECT_EQ(r.moves_left, 0);
    EXPECT_EQ(r.counter, 2);
}

struct FuelCase {
    const char* what;
    int8_t type;
    uint8_t fuel;
    bool in_city;
    bool lost;
    uint8_t fuel_after;
};

TEST_F(UnitMovementTest, air_units_burn_fuel_at_the_end_of_their_move) {
    // counter serves as fuel here. A Fighter at 0 outside a city is lost, and a Bomber at 1 drops
    // to 0 and survives but at 0 is lost. In a city the Bomber's counter becomes 1 and the
    // Fighter's stays 0.
    const FuelCase cases[] = {
        {"fighter out of fuel", kFighter, 0, false, true, 0},
        {"fighter refuelled in a city", kFighter, 0, true, false, 0},
        {"bomber one turn out", kBomber, 1, false, false, 0},
        {"bomber two turns out", kBomber, 0, false, true, 0},
        {"bomber back home", kBomber, 0, true, false, 1},
    };
    for (const FuelCase& c : cases) {
        SetUp();
        // A city of size 2 on the plane's own square.
        if (c.in_city) city(kHuman, 50, 20, 2);
        const int16_t u = place(kHuman, c.type, 50, 20);
        UnitRecord& r = game_state.units[kHuman][u];
        r.counter = c.fuel;
        r.moves_left = 0;
        end_unit_move(kHuman, u);
        EXPECT_EQ(r.type == -1, c.lost) << c.what;
        if (c.lost) {
            ASSERT_EQ(notes.size(), 1u) << c.what;
            EXPECT_EQ(notes[0], "*FUEL");
            // A lost plane also leaves the active count.
            EXPECT_EQ(game_state.units_active[kHuman][c.type], 0) << c.what;
        } else {
            EXPECT_EQ(r.counter, c.fuel_after) << c.what;
        }
    }
}

TEST_F(UnitMovementTest, waking_keeps_an_air_units_fuel) {
    const int16_t plane = place(kHuman, kBomber, 5, 5, kUnitBuildingRoad);
    const int16_t settler = place(kHuman, kSettlers, 6, 5, kUnitIrrigating);
    game_state.units[kHuman][plane].counter = 1;
    game_state.units[kHuman][settler].counter = 4;
    game_state.units[kHuman][plane].moves_left = 0;
    // The Bomber keeps counter 1 and gets 24 thirds of moves; the settlers lose their job count
    // and all flags.
    wake_unit(kHuman, plane);
    wake_unit(kHuman, settler);
    EXPECT_EQ(game_state.units[kHuman][plane].counter, 1);
    EXPECT_EQ(game_state.units[kHuman][plane].moves_left, 24);
    EXPECT_EQ(game_state.units[kHuman][settler].counter, 0);
    EXPECT_EQ(game_state.units[kHuman][settler].flags, 0);
}

TEST_F(UnitMovementTest, refill_gives_three_thirds_per_move_and_fortifies) {
    const int16_t a = place(kRival, kArmor, 5, 5);
    const int16_t b = place(kRival, kPhalanx, 7, 7, kUnitFortifying | kUnitVeteran);
    const int16_t c = place(kRival, kPhalanx, 9, 9);
    game_state.units[kRival][c].type = 40;  // a damaged type byte
    // The city is built after the units, on b's square.
    const int16_t home = city(kRival, 7, 7, 3);
    game_state.units[kRival][a].moves_left = 1;
    // The Armor refills to 9 thirds, three per move. The fortifying Phalanx becomes Fortified with
    // 0 moves and takes the city on its square as home. The bad type becomes Militia with 3
    // thirds.
    refill_unit_moves(kRival);
    EXPECT_EQ(game_state.units[kRival][a].moves_left, 9);
    EXPECT_EQ(game_state.units[kRival][b].flags, kUnitFortified | kUnitVeteran);
    EXPECT_EQ(game_state.units[kRival][b].moves_left, 0);
    EXPECT_EQ(game_state.units[kRival][b].home_city, home);
    EXPECT_EQ(game_state.units[kRival][c].type, kMilitia);
    EXPECT_EQ(game_state.units[kRival][c].moves_left, 3);
}

TEST_F(UnitMovementTest, stack_tally_modes) {
    const int16_t a = place(kHuman, kPhalanx, 5, 5);  // cost 2, attack 1, defence 2
    place(kHuman, kArmor, 5, 5);                      // cost 8, attack 10, defence 5
    place(kHuman, kMilitia, 5, 5);                    // cost 1, attack 1, defence 1
    // Sums over the three units: cost 2 + 8 + 1 = 11, defence 2 + 5 + 1 = 8, attack 1 + 10 + 1 =
    // 12.
    EXPECT_EQ(stack_tally(kHuman, a, kTallyCost, 0), 11);
    EXPECT_EQ(stack_tally(kHuman, a, kTallyDefence, 0), 8);
    EXPECT_EQ(stack_tally(kHuman, a, kTallyUnits, 0), 3);
    EXPECT_EQ(stack_tally(kHuman, a, kTallyAttack, 0), 12);
    // The last argument changes what kTallyDefenders counts: 2 gives 1 and 3 gives 2 for this
    // stack.
    EXPECT_EQ(stack_tally(kHuman, a, kTallyDefenders, 2), 1);  // the Phalanx in slot 0
    EXPECT_EQ(stack_tally(kHuman, a, kTallyDefenders, 3), 2);
    EXPECT_EQ(count_type_in_stack(kHuman, a, kArmor), 1);
    EXPECT_EQ(count_role_in_stack(kHuman, a, 2), 2);
}

TEST_F(UnitMovementTest, the_scratch_record_is_never_filled_and_a_full_table_is_told_once) {
    // Records 0 to 126 are filled in order; the 128th call and the ones after it return -1.
    for (int16_t i = 0; i < 127; ++i) ASSERT_EQ(create_unit(kHuman, kMilitia, 5, 5), i);
    EXPECT_EQ(create_unit(kHuman, kMilitia, 5, 5), -1);
    EXPECT_EQ(create_unit(kHuman, kMilitia, 5, 5), -1);
    EXPECT_EQ(game_state.units[kHuman][kScratchUnit].type, -1);
    // Two failures produce only one "*UMAX" note.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "*UMAX");
    EXPECT_EQ(game_state.units_active[kHuman][kMilitia], 127);
}

TEST_F(UnitMovementTest, a_hut_opens_once) {
    // Find a hut square of this world seed and step onto it.
    int16_t hx = -1, hy = -1;
    // Each probed square is left seen unless it holds a hut, which stays unseen. The scan stops at
    // the first hut with x from 10 to 69 and y from 10 to 39.
    for (int16_t x = 10; x < 70 && hx < 0; ++x)
        for (int16_t y = 10; y < 40 && hx < 0; ++y) {
            game_state.visibility_map[x * kMapHeight + y] = 0;
            if (has_hut(kGrassland, x, y))
                hx = x, hy = y;
            else
                game_state.visibility_map[x * kMapHeight + y] = 1;
        }
    ASSERT_GE(hx, 0);
    // Armor one square west of the hut steps onto it.
    const int16_t u = place(kHuman, kArmor, int16_t(hx - 1), hy);
    move_unit_step(kHuman, u, kEast);
    ASSERT_EQ(events.size(), 1u);
    // Exactly one hut event naming the hut square is recorded, and the hut is gone afterwards.
    EXPECT_EQ(events[0], "hut 1 " + std::to_string(hx) + "," + std::to_string(hy));
    EXPECT_FALSE(has_hut(kGrassland, hx, hy));
}

TEST_F(UnitMovementTest, entering_developed_territory_under_peace_asks_first) {
    for (int16_t answer : {int16_t(0), int16_t(1)}) {
        SetUp();
        sign_peace(kHuman, kRival, kRelationPeace);
        add_improvements(kImprovementIrrigation, 11, 10);
        set_land_value(11, 10, uint8_t(kRival));
        const int16_t u = place(kHuman, kArmor, 10, 10);
        // Answer 1 moves the unit in and ends the peace; 0 keeps it at (10, 10) and keeps the
        // treaty.
        next_answer = answer;
        move_unit_step(kHuman, u, kEast);
        EXPECT_EQ(game_state.units[kHuman][u].x, answer == 1 ? 11 : 10) << answer;
        EXPECT_EQ(at_peace(kHuman, kRival), answer != 1) << answer;
    }
}

TEST_F(UnitMovementTest, an_air_unit_heads_for_the_nearest_base) {
    // A size-2 city at (30, 20) and a Carrier at (37, 20) are the two bases.
    city(kHuman, 30, 20, 2);
    sea(36, 20);
    sea(37, 20);
    place(kHuman, kCarrier, 37, 20);
    // The city is nearer; of two equally good steps the first direction wins.
    const int16_t plane = place(kHuman, kFighter, 33, 21);
    EXPECT_EQ(nearest_air_base(kHuman, plane), kWest);
    // The carrier is nearer.
    game_state.units[kHuman][plane].x = 35;
    // From (35, 21), the Carrier is two columns away and the city five.
    EXPECT_EQ(nearest_air_base(kHuman, plane), 2);
    // A square held by another civilization is no way home.
    place(kRival, kTrireme, 36, 20);
    EXPECT_EQ(nearest_air_base(kHuman, plane), kEast);
    // At the base already: no step brings it closer.
    game_state.units[kHuman][plane].x = 30;
    game_state.units[kHuman][plane].y = 20;
    // 0 means no step.
    EXPECT_EQ(nearest_air_base(kHuman, plane), 0);
    // Across the seam.
    SetUp();
    city(kHuman, 1, 10, 2);
    const int16_t far = place(kHuman, kFighter, 77, 10);
    // From column 77, the city at column 1 is four columns away across the seam.
    EXPECT_EQ(nearest_air_base(kHuman, far), 2);
}

TEST_F(UnitMovementTest, a_trireme_away_from_the_coast_may_sink) {
    int lost = 0;
    for (uint16_t n = 1; n <= 20; ++n) {
        SetUp();
        // A 5x5 sea block puts every neighbour of (42, 22) at sea.
        for (int16_t x = 40; x <= 44; ++x)
            for (int16_t y = 20; y <= 24; ++y) sea(x, y);
        const int16_t ship = place(kHuman, kTrireme, 42, 22);
        place(kHuman, kPhalanx, 42, 22, kUnitSentried);
        game_state.units[kHuman][ship].moves_left = 0;
        dos::srand(uint16_t(n * 7919));
        end_unit_move(kHuman, ship);
        if (game_state.units[kHuman][ship].type == -1) {
            ++lost;
            EXPECT_EQ(game_state.units_active[kHuman][kPhalanx], 0);  // the cargo went down
            // A sunk Trireme takes its Phalanx down and shows the "*TRIREME" note.
            EXPECT_EQ(notes.back(), "*TRIREME");
        }
    }
    // Across the 20 seeds both outcomes must appear.
    EXPECT_GT(lost, 0);
    EXPECT_LT(lost, 20);
    // Next to land it is safe.
    SetUp();
    // Only (42, 22) is sea here, so land borders the ship.
    sea(42, 22);
    const int16_t coaster = place(kHuman, kTrireme, 42, 22);
    game_state.units[kHuman][coaster].moves_left = 0;
    for (uint16_t n = 1; n <= 10; ++n) {
        dos::srand(n);
        end_unit_move(kHuman, coaster);
    }
    EXPECT_EQ(game_state.units[kHuman][coaster].type, kTrireme);
}

TEST_F(UnitMovementTest, unloading_wakes_the_cargo) {
    sea(50, 30);
    const int16_t ship = place(kHuman, kTransport, 50, 30);
    const int16_t soldier = place(kHuman, kArmor, 50, 30, kUnitSentried | kUnitVeteran);
    const int16_t plane = place(kHuman, kBomber, 50, 30, kUnitSentried);
    UnitRecord& s = game_state.units[kHuman][soldier];
    s.moves_left = 0;
    s.goto_x = 3;
    game_state.units[kHuman][plane].counter = 0;
    // Unloading clears Sentried but keeps Veteran, refills the Armor to 9 and drops its goto, and
    // it raises the Bomber's counter from 0 to 1.
    unload_transport(kHuman, ship);
    EXPECT_EQ(s.flags, kUnitVeteran);
    EXPECT_EQ(s.moves_left, 9);
    EXPECT_EQ(s.goto_x, kNoneByte);
    EXPECT_EQ(game_state.units[kHuman][plane].counter, 1);
}

TEST_F(UnitMovementTest, ships_and_aircraft_stay_out_of_foreign_cities) {
    sea(60, 30);
    city(kRival, 61, 30, 3);
    const int16_t ship = place(kHuman, kTrireme, 60, 30);
    const int16_t plane = place(kHuman, kBomber, 60, 31);
    game_state.units[kHuman][plane].goto_x = 70;
    // The Trireme and the Bomber are both turned back from the rival city at (61, 30) with one
    // "*OCCUPY" note each, and the Bomber's goto is cleared.
    move_unit_step(kHuman, ship, kEast);
    move_unit_step(kHuman, plane, 2);
    EXPECT_EQ(game_state.units[kHuman][ship].x, 60);
    EXPECT_EQ(game_state.units[kHuman][plane].x, 60);
    EXPECT_EQ(game_state.units[kHuman][plane].goto_x, kNoneByte);
    EXPECT_EQ(notes, (std::vector<std::string>{"*OCCUPY", "*OCCUPY"}));
    // A ship does not sail onto land either.
    move_unit_step(kHuman, ship, kWest);
    EXPECT_EQ(game_state.units[kHuman][ship].x, 60);
}

}  // namespace

}  // namespace game
