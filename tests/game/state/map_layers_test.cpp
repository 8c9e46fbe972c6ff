/*
 * Tests the accessors that pack per-square data into one 320-byte-wide map page, and the unit
 * stacks kept as rings in the unit records. Each layer is an 80 by 50 block at a fixed offset:
 * terrain at (x, y), landmass at (x, y + 50), the two improvement nibbles at (x, y + 100) and (x,
 * y + 150), land values and known improvements at x + 80, the owner slot and units bit at x + 160,
 * and the known map at x + 240. Tests write through the setters, then check both the getters and
 * the raw page bytes through page_pixel, so a layer moved to the wrong place fails either way. The
 * stacking tests place and remove units and follow next_in_stack links. The seed-based resource
 * and hut tests trace the block formulas on worked squares.
 */
#include "game/state/map_layers.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "game/state/rule_tables.h"
#include "state_fixture.h"
#include "video/pages.h"

namespace game {

namespace {

using MapLayersTest = StateTest;

// Reads a raw page byte from rows 320 bytes wide, so a test can check where a setter put its value
// without relying on the matching getter.
uint8_t page_pixel(int x, int y) {
    return page_memory(kMapPage)[y * 320 + x];
}

// Fills only the fields that stacking and lookup read: type 2, the square cut to a byte, and an
// end mark in next_in_stack, so the record starts outside any ring.
UnitRecord& put_unit(int16_t slot, int16_t index, int16_t x, int16_t y) {
    UnitRecord& unit = game_state.units[slot][index];
    unit.type = 2;
    unit.x = uint8_t(x);
    unit.y = uint8_t(y);
    unit.next_in_stack = kNoneByte;
    return unit;
}

// Codes 0, 4, 5 and 8, and anything past 15 such as 200, have no terrain type; one square, (5, 7),
// is rewritten for each code.
TEST_F(MapLayersTest, terrain_codes_map_to_types_and_unused_codes_yield_minus_one) {
    const struct {
        uint8_t code;
        int16_t type;
    } cases[] = {{0, -1},          {1, kOcean},   {2, kForest}, {3, kSwamp},      {4, -1},
                 {5, -1},          {6, kPlains},  {7, kTundra}, {8, -1},          {9, kRiver},
                 {10, kGrassland}, {11, kJungle}, {12, kHills}, {13, kMountains}, {14, kDesert},
                 {15, kArctic},    {200, -1}};
    for (const auto& c : cases) {
        page_memory(kMapPage)[7 * 320 + 5] = c.code;
        EXPECT_EQ(terrain_at(5, 7), c.type) << "code " << int(c.code);
    }
}

// A round trip: each type's colour code, written as terrain, must read back as that type, so the
// colour codes and the code-to-type lookup stay inverse.
TEST_F(MapLayersTest, every_terrain_row_code_reads_back_as_its_type) {
    for (int16_t type = 0; type < kTerrainTypeCount; ++type) {
        set_terrain_code(3, 4, uint8_t(kTerrain[type].colour_code));
        EXPECT_EQ(terrain_at(3, 4), type);
    }
}

// The corner square (79, 49) checks the last byte of each layer; the road's bit 8 lands in the low
// improvement nibble at y + 100.
TEST_F(MapLayersTest, layers_sit_in_their_regions_of_the_map_page) {
    set_terrain_code(79, 49, 14);
    set_landmass(79, 49, 3);
    set_land_value(79, 49, 12);
    set_base_land_value(79, 49, 13);
    set_known_map(79, 49, 2);
    set_square_owner(5, 79, 49);
    add_improvements(kImprovementRoad, 79, 49);
    EXPECT_EQ(page_pixel(79, 49), 14);
    EXPECT_EQ(page_pixel(79, 99), 3);
    EXPECT_EQ(page_pixel(79, 149), 8);
    EXPECT_EQ(page_pixel(159, 49), 12);
    EXPECT_EQ(page_pixel(159, 99), 13);
    EXPECT_EQ(page_pixel(239, 49), 5);
    EXPECT_EQ(page_pixel(319, 49), 2);
    EXPECT_EQ(landmass_at(79, 49), 3);
    EXPECT_EQ(land_value_at(79, 49), 12);
    EXPECT_EQ(base_land_value_at(79, 49), 13);
    EXPECT_EQ(known_map_at(79, 49), 2);
}

// Improvement bits are split over two bytes, the low nibble at y + 100 and the high nibble shifted
// down at y + 150, so railroad 0x10 is stored as 0 and 1.
TEST_F(MapLayersTest, improvements_split_into_low_and_high_nibbles) {
    add_improvements(kImprovementRailroad, 10, 10);
    EXPECT_EQ(page_pixel(10, 110), 0);
    EXPECT_EQ(page_pixel(10, 160), 1);
    EXPECT_EQ(improvements_at(10, 10), 0x10);

    // Adding ORs into the bits already there, so the four additions give 0x5A.
    add_improvements(kImprovementIrrigation | kImprovementRoad, 10, 10);
    add_improvements(kImprovementPollution, 10, 10);
    EXPECT_EQ(improvements_at(10, 10), 0x10 | 0x02 | 0x08 | 0x40);

    // Only the named bits are cleared; irrigation 0x02 and pollution 0x40 stay.
    remove_improvements(kImprovementRoad | kImprovementRailroad, 10, 10);
    EXPECT_EQ(improvements_at(10, 10), 0x02 | 0x40);

    // A zero mask does not leave the square unchanged: both nibbles end at 0. The hut test relies
    // on this to clear a city from a square.
    add_improvements(0, 10, 10);
    EXPECT_EQ(improvements_at(10, 10), 0);
    EXPECT_EQ(page_pixel(10, 110), 0);
    EXPECT_EQ(page_pixel(10, 160), 0);
}

// Additions reach the known copy only while acting_player equals the human player, and removals
// never do. copy_known_improvements brings the known copy back in line with the real bits. For
// square 4 the known nibbles sit at x + 80 = 84.
TEST_F(MapLayersTest, known_improvements_follow_only_the_human_players_changes) {
    game_state.human_player = 3;
    acting_player = 2;
    add_improvements(kImprovementMine, 4, 4);
    EXPECT_EQ(known_improvements_at(4, 4), 0);
    acting_player = 3;
    add_improvements(kImprovementFortress, 4, 4);
    EXPECT_EQ(known_improvements_at(4, 4), kImprovementMine | kImprovementFortress);
    EXPECT_EQ(page_pixel(84, 104), kImprovementMine);
    EXPECT_EQ(page_pixel(84, 154), kImprovementFortress >> 4);
    remove_improvements(kImprovementMine, 4, 4);
    EXPECT_EQ(known_improvements_at(4, 4), kImprovementMine | kImprovementFortress);
    copy_known_improvements(4, 4);
    EXPECT_EQ(known_improvements_at(4, 4), kImprovementFortress);
}

// The landmass number picks an entry in body_sizes: index 0 for a land square and 1 for an ocean
// square, chosen by the terrain.
TEST_F(MapLayersTest, body_size_reads_the_ocean_or_land_table) {
    game_state.body_sizes[0][4] = 120;
    game_state.body_sizes[1][4] = 900;
    set_landmass(6, 6, 4);
    set_terrain_code(6, 6, 10);  // Grassland
    EXPECT_EQ(body_size_at(6, 6), 120);
    set_terrain_code(6, 6, 1);  // Ocean
    EXPECT_EQ(body_size_at(6, 6), 900);
    set_landmass(6, 6, 250);  // a damaged page stays inside the table
    // 250 & 63 = 58, so the read stays within the table's 64 entries.
    EXPECT_EQ(body_size_at(6, 6), game_state.body_sizes[1][250 & 63]);
}

// The owner byte holds the slot in its low three bits and a separate units bit. unit_owner_at
// reports the slot only while the units bit is set, and a new owner keeps the bit.
TEST_F(MapLayersTest, occupancy_keeps_slot_and_units_bit_apart) {
    set_square_owner(6, 1, 1);
    EXPECT_EQ(square_owner_at(1, 1), 6);
    EXPECT_EQ(unit_owner_at(1, 1), -1);
    mark_occupied(1, 1);
    EXPECT_EQ(unit_owner_at(1, 1), 6);
    set_square_owner(2, 1, 1);
    EXPECT_EQ(unit_owner_at(1, 1), 2);
    clear_occupied(1, 1);
    EXPECT_EQ(square_owner_at(1, 1), 2);
    EXPECT_EQ(unit_owner_at(1, 1), -1);
    set_square_owner(9, 1, 1);  // cut to the three bits of the slot
    // 9 is binary 1001; with the units bit clear, the byte reads 1.
    EXPECT_EQ(page_pixel(161, 1), 1);
}

// The first unit placed starts no ring, so its link stays the end mark; a second unit joins by
// linking both ways. Removing one member of a two-unit ring leaves both with end marks. The units
// bit clears only when the last unit goes, and the owner slot stays.
TEST_F(MapLayersTest, placing_on_an_occupied_square_forms_a_ring_of_two) {
    put_unit(3, 10, 20, 20);
    place_unit_on_square(3, 10, 20, 20);
    EXPECT_EQ(unit_owner_at(20, 20), 3);
    EXPECT_EQ(game_state.units[3][10].next_in_stack, kNoneByte);

    put_unit(3, 4, 20, 20);
    place_unit_on_square(3, 4, 20, 20);
    // unit_at finds unit 4 now (lowest index); both are linked to each other.
    EXPECT_EQ(game_state.units[3][4].next_in_stack, 10);
    EXPECT_EQ(game_state.units[3][10].next_in_stack, 4);

    remove_unit_from_square(3, 4, 20, 20);
    EXPECT_EQ(game_state.units[3][4].next_in_stack, kNoneByte);
    EXPECT_EQ(game_state.units[3][10].next_in_stack, kNoneByte);
    EXPECT_EQ(unit_owner_at(20, 20), 3);

    remove_unit_from_square(3, 10, 20, 20);
    EXPECT_EQ(unit_owner_at(20, 20), -1);
    EXPECT_EQ(square_owner_at(20, 20), 3);
}

// Here the lowest-index unit 0 is removed, and unit 1 must be left with an end mark rather than a
// link to the removed unit.
TEST_F(MapLayersTest, removing_the_other_of_a_ring_of_two_leaves_the_first_alone) {
    put_unit(1, 0, 5, 5);
    place_unit_on_square(1, 0, 5, 5);
    put_unit(1, 1, 5, 5);
    place_unit_on_square(1, 1, 5, 5);
    remove_unit_from_square(1, 0, 5, 5);
    EXPECT_EQ(game_state.units[1][1].next_in_stack, kNoneByte);
}

TEST_F(MapLayersTest, newcomer_is_inserted_after_the_unit_found) {
    // Trace: after 5 the ring is 2 -> 5 -> 2; 9 is then spliced between 2 and its old successor 5.
    for (int16_t i : std::initializer_list<int16_t>{2, 5, 9}) {
        put_unit(4, i, 30, 8);
        place_unit_on_square(4, i, 30, 8);
    }
    // 2 -> 9 -> 5 -> 2: each newcomer goes right after unit 2.
    EXPECT_EQ(game_state.units[4][2].next_in_stack, 9);
    EXPECT_EQ(game_state.units[4][9].next_in_stack, 5);
    EXPECT_EQ(game_state.units[4][5].next_in_stack, 2);
}

// A ring longer than 32 units: the predecessor is found however far round
// the ring it lies, and the ring stays closed.
TEST_F(MapLayersTest, removal_finds_the_predecessor_in_a_long_ring) {
    // The ring is built by hand, with i linked to (i + 1) mod 60, so the square's units bit and
    // owner are set directly.
    const int16_t count = 60;
    for (int16_t i = 0; i < count; ++i) {
        put_unit(2, i, 40, 30);
        game_state.units[2][i].next_in_stack = uint8_t((i + 1) % count);
    }
    mark_occupied(40, 30);
    set_square_owner(2, 40, 30);
    remove_unit_from_square(2, 0, 40, 30);  // its predecessor, 59, is 59 steps on
    EXPECT_EQ(game_state.units[2][0].next_in_stack, kNoneByte);
    EXPECT_EQ(game_state.units[2][59].next_in_stack, 1);
    // Walks from unit 1 until it comes back. The cap of 200 stops a ring that is not closed, and
    // the 59 survivors give walked = 59.
    int16_t walked = 1, at = 1;
    while (game_state.units[2][at].next_in_stack != 1 && walked < 200) {
        at = game_state.units[2][at].next_in_stack;
        ++walked;
    }
    EXPECT_EQ(walked, count - 1);
}

TEST_F(MapLayersTest, removal_from_a_broken_ring_stops_at_an_end_mark) {
    // Unit 1's link of 200 must stop the search for unit 0's predecessor; unit 0 still gets its
    // end mark and unit 1's link is left as it was.
    put_unit(2, 0, 1, 1).next_in_stack = 1;
    put_unit(2, 1, 1, 1).next_in_stack = 200;  // damaged: not a unit index
    remove_unit_from_square(2, 0, 1, 1);
    EXPECT_EQ(game_state.units[2][0].next_in_stack, kNoneByte);
    EXPECT_EQ(game_state.units[2][1].next_in_stack, 200);
}

// A record with status 0 on the square is found by its index. last_found_owner receives the
// square's owner slot as a second result, and no message is posted.
TEST_F(MapLayersTest, city_at_finds_the_city_and_records_the_square_owner) {
    CityRecord& city = game_state.cities[7];
    city.status = 0;
    city.x = 12;
    city.y = 13;
    set_square_owner(5, 12, 13);
    EXPECT_EQ(city_at(12, 13), 7);
    EXPECT_EQ(last_found_owner, 5);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MapLayersTest, city_at_without_a_city_reports_and_gives_minus_one) {
    game_state.cities[7] = CityRecord{};
    game_state.cities[7].status = -1;  // freed records are not found
    game_state.cities[7].x = 12;
    game_state.cities[7].y = 13;
    // With no live city on the square, the lookup returns -1 and posts exactly one message.
    EXPECT_EQ(city_at(12, 13), -1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "CityAt Error\n");
}

// unit_at takes the slot from the owner byte, searches only that slot's units and returns the
// lowest index on the square (12, not 40). Without the units bit it returns -1, whatever records
// lie there.
TEST_F(MapLayersTest, unit_at_returns_the_lowest_unit_of_the_occupying_slot) {
    put_unit(6, 40, 9, 9);
    put_unit(6, 12, 9, 9);
    put_unit(5, 3, 9, 9);  // another slot's record is not looked at
    set_square_owner(6, 9, 9);
    mark_occupied(9, 9);
    EXPECT_EQ(unit_at(9, 9), 12);
    EXPECT_EQ(last_found_owner, 6);
    set_square_owner(6, 9, 10);
    EXPECT_EQ(unit_at(9, 10), -1);  // no units bit
}

// When the units bit is set but the slot has no unit on the square, unit_at returns -1 and zeroes
// the whole owner byte at x + 160, slot bits included.
TEST_F(MapLayersTest, unit_at_repairs_an_occupancy_without_units) {
    set_square_owner(4, 9, 9);
    mark_occupied(9, 9);
    EXPECT_EQ(unit_at(9, 9), -1);
    EXPECT_EQ(page_pixel(169, 9), 0);
}

TEST_F(MapLayersTest, special_resources_follow_the_world_seed) {
    game_state.world_seed = 0;
    // Block (0, 0) picks square 0 of the pattern: (0, 0), which lies in row 0.
    EXPECT_FALSE(has_special_resource(0, 0));
    // Block (1, 1): 13 + 11 = 24, mod 16 = 8 -> (x mod 4, y mod 4) = (2, 0).
    EXPECT_TRUE(has_special_resource(6, 4));
    EXPECT_FALSE(has_special_resource(6, 5));
    // Seed 1 moves the special square of block (1, 1) from (6, 4) to (6, 5).
    game_state.world_seed = 1;
    EXPECT_FALSE(has_special_resource(6, 4));
    EXPECT_TRUE(has_special_resource(6, 5));
    // Exactly one square per 4 x 4 block away from the poles.
    for (int16_t seed : std::initializer_list<int16_t>{0, 7, 32767}) {
        game_state.world_seed = seed;
        for (int16_t bx = 0; bx < 20; ++bx)
            for (int16_t by = 1; by < 11; ++by) {
                int found = 0;
                for (int16_t dx = 0; dx < 4; ++dx)
                    for (int16_t dy = 0; dy < 4; ++dy)
                        found += has_special_resource(int16_t(bx * 4 + dx), int16_t(by * 4 + dy));
                EXPECT_EQ(found, 1) << "seed " << seed << " block " << bx << "," << by;
            }
    }
}

TEST_F(MapLayersTest, terrain_row_takes_the_special_variant) {
    game_state.world_seed = 0;
    set_terrain_code(6, 4, 14);  // Desert on the special square of its block
    set_terrain_code(6, 5, 14);
    set_terrain_code(7, 5, 0);
    // Desert on the special square for seed 0 reads as row kDesert + 12; the same terrain on (6,
    // 5) keeps the base row, and code 0 has no row.
    EXPECT_EQ(terrain_row_at(6, 4), kDesert + 12);
    EXPECT_STREQ(kTerrain[terrain_row_at(6, 4)].name, "Oasis");
    EXPECT_EQ(terrain_row_at(6, 5), kDesert);
    EXPECT_EQ(terrain_row_at(7, 5), -1);
}

// A hut needs land, the block's hut square, no city there, and bit 0 of visibility_map clear.
TEST_F(MapLayersTest, hut_rule) {
    game_state.world_seed = 0;
    // Block (1, 1): (13 + 11 + 8) mod 32 = 0 -> (4, 4).
    const int16_t x = 4, y = 4;
    EXPECT_TRUE(has_hut(kGrassland, x, y));
    EXPECT_FALSE(has_hut(kOcean, x, y));
    EXPECT_FALSE(has_hut(kGrassland, 5, 4));
    add_improvements(kImprovementCity, x, y);
    EXPECT_FALSE(has_hut(kGrassland, x, y));
    add_improvements(0, x, y);
    // visibility_map is indexed x * 50 + y, so square (4, 4) is byte 204; bit 0 alone hides the
    // hut.
    game_state.visibility_map[x * 50 + y] = 0x01;
    EXPECT_FALSE(has_hut(kGrassland, x, y));
    game_state.visibility_map[x * 50 + y] = 0xFE;  // seen by everyone: still a hut
    EXPECT_TRUE(has_hut(kGrassland, x, y));
}

// Rows 0, 1, 48 and 49 have neither a hut nor a special resource for seeds 0 to 31, in every
// column.
TEST_F(MapLayersTest, no_huts_on_the_polar_rows) {
    for (int16_t seed = 0; seed < 32; ++seed) {
        game_state.world_seed = seed;
        for (int16_t x = 0; x < 80; ++x)
            for (int16_t y : std::initializer_list<int16_t>{0, 1, 48, 49}) {
                EXPECT_FALSE(has_hut(kGrassland, x, y));
                EXPECT_FALSE(has_special_resource(x, y));
            }
    }
}

// The map is 80 by 50. is_on_map rejects x = 80 and x = -1 just like the row limits, so it does no
// column wrapping itself.
TEST_F(MapLayersTest, map_bounds_and_wrapped_columns) {
    EXPECT_TRUE(is_on_map(0, 0));
    EXPECT_TRUE(is_on_map(79, 49));
    EXPECT_FALSE(is_on_map(80, 0));
    EXPECT_FALSE(is_on_map(-1, 0));
    EXPECT_FALSE(is_on_map(0, 50));
    EXPECT_FALSE(is_on_map(0, -1));
}

// Reads outside the 320 by 200 page return 0 and writes there are dropped. (0, 200) is offset
// 64000, the first byte past the page, and (319, 199) is the last byte inside it.
TEST_F(MapLayersTest, page_access_stays_inside_the_page) {
    EXPECT_EQ(map_page_pixel(0, 200), 0);
    EXPECT_EQ(map_page_pixel(-1, -1), 0);  // offset 65535
    set_map_page_pixel(10, 250, 9);        // dropped
    set_map_page_pixel(319, 199, 9);
    EXPECT_EQ(page_pixel(319, 199), 9);
}

}  // namespace

}  // namespace game
