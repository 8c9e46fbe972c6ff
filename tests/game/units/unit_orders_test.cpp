/*
 * Exercises the order keys that a unit can be given, calling give_order and automatic_key and then
 * checking the unit and city records in game_state, the improvements on the map and the notes the
 * fixture collects. The cases cover the job flags that decide a unit's automatic key, settlers
 * joining or founding a city, pillage, home city and aircraft returns, unloading a ship, and
 * fortify, sentry and no orders. The fixture clears the found_city seam before and after each
 * test, so a lambda installed by one test never answers in the next. The tests that install that
 * seam read what it was called with from a shared vector.
 */
#include "game/units/unit_orders.h"

#include <gtest/gtest.h>

#include "game/diplomacy/relations.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/player_turn_links.h"
#include "game/units/terrain_jobs.h"
#include "support/game_records.h"
#include "units_fixture.h"

namespace game {

namespace {

constexpr int8_t kPhalanx = 2, kFighter = 14, kBomber = 15, kCarrier = 23, kTransport = 24;

class UnitOrdersTest : public UnitsTest {
  protected:
    // The found_city lambdas write into the static founded vector, which outlives each test, so it
    // is emptied here along with the seams.
    void SetUp() override {
        UnitsTest::SetUp();
        player_turn_seams() = PlayerTurnSeams{};
        founded.clear();
    }
    void TearDown() override {
        player_turn_seams() = PlayerTurnSeams{};
        UnitsTest::TearDown();
    }
    // Static so that the captureless seam lambdas below can append to it.
    static inline std::vector<std::string> founded;
};

// One row of the table: the unit type to place, the job flags it starts with and the key
// automatic_key must return for it.
struct KeyCase {
    int8_t type;
    uint8_t flags;
    int16_t key;
};

TEST_F(UnitOrdersTest, automatic_keys_follow_the_flags) {
    // The key depends on the type as well as the flags. With kUnitIrrigating, settlers give 'i'
    // but a phalanx gives 'm'. A fighter with kUnitBuildingRoad gives 'h', the same as a bomber
    // with no flags.
    const KeyCase cases[] = {
        {kSettlers, kUnitBuildingRoad, 'r'},
        {kSettlers, kUnitIrrigating, 'i'},
        {kPhalanx, kUnitIrrigating, 'm'},
        {kSettlers, kUnitMining, 'm'},
        {kSettlers, kUnitMining | kUnitIrrigating, 'f'},
        {kSettlers, kUnitMining | kUnitBuildingRoad, 'p'},
        {kSettlers, 0, 'r'},  // a goto alone: replaced by the route's step
        {kFighter, kUnitBuildingRoad, 'h'},
        {kBomber, 0, 'h'},
    };
    // SetUp runs again for each row so that every case starts from a fresh state, with its unit
    // alone at 10,10.
    for (const KeyCase& c : cases) {
        SetUp();
        const int16_t unit = place(kHuman, c.type, 10, 10, c.flags);
        // The streamed type and flags name the failing row.
        EXPECT_EQ(automatic_key(kHuman, unit), c.key) << int(c.type) << " flags " << int(c.flags);
    }
    // A unit with no job flags and no goto target has no automatic orders; setting goto_x alone is
    // enough to give it some.
    const int16_t idle = place(kHuman, kSettlers, 12, 12);
    EXPECT_FALSE(has_automatic_orders(kHuman, idle));
    game_state.units[kHuman][idle].goto_x = 20;
    EXPECT_TRUE(has_automatic_orders(kHuman, idle));
}

// A size 9 city takes the settlers and grows to 10. The unit's slot is emptied, which is marked by
// type -1.
TEST_F(UnitOrdersTest, settlers_join_a_city_below_ten_and_found_one_elsewhere) {
    const int16_t town = city(kHuman, 10, 10, 9);
    const int16_t joining = place(kHuman, kSettlers, 10, 10);
    give_order(kHuman, joining, 'b');
    EXPECT_EQ(game_state.cities[town].size, 10);
    EXPECT_EQ(game_state.units[kHuman][joining].type, -1);

    // At size 10 the city takes no more.
    const int16_t refused = place(kHuman, kSettlers, 10, 10);
    // At size 10 the join is refused with the *ADDCITY note, and both the unit and the city size
    // stay unchanged.
    give_order(kHuman, refused, 'b');
    EXPECT_EQ(notes, std::vector<std::string>{"*ADDCITY"});
    EXPECT_EQ(game_state.units[kHuman][refused].type, kSettlers);
    EXPECT_EQ(game_state.cities[town].size, 10);

    // Elsewhere the founding decides: cancelled (Escape at the name) keeps
    // the settlers without moves; founded uses them up.
    player_turn_seams().found_city = [](int16_t owner, int16_t x, int16_t y, int16_t size) -> int16_t {
        founded.push_back(std::to_string(owner) + " " + std::to_string(x) + "," +
                          std::to_string(y) + " " + std::to_string(size));
        return int16_t(founded.size() == 1 ? -1 : 5);
    };
    const int16_t settlers = place(kHuman, kSettlers, 20, 20);
    give_order(kHuman, settlers, 'b');
    EXPECT_EQ(game_state.units[kHuman][settlers].type, kSettlers);
    EXPECT_EQ(game_state.units[kHuman][settlers].moves_left, 0);
    // Moves are given back because the cancelled attempt left the settlers with none.
    game_state.units[kHuman][settlers].moves_left = 3;
    give_order(kHuman, settlers, 'b');
    EXPECT_EQ(game_state.units[kHuman][settlers].type, -1);
    // Both attempts asked for a size 1 city at the settlers' square, and the owner is recorded as
    // 1.
    EXPECT_EQ(founded, (std::vector<std::string>{"1 20,20 1", "1 20,20 1"}));
}

// Three refusals are checked. A phalanx is turned away with the *SETTLERS note. Settlers on rows 1
// and 48 keep all 3 moves. Settlers on a sea square never reach the found_city seam.
TEST_F(UnitOrdersTest, founding_is_refused_on_ocean_near_the_poles_and_to_other_units) {
    player_turn_seams().found_city = [](int16_t, int16_t, int16_t, int16_t) -> int16_t {
        founded.push_back("founded");
        return 0;
    };
    const int16_t phalanx = place(kHuman, kPhalanx, 20, 20);
    give_order(kHuman, phalanx, 'b');
    EXPECT_EQ(notes, std::vector<std::string>{"*SETTLERS"});
    for (int16_t y : {int16_t(1), int16_t(48)}) {
        const int16_t settlers = place(kHuman, kSettlers, 20, y);
        give_order(kHuman, settlers, 'b');
        EXPECT_EQ(game_state.units[kHuman][settlers].moves_left, 3) << y;
    }
    sea(30, 30);
    const int16_t aboard = place(kHuman, kSettlers, 30, 30);
    give_order(kHuman, aboard, 'b');
    EXPECT_TRUE(founded.empty());
    EXPECT_EQ(game_state.units[kHuman][aboard].type, kSettlers);
}

// Each pillage order removes one improvement and uses up all of the unit's moves. Irrigation goes
// first, then the railroad, then the road, so three orders clear the square.
TEST_F(UnitOrdersTest, pillage_takes_the_best_improvement_first_and_ends_peace) {
    add_improvements(kImprovementRoad, 20, 20);
    add_improvements(kImprovementRailroad, 20, 20);
    add_improvements(kImprovementIrrigation, 20, 20);
    city(kRival, 22, 20, 3);
    // The rival's city two squares away is what makes this pillage a breach of the peace.
    sign_peace(kHuman, kRival, kRelationPeace | kRelationContact);
    // The next question the fixture is asked gets answer 1.
    next_answer = 1;  // the treaty question: break it
    const int16_t phalanx = place(kHuman, kPhalanx, 20, 20);
    give_order(kHuman, phalanx, 'P');
    // After the first order only irrigation is gone, and the peace with the rival has ended.
    EXPECT_EQ(improvements_at(20, 20), kImprovementRoad | kImprovementRailroad);
    EXPECT_EQ(game_state.units[kHuman][phalanx].moves_left, 0);
    EXPECT_FALSE(at_peace(kHuman, kRival));
    game_state.units[kHuman][phalanx].moves_left = 3;
    give_order(kHuman, phalanx, 'P');
    EXPECT_EQ(improvements_at(20, 20), kImprovementRoad);
    game_state.units[kHuman][phalanx].moves_left = 3;
    give_order(kHuman, phalanx, 'P');
    EXPECT_EQ(improvements_at(20, 20), 0);

    // Not in a city, not by fighters.
    notes.clear();
    // At 21,21 there is no city, so the refusal with the *PILLAGE note comes from the unit being a
    // fighter; the road stays.
    const int16_t fighter = place(kHuman, kFighter, 21, 21);
    add_improvements(kImprovementRoad, 21, 21);
    give_order(kHuman, fighter, 'P');
    EXPECT_EQ(notes, std::vector<std::string>{"*PILLAGE"});
    EXPECT_TRUE(improvements_at(21, 21) & kImprovementRoad);
}

// Pillage still goes ahead when no city exists anywhere, so the mine is removed.
TEST_F(UnitOrdersTest, pillage_without_any_city_in_the_world) {
    add_improvements(kImprovementMine, 20, 20);
    const int16_t phalanx = place(kRival, kPhalanx, 20, 20);
    give_order(kRival, phalanx, 'P');
    EXPECT_EQ(improvements_at(20, 20), 0);
}

// 'h' in a city makes that city the unit's home. For an aircraft, kUnitBuildingRoad stands for the
// way home, and 'h' clears it once the aircraft is in a city.
TEST_F(UnitOrdersTest, home_city_and_the_way_home_of_aircraft) {
    const int16_t town = city(kHuman, 10, 10, 3);
    const int16_t phalanx = place(kHuman, kPhalanx, 10, 10);
    give_order(kHuman, phalanx, 'h');
    EXPECT_EQ(game_state.units[kHuman][phalanx].home_city, town);

    // In a city the return of an aircraft is over.
    const int16_t fighter = place(kHuman, kFighter, 10, 10, kUnitBuildingRoad);
    give_order(kHuman, fighter, 'h');
    EXPECT_EQ(game_state.units[kHuman][fighter].flags & kUnitBuildingRoad, 0);

    // A computer aircraft aboard its carrier with nowhere nearer to go waits
    // there instead of being disbanded.
    sea(40, 40);
    const int16_t carrier = place(kRival, kCarrier, 40, 40);
    const int16_t bomber = place(kRival, kBomber, 40, 40);
    // The bomber keeps its slot but ends with no moves, and the carrier under it is left
    // untouched.
    give_order(kRival, bomber, 'h');
    EXPECT_EQ(game_state.units[kRival][bomber].type, kBomber);
    EXPECT_EQ(game_state.units[kRival][bomber].moves_left, 0);
    EXPECT_EQ(game_state.units[kRival][carrier].type, kCarrier);
}

// Two transports and a sentried phalanx share a sea square. 'u' on the first transport passes over
// the other ship, selects the phalanx and clears its sentry flag.
TEST_F(UnitOrdersTest, unload_hands_the_selection_to_the_first_unit_that_is_no_ship) {
    sea(40, 40);
    const int16_t transport = place(kHuman, kTransport, 40, 40);
    const int16_t escort = place(kHuman, kTransport, 40, 40);
    const int16_t phalanx = place(kHuman, kPhalanx, 40, 40, kUnitSentried);
    const OrderOutcome outcome = give_order(kHuman, transport, 'u');
    EXPECT_TRUE(outcome.handled);
    EXPECT_EQ(outcome.select, phalanx);
    EXPECT_EQ(game_state.units[kHuman][phalanx].flags & kUnitSentried, 0);
    (void)escort;
    // A transport alone has nothing to unload.
    sea(45, 45);
    const int16_t lone = place(kHuman, kTransport, 45, 45);
    // With no other unit on the square the outcome selects nothing, shown as -1.
    EXPECT_EQ(give_order(kHuman, lone, 'u').select, -1);
}

// 'f' leaves only kUnitFortifying set and ends the moves. 's' sets exactly kUnitSentried. A space
// ends the moves. 'x' is not handled at all.
TEST_F(UnitOrdersTest, fortify_sentry_and_no_orders) {
    const int16_t phalanx = place(kHuman, kPhalanx, 20, 20);
    give_order(kHuman, phalanx, 'f');
    EXPECT_EQ(game_state.units[kHuman][phalanx].flags, kUnitFortifying);
    EXPECT_EQ(game_state.units[kHuman][phalanx].moves_left, 0);
    const int16_t sentry = place(kHuman, kPhalanx, 21, 20);
    give_order(kHuman, sentry, 's');
    EXPECT_EQ(game_state.units[kHuman][sentry].flags, kUnitSentried);
    const int16_t idle = place(kHuman, kPhalanx, 22, 20);
    give_order(kHuman, idle, ' ');
    EXPECT_EQ(game_state.units[kHuman][idle].moves_left, 0);
    EXPECT_FALSE(give_order(kHuman, idle, 'x').handled);
    // Settlers without Construction: no fortress, the job ends.
    const int16_t settlers = place(kHuman, kSettlers, 23, 20, kUnitMining | kUnitIrrigating);
    // Settlers with job flags lose every job flag on 'f' but keep all 3 moves, because no fortress
    // is built.
    give_order(kHuman, settlers, 'f');
    EXPECT_EQ(game_state.units[kHuman][settlers].flags & kJobFlags, 0);
    EXPECT_EQ(game_state.units[kHuman][settlers].moves_left, 3);
}

}  // namespace

}  // namespace game
