// Composition of map squares and units on page 0, over the synthetic sheets.
#include <gtest/gtest.h>

#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/game_graphics.h"
#include "game/ui/main_screen.h"
#include "game/ui/map_squares.h"
#include "game/units/combat.h"
#include "map_screen_fixture.h"

namespace game {

namespace {

// Square (5, 5): all eight neighbours are on the map and inside the view at (0, 0).
constexpr int16_t kX = 5, kY = 5;  // the square under test

// Neighbour in direction d (1..8) of (kX, kY).
void neighbour_of(int d, int16_t& x, int16_t& y) {
    // kSquareOffsets is indexed by direction 1..8, as in the road and coast cases.
    x = int16_t(kX + kSquareOffsets[d].dx);
    y = int16_t(kY + kSquareOffsets[d].dy);
}

void set_neighbour_terrain(int d, int16_t terrain) {
    int16_t x, y;
    neighbour_of(d, x, y);
    // Writes the colour code directly, as set_terrain does for the square under test.
    set_terrain_code(x, y, uint8_t(kTerrain[terrain].colour_code));
}

// Each bit on its own: the layer keeps low and high nibbles apart.
void add_known(int16_t bits, int16_t x, int16_t y) {
    // Bits run 1, 2, 4 … 0x80. Copying to the known layer afterwards is what lets draw_square see
    // them.
    for (int16_t bit = 1; bit < 0x100; bit = int16_t(bit << 1))
        if (bits & bit) add_improvements(bit, x, y);
    copy_known_improvements(x, y);
}

// North, east, south, west as directions.
constexpr int kSideDirections[4] = {1, 3, 5, 7};

// For terrains that vary, expected_mask equals sides, with north 1, east 2, south 4 and west 8.
struct TerrainMaskCase {
    int16_t terrain;
    int sides;  // bit i: side i has the same terrain
    int expected_mask;
};

class TerrainMasks : public MapScreenTest, public ::testing::WithParamInterface<TerrainMaskCase> {};

// The rest of the map stays Plains, so a side not set never matches the terrain under test. The
// centre pixel shows the land base still drawn under the pieces.
TEST_P(TerrainMasks, same_terrain_sides_select_the_piece) {
    const TerrainMaskCase& c = GetParam();
    set_terrain(kX, kY, c.terrain);
    for (int i = 0; i < 4; ++i)
        if (c.sides & (1 << i)) set_neighbour_terrain(kSideDirections[i], c.terrain);
    // Diagonals never count.
    set_neighbour_terrain(2, c.terrain);
    ASSERT_EQ(draw_square(kX, kY), 1);
    EXPECT_EQ(square_pixel(kX, kY, 0, 0), mark::terrain(c.terrain));
    EXPECT_EQ(square_pixel(kX, kY, 1, 0), mark::terrain_mask(c.expected_mask));
    EXPECT_EQ(square_pixel(kX, kY, 8, 8), mark::kLandBase);
}

// Hills with sides 10 means east and west match, giving piece 10.
INSTANTIATE_TEST_SUITE_P(
    Configurations, TerrainMasks,
    ::testing::Values(TerrainMaskCase{kForest, 0, 0}, TerrainMaskCase{kForest, 1, 1},
                      TerrainMaskCase{kForest, 2, 2}, TerrainMaskCase{kForest, 4, 4},
                      TerrainMaskCase{kForest, 8, 8}, TerrainMaskCase{kForest, 5, 5},
                      TerrainMaskCase{kForest, 15, 15}, TerrainMaskCase{kHills, 10, 10},
                      TerrainMaskCase{kDesert, 15, 15},
                      // Terrains 6..9 keep one piece for every mask.
                      TerrainMaskCase{kTundra, 15, 0}, TerrainMaskCase{kJungle, 3, 0}));

// East, south and west are Plains like the square and give 2 + 4 + 8 = 14. The north neighbour off
// the map adds nothing.
TEST_F(MapScreenTest, plains_on_the_map_edge_count_rows_off_the_map_as_no_match) {
    // Row 0: the north neighbour is off the map; the rest of the map is Plains.
    view_y = 0;
    ASSERT_EQ(draw_square(kX, 0), 1);
    EXPECT_EQ(square_pixel(kX, 0, 1, 0), mark::terrain_mask(2 + 4 + 8));
}

// All four sides match Forest, which would give mask 15, but the low-memory graphics still show
// piece 0. low_memory is cleared at the end.
TEST_F(MapScreenTest, low_memory_keeps_one_piece_per_terrain) {
    low_memory = true;
    load_game_graphics();
    set_terrain(kX, kY, kForest);
    for (int d : kSideDirections) set_neighbour_terrain(d, kForest);
    draw_square(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 1, 0), mark::terrain_mask(0));
    low_memory = false;
}

// With the view at column 75, map column 0 is view column 5. Its west neighbour wraps to column
// 79, which is Forest, so the mask is 8. The east neighbour, column 1, is Plains.
TEST_F(MapScreenTest, columns_wrap_round_the_seam_for_neighbours) {
    set_terrain(0, kY, kForest);
    set_terrain(79, kY, kForest);
    view_x = 75;
    ASSERT_EQ(draw_square(0, kY), 1);  // view column 5
    EXPECT_EQ(pixel(80 + 16 * 5 + 1, 8 + 16 * kY), mark::terrain_mask(8));
}

struct CoastCase {
    int land_directions;  // bit d - 1: neighbour d is land
    int patterns[4];      // expected pattern per quarter
    int special;          // -1, or the whole-square piece
};

class CoastQuarters : public MapScreenTest, public ::testing::WithParamInterface<CoastCase> {};

// The whole map becomes Ocean and only the chosen neighbours become Grassland. Each quarter shows
// its pattern mark at its corner and its own quarter mark beside it. The six special masks instead
// show one whole-square piece, checked at two places.
TEST_P(CoastQuarters, quarters_show_their_three_neighbours) {
    const CoastCase& c = GetParam();
    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y) set_terrain(x, y, kOcean);
    for (int d = 1; d <= 8; ++d)
        if (c.land_directions & (1 << (d - 1))) set_neighbour_terrain(d, kGrassland);
    ASSERT_EQ(draw_square(kX, kY), 1);
    if (c.special >= 0) {
        EXPECT_EQ(square_pixel(kX, kY, 0, 0), mark::ocean_special(c.special));
        EXPECT_EQ(square_pixel(kX, kY, 9, 9), mark::ocean_special(c.special));
        return;
    }
    constexpr int kAt[4][2] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(square_pixel(kX, kY, kAt[q][0], kAt[q][1]), mark::coast_pattern(c.patterns[q]))
            << "quarter " << q;
        EXPECT_EQ(square_pixel(kX, kY, kAt[q][0] + 1, kAt[q][1]), mark::coast_quarter(q));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, CoastQuarters,
    ::testing::Values(CoastCase{0, {0, 0, 0, 0}, -1},
                      // north only: quarter 0 (W, NW, N) bit 2, quarter 1 (N, NE, E) bit 0
                      CoastCase{1 << 0, {4, 1, 0, 0}, -1},
                      // north-east only
                      CoastCase{1 << 1, {0, 2, 0, 0}, -1},
                      // west and south-west
                      CoastCase{(1 << 6) | (1 << 5), {1, 0, 0, 6}, -1},
                      CoastCase{0xFF, {7, 7, 7, 7}, -1},
                      // the six masks with a whole-square piece
                      CoastCase{28, {0, 0, 0, 0}, 0}, CoastCase{193, {0, 0, 0, 0}, 1},
                      CoastCase{7, {0, 0, 0, 0}, 2}, CoastCase{112, {0, 0, 0, 0}, 3},
                      CoastCase{143, {0, 0, 0, 0}, 4}, CoastCase{248, {0, 0, 0, 0}, 5}));

