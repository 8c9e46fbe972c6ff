/*
 * Tests hut opening by placing a fresh explorer on a hut at (30, 20), seeding dos::srand and
 * calling open_hut. Each result is classified from its side effects: the treasury, cities logged
 * by the found_city seam, Legion and Cavalry counts for slot 0 and for the human, and advances
 * gained. The fixture swaps the city-founding seam for a logger and restores the seams afterwards.
 * open_with_seed undoes every gift before it returns, so one test can sample hundreds of seeds and
 * compare the set of outcomes seen.
 */
#include <cstring>
#include <set>
#include <string>

#include "dos/c_library.h"
#include "game/affairs/advances.h"
#include "game/affairs/affairs_links.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/huts.h"
#include "game/units/upheaval_links.h"
#include "support/game_records.h"
#include "units_fixture.h"

namespace game {

namespace {

// Unit type numbers the tests read. Legion and Cavalry counts show a horde in slot 0 or
// mercenaries in the human slot, and the Bomber is the air unit that must find nothing.
constexpr int8_t kLegion = 3;
constexpr int8_t kCavalry = 6;
constexpr int8_t kBomber = 15;

class HutTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        // founded is static and lasts across tests, so it is emptied before the seam starts
        // appending to it.
        founded.clear();
        upheaval_seams() = UpheavalSeams{};
        affairs_screens() = AffairsScreens{};
        // The lambda captures nothing, so it logs to the static founded list as "owner x,y" and
        // returns 0 without building any city.
        upheaval_seams().found_city = [](int16_t owner, int16_t x, int16_t y) -> int16_t {
            founded.push_back(std::to_string(owner) + " " + std::to_string(x) + "," +
                              std::to_string(y));
            return 0;
        };
        game_state.turn = 10;
        game_state.year = -2000;
    }
    void TearDown() override {
        // Clearing the seams here keeps the logging lambda from reaching later fixtures.
        upheaval_seams() = UpheavalSeams{};
        affairs_screens() = AffairsScreens{};
        UnitsTest::TearDown();
    }

    // What one hut at (30, 20) gave a fresh explorer: "gold", "mercenaries",
    // "scrolls", "horde" or "tribe".
    std::string open_with_seed(uint16_t seed) {
        // Treasury and city count taken before the hut opens are the baselines the outcome checks
        // compare against.
        const int16_t explorer = place(kHuman, kMilitia, kX, kY);
        const int16_t treasury = game_state.treasury[kHuman];
        const size_t cities = founded.size();
        messages.clear();
        // The seed is scaled by 9973 in 16-bit arithmetic before seeding.
        dos::srand(uint16_t(seed * 9973u));
        open_hut(kHuman, explorer);
        std::string outcome;
        // The checks append, so a mixed result would read as joined words. Each known advance
        // other than Bronze Working adds its own "scrolls", and the expected sets in the tests
        // hold only single words.
        if (founded.size() > cities) outcome = "tribe";
        if (game_state.treasury[kHuman] == treasury + kHutGold) outcome += "gold";
        if (game_state.units_active[0][kLegion] + game_state.units_active[0][kCavalry] > 0)
            outcome += "horde";
        if (game_state.units_active[kHuman][kLegion] + game_state.units_active[kHuman][kCavalry] > 0)
            outcome += "mercenaries";
        for (int16_t a = 0; a < kAdvanceCount; ++a)
            if (has_advance(kHuman, a) && a != kBronzeWorking) outcome += "scrolls";
        // Reset what the hut gave.
        game_state.treasury[kHuman] = treasury;
        // The undo restores the treasury, the Legion and Cavalry counts and the advances. It then
        // removes every unit below the scratch record in every slot, the explorer included, so the
        // next seed starts from the same board.
        for (int8_t type : {kLegion, kCavalry}) {
            game_state.units_active[0][type] = 0;
            game_state.units_active[kHuman][type] = 0;
        }
        for (uint16_t& bits : game_state.advance_bits[kHuman]) bits = 0;
        grant_advance(kHuman, kBronzeWorking);
        for (int16_t s = 0; s < kSlotCount; ++s)
            for (int16_t u = 0; u < kScratchUnit; ++u) {
                UnitRecord& unit = game_state.units[s][u];
                if (unit.type == -1) continue;
                remove_unit_from_square(s, u, unit.x, unit.y);
                unit.type = -1;
            }
        // Only the human Militia count is zeroed, since the explorer is the one Militia this
        // helper adds.
        game_state.units_active[kHuman][kMilitia] = 0;
        return outcome;
    }

    static constexpr int16_t kX = 30, kY = 20;
    static std::vector<std::string> founded;
};

std::vector<std::string> HutTest::founded;

TEST_F(HutTest, far_from_cities_a_hut_gives_every_kind_of_reward) {
    // The only city is 30 columns away, so the hut is far from cities, and every outcome except
    // mercenaries is expected.
    city(kHuman, 60, 20, 3);
    set_land_value(kX, kY, 13);  // rich land: an advanced tribe
    grant_advance(kHuman, kBronzeWorking);
    std::set<std::string> seen;
    for (uint16_t seed = 1; seed <= 400; ++seed) seen.insert(open_with_seed(uint16_t(seed * 9973u)));
    EXPECT_EQ(seen, (std::set<std::string>{"gold", "horde", "scrolls", "tribe"}));
    // The first city founded stands on the hut square itself.
    EXPECT_EQ(founded.front(), "1 30,20");
}

