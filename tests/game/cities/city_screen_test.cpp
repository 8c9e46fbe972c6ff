// The city screen on a headless screen: panels, the square cursor, the
// flashing CHANGE button, a computer's city and the map window it leaves.
#include "game/cities/city_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/ui_fixture.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_links.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/map_view.h"
#include "host/host_clock.h"
#include "host/input.h"
#include "video/pages.h"

namespace game {

namespace {

constexpr int kSpecialistShift = 26;

// Keys given at fixed times; the screen as it stood is kept at each one.
struct ScriptedKey {
    uint64_t at_ns;
    uint16_t key;  // 0: only the picture is kept
};
std::vector<ScriptedKey> g_script;
std::vector<std::vector<uint8_t>> g_shots;

void script_feed() {
    while (!g_script.empty() && host_now_ns() >= g_script.front().at_ns) {
        g_shots.emplace_back(page_memory(0), page_memory(0) + kPageSize);
        if (g_script.front().key != 0) queue_key(g_script.front().key);
        g_script.erase(g_script.begin());
    }
}

class CityScreenTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        for (int16_t y = 0; y < kMapHeight; ++y)
            for (int16_t x = 0; x < kMapWidth; ++x)
                set_terrain_code(x, y, uint8_t(kTerrain[kGrassland].colour_code));
        std::memset(game_state.visibility_map, 0xFF, sizeof game_state.visibility_map);
        for (auto& slot : game_state.units)
            for (UnitRecord& unit : slot) unit.type = -1;
        for (CityRecord& city : game_state.cities) city.status = -1;
        game_state.human_player = 1;
        game_state.human_player_mask = 2;
        game_state.government[1] = kGovernmentMonarchy;
        game_state.tax_rate[1] = 4;
        game_state.science_rate[1] = 6;
        std::strcpy(game_state.city_names[0], "Roma");
        city_screens() = CityScreens{};
        g_script.clear();
        g_shots.clear();
        set_event_feed(script_feed);
    }
    void TearDown() override {
        set_event_feed(nullptr);
        city_screens() = CityScreens{};
        UiTest::TearDown();
    }
    CityRecord& city_of(int16_t owner, int16_t size, uint32_t worked, int16_t specialists) {
        CityRecord& city = game_state.cities[0];
        city = CityRecord{};
        city.x = 40;
        city.y = 20;
        city.size = uint8_t(size);
        city.owner = int8_t(owner);
        city.production = int8_t(-kBuildingTemple);
        city.worked_squares = worked | (uint32_t(specialists) << kSpecialistShift);
        std::memset(city.trade_routes, 0xFF, sizeof city.trade_routes);
        std::memset(city.stored_defenders, 0xFF, sizeof city.stored_defenders);
        add_building(city, kBuildingPalace);
        game_state.city_count[owner] = 1;
        city_screens().draw_city_map = draw_city_screen_map;
        city_screens().draw_square_yield = draw_city_square_yield;
        city_screens().run_city_screen = run_city_screen;
        return city;
    }
    void keys(std::initializer_list<std::pair<int, uint16_t>> list) {
        for (auto [ms, key] : list) g_script.push_back({at(uint64_t(ms)), key});
    }
    static int shot_count(size_t shot, int x, int y, int w, int h, uint8_t colour) {
        int n = 0;
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column) n += g_shots.at(shot)[row * 320 + column] == colour;
        return n;
    }
};

TEST_F(CityScreenTest, panel_keys_select_the_panel_and_any_other_key_leaves_the_map_as_it_was) {
    city_of(1, 3, 0b1111, 0);
    view_x = 12;
    view_y = 7;
    keys({{100, 'h'}, {300, 'm'}, {500, 'x'}});
    open_city_screen(1, 0);
    ASSERT_EQ(g_shots.size(), 3u);
    // INFO is lit when the screen opens; then HAPPY, then MAP.
    EXPECT_GT(shot_count(0, 96, 107, 30, 7, 15), shot_count(0, 130, 107, 29, 7, 15));
    EXPECT_GT(shot_count(1, 130, 107, 29, 7, 15), shot_count(1, 96, 107, 30, 7, 15));
    EXPECT_GT(shot_count(2, 162, 107, 30, 7, 15), shot_count(2, 130, 107, 29, 7, 15));
    // The MAP panel shows the known world in land colour 2 and this city in 15.
    EXPECT_GT(shot_count(2, 101, 117, 121, 76, 2), 1000);
    EXPECT_EQ(city_panel, kPanelMap);
    EXPECT_EQ(view_x, 12);
    EXPECT_EQ(view_y, 7);
    // The screen as it was before the city opened.
    EXPECT_EQ(count_colour(0, 0, 320, 200, 1), 320 * 200);
    // The command buttons of a person's city: EXIT in colour 12.
    EXPECT_GT(shot_count(0, 285, 191, 31, 7, 12), 100);
}