// Only the river on the east side, side 1, adds a mouth at (3, 4). A river on the north-east
// diagonal adds none.
TEST_F(MapScreenTest, ocean_gets_river_mouths_toward_river_sides) {
    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y) set_terrain(x, y, kOcean);
    set_neighbour_terrain(3, kRiver);  // east
    set_neighbour_terrain(2, kRiver);  // north-east: no mouth
    draw_square(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 2 + 1, 4), mark::kRiverMouth);
    for (int side : {0, 2, 3}) EXPECT_NE(square_pixel(kX, kY, 2 + side, 4), mark::kRiverMouth);
}

struct RiverCase {
    int river_sides;  // bit i: side i is River
    int ocean_sides;  // bit i: side i is Ocean
    bool variant;
    int expected;
};

class RiverJoins : public MapScreenTest, public ::testing::WithParamInterface<RiverCase> {};

// The index counts north 1, east 2, south 4 and west 8, and river and ocean sides both count.
// kImprovementRiverSet adds 16. Rivers north and south with ocean east give 7, or 23 with the set.
// Indexes 0 and 16 have no mark in the sheet, so only the land base shows.
TEST_P(RiverJoins, river_joins_rivers_and_ocean) {
    const RiverCase& c = GetParam();
    set_terrain(kX, kY, kRiver);
    for (int i = 0; i < 4; ++i) {
        if (c.river_sides & (1 << i)) set_neighbour_terrain(kSideDirections[i], kRiver);
        if (c.ocean_sides & (1 << i)) set_neighbour_terrain(kSideDirections[i], kOcean);
    }
    if (c.variant) add_improvements(kImprovementRiverSet, kX, kY);
    draw_square(kX, kY);
    if (c.expected % 16 == 0)
        EXPECT_EQ(square_pixel(kX, kY, 0, 1), mark::kLandBase);
    else
        EXPECT_EQ(square_pixel(kX, kY, 0, 1), mark::river(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Configurations, RiverJoins,
                         ::testing::Values(RiverCase{5, 2, false, 7}, RiverCase{5, 2, true, 23},
                                           RiverCase{0, 0, false, 0}, RiverCase{0, 0, true, 16},
                                           RiverCase{8, 0, false, 8}, RiverCase{0, 15, false, 15}));

struct RoadCase {
    bool railroad_here;
    int road_directions;      // bit d - 1: neighbour d has a road
    int railroad_directions;  // bit d - 1: that neighbour also has a railroad
    int city_directions;      // bit d - 1: that neighbour is a city
};

class RoadSpokes : public MapScreenTest, public ::testing::WithParamInterface<RoadCase> {};

// A spoke is drawn only toward a neighbour with a road. It is a railroad spoke when this square
// has a railroad and that neighbour has a railroad or is a city; otherwise it is a road spoke.
TEST_P(RoadSpokes, spokes_point_at_connected_neighbours) {
    const RoadCase& c = GetParam();
    add_known(int16_t(kImprovementRoad | (c.railroad_here ? kImprovementRailroad : 0)), kX, kY);
    for (int d = 1; d <= 8; ++d) {
        int16_t x, y;
        neighbour_of(d, x, y);
        int16_t bits = 0;
        if (c.road_directions & (1 << (d - 1))) bits |= kImprovementRoad;
        if (c.railroad_directions & (1 << (d - 1))) bits |= kImprovementRailroad;
        if (c.city_directions & (1 << (d - 1))) bits |= kImprovementCity;
        add_known(bits, x, y);
    }
    draw_square(kX, kY);
    for (int d = 1; d <= 8; ++d) {
        const int px = 7 + 6 * kSquareOffsets[d].dx, py = 7 + 6 * kSquareOffsets[d].dy;
        uint8_t expected = mark::kLandBase;
        if (c.road_directions & (1 << (d - 1)))
            expected =
                c.railroad_here && ((c.railroad_directions | c.city_directions) & (1 << (d - 1)))
                    ? mark::kRailroad
                    : mark::kRoad;
        EXPECT_EQ(square_pixel(kX, kY, px, py), expected) << "direction " << d;
    }
    // Without any connected road the centre gets a dot, colour 6 for a lone road or 0 for a lone
    // railroad. With a spoke the centre keeps the land base.
    const uint8_t dot = c.road_directions ? mark::kLandBase : (c.railroad_here ? 0 : 6);
    EXPECT_EQ(square_pixel(kX, kY, 7, 7), dot);
    EXPECT_EQ(square_pixel(kX, kY, 8, 8), dot);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, RoadSpokes,
    ::testing::Values(RoadCase{false, 0, 0, 0}, RoadCase{true, 0, 0, 0},
                      RoadCase{false, 0x11, 0x11, 0},
                      // a railroad between a railroad square (north) and a city (south)
                      RoadCase{true, 0x11, 0x01, 0x10}, RoadCase{true, 0xFF, 0x0F, 0},
                      // neighbours with a railroad but no road draw nothing
                      RoadCase{true, 0x01, 0x03, 0}));

// The mine goes only into the real layer, so the player's known layer lacks it and no mine is
// drawn. The next square's known irrigation, pollution and fortress are all drawn.
TEST_F(MapScreenTest, improvements_come_from_the_known_layer) {
    add_improvements(kImprovementMine, kX, kY);  // not yet seen by the player
    add_known(kImprovementIrrigation | kImprovementPollution | kImprovementFortress,
              int16_t(kX + 1), kY);
    draw_square(kX, kY);
    draw_square(int16_t(kX + 1), kY);
    EXPECT_EQ(square_pixel(kX, kY, 5, 1), mark::kLandBase);
    EXPECT_EQ(square_pixel(kX + 1, kY, 4, 1), mark::kIrrigation);
    EXPECT_EQ(square_pixel(kX + 1, kY, 6, 1), mark::kPollution);
    EXPECT_EQ(square_pixel(kX + 1, kY, 2, 2), mark::kFortress);
}

// terrain_only_view is cleared right after drawing, before the checks, so a failed check cannot
// leave it set.
TEST_F(MapScreenTest, terrain_only_view_hides_irrigation_and_mines) {
    add_known(kImprovementIrrigation | kImprovementMine, kX, kY);
    terrain_only_view = true;
    draw_square(kX, kY);
    terrain_only_view = false;
    EXPECT_EQ(square_pixel(kX, kY, 4, 1), mark::kLandBase);
    EXPECT_EQ(square_pixel(kX, kY, 5, 1), mark::kLandBase);
}

// The resource shows when (7x + 11y) & 2 is 0. With y 5, x 4 gives 83 and x 5 gives 90, both
// hidden; x 6 gives 97 and x 7 gives 104, both shown.
TEST_F(MapScreenTest, grassland_shows_its_resource_on_every_other_pattern) {
    for (int16_t x = 4; x <= 7; ++x) {
        set_terrain(x, kY, kGrassland);
        draw_square(x, kY);
        const bool shown = ((7 * x + 11 * kY) & 2) == 0;
        EXPECT_EQ(square_pixel(x, kY, 4, 4) == mark::kGrasslandResource, shown) << x;
    }
}

// Covers the 15 x 12 view of Plains. Specials are checked against has_special_resource and huts
// against has_hut, and at least one special must appear so the check is not empty.
TEST_F(MapScreenTest, specials_and_huts_follow_the_map_patterns) {
    int specials = 0;
    for (int16_t x = 0; x < 15; ++x)
        for (int16_t y = 0; y < 12; ++y) {
            draw_square(x, y);
            const bool special = has_special_resource(x, y);
            specials += special;
            EXPECT_EQ(square_pixel(x, y, 0, 2) == mark::special(kPlains), special);
            EXPECT_EQ(square_pixel(x, y, 1, 2) == mark::kHut, has_hut(kPlains, x, y));
        }
    EXPECT_GT(specials, 0);
}

struct FogCase {
    int unseen_directions;  // bit d - 1
    int fogged_sides;       // bit i: side i shows a dark edge
};

class FogEdges : public MapScreenTest, public ::testing::WithParamInterface<FogCase> {};

// Visibility is indexed column by column, x x kMapHeight + y. An unseen side neighbour puts the
// fog mark at (10 + side, 3); unseen diagonals add none.
TEST_P(FogEdges, unseen_sides_get_dark_edges) {
    const FogCase& c = GetParam();
    for (int d = 1; d <= 8; ++d)
        if (c.unseen_directions & (1 << (d - 1))) {
            int16_t x, y;
            neighbour_of(d, x, y);
            game_state.visibility_map[x * kMapHeight + y] = 0;
        }
    draw_square(kX, kY);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(square_pixel(kX, kY, 10 + i, 3) == mark::kFog, bool(c.fogged_sides & (1 << i)))
            << "side " << i;
}

INSTANTIATE_TEST_SUITE_P(Configurations, FogEdges,
                         ::testing::Values(FogCase{0, 0}, FogCase{0x01, 1}, FogCase{0x04, 2},
                                           FogCase{0x10, 4}, FogCase{0x40, 8},
                                           FogCase{0xAA, 0},  // diagonals only
                                           FogCase{0xFF, 15}));

// The view at (10, 3) covers columns 10..24 and rows 3..14. Columns 92 and -68 are not wrapped to
// column 12, so they are not drawn. Only (24, 14) is drawn, so the page holds at most one square
// of land base, less the pixels its marks cover.
TEST_F(MapScreenTest, squares_outside_the_view_are_not_drawn) {
    view_x = 10;
    view_y = 3;
    EXPECT_EQ(draw_square(9, 5), 0);
    EXPECT_EQ(draw_square(25, 5), 0);
    EXPECT_EQ(draw_square(12, 2), 0);
    EXPECT_EQ(draw_square(12, 15), 0);
    EXPECT_EQ(draw_square(24, 14), 1);
    // Columns off the map are not wrapped into the view.
    EXPECT_EQ(draw_square(int16_t(kMapWidth + 12), 5), 0);
    EXPECT_EQ(draw_square(-68, 5), 0);
    const int base = count_colour(0, 0, 320, 200, mark::kLandBase);
    EXPECT_GT(base, 240);
    EXPECT_LE(base, 256);
}

// Cities.

int16_t make_city(int16_t owner, int16_t x, int16_t y, uint8_t size, uint8_t seen_size) {
    CityRecord& c = game_state.cities[3];
    c = CityRecord{};
    c.x = uint8_t(x);
    c.y = uint8_t(y);
    c.status = 0;
    c.size = size;
    c.seen_size = seen_size;
    c.owner = int8_t(owner);
    c.name_index = 0;
    c.stored_defenders[0] = c.stored_defenders[1] = kNoneByte;
    add_known(kImprovementCity, x, y);
    return 3;
}

// buildings 0x80 shows the walls piece. Size 12 takes two digits, so both digit blocks are black
// at row 7. One label is recorded at the square's screen corner.
TEST_F(MapScreenTest, own_city_shows_its_size_walls_and_label) {
    const int16_t c = make_city(2, kX, kY, 12, 0);
    game_state.cities[c].buildings = 0x80;
    draw_square(kX, kY);
    const uint8_t light = kSlotLightColours[2], dark = kSlotDarkColours[2];
    EXPECT_EQ(square_pixel(kX, kY, 1, 1), 15);  // outer frame
    EXPECT_EQ(square_pixel(kX, kY, 14, 14), 15);
    EXPECT_EQ(square_pixel(kX, kY, 1, 5), 15);
    EXPECT_EQ(square_pixel(kX, kY, 14, 5), dark);  // inner frame, right and top edges
    EXPECT_EQ(square_pixel(kX, kY, 5, 1), dark);
    EXPECT_EQ(square_pixel(kX, kY, 12, 12), light);
    EXPECT_EQ(square_pixel(kX, kY, 3, 3), dark);  // emblem colour 5 recoloured
    EXPECT_EQ(square_pixel(kX, kY, 4, 3), mark::kEmblem);
    EXPECT_EQ(square_pixel(kX, kY, 5, 5), mark::kWalls);
    EXPECT_EQ(square_pixel(kX, kY, 0, 0), mark::terrain(kPlains));  // no unit frame
    // Two digits from x 3: the first block covers x 3..6, rows 6..10.
    EXPECT_EQ(square_pixel(kX, kY, 3, 7), 0);
    EXPECT_EQ(square_pixel(kX, kY, 10, 7), 0);
    ASSERT_EQ(city_label_count, 1);
    EXPECT_EQ(city_labels[0].x, 80 + 16 * kX);
    EXPECT_EQ(city_labels[0].y, 8 + 16 * kY);
    EXPECT_EQ(city_labels[0].city, c);
}

// The foreign owner's city shows seen_size 3, not its real size 8, as one centred digit. x 3 keeps
// the slot's light colour.
TEST_F(MapScreenTest, foreign_city_shows_the_size_last_seen) {
    make_city(3, kX, kY, 8, 3);
    draw_square(kX, kY);
    // One digit at x 6: its block covers x 6..9; x 3 keeps the light colour.
    EXPECT_EQ(square_pixel(kX, kY, 7, 7), 0);
    EXPECT_EQ(square_pixel(kX, kY, 3, 7), kSlotLightColours[3]);
    EXPECT_EQ(square_pixel(kX, kY, 12, 12), kSlotLightColours[3]);
}

// A foreign city with seen_size 0 is neither drawn nor labelled. Made the player's own city and
// put into disorder, it shows a citizen face and no size digits.
TEST_F(MapScreenTest, unseen_foreign_city_is_not_drawn_and_disorder_shows_a_face) {
    const int16_t c = make_city(3, kX, kY, 8, 0);
    draw_square(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 12, 12), mark::kLandBase);
    EXPECT_EQ(city_label_count, 0);
    game_state.cities[c].owner = 2;
    game_state.cities[c].status = kCityDisorder;
    draw_square(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 5, 2), mark::kCitizen);
    EXPECT_EQ(square_pixel(kX, kY, 7, 7), kSlotLightColours[2]);  // no number
}

