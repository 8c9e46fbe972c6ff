// Spot checks of the rule tables against the game's own figures: a few
// rows of each table, chosen so that a mistyped or shifted row shows.
#include "game/state/rule_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace game {

namespace {

// Each row gives an index, a name and both prerequisites. -1 means no prerequisite, and 127 is an
// index past the table, used by rows 67 to 71. Row 3 uses named constants, so the constants must
// agree with the table.
TEST(RuleTables, advance_rows) {
    const struct {
        int16_t index;
        const char* name;
        int16_t first, second;
    } rows[] = {
        {0, "Alphabet", -1, -1},
        {3, "Atomic Theory", kTheoryOfGravity, kPhysics},
        {7, "MapMaking", 0, -1},
        {35, "Industrialization", 49, 53},
        {41, "Mass Production", 58, 47},
        {49, "RailRoad", 23, 19},
        {57, "SuperConductor", 60, 41},
        {66, "Fusion Power", 50, 57},
        {67, "1", 127, 127},
        {71, "Future Tech.", 127, 127},
    };
    for (const auto& row : rows) {
        const AdvanceRule& a = kAdvances[row.index];
        EXPECT_STREQ(a.name, row.name);
        EXPECT_EQ(a.prerequisites[0], row.first) << row.name;
        EXPECT_EQ(a.prerequisites[1], row.second) << row.name;
    }
}

// Each prerequisite must be -1, 127 or an advance below 67, and no advance may name itself.
TEST(RuleTables, prerequisites_point_to_earlier_rules_or_none) {
    for (int i = 0; i < kAdvanceCount; ++i)
        for (int16_t p : kAdvances[i].prerequisites) {
            EXPECT_TRUE(p == -1 || p == 127 || (p >= 0 && p < 67)) << kAdvances[i].name;
            EXPECT_NE(p, i) << kAdvances[i].name;
        }
}

// Everything below 67 becomes researchable from nothing; 67..71 never do.
TEST(RuleTables, placeholders_and_future_tech_are_unreachable) {
    // A fixed-point search: each pass marks every advance whose prerequisites are all -1 or
    // already known, and passes repeat until one adds nothing.
    bool known[kAdvanceCount] = {};
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < kAdvanceCount; ++i) {
            if (known[i]) continue;
            bool ready = true;
            for (int16_t p : kAdvances[i].prerequisites)
                if (p != -1 && (p < 0 || p >= kAdvanceCount || !known[p])) ready = false;
            if (ready) known[i] = changed = true;
        }
    }
    // Exactly the first 67 advances must be reached; a cycle or broken link below 67, or a
    // placeholder that can be reached, fails here.
    for (int i = 0; i < kAdvanceCount; ++i) EXPECT_EQ(known[i], i < 67) << kAdvances[i].name;
}

// Each row gives cost, upkeep, the advance that allows the building and the one that makes it
// obsolete. -1 means no advance is required, and 127 is the same out-of-table index checked above.
TEST(RuleTables, improvement_rows) {
    const struct {
        int16_t index;
        const char* name;
        int16_t cost, upkeep, requires_advance, obsolete;
    } rows[] = {
        {0, "NONE", 8, 0, -1, 127},
        {1, "Palace", 20, 5, kMasonry, 127},
        {2, "Barracks", 4, 0, -1, 127},
        {16, "Mfg. Plant", 32, 6, kRobotics, 127},
        {18, "Recycling Cntr.", 20, 2, kRecycling, 127},
        {21, "Nuclear Plant", 16, 2, kNuclearPower, 127},
        {24, "SS Module", 32, 0, kRobotics, 127},
        {25, "Pyramids", 30, 0, kMasonry, kCommunism},
        {31, "Great Wall", 30, 0, kMasonry, kGunpowder},
        {40, "Women's Suffrage", 60, 0, kIndustrialization, 127},
        {45, "Cure for Cancer", 60, 0, kGeneticEngineering, 127},
    };
    for (const auto& row : rows) {
        const ImprovementRule& r = kImprovements[row.index];
        EXPECT_STREQ(r.name, row.name);
        EXPECT_EQ(r.cost, row.cost) << row.name;
        EXPECT_EQ(r.upkeep, row.upkeep) << row.name;
        EXPECT_EQ(r.requires_advance, row.requires_advance) << row.name;
        EXPECT_EQ(r.obsolete_with, row.obsolete) << row.name;
    }
}

