// Civil war: the three ways a civilization splits (whole landmasses, the
// farthest cities, landmasses that weigh too much), the inheritance, the
// units that follow their home cities, and the guards: never a person's
// slot, never a Palace for a city that is not there.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/cities/civil_war.h"
#include "game/diplomacy/diplomacy_links.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "support/game_records.h"
#include "support/turn_fixture.h"

namespace game {

namespace {

constexpr int16_t kOld = 3;
constexpr uint32_t kPalace = 1;

class CivilWar : public TurnFixture {
  protected:
    void SetUp() override {
        TurnFixture::SetUp();
        game_state.competition = 6;
        game_state.city_count[kHuman] = 0;
        diplomacy_links().set_up_civilization = [](int16_t slot) -> int16_t {
            ++set_ups;
            game_state.treasury[slot] = 0;
            game_state.citizen_count[slot] = 0;
            return 1;
        };
        set_ups = 0;
    }
    void TearDown() override {
        diplomacy_links() = DiplomacyLinks{};
        TurnFixture::TearDown();
    }
    // A city of the old civilization on landmass `l`.
    int16_t city(int16_t x, int16_t y, int16_t size, int16_t l, bool palace = false) {
        const int16_t index = add_city_record(kOld, x, y, uint8_t(size));
        game_state.city_count[kOld] = int16_t(game_state.city_count[kOld] + 1);
        game_state.citizen_count[kOld] = int16_t(game_state.citizen_count[kOld] + size);
        set_landmass(x, y, uint8_t(l));
        if (palace) {
            game_state.cities[index].buildings |= kPalace;
            game_state.capital_x[kOld] = int16_t(x);
        }
        return index;
    }
    std::vector<int16_t> owned_by(int16_t owner) const {
        std::vector<int16_t> out;
        for (int16_t c = 0; c < kCityCount; ++c)
            if (game_state.cities[c].status != -1 && game_state.cities[c].owner == owner) out.push_back(c);
        return out;
    }
    static constexpr int16_t kHuman = 1;
    static inline int set_ups = 0;
};

TEST_F(CivilWar, whole_landmasses_go_when_the_rebels_weigh_half_to_all_of_the_loyal) {
    const int16_t capital = city(10, 10, 20, 1, true);
    const int16_t east = city(30, 10, 10, 2);
    const int16_t south = city(10, 30, 8, 3);
    game_state.treasury[kOld] = 15;
    game_state.military_power[kOld] = 41;
    grant(kOld, kAlphabet);
    game_state.government[kOld] = 2;
    const std::vector<uint8_t> before(game_state.war_history[0], game_state.war_history[0] + 8 * 150);
    ASSERT_EQ(civil_war(kOld), 1);
    // The human player's empty slot 1 is never taken: the rebels are slot 2.
    constexpr int16_t kNew = 2;
    EXPECT_EQ(owned_by(kNew), (std::vector<int16_t>{east, south}));
    EXPECT_EQ(owned_by(kOld), (std::vector<int16_t>{capital}));
    EXPECT_EQ(square_owner_at(30, 10), kNew);
    EXPECT_EQ(game_state.citizen_count[kNew], 18);
    EXPECT_EQ(game_state.citizen_count[kOld], 20);
    EXPECT_EQ(game_state.treasury[kNew], 7);
    EXPECT_EQ(game_state.treasury[kOld], 8);
    EXPECT_EQ(game_state.military_power[kNew], 20);
    EXPECT_EQ(game_state.advance_bits[kNew][0], game_state.advance_bits[kOld][0]);
    EXPECT_EQ(game_state.government[kNew], 2);
    EXPECT_EQ(game_state.last_contact_turn[kNew], game_state.turn - 8);
    EXPECT_EQ(game_state.diplomacy[kOld][kNew], kRelationContact);
    EXPECT_EQ(game_state.diplomacy[kNew][kOld], kRelationContact | kRelationBetrayed);
    EXPECT_TRUE((game_state.active_player_mask >> kNew) & 1);
    // Slot 2 played nation 2 before: it takes the other of its pair.
    EXPECT_EQ(game_state.nation_of_player[kNew], 10);
    EXPECT_STREQ(game_state.people_adjectives[kNew], kNations[10].adjective);
    // The rebels' most central city is their capital; the old civilization
    // keeps nothing but the capital being taken, and no Palace is written
    // anywhere for it (nor before the city table).
    int palaces = 0;
    for (int16_t c : owned_by(kNew)) palaces += (game_state.cities[c].buildings & kPalace) != 0;
    EXPECT_EQ(palaces, 1);
    EXPECT_TRUE(game_state.capital_x[kNew] == 30 || game_state.capital_x[kNew] == 10);
    EXPECT_EQ(game_state.capital_x[kOld], 10);
    EXPECT_EQ(std::vector<uint8_t>(game_state.war_history[0], game_state.war_history[0] + 8 * 150), before);
}

TEST_F(CivilWar, landmasses_that_outweigh_the_loyal_leave_it_to_the_farthest_cities) {
    city(10, 10, 20, 1, true);
    const int16_t far = city(30, 10, 15, 2);
    const int16_t near = city(20, 10, 10, 3);
    ASSERT_EQ(civil_war(kOld), 1);
    // D = 25 > K = 20: the farthest city goes, and 3 x 15 reaches the 45
    // citizens.
    EXPECT_EQ(owned_by(2), std::vector<int16_t>{far});
    EXPECT_EQ(game_state.cities[near].owner, kOld);
    // The old civilization's new capital is its most central remaining city.
    EXPECT_NE(game_state.cities[near].buildings & kPalace, 0u);
    EXPECT_EQ(game_state.capital_x[kOld], 20);
}

TEST_F(CivilWar, one_landmass_splits_by_distance_until_the_rebels_hold_a_third) {
    city(10, 10, 10, 1, true);
    const int16_t a = city(12, 10, 4, 1);
    const int16_t b = city(15, 10, 4, 1);
    const int16_t c = city(20, 10, 4, 1);
    const int16_t next_door = city(11, 10, 4, 1);  // distance 1 never goes
    game_state.citizen_count[kOld] = 22;
    ASSERT_EQ(civil_war(kOld), 1);
    EXPECT_EQ(owned_by(2), (std::vector<int16_t>{b, c}));
    EXPECT_EQ(game_state.cities[a].owner, kOld);
    EXPECT_EQ(game_state.cities[next_door].owner, kOld);
}

TEST_F(CivilWar, units_follow_their_home_cities_and_the_homeless_stay) {
    city(10, 10, 20, 1, true);
    const int16_t east = city(30, 10, 10, 2);
    city(10, 30, 8, 3);
    const int16_t first = add_unit_record(kOld, 2, 31, 12, 0x09);
    const int16_t follower = add_unit_record(kOld, 3, 31, 12);
    const int16_t homeless = add_unit_record(kOld, 4, 40, 40);
    game_state.units[kOld][first].home_city = uint8_t(east);
    game_state.units[kOld][follower].home_city = 0;  // the old capital
    ASSERT_EQ(civil_war(kOld), 1);
    EXPECT_EQ(game_state.units[kOld][first].type, -1);
    EXPECT_EQ(game_state.units[kOld][follower].type, -1);
    EXPECT_EQ(game_state.units[kOld][homeless].type, 4);
    int moved = 0;
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        const UnitRecord& r = game_state.units[2][u];
        if (r.type < 0) continue;
        ++moved;
        EXPECT_EQ(r.x, 31);
        EXPECT_EQ(r.home_city, east);
        EXPECT_EQ(r.flags, 0x08);  // the first unit's flags without fortification
    }
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(square_owner_at(31, 12), 2);
}

TEST_F(CivilWar, no_split_without_a_free_slot_a_palace_or_a_slot_set_up) {
    city(10, 10, 20, 1);  // no Palace
    city(30, 10, 10, 2);
    EXPECT_EQ(civil_war(kOld), 0);
    EXPECT_EQ(set_ups, 0);
    game_state.cities[0].buildings |= kPalace;
    diplomacy_links().set_up_civilization = [](int16_t) -> int16_t { return 0; };
    EXPECT_EQ(civil_war(kOld), 0);
    EXPECT_EQ(owned_by(kOld).size(), 2u);
    diplomacy_links().set_up_civilization = [](int16_t) -> int16_t { return 1; };
    for (int16_t s = 2; s < kSlotCount; ++s) game_state.city_count[s] = 1;
    EXPECT_EQ(civil_war(kOld), 0);
}

}  // namespace

}  // namespace game
