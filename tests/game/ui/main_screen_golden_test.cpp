// A whole main screen drawn from a generated world on the free data set,
// compared with tests/game/ui/main_screen.png. Set VORRIN_UPDATE_GOLDEN=1
// to rewrite the picture after reviewing a change on purpose.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "dos/c_library.h"
#include "game/ui/game_graphics.h"
#include "game/ui/main_screen.h"
#include "game/ui/ui_drawing.h"
#include "game/world/world_generation.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "host/process.h"
#include "support/ui_fixture.h"
#include "video/fonts.h"
#include "video/picture_files.h"

namespace game {

namespace {

namespace fs = std::filesystem;

constexpr const char* kGoldenPath = VORRIN_SOURCE_DIR "/tests/game/ui/main_screen.png";
// Seeds both the C library generator and the stored world seed, kept to 15 bits, so each run
// generates the same world.
constexpr uint16_t kSeed = 4321;

// Wraps x around the map first; a negative terrain value or ocean counts as not land.
bool is_land(int16_t x, int16_t y) {
    const int16_t t = terrain_at(wrap_x(x), y);
    return t >= 0 && t != kOcean;
}

// Builds a live city record, with status 0, in slot index. Unused defender and trade-route entries
// get kNoneByte, and the name is copied from kDefaultCityNames entry 16 + index. The square gets
// city and road improvements, and the owner's city count goes up.
void add_city(int index, int16_t owner, int16_t x, int16_t y, uint8_t size, uint8_t seen) {
    CityRecord& c = game_state.cities[index];
    c = CityRecord{};
    c.x = uint8_t(x);
    c.y = uint8_t(y);
    c.status = 0;
    c.size = size;
    c.seen_size = seen;
    c.owner = int8_t(owner);
    c.name_index = uint8_t(index);
    c.stored_defenders[0] = c.stored_defenders[1] = kNoneByte;
    c.trade_routes[0] = c.trade_routes[1] = c.trade_routes[2] = kNoneByte;
    std::strncpy(game_state.city_names[index], kDefaultCityNames[16 + index], kCityNameSize - 1);
    add_improvements(kImprovementCity | kImprovementRoad, x, y);
    ++game_state.city_count[owner];
}

// Fills unit u of the slot with all its links set to kNoneByte and all eight bits of its seen mask
// set, then places it on its square.
void add_unit(int16_t slot, int16_t u, int8_t type, int16_t x, int16_t y, uint8_t flags) {
    UnitRecord& r = game_state.units[slot][u];
    r = UnitRecord{};
    r.type = type;
    r.flags = flags;
    r.x = uint8_t(x);
    r.y = uint8_t(y);
    r.goto_x = r.goto_y = r.last_direction = r.home_city = r.next_in_stack = kNoneByte;
    r.seen_by_mask = 0xFF;
    place_unit_on_square(slot, u, x, y);
}

class MainScreenGolden : public UiTest {
  protected:
    // Skips the test unless both sp257.pic and fonts.dm exist. The font file is read whole into
    // fonts, and its data is handed to load_font_table before the directories move to the data
    // set.
    void SetUp() override {
        UiTest::SetUp();
        const fs::path data(VORRIN_DATA_DIR);
        if (!fs::exists(data / "sp257.pic") || !fs::exists(data / "fonts.dm"))
            GTEST_SKIP() << "no data set";
        std::ifstream in(data / "fonts.dm", std::ios::binary);
        fonts.assign(std::istreambuf_iterator<char>(in), {});
        load_font_table(fonts.data(), uint32_t(fonts.size()));
        set_directories(VORRIN_DATA_DIR, VORRIN_DATA_DIR);
    }
    void TearDown() override {
        set_directories(".", ".");
        UiTest::TearDown();
    }
    std::vector<uint8_t> fonts;
};

TEST_F(MainScreenGolden, generated_world_main_screen_matches_the_reviewed_picture) {
    clear_game_state();
    dos::srand(kSeed);
    game_state.world_seed = int16_t(kSeed & 0x7FFF);
    create_world(WorldParameters{}, false, nullptr);
    // Every city and unit slot left by generation is marked unused, so only the ones added below
    // are drawn.
    for (auto& city : game_state.cities) city.status = -1;
    for (auto& slot : game_state.units)
        for (auto& unit : slot) unit.type = -1;
    std::memcpy(game_state.unit_types, kDefaultUnitTypes, sizeof game_state.unit_types);

    const int16_t human = 3;
    game_state.human_player = human;
    game_state.human_player_mask = 1 << human;
    game_state.year = -2500;
    game_state.difficulty = 1;
    game_state.treasury[human] = 125;
    game_state.tax_rate[human] = 4;
    game_state.science_rate[human] = 6;
    game_state.advance_count[human] = 3;
    game_state.research_progress[human] = 20;
    game_state.peace_turns = 12;
    game_state.warming_level = 5;
    game_state.government[human] = 1;
    // Palace entries 2 to 6 get level 1 with entry 4 raised to 3, and the rest get -1.
    for (int i = 0; i < 12; ++i) game_state.palace_levels[i] = i >= 2 && i <= 6 ? 1 : -1;
    game_state.palace_levels[4] = 3;
    std::strcpy(game_state.people_adjectives[human], "Kemet");

    // The first land square with land to its east from the map's middle rows.
    int16_t cx = -1, cy = -1;
    // Searches rows 18 to 31 and columns 10 to 69 for a square where the capital, the road square
    // east, the irrigation square south and the rival city at (+3, +2) are all on land.
    for (int16_t y = 18; y < 32 && cx < 0; ++y)
        for (int16_t x = 10; x < 70 && cx < 0; ++x)
            if (is_land(x, y) && is_land(int16_t(x + 1), y) && is_land(x, int16_t(y + 1)) &&
                is_land(int16_t(x + 3), int16_t(y + 2)))
                cx = x, cy = y;
    ASSERT_GE(cx, 0);
    add_city(0, human, cx, cy, 3, 0);
    // A city of player 5 whose seen size of 4 differs from its true size of 7.
    add_city(1, 5, int16_t(cx + 3), int16_t(cy + 2), 7, 4);
    game_state.cities[1].buildings = 0x80;
    add_improvements(kImprovementRoad, int16_t(cx + 1), cy);
    add_improvements(kImprovementIrrigation, cx, int16_t(cy + 1));
    add_unit(human, 0, kSettlers, int16_t(cx + 1), cy, kUnitBuildingRoad);
    add_unit(human, 1, 2, cx, int16_t(cy + 1), 0);
    add_unit(human, 2, 1, cx, int16_t(cy + 1), kUnitFortified);
    add_unit(5, 0, 3, int16_t(cx + 3), int16_t(cy + 3), 0);

    // Everything within eight squares of the capital has been seen.
    for (int16_t dx = -9; dx <= 9; ++dx)
        for (int16_t dy = -8; dy <= 8; ++dy) {
            const int16_t x = wrap_x(int16_t(cx + dx)), y = int16_t(cy + dy);
            if (y < 0 || y >= kMapHeight) continue;
            // Column offsets of 9 only get known improvements copied; visibility and known terrain
            // stop at 8, with known value 1 for ocean and 2 for land.
            if (std::abs(dx) <= 8) {
                game_state.visibility_map[x * kMapHeight + y] |= uint8_t(1 << human);
                set_known_map(x, y, terrain_at(x, y) == kOcean ? 1 : 2);
            }
            copy_known_improvements(x, y);
        }

    game_links().full_colour = true;
    low_memory = false;
    load_game_graphics();
    stone_panels_enabled = true;
    load_palette("sp257.pic");
    // Places the view 7 columns left of and 6 rows above the capital.
    view_x = int16_t(cx - 7);
    view_y = int16_t(cy - 6);
    redraw_main_screen();

    // With the variable set, the picture is written and the test skips instead of comparing.
    if (std::getenv("VORRIN_UPDATE_GOLDEN")) {
        ASSERT_TRUE(save_page0_png(kGoldenPath));
        GTEST_SKIP() << "wrote " << kGoldenPath;
    }
    EXPECT_TRUE(page0_matches_png(kGoldenPath));
}

}  // namespace

}  // namespace game