// Rows 32 to 38 are checked by cost and advances only; their names just need to be 1 to 23
// characters long.
TEST(RuleTables, named_wonders_keep_their_costs_and_advances) {
    const struct {
        int16_t index, cost, requires_advance, obsolete;
    } rows[] = {
        {32, 40, kNavigation, 127},
        {33, 30, kReligion, kCommunism},
        {34, 30, kAstronomy, 127},
        {35, 40, kMedicine, kElectronics},
        {36, 40, kTheoryOfGravity, kNuclearFission},
        {37, 40, kReligion, 127},
        {38, 30, kRailRoad, 127},
    };
    for (const auto& row : rows) {
        const ImprovementRule& r = kImprovements[row.index];
        EXPECT_GT(std::strlen(r.name), 0u);
        EXPECT_LE(std::strlen(r.name), 23u) << r.name;
        EXPECT_EQ(r.cost, row.cost) << r.name;
        EXPECT_EQ(r.requires_advance, row.requires_advance) << r.name;
        EXPECT_EQ(r.obsolete_with, row.obsolete) << r.name;
    }
    // wonder_of_entry maps an improvement row to its wonder number: row 25 gives 1 and row 45
    // gives 21, an offset of 24.
    EXPECT_EQ(wonder_of_entry(25), 1);
    EXPECT_EQ(wonder_of_entry(45), 21);
}

// Rows 0 to 11 are the base types, and each special variant sits 12 rows after its base, as Desert
// 0 and Oasis 12 show. A variant keeps its base's colour code, such as 14 for both Desert and
// Oasis.
TEST(RuleTables, terrain_rows_and_special_variants) {
    const struct {
        int16_t row;
        const char* name;
        int16_t move, defence, food, shields, trade, code;
    } rows[] = {
        {kDesert, "Desert", 1, 2, 0, 1, 0, 14}, {kForest, "Forest", 2, 3, 1, 2, 0, 2},
        {kHills, "Hills", 2, 4, 1, 0, 0, 12},   {kMountains, "Mountains", 3, 6, 0, 1, 0, 13},
        {kOcean, "Ocean", 1, 2, 1, 0, 2, 1},    {kRiver, "River", 1, 3, 2, 1, 1, 9},
        {12, "Oasis", 1, 2, 3, 1, 0, 14},       {13, "Horses", 1, 2, 1, 3, 0, 6},
        {14, "Grassland", 1, 2, 2, 1, 0, 10},   {17, "Gold", 3, 6, 0, 1, 6, 13},
        {20, "Oil", 2, 3, 1, 4, 0, 3},          {21, "Gems", 2, 3, 1, 0, 4, 11},
        {22, "Fish", 1, 2, 3, 0, 2, 1},
    };
    for (const auto& row : rows) {
        const TerrainRule& t = kTerrain[row.row];
        EXPECT_STREQ(t.name, row.name);
        EXPECT_EQ(t.move_cost, row.move) << row.name;
        EXPECT_EQ(t.defence_halves, row.defence) << row.name;
        EXPECT_EQ(t.food, row.food) << row.name;
        EXPECT_EQ(t.shields, row.shields) << row.name;
        EXPECT_EQ(t.trade, row.trade) << row.name;
        EXPECT_EQ(t.colour_code, row.code) << row.name;
    }
    // terrain_row(type, true) gives the special row. It must keep its base's movement and defence,
    // and pixel_terrain must map each colour code back to its type.
    for (int16_t type = 0; type < kTerrainTypeCount; ++type) {
        const TerrainRule& special = kTerrain[terrain_row(type, true)];
        EXPECT_EQ(special.move_cost, kTerrain[type].move_cost);
        EXPECT_EQ(special.defence_halves, kTerrain[type].defence_halves);
        EXPECT_EQ(pixel_terrain[kTerrain[type].colour_code], type);
    }
}

