// The layout of the city view: the same city gives the same grid, the name
// seeds it, houses follow the size and knowledge, and the grid's edges.
#include "game/cities/city_view_layout.h"

#include <cstring>
#include <initializer_list>

#include "city_fixture.h"
#include "dos/c_library.h"
#include "game/cities/city_economy.h"

namespace game {

namespace {

// city_named places a person's city on a plain square and overwrites its name, which seeds the
// layout. houses counts the cells holding 0 to 9, the range these tests read as house types.
class CityViewLayoutTest : public CityTest {
  protected:
    CityRecord& city_named(const char* name, int16_t size) {
        int16_t x, y;
        plain_square(x, y);
        CityRecord& city = make_city(0, 1, x, y, size);
        std::strcpy(game_state.city_names[0], name);
        return city;
    }
    static int houses(const CityViewLayout& l) {
        int n = 0;
        for (const auto& row : l.cells)
            for (int8_t v : row) n += v >= 0 && v <= 9;
        return n;
    }
};

// Two builds of the same city are equal byte for byte. The next dos::rand after reseeding with
// 1234 is unchanged, so building the layout draws nothing from the game's generator.
TEST_F(CityViewLayoutTest, the_same_city_gives_the_same_grid_and_leaves_the_game_generator_alone) {
    CityRecord& city = city_named("Roma", 7);
    add_building(city, kBuildingTemple);
    add_building(city, kBuildingLibrary);
    add_building(city, kBuildingAqueduct);
    game_state.wonder_city[kWonderOracle] = 0;
    dos::srand(1234);
    const int16_t before = dos::rand();
    dos::srand(1234);
    CityViewLayout a, b;
    build_city_view_layout(0, a);
    build_city_view_layout(0, b);
    EXPECT_EQ(std::memcmp(a.cells, b.cells, sizeof a.cells), 0);
    EXPECT_EQ(dos::rand(), before);
    // A rename seeds a different picture.
    std::strcpy(game_state.city_names[0], "Romb");
    CityViewLayout c;
    build_city_view_layout(0, c);
    EXPECT_NE(std::memcmp(a.cells, c.cells, sizeof a.cells), 0);
}

TEST_F(CityViewLayoutTest, the_seed_is_the_sum_of_the_name) {
    city_named("Ab", 1);
    // With the standard character codes this is 65 + 98 = 163.
    EXPECT_EQ(city_view_seed(0), 'A' + 'b');
}

// For each advance count, t is half of it. Every house type lies from min(t / 6, 6) up to 6, in
// row 7 or lower. For example, 80 advances give t = 40, and 40 / 6 = 6, so every house is type 6.
TEST_F(CityViewLayoutTest, a_size_one_city_places_eight_houses_near_the_bottom_within_their_types) {
    for (int16_t advances : std::initializer_list<int16_t>{0, 12, 40, 80}) {
        city_named("Kish", 1);
        game_state.advance_count[1] = advances;
        CityViewLayout l;
        build_city_view_layout(0, l);
        // The streets may overwrite a house; none are placed elsewhere.
        EXPECT_LE(houses(l), 8);
        EXPECT_GE(houses(l), 4);
        const int16_t t = int16_t(advances / 2);
        for (int16_t r = 0; r < kViewRows; ++r)
            for (int16_t c = 0; c < kViewColumns; ++c) {
                const int8_t v = l.at(c, r);
                if (v < 0 || v > 9) continue;
                EXPECT_GE(v, std::min<int>(t / 6, 6)) << advances;
                EXPECT_LE(v, 6) << advances;  // n / 4 + 6 for size 1
                EXPECT_GE(r, 7) << "house far from the walk's start";
            }
    }
}

// Reads outside the columns 0 to 18 and the rows 0 to 11 return kCellEmpty, and writes there
// change nothing.
TEST_F(CityViewLayoutTest, cells_outside_the_grid_read_empty_and_writes_there_are_lost) {
    CityViewLayout l;
    std::memset(l.cells, kCellStreet, sizeof l.cells);
    EXPECT_EQ(l.at(-1, 0), kCellEmpty);
    EXPECT_EQ(l.at(19, 5), kCellEmpty);
    EXPECT_EQ(l.at(3, 12), kCellEmpty);
    EXPECT_EQ(l.at(0, -1), kCellEmpty);
    l.set(19, 11, 5);
    l.set(-1, 0, 5);
    for (const auto& row : l.cells)
        for (int8_t v : row) EXPECT_EQ(v, kCellStreet);
    // Street masks at the corners see only the neighbours inside.
    EXPECT_EQ(street_mask(l, 0, 0), 2);       // east only (north is outside)
    EXPECT_EQ(street_mask(l, 18, 11), 8);  // west only: north of an odd row is column 19
    EXPECT_EQ(street_mask(l, 18, 10), 1 | 4 | 8);
    EXPECT_EQ(street_mask(l, 5, 4), 15);
}

// In a size 12 city with 60 advances, the Hydro Plant sits at (17, 7) and also covers (18, 8), and
// the Aqueduct sits in column 0 just above street_row.
TEST_F(CityViewLayoutTest, buildings_take_their_cells_and_fixed_pieces_their_places) {
    CityRecord& city = city_named("Ur", 12);
    game_state.advance_count[1] = 60;
    for (int16_t m : {kBuildingTemple, kBuildingMarketPlace, kBuildingLibrary, kBuildingHydroPlant,
                      kBuildingAqueduct, kBuildingCityWalls})
        add_building(city, m);
    game_state.wonder_city[kWonderOracle] = 0;
    game_state.wonder_city[7] = 0;  // the Great Wall
    CityViewLayout l;
    build_city_view_layout(0, l);
    EXPECT_EQ(l.at(17, 7), kBuildingHydroPlant + kImprovementCellBase);
    EXPECT_EQ(l.at(18, 8), kCellCovered);
    EXPECT_EQ(l.at(0, int16_t(l.street_row - 1)), kBuildingAqueduct + kImprovementCellBase);
    EXPECT_EQ(l.at(0, 0), kCellCovered);
    int temples = 0, oracles = 0, walls = 0;
    for (const auto& row : l.cells)
        for (int8_t v : row) {
            temples += v == kBuildingTemple + kImprovementCellBase;
            oracles += v == kWonderOracle + kWonderCellBase;
            walls += v == kBuildingCityWalls + kImprovementCellBase;
        }
    EXPECT_EQ(temples, 1);
    EXPECT_EQ(oracles, 1);
    // Since the walls' cells never appear in the grid, the count must stay at zero.
    EXPECT_EQ(walls, 0);  // walls run along a fixed row
}

// The street at (3, 3) has only empty neighbours and goes. The street at (10, 5) has a house of
// type 2 beside it and stays.
TEST_F(CityViewLayoutTest, lonely_streets_go) {
    CityViewLayout l;
    std::memset(l.cells, kCellEmpty, sizeof l.cells);
    l.set(3, 3, kCellStreet);
    l.set(10, 5, kCellStreet);
    l.set(11, 5, 2);
    prune_lonely_streets(l);
    EXPECT_EQ(l.at(3, 3), kCellEmpty);
    EXPECT_EQ(l.at(10, 5), kCellStreet);
}

}  // namespace

}  // namespace game
