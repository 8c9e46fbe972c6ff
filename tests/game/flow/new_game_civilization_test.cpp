// Placing civilizations: the start search, the removal of a slot that finds
// no place, the end of the game when the last rival is gone, the start
// balance, the advances and the replay records the set-up writes.
#include <gtest/gtest.h>

#include <cstring>

#include "dos/c_library.h"
#include "game/affairs/advances.h"
#include "game/diplomacy/relations.h"
#include "game/flow/civilization_setup.h"
#include "game/flow/game_turn.h"
#include "game/flow/new_game.h"
#include "game/state/replay_log.h"
#include "game/flow/startup_values.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_creation.h"
#include "support/program_exit.h"
#include "video/pages.h"

namespace game {

namespace {

// Raw terrain codes passed to set_terrain_code.
constexpr uint8_t kOceanCode = 1;
constexpr uint8_t kGrasslandCode = 10;
constexpr uint8_t kRiverCode = 9;

// Each test starts from a cleared state, a blank map page, default links, a fixed random seed, all
// eight slots active and the human player in slot 1 with nation 1.
class NewGameCivilization : public ::testing::Test {
  protected:
    void SetUp() override {
        catch_program_exits();
        clear_game_state();
        std::memset(page_memory(kMapPage), 0, kPageSize);
        game_links() = GameLinks{};
        // Every saved message box answers -1 at once, so no question waits for a key.
        game_links().message_box_saved = [](const char*, int16_t, int16_t) -> int16_t {
            return -1;
        };
        earth_map = false;
        game_end_code = 0;
        conquest_won = false;
        // The fixed seed makes each start search repeat the same way from run to run.
        dos::srand(7);
        clear_new_game_state();
        game_state.competition = 6;
        game_state.active_player_mask = 255;
        game_state.human_player = 1;
        game_state.nation_of_player[1] = 1;
    }
    // Default links are restored so the lambda set in SetUp does not carry over into other tests.
    void TearDown() override { game_links() = GameLinks{}; }