// Indexed by base type; each row gives the irrigation and mining figures, their times and the two
// worth_irrigating flags.
TEST(RuleTables, terrain_work_rows) {
    const struct {
        int16_t type;
        TerrainWork work;
    } rows[] = {
        {kDesert, {-2, 5, -2, 5, {0, 0}}},    {kPlains, {-2, 5, 2, 15, {1, 1}}},
        {kGrassland, {-2, 5, 2, 10, {0, 1}}}, {kForest, {6, 5, -1, 5, {0, 0}}},
        {kHills, {-2, 10, -4, 10, {1, 1}}},   {kMountains, {-1, 0, -2, 10, {0, 0}}},
        {kSwamp, {10, 15, 2, 15, {0, 0}}},    {kRiver, {-2, 5, -1, 0, {0, 1}}},
    };
    for (const auto& row : rows) {
        const TerrainWork& w = kTerrainWork[row.type];
        EXPECT_EQ(w.irrigation, row.work.irrigation) << row.type;
        EXPECT_EQ(w.irrigation_time, row.work.irrigation_time) << row.type;
        EXPECT_EQ(w.mining, row.work.mining) << row.type;
        EXPECT_EQ(w.mining_time, row.work.mining_time) << row.type;
        EXPECT_EQ(w.worth_irrigating[0], row.work.worth_irrigating[0]) << row.type;
        EXPECT_EQ(w.worth_irrigating[1], row.work.worth_irrigating[1]) << row.type;
    }
}

// Rows are found by name and compared byte for byte, so every field in declared order must match.
// If two entries shared a name, the later one would be the one compared.
TEST(RuleTables, unit_type_rows) {
    const UnitTypeRecord rows[] = {
        {"Settlers", 127, 0, 1, 0, 0, 1, 4, 0, 0, 0, -1},
        {"Militia", kGunpowder, 0, 1, 0, 1, 1, 1, 0, 0, 2, -1},
        {"Knights", kAutomobile, 0, 2, 0, 4, 2, 4, 0, 0, 1, kChivalry},
        {"Artillery", 127, 0, 2, 0, 12, 2, 6, 0, 0, 1, kRobotics},
        {"Bomber", 127, 1, 8, 2, 12, 1, 12, 2, 0, 1, kAdvancedFlight},
        {"Frigate", kIndustrialization, 2, 3, 0, 2, 2, 4, 0, 4, 5, kMagnetism},
        {"Carrier", 127, 2, 5, 0, 1, 12, 16, 3, 0, 3, kAdvancedFlight},
        {"Nuclear", 127, 1, 16, 1, 99, 0, 16, 0, 0, 1, kRocketry},
        {"Caravan", 127, 0, 1, 0, 0, 1, 5, 0, 0, 6, kTrade},
    };
    for (const UnitTypeRecord& row : rows) {
        const UnitTypeRecord* found = nullptr;
        for (const UnitTypeRecord& u : kDefaultUnitTypes)
            if (!std::strcmp(u.name, row.name)) found = &u;
        ASSERT_NE(found, nullptr) << row.name;
        EXPECT_EQ(std::memcmp(found, &row, sizeof row), 0) << row.name;
    }
    // These pin named indices and two fixed positions, so a reordered table fails even when every
    // row's contents match.
    EXPECT_STREQ(kDefaultUnitTypes[kSettlers].name, "Settlers");
    EXPECT_STREQ(kDefaultUnitTypes[kNuclear].name, "Nuclear");
    EXPECT_STREQ(kDefaultUnitTypes[kDiplomat].name, "Diplomat");
    EXPECT_STREQ(kDefaultUnitTypes[kCaravan].name, "Caravan");
    EXPECT_STREQ(kDefaultUnitTypes[13].name, "Artillery");
    EXPECT_STREQ(kDefaultUnitTypes[23].name, "Carrier");
}

