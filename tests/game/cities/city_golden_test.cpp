// The city screen, a city view and the palace drawn on the free data set,
// compared with the reviewed pictures beside this file. Set
// VORRIN_UPDATE_GOLDEN=1 to rewrite them after reviewing a change on purpose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/affairs/palace_screen.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/cities/city_screen.h"
#include "game/cities/city_view_screen.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/game_graphics.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_drawing.h"
#include "host/host_clock.h"
#include "host/input.h"
#include "host/process.h"
#include "support/frame_capture.h"
#include "support/ui_fixture.h"
#include "video/fonts.h"
#include "video/pages.h"
#include "video/picture_files.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// The reference pictures sit in the source tree beside this test, not in the build directory.
std::string golden(const char* name) {
    return std::string(VORRIN_SOURCE_DIR "/tests/game/cities/") + name;
}

// Time in nanoseconds at which one_key_feed sends the next key; 0 holds the feed back.
uint64_t g_key_at = 0;
// Page 0 as it stood just before the last key was queued.
std::vector<uint8_t> g_waiting;
std::string g_keys = "x";

// The keys one by one, each once the screen waits; the screen as it stood
// before the last key is kept.
void one_key_feed() {
    // Nothing happens until the set time has passed or while no keys remain.
    if (g_key_at == 0 || host_now_ns() < g_key_at || g_keys.empty()) return;
    g_waiting.assign(page_memory(0), page_memory(0) + kPageSize);
    queue_key(static_cast<uint16_t>(g_keys.front()));
    g_keys.erase(0, 1);
    // Keys go out 300 ms apart; after the last one the time is cleared, which stops the feed.
    g_key_at = g_keys.empty() ? 0 : host_now_ns() + 300'000'000ull;
}

class CityGolden : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        const fs::path data(VORRIN_DATA_DIR);
        // Skipped without the data set, since drawing needs its pictures and fonts.
        if (!fs::exists(data / "citypix1.pic") || !fs::exists(data / "fonts.dm")) GTEST_SKIP() << "no data set";
        std::ifstream in(data / "fonts.dm", std::ios::binary);
        fonts.assign(std::istreambuf_iterator<char>(in), {});
        load_font_table(fonts.data(), uint32_t(fonts.size()));
        set_directories(VORRIN_DATA_DIR, VORRIN_DATA_DIR);
        // Columns below 38 are ocean and the rest mix Grassland and Plains. For example (40,20)
        // gives 60 % 3 = 0, Plains, and (41,20) gives 61 % 3 = 1, Grassland.
        for (int16_t y = 0; y < kMapHeight; ++y)
            for (int16_t x = 0; x < kMapWidth; ++x)
                set_terrain_code(x, y, uint8_t(kTerrain[x < 38 ? kOcean : (x + y) % 3 ? kGrassland : kPlains].colour_code));
        // All bits set, so every player has seen every square.
        std::memset(game_state.visibility_map, 0xFF, sizeof game_state.visibility_map);
        for (auto& slot : game_state.units)
            for (UnitRecord& unit : slot) unit.type = -1;
        // Marks every record unused before city 0 is filled in.
        for (CityRecord& city : game_state.cities) city.status = -1;
        std::memcpy(game_state.unit_types, kDefaultUnitTypes, sizeof game_state.unit_types);
        game_state.human_player = 1;
        game_state.human_player_mask = 2;
        game_state.government[1] = kGovernmentMonarchy;
        game_state.tax_rate[1] = 4;
        game_state.science_rate[1] = 6;
        game_state.advance_count[1] = 24;
        game_state.year = -1250;
        std::strcpy(game_state.city_names[0], "Thebes");
        CityRecord& c = game_state.cities[0];
        c = CityRecord{};
        c.x = 40;
        c.y = 20;
        c.size = 7;
        c.owner = 1;
        c.production = int8_t(-kBuildingLibrary);
        c.food_stock = 23;
        c.shield_stock = 31;
        // Bits 0–6 work seven squares, and 1u << 26 puts a count of one in the field from bit 26,
        // the specialist field the screen test also uses.
        c.worked_squares = 0b1111111u | (1u << 26);
        // Filled with 0xFF, as the screen test's city is, for no routes and no stored defenders.
        std::memset(c.trade_routes, 0xFF, sizeof c.trade_routes);
        std::memset(c.stored_defenders, 0xFF, sizeof c.stored_defenders);
        for (int16_t m : {kBuildingPalace, kBuildingBarracks, kBuildingGranary, kBuildingTemple, kBuildingCityWalls,
                          kBuildingAqueduct})
            add_building(c, m);
        game_state.wonder_city[kWonderPyramids] = 0;
        game_state.wonder_city[kWonderOracle] = 0;
        game_state.city_count[1] = 1;
        add_improvements(kImprovementCity, 40, 20);
        // All 12 palace slots start at level -1 and style 0; eight then get level 1, slot 4 level
        // 3 and slot 5 style 1.
        for (int i = 0; i < 12; ++i) {
            game_state.palace_levels[i] = -1;
            game_state.palace_styles[i] = 0;
        }
        for (int i : {2, 3, 4, 5, 6, 9, 10, 11}) game_state.palace_levels[i] = 1;
        game_state.palace_levels[4] = 3;
        game_state.palace_styles[5] = 1;
        full_colour = true;
        low_memory = false;
        load_game_graphics();
        load_palette("sp257.pic");
        // The game's real city screens replace the fixture's empty set so the screens draw.
        city_screens() = game_city_screens();
    }
    void TearDown() override {
        set_event_feed(nullptr);
        city_screens() = CityScreens{};
        set_directories(".", ".");
        UiTest::TearDown();
    }
    static void check(const char* name) {
        // With the variable set the picture is written instead of compared.
        if (std::getenv("VORRIN_UPDATE_GOLDEN")) {
            ASSERT_TRUE(save_page0_png(golden(name)));
            return;
        }
        EXPECT_TRUE(page0_matches_png(golden(name)));
    }
    std::vector<uint8_t> fonts;
};

