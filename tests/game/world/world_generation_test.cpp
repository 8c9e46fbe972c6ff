/*
 * Checks world generation against fixed checksums of the map page and against the rules it must
 * keep. These rules are: the same output for the same seed, a bounded overshoot of the land
 * counter, sea borders and polar rows, where land values may appear, how land and sea bodies are
 * numbered and sized, when a river is kept or undone, and the symmetry of the block and sea links.
 * Most tests build a whole world with make_headless_world. Others start an empty headless world,
 * paint terrain codes by hand and call a single stage directly. Two tests work through files in a
 * temporary directory: one runs the command-line tool, the other reads a map.pic.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/world/world_headless.h"
#include "host/process.h"
#include "support/program_exit.h"
#include "support/temporary_directory.h"
#include "support/world_test_support.h"
#include "video/pages.h"
#include "video/picture_writer.h"

namespace game {

namespace {

class WorldGenerationTest : public ::testing::Test {
  protected:
    void SetUp() override { catch_program_exits(); }
};

// Builds parameters in the order land mass, temperature, climate, age; the tests below pass these
// positionally.
WorldParameters parameters(int16_t l, int16_t t, int16_t c, int16_t a) {
    WorldParameters p;
    p.land_mass = l;
    p.temperature = t;
    p.climate = c;
    p.age = a;
    return p;
}

// A seed, its parameters and the checksum its map page must have.
struct Golden {
    uint16_t seed;
    WorldParameters parameters;
    uint32_t checksum;
};

// Any change in the order of the random calls changes these.
const Golden kGoldenWorlds[] = {
    {1, parameters(1, 1, 1, 1), 2625281456u},
    {1234, parameters(0, 0, 0, 0), 68192527u},
    {777, parameters(2, 2, 2, 2), 3392403674u},
    {31000, parameters(2, 1, 0, 2), 1468307302u},
};

TEST_F(WorldGenerationTest, golden_map_pages_pin_the_order_of_random_calls) {
    // All golden worlds are rebuilt in one test, and the seed in the failure message tells which
    // one drifted.
    for (const Golden& golden : kGoldenWorlds) {
        make_headless_world(golden.seed, golden.parameters, false);
        EXPECT_EQ(page_checksum(kMapPage), golden.checksum) << "seed " << golden.seed;
    }
}

// Counts the story callbacks without drawing anything, so their totals can be compared with the
// summary.
class CountingStory : public CreationStory {
  public:
    void start() override { ++starts; }
    void advance() override { ++advances; }
    void finish() override { ++finishes; }
    int starts = 0, advances = 0, finishes = 0;
};

TEST_F(WorldGenerationTest, the_story_advances_per_blob_river_attempt_and_sea_column) {
    make_headless_world(21, WorldParameters{}, false);
    uint32_t without_story = page_checksum(kMapPage);
    start_headless_world(21);
    CountingStory story;
    WorldSummary summary = create_world(WorldParameters{}, false, &story);
    // The same seed with and without a story must give the same map page, so attaching a story
    // must not change the generated world.
    EXPECT_EQ(page_checksum(kMapPage), without_story);
    EXPECT_EQ(story.starts, 1);
    EXPECT_EQ(story.finishes, 1);
    // One advance per land blob, one per river attempt and one per block column; a summary with 30
    // blobs and 5 attempts, for example, expects 35 + kBlockColumns advances.
    EXPECT_EQ(story.advances, summary.land_blobs + summary.river_attempts + kBlockColumns);
}

TEST_F(WorldGenerationTest, same_seed_gives_the_same_world_and_another_seed_another) {
    make_headless_world(99, WorldParameters{}, false);
    // Copies the whole page, so a difference in any byte counts, not only a difference in the
    // checksum.
    std::vector<uint8_t> first(page_memory(kMapPage), page_memory(kMapPage) + kPageSize);
    make_headless_world(99, WorldParameters{}, false);
    std::vector<uint8_t> second(page_memory(kMapPage), page_memory(kMapPage) + kPageSize);
    EXPECT_EQ(first, second);
    make_headless_world(100, WorldParameters{}, false);
    std::vector<uint8_t> third(page_memory(kMapPage), page_memory(kMapPage) + kPageSize);
    EXPECT_NE(first, third);
}

TEST_F(WorldGenerationTest, land_counter_stops_after_the_blob_that_reaches_the_target) {
    struct Case {
        int16_t land;
        int16_t target;
    };
    // The target grows by 320 squares per step of land mass: 640, 960, 1280.
    for (Case c : {Case{0, 640}, Case{1, 960}, Case{2, 1280}}) {
        for (uint16_t seed : std::initializer_list<uint16_t>{3, 4}) {
            WorldSummary s = make_headless_world(seed, parameters(c.land, 1, 1, 1), false);
            // The last blob may overshoot by at most 3 * 64 = 192 squares, so with target 640 the
            // counter must lie in 640..832.
            EXPECT_GE(s.land_counter, c.target);
            // One blob marks at most three squares per step of its 64.
            EXPECT_LT(s.land_counter, c.target + 3 * 64 + 1);
        }
    }
}

TEST_F(WorldGenerationTest, borders_are_sea_and_the_poles_arctic_or_tundra) {
    for (uint16_t seed : std::initializer_list<uint16_t>{5, 6, 7}) {
        make_headless_world(seed, parameters(2, 0, 2, 2), false);
        for (int16_t x = 0; x < kMapWidth; ++x) {
            // Rows 0 and 49 are the polar rows and rows 1 and 48 lie next to them; columns 0, 1,
            // 78 and 79 between rows 2 and 47 form the sea margin.
            for (int16_t y : std::initializer_list<int16_t>{0, 49})
                EXPECT_TRUE(terrain_at(x, y) == kArctic || terrain_at(x, y) == kTundra);
            for (int16_t y : std::initializer_list<int16_t>{1, 48})
                EXPECT_TRUE(terrain_at(x, y) == kOcean || terrain_at(x, y) == kTundra);
        }
        for (int16_t y = 2; y <= 47; ++y)
            for (int16_t x : std::initializer_list<int16_t>{0, 1, 78, 79})
                EXPECT_EQ(terrain_at(x, y), kOcean);
    }
}

TEST_F(WorldGenerationTest, land_values_only_on_grassland_river_and_plains_inside_the_margin) {
    make_headless_world(8, WorldParameters{}, false);
    int16_t counted[16] = {};
    for (int16_t x = 0; x < kMapWidth; ++x) {
        for (int16_t y = 0; y < kMapHeight; ++y) {
            int16_t t = terrain_at(x, y);
            // A square may carry a land value only inside the two-square margin and only on
            // grassland, river or plains; there it lies in 8..15 and equals its base value.
            bool allowed = x >= 2 && x <= 77 && y >= 2 && y <= 47 &&
                           (t == kGrassland || t == kRiver || t == kPlains);
            int16_t value = land_value_at(x, y);
            EXPECT_EQ(value, base_land_value_at(x, y));
            if (allowed) {
                EXPECT_GE(value, 8);
                EXPECT_LE(value, 15);
                // Counted by the low four bits of the landmass number, for comparison with
                // site_counts.
                ++counted[landmass_at(x, y) & 15];
            } else {
                EXPECT_EQ(value, 0) << x << "," << y;
            }
        }
    }
    // Each body's site count must equal the number of its squares that hold a land value.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(game_state.site_counts[i], counted[i]);
}

TEST_F(WorldGenerationTest, bodies_are_ranked_by_size_and_equal_sizes_keep_their_order) {
    start_headless_world(1);
    // Ocean everywhere (code 1); three square islands of code 10 are painted on top.
    fill_world_terrain(1);
    // A: 4 squares, first found; B: 4 squares, found later; C: 9 squares.
    for (int16_t x = 10; x < 12; ++x)
        for (int16_t y = 5; y < 7; ++y) set_world_code(x, y, 10);
    for (int16_t x = 40; x < 42; ++x)
        for (int16_t y = 20; y < 22; ++y) set_world_code(x, y, 10);
    for (int16_t x = 60; x < 63; ++x)
        for (int16_t y = 10; y < 13; ++y) set_world_code(x, y, 10);
    // Land bodies are numbered by size, largest first: the 9-square C becomes 1, and the two
    // 4-square islands keep their scan order, A as 2 and B as 3.
    number_bodies(nullptr);
    EXPECT_EQ(landmass_at(61, 11), 1);
    EXPECT_EQ(landmass_at(10, 5), 2);
    EXPECT_EQ(landmass_at(40, 20), 3);
    EXPECT_EQ(game_state.body_sizes[0][1], 9);
    EXPECT_EQ(game_state.body_sizes[0][2], 4);
    EXPECT_EQ(game_state.body_sizes[0][3], 4);
    EXPECT_EQ(game_state.body_sizes[0][4], 0);
    EXPECT_EQ(game_state.body_sizes[0][0], 0);
    EXPECT_EQ(game_state.body_sizes[0][15], 1);
    EXPECT_EQ(landmass_at(0, 25), 1);  // the one ocean
    // The ocean is a single body of 80 * 50 - 17 = 3983 squares, the whole map less the 17 land
    // squares.
    EXPECT_EQ(game_state.body_sizes[1][1], 80 * 50 - 17);
}

TEST_F(WorldGenerationTest, bodies_beyond_the_fourteenth_share_number_fifteen) {
    start_headless_world(1);
    fill_world_terrain(1);
    // 100 islands: the first 14 in scan order get 1..14, the rest 15, and
    // provisional numbers above 63 stay inside the tables.
    int islands = 0;
    // Islands lie on every third square from (3, 3); row 3 holds x = 3..75, which is 25 islands,
    // so the 15th, at x = 45, is the first to get 15, and all four rows give 100.
    for (int16_t y = 3; y < 47 && islands < 100; y += 3)
        for (int16_t x = 3; x < 77 && islands < 100; x += 3, ++islands) set_world_code(x, y, 10);
    number_bodies(nullptr);
    EXPECT_EQ(landmass_at(3, 3), 1);
    EXPECT_EQ(landmass_at(6, 3), 2);
    EXPECT_EQ(landmass_at(42, 3), 14);
    EXPECT_EQ(landmass_at(45, 3), 15);
    EXPECT_EQ(landmass_at(3, 6), 15);
    // Each of the first 14 islands is a single square.
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(game_state.body_sizes[0][i], 1);
}

TEST_F(WorldGenerationTest, a_river_that_runs_into_mountains_is_undone) {
    start_headless_world(1);
    // Code 10 everywhere, with one Hills square ringed by eight squares of code 13, so a river
    // from the only source cannot get out.
    fill_world_terrain(10);
    set_world_code(40, 25, 12);  // the only Hills
    for (int d = 1; d <= 8; ++d)
        set_world_code(int16_t(40 + kSquareOffsets[d].dx), int16_t(25 + kSquareOffsets[d].dy), 13);
    WorldSummary summary;
    // The attempt reports true and is counted, yet no river is kept.
    EXPECT_TRUE(river_attempt(summary));
    EXPECT_EQ(summary.rivers, 0);
    EXPECT_EQ(summary.river_attempts, 1);
    EXPECT_EQ(world_code(40, 25), 12);
    // After the undo, the layer read at y + 50 must be all zero again, so the failed attempt
    // leaves nothing behind there.
    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y) EXPECT_EQ(world_code(x, int16_t(y + 50)), 0);
}

TEST_F(WorldGenerationTest, a_river_that_reaches_the_sea_is_kept_and_turns_forest_to_jungle) {
    start_headless_world(1);
    fill_world_terrain(1);
    // A strip of grassland around a Hills source; every way out reaches the
    // sea after at least five squares.
    for (int16_t x = 20; x <= 60; ++x)
        for (int16_t y = 10; y <= 40; ++y) set_world_code(x, y, 10);
    set_world_code(40, 25, 12);
    set_world_code(41, 26, 2);  // a Forest next to the source
    WorldSummary summary;
    EXPECT_TRUE(river_attempt(summary));
    EXPECT_EQ(summary.rivers, 1);
    // A kept river rewrites the source square to code 9 and the Forest beside it (code 2) to code
    // 11.
    EXPECT_EQ(world_code(40, 25), 9);
    EXPECT_EQ(world_code(41, 26), 11);
}

TEST_F(WorldGenerationTest, a_world_without_hills_makes_no_rivers_and_ends) {
    start_headless_world(1);
    fill_world_terrain(10);
    WorldSummary summary;
    // With no Hills to start from, no attempt is made at all; the story is null.
    cut_rivers(WorldParameters{}, summary, nullptr);
    EXPECT_EQ(summary.rivers, 0);
    EXPECT_EQ(summary.river_attempts, 0);
}

TEST_F(WorldGenerationTest, sea_links_join_the_outer_columns_across_the_seam) {
    make_headless_world(11, WorldParameters{}, false);
    for (int by = 0; by < 12; ++by) {
        // Links are indexed column-major as bx * kBlockRows + by; column 0 is the west edge and
        // column 19 the east edge of the block grid.
        uint8_t west = sea_links[0 * kBlockRows + by], east = sea_links[19 * kBlockRows + by];
        // Inner rows need all three seam bits; the top and bottom rows drop one of them (0x60 or
        // 0xC0 west, 0x0C or 0x06 east), since there is one fewer neighbour across the seam.
        uint8_t west_bits = by == 0 ? 0x60 : by == 11 ? 0xC0 : 0xE0;
        uint8_t east_bits = by == 0 ? 0x0C : by == 11 ? 0x06 : 0x0E;
        EXPECT_EQ(west & 0xE0, west_bits) << by;
        EXPECT_EQ(east & 0x0E, east_bits) << by;
    }
}

TEST_F(WorldGenerationTest, block_links_are_symmetric_inside_the_table) {
    make_headless_world(12, parameters(2, 1, 1, 1), false);
    int links = 0;
    for (int bx = 0; bx < kBlockColumns; ++bx)
        for (int by = 0; by < kBlockRows; ++by)
            for (int k = 1; k <= 8; ++k) {
                // Bit k-1 holds the link in direction k, and the neighbour's link back is bit (k +
                // 3) % 8, i.e. direction k + 4 wrapped into 1..8; k = 1, for example, checks bit
                // 4, which is direction 5.
                if (!(game_state.block_links[bx * kBlockRows + by] & (1 << (k - 1)))) continue;
                ++links;
                int nbx = bx + kSquareOffsets[k].dx, nby = by + kSquareOffsets[k].dy;
                // A link that leaves the table has no neighbour entry to check.
                if (nbx < 0 || nbx >= kBlockColumns || nby < 0 || nby >= kBlockRows) continue;
                EXPECT_TRUE(game_state.block_links[nbx * kBlockRows + nby] & (1 << ((k + 3) % 8)));
            }
    // Guards against a pass on an empty table.
    EXPECT_GT(links, 0);
}

TEST_F(WorldGenerationTest, worldgen_tool_is_reproducible_and_writes_the_map_page) {
    auto dir = unique_temporary_directory("vorrin-worldgen");
    std::filesystem::create_directories(dir);
    // Runs the tool with fixed options, writing a map file and a PNG beside it; two runs must give
    // byte-equal map files.
    auto run = [&](const std::string& out) {
        std::string command = std::string(VORRIN_TOOL) +
                              " worldgen --seed 4242 --land 2 --age 0 --png " +
                              (dir / (out + ".png")).string() + " " + (dir / out).string();
        return std::system(command.c_str());
    };
    ASSERT_EQ(run("a.map"), 0);
    ASSERT_EQ(run("b.map"), 0);
    auto read = [&](const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    std::vector<uint8_t> a = read("a.map"), b = read("b.map");
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // The tool options --land 2 --age 0 are expected to match parameters(2, 1, 1, 0), and the map
    // file to be the encoded map page.
    make_headless_world(4242, parameters(2, 1, 1, 0), false);
    EXPECT_EQ(a, encode_picture(page_memory(kMapPage), kPageWidth, kPageHeight));
    EXPECT_TRUE(std::filesystem::exists(dir / "a.map.png"));
    std::filesystem::remove_all(dir);
}

TEST_F(WorldGenerationTest, the_earth_map_comes_from_map_pic_and_is_numbered) {
    auto dir = unique_temporary_directory("vorrin-earth");
    std::filesystem::create_directories(dir);
    // An ocean world with one continent of 10 x 10 grassland.
    std::vector<uint8_t> pixels(kPageSize, 0);
    for (int y = 0; y < kMapHeight; ++y)
        for (int x = 0; x < kMapWidth; ++x)
            pixels[size_t(y) * kPageWidth + x] = (x >= 30 && x < 40 && y >= 20 && y < 30) ? 10 : 1;
    {
        std::vector<uint8_t> file = encode_picture(pixels.data(), kPageWidth, kPageHeight);
        std::ofstream out(dir / "map.pic", std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    // Both directories point at the temporary directory only while the world is made; they are
    // restored before the files are removed.
    set_directories(dir.c_str(), dir.c_str());
    WorldSummary summary = make_headless_world(5, WorldParameters{}, true);
    set_directories(".", ".");
    std::filesystem::remove_all(dir);
    // With the earth map no blobs or rivers are generated, yet bodies, land values and the polar
    // row are still produced.
    EXPECT_EQ(summary.land_blobs, 0);
    EXPECT_EQ(summary.rivers, 0);
    EXPECT_EQ(terrain_at(35, 25), kGrassland);
    EXPECT_EQ(landmass_at(35, 25), 1);
    EXPECT_EQ(game_state.body_sizes[0][1], 100);
    EXPECT_GT(land_value_at(35, 25), 7);
    for (int16_t x = 0; x < kMapWidth; ++x)
        EXPECT_TRUE(terrain_at(x, 0) == kArctic || terrain_at(x, 0) == kTundra);
}

}  // namespace

}  // namespace game