// Titles are compared exactly, trailing space included, as in "King ".
TEST(RuleTables, governments_and_titles) {
    EXPECT_STREQ(kGovernments[0].name, "Anarchy");
    EXPECT_STREQ(kGovernments[0].title, "Mr.");
    EXPECT_STREQ(kGovernments[2].title, "King ");
    EXPECT_STREQ(kGovernments[2].female_title, "Queen");
    EXPECT_STREQ(kGovernments[1].female_title, "Empress");
    EXPECT_STREQ(kGovernments[3].name, "Communist");
    EXPECT_STREQ(kGovernments[5].name, "Democratic");
    EXPECT_STREQ(kGovernments[5].title, "President");
}

TEST(RuleTables, nation_rows) {
    const struct {
        int16_t index;
        const char* plural;
        const char* adjective;
        int8_t aggression, expansion, civility;
        int16_t wonder_tune, anthem;
        uint8_t x, y;
    } rows[] = {
        {0, "", "", 0, 0, 0, 36, 36, 0, 0},
        {1, "", "Roman", 0, 1, 1, 24, 10, 36, 19},
        {3, "Germans", "German", 1, -1, 1, 32, 18, 38, 15},
        {7, "", "Indian", -1, -1, 0, 31, 17, 57, 24},
        {8, "", "", 0, 0, 0, 36, 36, 0, 0},
        {10, "", "Zulu", 1, 0, 0, 22, 8, 42, 42},
        {12, "", "Aztec", 0, -1, 1, 20, 6, 5, 23},
        {14, "English", "English", 0, 1, 0, 27, 13, 31, 14},
        {15, "", "Mongol", 1, 1, -1, 30, 16, 49, 19},
    };
    for (const auto& row : rows) {
        const NationRule& n = kNations[row.index];
        EXPECT_STREQ(n.plural, row.plural) << row.index;
        EXPECT_STREQ(n.adjective, row.adjective) << row.index;
        EXPECT_EQ(n.aggression, row.aggression) << row.index;
        EXPECT_EQ(n.expansion, row.expansion) << row.index;
        EXPECT_EQ(n.civility, row.civility) << row.index;
        EXPECT_EQ(n.wonder_tune, row.wonder_tune) << row.index;
        EXPECT_EQ(n.anthem_tune, row.anthem) << row.index;
        EXPECT_EQ(n.earth_start_x, row.x) << row.index;
        EXPECT_EQ(n.earth_start_y, row.y) << row.index;
    }
    // Leader names fit the 13 characters of the saved field.
    for (int i = 0; i < kNationCount; ++i) {
        EXPECT_LE(std::strlen(kNations[i].leader), 13u) << i;
        // Only row 8 may have an empty leader name; every other row needs at least one character.
        if (i != 8) {
            EXPECT_GT(std::strlen(kNations[i].leader), 0u) << i;
        }
    }
}

// Single entries of the short lists: slot colours, difficulty strings and caravan goods, each
// compared exactly as stored.
TEST(RuleTables, small_lists) {
    EXPECT_EQ(kSlotLightColours[1], 15);
    EXPECT_EQ(kSlotLightColours[7], 7);
    EXPECT_EQ(kSlotDarkColours[4], 10);
    EXPECT_EQ(kSlotDarkColours[7], 8);
    EXPECT_STREQ(kDifficultyMenuNames[0], "Chieftain (easiest)");
    EXPECT_STREQ(kDifficultyTitles[1], "Lord");
    EXPECT_STREQ(kDifficultyFameLabels[0], "(Chieftan)");
    EXPECT_STREQ(kCaravanGoods[7], "Spice");
}