TEST_F(CityGolden, the_city_screen_of_a_grown_city) {
    g_keys = "x";
    g_key_at = at(300);
    // With 'x' the only key, g_waiting keeps the screen as it stood just before that key.
    set_event_feed(one_key_feed);
    open_city_screen(1, 0);
    // If the feed never fired, g_waiting is empty and the test stops here.
    ASSERT_EQ(g_waiting.size(), size_t(kPageSize));
    // Closing the screen puts the earlier map back on page 0, so the kept copy is restored before
    // comparing.
    std::memcpy(page_memory(0), g_waiting.data(), kPageSize);
    check("city_screen.png");
}

TEST_F(CityGolden, the_happy_panel_of_a_republic_with_units_abroad) {
    // Under the Republic two warriors abroad make two citizens unhappy: the
    // marks beside them, the military row of the panel, the Temple's row.
    game_state.government[1] = kGovernmentRepublic;
    for (int16_t u = 0; u < 2; ++u) {
        UnitRecord& unit = game_state.units[1][u];
        unit = UnitRecord{};
        unit.type = 3;
        unit.x = uint8_t(44 + u);
        unit.y = 20;
        unit.home_city = 0;
        unit.next_in_stack = kNoneByte;
    }
    // 'h' selects the HAPPY panel, and g_waiting keeps that panel as it stood before 'x'.
    g_keys = "hx";
    g_key_at = at(300);
    set_event_feed(one_key_feed);
    open_city_screen(1, 0);
    ASSERT_EQ(g_waiting.size(), size_t(kPageSize));
    std::memcpy(page_memory(0), g_waiting.data(), kPageSize);
    check("city_screen_happy.png");
}

TEST_F(CityGolden, the_city_view_of_the_same_city) {
    message_text()[0] = 0;  // no caption: the name and the date
    process_city(0, kCitySurvey);
    city_view(0, kViewStage);
    // Reloaded so the view is compared in the same palette as the other pictures.
    load_palette("sp257.pic");
    check("city_view.png");
}

TEST_F(CityGolden, the_palace_of_a_few_improvements) {
    draw_palace(false);
    // The palace is drawn on page 1 and copied whole, 320 by 200, to page 0, which check reads.
    copy_rect(page_port(1), 0, 0, 320, 200, page_port(0), 0, 0);
    check("palace.png");
}

}  // namespace

}  // namespace game