// A stored defender turns the outer frame black at both corners.
TEST_F(MapScreenTest, defended_city_gets_a_black_frame) {
    const int16_t c = make_city(2, kX, kY, 1, 0);
    game_state.cities[c].stored_defenders[0] = 4;
    draw_square(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 0, 0), 0);
    EXPECT_EQ(square_pixel(kX, kY, 15, 15), 0);
}

// Units.

int16_t make_unit(int16_t slot, int16_t u, int8_t type, int16_t x, int16_t y, uint8_t flags = 0) {
    UnitRecord& r = game_state.units[slot][u];
    r = UnitRecord{};
    r.type = type;
    r.flags = flags;
    r.x = uint8_t(x);
    r.y = uint8_t(y);
    r.goto_x = kNoneByte;
    r.last_direction = kNoneByte;
    r.home_city = kNoneByte;
    r.next_in_stack = kNoneByte;
    r.seen_by_mask = 0;
    place_unit_on_square(slot, u, x, y);
    return u;
}

// A single Militia fills the square without a shadow. Once a Phalanx joins the stack,
// best_defender picks it, and the light-colour shadow shows at (15, 15) and (15, 1).
TEST_F(MapScreenTest, two_units_draw_the_top_one_with_a_shadow) {
    make_unit(2, 0, 1, kX, kY);  // Militia
    draw_square_and_unit(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 0, 0), mark::unit(1));
    EXPECT_EQ(square_pixel(kX, kY, 15, 15), mark::kLandBase);
    make_unit(2, 1, 2, kX, kY);  // Phalanx: it defends better and is drawn
    draw_square_and_unit(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 0, 0), mark::unit(2));
    EXPECT_EQ(square_pixel(kX, kY, 15, 15), kSlotLightColours[2]);
    EXPECT_EQ(square_pixel(kX, kY, 15, 1), kSlotLightColours[2]);
}

