// The spaceship's rules: parts connected to the structure, the figures of
// the ship, where parts go for the person and for the computer, and the
// cells a saved game may hold.
#include "game/affairs/spaceship.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/state/game_state.h"
#include "game/state/rule_tables.h"
#include "support/game_records.h"
#include "support/turn_fixture.h"

namespace game {

namespace {

class SpaceshipTest : public TurnFixture {
  protected:
    void SetUp() override {
        TurnFixture::SetUp();
        for (int16_t s = 0; s < kSlotCount; ++s) clear_spaceship(s);
        game_state.year = 1900;
        game_state.human_player = 1;
    }
    static void put(int16_t slot, int16_t column, int16_t row, uint8_t code) {
        game_state.spaceships[slot][column * kShipRows + row] = code;
    }
};

TEST_F(SpaceshipTest, the_slot_list_and_its_repeated_cells) {
    EXPECT_EQ(kSpaceshipSlots[kSpaceshipSlotCount].code, -1);
    for (int16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(kSpaceshipSlots[33 + i].column, kSpaceshipSlots[i].column);
        EXPECT_EQ(kSpaceshipSlots[33 + i].row, kSpaceshipSlots[i].row);
    }
    EXPECT_EQ(kSpaceshipSlots[39].row, kSpaceshipSlots[22].row);
    // Structure in a cell named twice counts twice.
    put(2, 11, 5, 1);
    EXPECT_EQ(spaceship_figures(2).counts[1], 2);
    EXPECT_EQ(spaceship_figures(2).mass, 2);
}

TEST_F(SpaceshipTest, a_ship_without_propulsion_or_fuel_flies_a_century) {
    // Structure at (11, 5) and (11, 6), each named twice in the list (4),
    // and a habitation module beside it (16): 2,000 tons.
    for (int entry : {0, 2, 37}) fit_part(2, static_cast<int16_t>(entry));
    const SpaceshipFigures f = spaceship_figures(2);
    EXPECT_EQ(f.counts[kPartHabitation], 1);
    EXPECT_EQ(f.mass, 20);
    EXPECT_EQ(f.flight_time, 1000);
    EXPECT_EQ(f.support, 0);
    EXPECT_EQ(f.energy, 0);
    EXPECT_EQ(f.success, 0);
}

TEST_F(SpaceshipTest, figures_of_a_complete_ship) {
    // Structure at (11, 4..6) (each cell named twice in the list), (12, 4),
    // (13, 4), (10, 3) and (9, 3); one module of each kind, fuel and an
    // engine touching the structure, and a second engine touching nothing.
    for (int entry : {0, 1, 2, 4, 5, 40, 41, 37, 38, 42, 6, 7, 11}) fit_part(3, static_cast<int16_t>(entry));
    const SpaceshipFigures f = spaceship_figures(3);
    EXPECT_EQ(f.counts[0], 4);
    EXPECT_EQ(f.counts[1], 4);
    EXPECT_EQ(f.counts[2], 2);
    EXPECT_EQ(f.counts[kPartPropulsion], 1);
    EXPECT_EQ(f.counts[kPartFuel], 1);
    EXPECT_EQ(f.counts[kPartHabitation], 1);
    EXPECT_EQ(f.mass, 10 + 16 + 16 + 4 + 4 + 4);
    EXPECT_EQ(f.support, 100);
    EXPECT_EQ(f.energy, 100);
    EXPECT_EQ(f.fuel, 100);
    EXPECT_EQ(f.flight_time, 54 * 50 / 11);  // 245: 24.5 years
    EXPECT_EQ(f.success, 100 - (245 - 150) / 10);

    SpaceshipFigures recorded;
    EXPECT_EQ(record_spaceship_figures(3, recorded), 91);
    EXPECT_EQ(game_state.spaceship_arrival_year[3], 1900 + 24);
    EXPECT_EQ(game_state.spaceship_colonists[3], 1);
    // After the launch the arrival stays.
    game_state.game_flags = 0x0008;
    game_state.year = 1910;
    record_spaceship_figures(3, recorded);
    EXPECT_EQ(game_state.spaceship_arrival_year[3], 1924);
}

TEST_F(SpaceshipTest, cells_holding_no_part_are_empty) {
    std::memset(game_state.spaceships[2], 10, sizeof game_state.spaceships[2]);
    game_state.spaceships[2][0] = 200;
    const SpaceshipFigures f = spaceship_figures(2);
    for (int16_t k = 0; k < kPartKindCount; ++k) EXPECT_EQ(f.counts[k], 0) << k;
    EXPECT_EQ(spaceship_cell(2, 11, 5), kEmptyCell);
    EXPECT_EQ(spaceship_cell(2, -1, 0), kEmptyCell);
    EXPECT_EQ(spaceship_cell(2, 15, 0), kEmptyCell);
    EXPECT_EQ(human_structure_entry(2), 0);
    fit_part(2, 0);
    EXPECT_EQ(spaceship_cell(2, 11, 5), 1);
}

TEST_F(SpaceshipTest, where_the_person_puts_parts) {
    // The very first structural part goes to (11, 5).
    int16_t entry = human_structure_entry(1);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(kSpaceshipSlots[entry].column, 11);
    EXPECT_EQ(kSpaceshipSlots[entry].row, 5);
    fit_part(1, entry);
    // Components go to the first empty entry of their code.
    entry = human_part_entry(1, kPartPropulsion);
    EXPECT_EQ(entry, 7);
    fit_part(1, entry);
    EXPECT_EQ(human_part_entry(1, kPartPropulsion), 11);
    EXPECT_EQ(human_part_entry(1, kPartHabitation), 37);
    // Every structural entry of both blocks full: nothing.
    for (int16_t i = 0; i < kSpaceshipSlotCount; ++i)
        if (kSpaceshipSlots[i].code < 3) fit_part(1, i);
    EXPECT_EQ(human_structure_entry(1), -1);
    for (int16_t i = 0; i < kSpaceshipSlotCount; ++i)
        if (kSpaceshipSlots[i].code == kPartFuel) fit_part(1, i);
    EXPECT_EQ(human_part_entry(1, kPartFuel), -1);
}

TEST_F(SpaceshipTest, where_a_computer_civilization_puts_parts) {
    int16_t answer = -9;
    // A structural part starts at the engine block.
    EXPECT_EQ(computer_part_entry(2, 0, answer), 0);
    EXPECT_EQ(answer, 0);
    // A module goes to the body.
    EXPECT_EQ(computer_part_entry(2, 2, answer), 37);
    // A ship arriving within 15 years, before the person's, builds only
    // the body.
    game_state.spaceship_arrival_year[2] = 1910;
    game_state.spaceship_arrival_year[1] = 1950;
    EXPECT_EQ(computer_part_entry(2, 0, answer), 33);
    game_state.spaceship_arrival_year[2] = 1915;  // not within 15 years
    EXPECT_EQ(computer_part_entry(2, 0, answer), 0);
    // No propulsion or fuel slot left and no later kind: 2.
    for (int16_t i = 0; i < kSpaceshipSlotCount; ++i)
        if (kSpaceshipSlots[i].code / 3 >= 1) fit_part(2, i);
    EXPECT_EQ(computer_part_entry(2, 1, answer), -1);
    EXPECT_EQ(answer, 2);
    // Structure everywhere: none for a structural part, but modules were
    // left to come: 1.
    for (int16_t i = 0; i < kSpaceshipSlotCount; ++i) fit_part(2, i);
    clear_spaceship(3);
    for (int16_t i = 0; i < kSpaceshipSlotCount; ++i)
        if (kSpaceshipSlots[i].code < 3) fit_part(3, i);
    EXPECT_EQ(computer_part_entry(3, 0, answer), -1);
    EXPECT_EQ(answer, 1);
}

TEST_F(SpaceshipTest, a_computer_stops_early_for_the_next_kind_it_knows) {
    // Engine structure done up to (but not past) the first component slot,
    // with the component's advance known: the search stops four entries on.
    for (int16_t i = 0; i < 6; ++i) fit_part(2, i);
    grant_advance(2, kImprovements[23].requires_advance);
    int16_t answer = -9;
    const int16_t entry = computer_part_entry(2, 0, answer);
    EXPECT_EQ(entry, 8);  // (12, 7) comes within four entries of entry 6
    for (int16_t i = 6; i < 33; ++i)
        if (kSpaceshipSlots[i].code < 3) fit_part(2, i);
    EXPECT_EQ(computer_part_entry(2, 0, answer), -1);
    EXPECT_EQ(answer, 1);
}

TEST_F(SpaceshipTest, the_first_part_of_the_person_interrupts_the_other_builders) {
    game_state.game_flags = uint16_t(1u << (8 + 3));
    game_state.last_contact_turn[3] = 77;
    game_state.last_contact_turn[4] = 66;
    begin_spaceship(1, true);
    EXPECT_TRUE(spaceship_begun(1));
    EXPECT_EQ(game_state.last_contact_turn[3], 0);
    EXPECT_EQ(game_state.last_contact_turn[4], 66);
    game_state.last_contact_turn[3] = 5;
    begin_spaceship(1, true);  // only the first part
    EXPECT_EQ(game_state.last_contact_turn[3], 5);
}

TEST_F(SpaceshipTest, clearing_a_ship) {
    fit_part(2, 0);
    game_state.spaceship_arrival_year[2] = 1950;
    clear_spaceship(2);
    EXPECT_EQ(game_state.spaceship_arrival_year[2], -1);
    for (uint8_t b : game_state.spaceships[2]) ASSERT_EQ(b, kEmptyCell);
    component_full_mask = 3;
    module_full_mask = 5;
    clear_spaceship_masks();
    EXPECT_EQ(component_full_mask, 0);
    EXPECT_EQ(module_full_mask, 0);
}

}  // namespace

}  // namespace game