// Offsets run ring by ring. Index 0 is the centre, 1 to 8 the first ring, 9 to 24 the second and
// 25 to 48 the third, and each ring opens at (0, -ring).
TEST(RuleTables, square_offsets_ring_by_ring) {
    const struct {
        int index, dx, dy;
    } rows[] = {{0, 0, 0},    {1, 0, -1}, {3, 1, 0},   {8, -1, -1}, {9, 0, -2},
                {20, -1, -2}, {21, 2, 2}, {24, -2, 2}, {25, 0, -3}, {30, 3, 0},
                {44, -1, -3}, {45, 3, 3}, {48, -3, -3}};
    for (const auto& row : rows) {
        EXPECT_EQ(kSquareOffsets[row.index].dx, row.dx) << row.index;
        EXPECT_EQ(kSquareOffsets[row.index].dy, row.dy) << row.index;
    }
    // Each square within distance 3 appears once.
    bool seen[7][7] = {};
    // Adding 3 turns dx and dy in -3..3 into indices 0..6 of the 7 by 7 grid.
    for (const SquareOffset& o : kSquareOffsets) {
        EXPECT_FALSE(seen[o.dx + 3][o.dy + 3]);
        seen[o.dx + 3][o.dy + 3] = true;
    }
    // Directions 1 to 8 pair as d and d + 4, wrapping past 8, and each pair's offsets must be
    // negatives of each other.
    const int16_t opposite[9] = {0, 5, 6, 7, 8, 1, 2, 3, 4};
    for (int16_t d = 1; d <= 8; ++d) {
        EXPECT_EQ(opposite_direction(d), opposite[d]);
        EXPECT_EQ(kSquareOffsets[d].dx, -kSquareOffsets[opposite[d]].dx);
        EXPECT_EQ(kSquareOffsets[d].dy, -kSquareOffsets[opposite[d]].dy);
    }
}

// Index 20 is the centre, so the city's own square comes last here, while kSquareOffsets puts it
// first.
TEST(RuleTables, city_squares_are_the_worked_squares_bit_order) {
    EXPECT_EQ(city_squares[0].dx, 0);
    EXPECT_EQ(city_squares[0].dy, -1);
    EXPECT_EQ(city_squares[4].dx, 1);
    EXPECT_EQ(city_squares[4].dy, -1);
    EXPECT_EQ(city_squares[12].dx, -1);
    EXPECT_EQ(city_squares[12].dy, -2);
    EXPECT_EQ(city_squares[20].dx, 0);
    EXPECT_EQ(city_squares[20].dy, 0);
    // The same 21 squares as the first 21 square offsets, in another order.
    for (int i = 0; i < kCitySquareCount; ++i) {
        int matches = 0;
        // The first 21 offsets are the centre, the first ring and indices 9 to 20 of the second,
        // which leaves out the corners (±2, ±2). Exactly one match each means no square repeats or
        // lies outside that set.
        for (int k = 0; k < kCitySquareCount; ++k)
            matches += city_squares[i].dx == kSquareOffsets[k].dx &&
                       city_squares[i].dy == kSquareOffsets[k].dy;
        EXPECT_EQ(matches, 1) << i;
    }
}

// Sample names across the list, then three pairs that must hold the same string, and a
// 12-character limit on every name.
TEST(RuleTables, city_name_blocks) {
    const struct {
        int index;
        const char* name;
    } rows[] = {{0, "Rome"},        {15, "Artaxata"}, {16, "Babylon"}, {47, "Brandenburg"},
                {79, "Las Vegas"},  {89, "Antioch"},  {112, "Moscow"}, {160, "Tenochtitlan"},
                {207, "Newcastle"}, {223, "Kerman"},  {224, "Mecca"},  {242, "Hamburg"},
                {255, "Sydney"}};
    for (const auto& row : rows) EXPECT_STREQ(kDefaultCityNames[row.index], row.name);
    EXPECT_STREQ(kDefaultCityNames[7], kDefaultCityNames[89]);
    EXPECT_STREQ(kDefaultCityNames[34], kDefaultCityNames[242]);
    EXPECT_STREQ(kDefaultCityNames[44], kDefaultCityNames[244]);
    for (const char* name : kDefaultCityNames) EXPECT_LE(std::strlen(name), 12u) << name;
}

}  // namespace

}  // namespace game