    // Every square one terrain, land mass 1 of the given size, land value v.
    static void fill_map(uint8_t code, int16_t land_value, int16_t body_size) {
        for (int16_t x = 0; x < kMapWidth; ++x)
            for (int16_t y = 0; y < kMapHeight; ++y) {
                set_terrain_code(x, y, code);
                set_landmass(x, y, 1);
                set_land_value(x, y, uint8_t(land_value));
            }
        // Land mass 1's size is written to both body-size tables.
        game_state.body_sizes[0][1] = body_size;
        game_state.body_sizes[1][1] = body_size;
        game_state.site_counts[1] = 40;
    }
};

// Every slot, including 0, reports success. Only slots 1 and up are checked for a Settlers unit,
// and slot 0 is expected to have none.
TEST_F(NewGameCivilization, every_slot_finds_land_with_one_settlers_unit) {
    fill_map(kGrasslandCode, 15, 4000);
    for (int16_t s = 0; s < kSlotCount; ++s) EXPECT_EQ(set_up_civilization(s), 1);
    for (int16_t s = 1; s < kSlotCount; ++s) {
        const UnitRecord& unit = game_state.units[s][0];
        ASSERT_EQ(unit.type, kSettlers) << s;
        EXPECT_EQ(game_state.capital_x[s], unit.x);
        EXPECT_EQ(game_state.advance_count[s], 1);
        EXPECT_EQ(game_state.nation_of_player[s] % 8, s);
        EXPECT_EQ(square_owner_at(unit.x, unit.y), s);
        EXPECT_EQ(game_state.units_active[s][kSettlers], 0);  // recounted every turn
        if (s != 1) {
            // A rival's science rate is its nation's civility plus 3, and tax takes the rest of 9.
            EXPECT_EQ(game_state.science_rate[s],
                      kNations[game_state.nation_of_player[s]].civility + 3);
            EXPECT_EQ(game_state.tax_rate[s] + game_state.science_rate[s], 9);
        }
    }
    EXPECT_EQ(game_state.units[0][0].type, -1);
    // Nations are never shared.
    for (int16_t s = 1; s < kSlotCount; ++s)
        for (int16_t t = s + 1; t < kSlotCount; ++t)
            EXPECT_NE(game_state.nation_of_player[s], game_state.nation_of_player[t]);
}

TEST_F(NewGameCivilization, an_ocean_world_keeps_the_human_player_and_drops_the_others) {
    // Land value 0 and body size 0: there is nowhere a start can go.
    fill_map(kOceanCode, 0, 0);
    // The human player's search ends on the last candidate instead of
    // searching for ever.
    EXPECT_EQ(set_up_civilization(1), 1);
    EXPECT_EQ(game_state.units[1][0].type, kSettlers);
    // A rival with no place returns 0, its bit 2 is cleared from the mask, and no unit is left
    // behind.
    EXPECT_EQ(set_up_civilization(2), 0);
    EXPECT_EQ(game_state.active_player_mask & 4, 0);
    EXPECT_EQ(game_state.units[2][0].type, -1);
    EXPECT_FALSE(conquest_won);
}

// Removing slot 2 leaves mask 3, the barbarians and the human player only, which wins by conquest
// with end code 1.
TEST_F(NewGameCivilization, removing_the_last_rival_wins_by_conquest) {
    fill_map(kGrasslandCode, 15, 4000);
    game_state.active_player_mask = 1 | 2 | 4;
    game_state.turn = 400;
    game_state.difficulty = 3;  // 350 - 150 = 200 < 400: no new civilization
    game_state.nation_of_player[2] = 2;
    EXPECT_EQ(set_up_civilization(2), 0);
    EXPECT_EQ(game_state.active_player_mask, 3);
    EXPECT_EQ(game_state.nation_of_player[2], 2);  // the switch is undone
    EXPECT_TRUE(conquest_won);
    EXPECT_EQ(game_end_code, 1);
}

// After turn 0 the human player's slot is not set up again. The call returns the slot number (1,
// then 3 once the human player moves) and the treasury stays at 77.
TEST_F(NewGameCivilization, the_human_slot_after_turn_0_is_left_alone) {
    game_state.turn = 5;
    game_state.treasury[1] = 77;
    EXPECT_EQ(set_up_civilization(1), 1);
    EXPECT_EQ(game_state.treasury[1], 77);
    game_state.human_player = 3;
    EXPECT_EQ(set_up_civilization(3), 3);
}

// Destroying slot 4 brings it back with the nation at bit 3 flipped, a new Settlers unit and its
// relation with slot 1 cleared.
TEST_F(NewGameCivilization, a_destroyed_civilization_returns_as_the_other_nation_of_its_pair) {
    fill_map(kGrasslandCode, 15, 4000);
    for (int16_t s = 0; s < kSlotCount; ++s) set_up_civilization(s);
    finish_human_player();
    game_state.turn = 50;
    game_state.year = -3000;
    int16_t before = game_state.nation_of_player[4];
    sign_peace(4, 1, kRelationPeace);
    int16_t length = game_state.replay_length;
    civilization_destroyed(4, 1);
    EXPECT_EQ(game_state.nation_of_player[4], before ^ 8);
    EXPECT_EQ(game_state.units[4][0].type, kSettlers);
    EXPECT_EQ(game_state.diplomacy[1][4], 0);
    // The broken treaty, then the destruction: kind 13, victim, destroyer.
    ASSERT_GE(game_state.replay_length, length + 7);
    // The broken treaty's record takes 3 bytes, so the destruction record starts 3 bytes past the
    // old length. Its high nibble is the kind, byte 2 the victim and byte 3 the destroyer.
    const uint8_t* record = game_state.replay_log + length + 3;
    EXPECT_EQ(record[0] >> 4, 13);
    EXPECT_EQ(record[2], 4);
    EXPECT_EQ(record[3], 1);
}

// Slot 5 keeps its nation because it owns city 0. Slots 1 and 0 are left alone although they own
// no city.
TEST_F(NewGameCivilization, a_civilization_with_a_city_is_not_destroyed) {
    fill_map(kGrasslandCode, 15, 4000);
    for (int16_t s = 0; s < kSlotCount; ++s) set_up_civilization(s);
    game_state.turn = 10;
    game_state.cities[0].status = 0;
    game_state.cities[0].owner = 5;
    int16_t nation = game_state.nation_of_player[5];
    civilization_destroyed(5, 1);
    civilization_destroyed(1, 5);  // the human player
    civilization_destroyed(0, 5);  // the barbarians
    EXPECT_EQ(game_state.nation_of_player[5], nation);
    EXPECT_EQ(game_state.units[1][0].type, kSettlers);
}

TEST_F(NewGameCivilization, start_scores_count_neighbours_rivers_and_land_size) {
    fill_map(kGrasslandCode, 15, 120);  // 120 / 50 = 2: one point
    game_state.active_player_mask = 1 | 2 | 4;
    create_unit(1, kSettlers, 20, 20);
    create_unit(2, kSettlers, 35, 20);  // distance 15: one point each
    // Grassland all round: one point; a river pair beats it with two.
    EXPECT_EQ(start_score(1), 1 + 1 + 1);
    set_terrain_code(19, 19, kRiverCode);
    set_terrain_code(21, 21, kRiverCode);
    EXPECT_EQ(start_score(1), 1 + 2 + 1);
    // Alone on its land mass: four points.
    set_landmass(35, 20, 2);
    EXPECT_EQ(start_score(1), 4 + 2 + 1);
    // Slot 3 is outside the mask and has no unit; it scores -1.
    EXPECT_EQ(start_score(3), -1);
}

TEST_F(NewGameCivilization, a_poor_start_gets_a_second_settlers_and_free_advances) {
    fill_map(kOceanCode, 0, 0);
    game_state.active_player_mask = 1 | 2 | 4;
    // Slot 1 alone on a big grassland island with rivers: 4 + 2 + 2 = 8.
    for (int16_t x = 10; x < 30; ++x)
        for (int16_t y = 10; y < 30; ++y) set_terrain_code(x, y, kGrasslandCode);
    set_terrain_code(19, 20, kRiverCode);
    set_terrain_code(21, 20, kRiverCode);
    game_state.body_sizes[0][1] = 400;
    create_unit(1, kSettlers, 20, 20);
    // Slot 2 on a one-square ocean rock of its own land mass 2: 4 points.
    set_terrain_code(50, 20, kGrasslandCode);
    set_landmass(50, 20, 2);
    game_state.body_sizes[0][2] = 1;
    create_unit(2, kSettlers, 50, 20);
    ASSERT_EQ(start_score(1), 8);
    ASSERT_EQ(start_score(2), 4);
    balance_starts();
    // 8 - 4 = 4 > 3: a second Settlers unit and 3 points, then 1 advance.
    EXPECT_EQ(game_state.units[2][1].type, kSettlers);
    int known = 0;
    for (int16_t a = 0; a < kAdvanceCount; ++a) known += has_advance(2, a);
    EXPECT_EQ(known, 1);
    EXPECT_EQ(game_state.units[1][1].type, -1);
}

// A turn-0 advance is known, but it adds no count, no first learner and no replay record.
TEST_F(NewGameCivilization, advances_on_turn_0_are_known_but_not_counted) {
    acquire_advance(3, kAlphabet, 0);
    EXPECT_TRUE(has_advance(3, kAlphabet));
    EXPECT_EQ(game_state.advance_source[3][kAlphabet], 0);
    EXPECT_EQ(game_state.advance_count[3], 0);
    EXPECT_EQ(game_state.advance_first_learner[kAlphabet], 0);
    EXPECT_EQ(game_state.replay_length, 0);

    game_state.turn = 0x123;
    acquire_advance(3, kPottery, 0);
    EXPECT_EQ(game_state.advance_count[3], 1);
    EXPECT_EQ(game_state.advance_first_learner[kPottery], 3);
    ASSERT_EQ(game_state.replay_length, 4);
    // The record holds the kind 5 in the high nibble, then the low byte of turn 0x123 (0x23), then
    // the player and the advance.
    EXPECT_EQ(game_state.replay_log[0], 5 * 16 + 1);
    EXPECT_EQ(game_state.replay_log[1], 0x23);
    EXPECT_EQ(game_state.replay_log[2], 3);
    EXPECT_EQ(game_state.replay_log[3], kPottery);
    // Known already: nothing changes.
    acquire_advance(3, kPottery, 0);
    EXPECT_EQ(game_state.advance_count[3], 1);
    EXPECT_FALSE(has_advance(0, kAlphabet));
    // Advance -1 counts as known for anyone.
    EXPECT_TRUE(has_advance(0, -1));
    EXPECT_FALSE(has_advance(3, kFutureTech));
}

TEST_F(NewGameCivilization, a_full_replay_log_drops_the_record) {
    game_state.replay_length = 4089;
    // Each call adds 6 bytes. From 4089 the record ends at byte 4094 and the length becomes 4095.
    // From 4090 it would end at byte 4095, so it is dropped and the length stays put.
    add_replay_event(1, 4, 1, 2, 3, 4);  // ends at byte 4094: kept
    EXPECT_EQ(game_state.replay_length, 4095);
    game_state.replay_length = 4090;
    add_replay_event(1, 4, 1, 2, 3, 4);
    EXPECT_EQ(game_state.replay_length, 4090);
}

TEST_F(NewGameCivilization, the_human_player_finishes_with_even_rates_and_chieftain_gold) {
    game_state.difficulty = 0;
    game_state.nation_of_player[3] = 11;
    finish_human_player();
    // Bit 1 marks slot 1 as the human player.
    EXPECT_EQ(game_state.human_player_mask, 2);
    EXPECT_EQ(game_state.tax_rate[1], 5);
    EXPECT_EQ(game_state.science_rate[1], 5);
    EXPECT_EQ(game_state.treasury[1], 50);
    // Slot 3 holds nation 11, the second nation of its pair, so bit 3 of the mask is set.
    EXPECT_EQ(game_state.alternate_nation_mask, 8);
    game_state.treasury[1] = 0;
    game_state.difficulty = 1;
    // At difficulty 1 the human player gets no starting gold.
    finish_human_player();
    EXPECT_EQ(game_state.treasury[1], 0);
}

TEST_F(NewGameCivilization, a_new_game_clears_cities_wonders_nations_and_ships) {
    game_state.cities[5].status = 3;
    game_state.wonder_city[4] = 9;
    game_state.spaceships[2][7] = 0;
    game_state.visibility_map[100] = 3;
    game_state.year = 1500;
    // The sound driver letter chooses the options: 'A' gives kNewGameOptions, and 'N' gives the
    // set without sound.
    sound_driver_letter = 'A';
    clear_new_game_state();
    EXPECT_EQ(game_state.cities[5].status, -1);
    EXPECT_EQ(game_state.cities[5].name_index, 255);
    EXPECT_EQ(game_state.wonder_city[4], -1);
    EXPECT_EQ(game_state.nation_of_player[1], -1);
    EXPECT_EQ(game_state.spaceships[2][7], 255);
    EXPECT_EQ(game_state.spaceship_arrival_year[2], -1);
    EXPECT_EQ(game_state.visibility_map[100], 0);
    EXPECT_EQ(game_state.year, -4000);
    EXPECT_EQ(game_state.game_options, kNewGameOptions);
    sound_driver_letter = 'N';
    clear_new_game_state();
    EXPECT_EQ(game_state.game_options, kNewGameOptionsWithoutSound);
}

}  // namespace

}  // namespace game