// Irrigating Settlers get a letter at (4, 7) and a colour 7 frame whose edges lie one pixel
// outside the square.
TEST_F(MapScreenTest, settlers_at_work_show_a_letter_and_a_frame) {
    make_unit(2, 0, kSettlers, kX, kY, kUnitIrrigating);
    draw_square_and_unit(kX, kY);
    // The letter at (4, 7): its block on rows 8..12 in colour 15, shadow below.
    EXPECT_EQ(square_pixel(kX, kY, 5, 9), 15);
    EXPECT_EQ(square_pixel(kX, kY, 5, 13), 0);
    EXPECT_EQ(square_pixel(kX, kY, 14, -1), 7);  // the frame's top edge
    EXPECT_EQ(square_pixel(kX, kY, -1, 14), 7);
}

// Slot 1 becomes the human player and visibility bit 1 is added, so the square is seen by it. Its
// letters come out in colour 9, and the fortified unit shows the walls piece at (4, 4).
TEST_F(MapScreenTest, barbarian_and_white_units_letters_and_fortified_frame) {
    game_state.human_player = 1;
    game_state.visibility_map[kX * kMapHeight + kY] |= 2;
    make_unit(1, 0, 2, kX, kY, kUnitFortifying);  // "F"
    draw_square_and_unit(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 5, 9), 9);  // slot 1 letters are colour 9
    make_unit(1, 0, 2, kX, kY, kUnitFortified);
    draw_square_and_unit(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 4, 4), mark::kWalls);
}