TEST_F(HutTest, a_hut_next_to_a_city_never_gives_a_city_or_barbarians) {
    // A rival city two squares east puts the hut near a city: the horde turns into mercenaries and
    // no tribe appears.
    city(kRival, 32, 20, 3);
    set_land_value(kX, kY, 13);
    grant_advance(kHuman, kBronzeWorking);
    std::set<std::string> seen;
    for (uint16_t seed = 1; seed <= 400; ++seed) seen.insert(open_with_seed(uint16_t(seed * 9973u)));
    EXPECT_EQ(seen, (std::set<std::string>{"gold", "mercenaries", "scrolls"}));
    EXPECT_TRUE(founded.empty());
}

TEST_F(HutTest, late_or_on_poor_land_scrolls_and_tribes_turn_to_gold) {
    city(kHuman, 60, 20, 3);
    // With land value 9 and year 1200, only gold and horde appear in 200 seeds.
    set_land_value(kX, kY, 9);
    game_state.year = 1200;
    std::set<std::string> seen;
    for (uint16_t seed = 1; seed <= 200; ++seed) seen.insert(open_with_seed(uint16_t(seed * 9973u)));
    EXPECT_EQ(seen, (std::set<std::string>{"gold", "horde"}));
}

TEST_F(HutTest, an_advanced_tribe_with_a_full_city_table_gives_gold) {
    // Fills the whole city table with rival cities at x 60 to 69 and y = i / 10, so an advanced
    // tribe finds no free record and gives gold instead.
    for (int16_t i = 0; i < kCityCount; ++i) place_city(i, kRival, int16_t(60 + i % 10), int16_t(i / 10), 1);
    game_state.city_count[kHuman] = 1;
    set_land_value(kX, kY, 13);
    std::set<std::string> seen;
    for (uint16_t seed = 1; seed <= 200; ++seed) seen.insert(open_with_seed(uint16_t(seed * 9973u)));
    EXPECT_TRUE(founded.empty());
    EXPECT_EQ(seen.count("tribe"), 0u);
    EXPECT_EQ(seen.count("gold"), 1u);
}

TEST_F(HutTest, a_horde_never_writes_a_unit_the_table_cannot_hold) {
    city(kHuman, 60, 20, 3);
    // Fills the barbarian records up to the scratch record, so a horde could only go into the
    // scratch slot. The slot's bytes are snapshotted and must stay unchanged, and no Legion or
    // Cavalry may be counted.
    for (int16_t i = 0; i < kScratchUnit; ++i) place(0, kMilitia, 70, 45);
    const UnitRecord scratch = game_state.units[0][kScratchUnit];
    for (uint16_t seed = 1; seed <= 100; ++seed) {
        // Explorers are not removed between seeds here; each seed only places a new one.
        const int16_t explorer = place(kHuman, kMilitia, kX, kY);
        dos::srand(uint16_t(seed * 9973u));
        open_hut(kHuman, explorer);
    }
    EXPECT_EQ(std::memcmp(&scratch, &game_state.units[0][kScratchUnit], sizeof scratch), 0);
    EXPECT_EQ(game_state.units_active[0][kLegion] + game_state.units_active[0][kCavalry], 0);
}

TEST_F(HutTest, only_the_human_player_reads_what_the_hut_held) {
    for (int16_t player : {kRival, kHuman}) {
        messages.clear();
        const int16_t treasury = game_state.treasury[player];
        int16_t explorer = -1;
        // Tries seeds until the treasury rises, at most 199 of them, so gold is reached for each
        // player in turn.
        for (uint16_t seed = 1; game_state.treasury[player] == treasury && seed < 200; ++seed) {
            explorer = place(player, kMilitia, kX, kY);
            dos::srand(uint16_t(seed * 9973u));
            open_hut(player, explorer);
        }
        EXPECT_EQ(game_state.treasury[player], treasury + kHutGold);
        if (player == kHuman) {
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.back(), "You have discovered\nvaluable metal deposits\nworth 50$\n");
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

TEST_F(HutTest, barbarians_and_air_units_find_nothing) {
    // Slot 0 opens the hut as a barbarian, and a Bomber opens one at (40, 20). Twenty seeds must
    // change neither the treasury nor the messages.
    const int16_t barbarian = place(0, kMilitia, kX, kY);
    const int16_t bomber = place(kHuman, kBomber, 40, 20);
    const int16_t treasury = game_state.treasury[kHuman];
    for (uint16_t seed = 1; seed <= 20; ++seed) {
        dos::srand(uint16_t(seed * 9973u));
        open_hut(0, barbarian);
        open_hut(kHuman, bomber);
    }
    EXPECT_EQ(game_state.treasury[kHuman], treasury);
    EXPECT_TRUE(messages.empty());
}

}  // namespace

}  // namespace game