TEST_F(CityScreenTest, a_computer_city_shows_no_buttons_and_closes_on_the_first_key) {
    city_of(2, 3, 0b1111, 0);
    keys({{100, 'h'}, {300, 0}});
    open_city_screen(2, 0);
    ASSERT_GE(g_shots.size(), 1u);
    EXPECT_EQ(shot_count(0, 285, 191, 31, 7, 12), 0);
    EXPECT_EQ(shot_count(0, 231, 106, 33, 1, 7), 0);  // no CHANGE bevel
    EXPECT_EQ(city_panel, kPanelInfo);  // the key only closed the screen
}

TEST_F(CityScreenTest, change_flashes_while_the_city_has_what_it_builds) {
    CityRecord& city = city_of(1, 3, 0b1111, 0);
    add_building(city, kBuildingTemple);
    keys({{100, 0}, {250, 0}, {400, 0}, {550, 0}, {700, 'x'}});
    open_city_screen(1, 0);
    ASSERT_EQ(g_shots.size(), 5u);
    int lit = 0;
    for (size_t i = 0; i < g_shots.size(); ++i) lit += shot_count(i, 232, 107, 31, 7, 14) > 100;
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, 5);
}

TEST_F(CityScreenTest, change_stays_still_when_the_production_can_complete) {
    city_of(1, 3, 0b1111, 0);
    keys({{100, 0}, {250, 0}, {400, 0}, {550, 'x'}});
    open_city_screen(1, 0);
    for (size_t i = 0; i < g_shots.size(); ++i) EXPECT_LT(shot_count(i, 232, 107, 31, 7, 14), 100) << i;
}

TEST_F(CityScreenTest, the_square_cursor_releases_a_worked_square_into_a_specialist) {
    CityRecord& city = city_of(1, 3, 0b1111, 0);
    // City square 0 lies one step north of the city.
    const int16_t k = city_square_index(0, -1);
    ASSERT_TRUE((city.worked_squares >> k) & 1u);
    keys({{100, 'p'}, {200, 0x4800}, {300, 0x1C0D}, {500, 'x'}});
    open_city_screen(1, 0);
    EXPECT_FALSE((city.worked_squares >> k) & 1u);
    EXPECT_EQ(city.worked_squares >> kSpecialistShift, 1u);
}

TEST_F(CityScreenTest, a_digit_that_names_no_specialist_closes_the_screen) {
    CityRecord& city = city_of(1, 6, 0b1111, 2);
    keys({{100, '3'}, {300, 0}});
    open_city_screen(1, 0);
    EXPECT_EQ(g_shots.size(), 1u);  // closed before the second moment
    EXPECT_EQ(city.worked_squares >> kSpecialistShift, 2u);
}

TEST_F(CityScreenTest, more_pages_through_a_long_buildings_list) {
    CityRecord& city = city_of(1, 8, 0b1111, 0);
    for (int16_t m = 1; m <= kLastBuilding; ++m) add_building(city, m);
    keys({{100, 0}, {200, 'M'}, {400, 'x'}});
    open_city_screen(1, 0);
    ASSERT_EQ(g_shots.size(), 3u);
    // MORE on the first page, not on the second (five lines left).
    EXPECT_GT(shot_count(0, 287, 88, 29, 1, 7), 20);  // the button's light edge
    EXPECT_EQ(shot_count(2, 287, 88, 29, 1, 7), 0);
}

}  // namespace

}  // namespace game