// The sentried unit's sheet colours 7, 5 and 8 at x 3..5 all come out 7.
TEST_F(MapScreenTest, sentried_unit_is_greyed) {
    make_unit(2, 0, 2, kX, kY, kUnitSentried);
    draw_square_and_unit(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 4, 0), 7);
    EXPECT_EQ(square_pixel(kX, kY, 5, 0), 7);
    EXPECT_EQ(square_pixel(kX, kY, 3, 0), 7);
}

// The sleeping Musketeers on an Ocean square draw nothing themselves, and draw_unit returns 0. The
// square and draw_stack_top for the passenger both show the Trireme.
TEST_F(MapScreenTest, sleeping_passenger_is_hidden_behind_its_ship) {
    set_terrain(kX, kY, kOcean);
    make_unit(2, 0, 4, kX, kY, kUnitSentried);  // Musketeers asleep
    make_unit(2, 1, 16, kX, kY);                // Trireme
    EXPECT_EQ(draw_unit(2, 0), 0);
    draw_square_and_unit(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 0, 0), mark::unit(16));
    draw_stack_top(2, 0);
    EXPECT_EQ(square_pixel(kX, kY, 0, 0), mark::unit(16));
}

// seen_by_mask 4 is the human player's bit, so the unit appears. Its colour 10 body takes slot 4's
// light colour.
TEST_F(MapScreenTest, foreign_unit_shows_only_when_seen) {
    make_unit(4, 0, 2, kX, kY);
    draw_square_and_unit(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 0, 0), mark::terrain(kPlains));
    game_state.units[4][0].seen_by_mask = 4;
    draw_square_and_unit(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 0, 0), mark::unit(2));
    EXPECT_EQ(square_pixel(kX, kY, 7, 7), kSlotLightColours[4]);
}

