/*
 * Tests the nuclear attack on a map square: which units and cities it destroys or spares, how it
 * is announced, and what it leaves in diplomacy, kill counts and pollution. Each test builds units
 * and cities with the UpheavalTest helpers, calls nuclear_attack once, and checks the state it
 * leaves.
 */
#include <gtest/gtest.h>

#include "game/cities/city_economy.h"
#include "game/cities/nuclear_attack.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/upheaval_links.h"
#include "upheaval_fixture.h"

namespace game {

namespace {

class NuclearAttackTest : public UpheavalTest {};

TEST_F(NuclearAttackTest, a_blast_at_the_edge_of_the_map_strikes_only_squares_on_it) {
    std::vector<std::string> blasts;
    // The lambda captures nothing, so it reaches the local vector through this static pointer; it
    // records each square the blast callback is asked to draw.
    static std::vector<std::string>* record = &blasts;
    upheaval_screens().nuclear_blast = [](int16_t x, int16_t y) {
        record->push_back(std::to_string(x) + "," + std::to_string(y));
    };
    // Across the seam: (0, 0) has neighbours at x 79 and x 1, none above.
    const int16_t near = add_unit(kRival, kMilitia, 79, 1, -1);
    // A second unit on the same square as near; together with the guard in the city, three units
    // die, which the kill count of 3 checks.
    add_unit(kRival, kMilitia, 79, 1, -1);
    const int16_t far = add_unit(kRival, kMilitia, 78, 1, -1);
    CityRecord& city = make_city(0, kRival, 1, 1, 9);
    const int16_t guard = add_unit(kRival, kMilitia, 1, 1, 0);
    // Cleared so that the pollution count checked below comes from this attack alone.
    game_state.polluted_squares = 0;
    nuclear_attack(kHuman, 0, 0);
    EXPECT_EQ(blasts, std::vector<std::string>{"0,0"});
    EXPECT_TRUE(shown.empty());  // the human player's own attack is not announced
    EXPECT_EQ(game_state.units[kRival][near].type, -1);
    EXPECT_EQ(game_state.units[kRival][guard].type, -1);
    EXPECT_EQ(game_state.units[kRival][far].type, kMilitia);
    EXPECT_EQ(game_state.unit_kills[kHuman][kRival], 3);
    EXPECT_EQ(city.size, 5);
    EXPECT_TRUE(game_state.diplomacy[kRival][kHuman] & kRelationBetrayed);
    EXPECT_TRUE(game_state.diplomacy[kRival][kHuman] & kRelationNuclearWarning);
    // Five land squares without a city lie on the map round (0, 0).
    EXPECT_LE(game_state.polluted_squares, 5);
    EXPECT_GT(game_state.polluted_squares, 0);
    // The city at (1, 1) next to the blast loses people, 9 down to 5, but its square takes no
    // pollution.
    EXPECT_FALSE(improvements_at(1, 1) & kImprovementPollution);
}

TEST_F(NuclearAttackTest, sdi_defense_saves_the_units_but_not_the_people) {
    CityRecord& city = make_city(0, kHuman, 20, 20, 8);
    add_building(city, kBuildingSdiDefense);
    const int16_t guard = add_unit(kHuman, kMilitia, 20, 20, 0);
    const int16_t outside = add_unit(kHuman, kMilitia, 21, 20, 0);
    // The blast at (21, 21) reaches both the city at (20, 20) and the unit at (21, 20); SDI spares
    // only the unit inside the city, and the city still falls from 8 to 4.
    nuclear_attack(kRival, 21, 21);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Babylonians use\nnuclear weapons!\n");
    EXPECT_EQ(shown[1], "SDI protects " + city_label(0) + ".\n");
    EXPECT_EQ(game_state.units[kHuman][guard].type, kMilitia);
    EXPECT_EQ(game_state.units[kHuman][outside].type, -1);
    EXPECT_EQ(city.size, 4);
    EXPECT_EQ(game_state.unit_kills[kRival][kHuman], 1);
    EXPECT_EQ(game_state.units_lost[kHuman][kMilitia], 1);
}

}  // namespace

}  // namespace game