// A unit inside a city is not drawn; the city's black occupied frame covers (0, 0).
TEST_F(MapScreenTest, unit_in_a_city_is_not_drawn) {
    make_city(2, kX, kY, 1, 0);
    make_unit(2, 0, 2, kX, kY);
    draw_square_and_unit(kX, kY);
    EXPECT_EQ(square_pixel(kX, kY, 2, 0), 0);
    EXPECT_EQ(square_pixel(kX, kY, 0, 0), 0);  // the occupied city's frame
}

TEST_F(MapScreenTest, a_stack_is_drawn_by_its_best_defender) {
    make_unit(2, 0, 1, kX, kY);  // Militia
    make_unit(2, 1, 2, kX, kY);  // Phalanx
    make_unit(2, 2, 1, kX, kY, kUnitFortified);
    // Without the unit rules the stack shows the unit given.
    map_square_links() = MapSquareLinks{};
    draw_stack_top(2, 0);
    EXPECT_EQ(square_pixel(kX, kY, 0, 0), mark::unit(1));
    map_square_links().best_defender = best_defender;
    EXPECT_EQ(best_defender(2, 0), 1);  // Phalanx 2 x 2 x 2 x 8 = 64 over fortified Militia 48
    draw_stack_top(2, 0);
    EXPECT_EQ(square_pixel(kX, kY, 0, 0), mark::unit(2));
    game_state.units[2][2].flags |= kUnitVeteran;  // 48 + 24 = 72
    EXPECT_EQ(best_defender(2, 1), 2);
    map_square_links() = MapSquareLinks{};
}

}  // namespace

}  // namespace game
