// The main screen around the squares: the view's scattered order and
// wrapping, city names, the miniature map, the status panel and the
// population message, over the synthetic sheets.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "game/ui/main_screen.h"
#include "game/ui/message_box.h"
#include "game/state/game_links.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "map_screen_fixture.h"
#include "video/pages.h"

namespace game {

namespace {

// Resets the record at this index and fills it so the map and status panel see a city of this
// owner. Status 0 replaces the -1 that set_up_map gives unused records. The name becomes
// "City<index>" and name_index points at it. The city bit goes into both the real and the known
// improvement layers, and the owner's city_count goes up by one.
void add_city(int index, int16_t owner, int16_t x, int16_t y, uint8_t size) {
    CityRecord& c = game_state.cities[index];
    c = CityRecord{};
    c.x = uint8_t(x);
    c.y = uint8_t(y);
    c.status = 0;
    c.size = size;
    c.owner = int8_t(owner);
    c.name_index = uint8_t(index);
    c.stored_defenders[0] = c.stored_defenders[1] = kNoneByte;
    std::snprintf(game_state.city_names[index], kCityNameSize, "City%d", index);
    add_improvements(kImprovementCity, x, y);
    copy_known_improvements(x, y);
    ++game_state.city_count[owner];
}

// Sets one bit of the slot's advance bitmap: word advance >> 4, bit advance & 15; advance 37, for
// example, sets bit 5 of word 2.
void learn(int16_t slot, int16_t advance) {
    game_state.advance_bits[slot][advance >> 4] |= uint16_t(1 << (advance & 15));
}

// Checks the first six values reached from 0. It then checks that from 0, 77 and 255, 256 steps
// visit 256 distinct bytes and land back on the start, so next_scatter is one cycle through every
// byte value.
TEST(ScatterOrder, visits_every_value_once_from_any_start) {
    const uint8_t expected[] = {0, 1, 6, 31, 156, 13};
    uint8_t h = 0;
    for (uint8_t value : expected) {
        EXPECT_EQ(h, value);
        h = next_scatter(h);
    }
    for (int start : {0, 77, 255}) {
        std::set<int> seen;
        h = uint8_t(start);
        for (int n = 0; n < 256; ++n) {
            seen.insert(h);
            h = next_scatter(h);
        }
        EXPECT_EQ(seen.size(), 256u);
        EXPECT_EQ(h, start);
    }
}

// Adds main-screen state to the map fixture. population_milestone starts at 1 and load_marker at
// 0. TearDown clears redrawing_main_screen before the base teardown, so no later test starts with
// the flag set.
class MainScreenTest : public MapScreenTest {
  protected:
    void SetUp() override {
        MapScreenTest::SetUp();
        redrawing_main_screen = true;  // no population message unless a test wants one
        population_milestone = 1;
        load_marker = 0;
    }
    void TearDown() override {
        redrawing_main_screen = false;
        MapScreenTest::TearDown();
    }
};

// The view is 15 squares wide with its origin at screen (80, 8), 16 pixels a square. At view
// column 75, map column 79 is view column 4, column 0 is view column 5, and column 9 is view
// column 14 (75 + 14 = 89, wrapped to 9). A start of -3 wraps to 77.
TEST_F(MainScreenTest, view_wraps_round_the_seam) {
    set_terrain(79, 3, kForest);
    set_terrain(0, 3, kHills);
    set_terrain(9, 3, kDesert);
    draw_map_view(2, 75, 0);
    EXPECT_EQ(view_x, 75);
    EXPECT_EQ(pixel(80 + 16 * 4, 8 + 16 * 3), mark::terrain(kForest));
    EXPECT_EQ(pixel(80 + 16 * 5, 8 + 16 * 3), mark::terrain(kHills));
    EXPECT_EQ(pixel(80 + 16 * 14, 8 + 16 * 3), mark::terrain(kDesert));
    draw_map_view(2, -3, 0);
    EXPECT_EQ(view_x, 77);
}

// A row start of 45 comes back as 38 and -4 as 0. The test then probes the centre of all 15 x 12
// squares and expects the land base in each, so every square of the view is drawn.
TEST_F(MainScreenTest, view_row_is_clamped_and_every_square_is_drawn) {
    draw_map_view(2, 0, 45);
    EXPECT_EQ(view_y, 38);
    for (int16_t c = 0; c < 15; ++c)
        for (int16_t r = 0; r < 12; ++r)
            EXPECT_EQ(pixel(80 + 16 * c + 8, 8 + 16 * r + 8), mark::kLandBase) << c << "," << r;
    draw_map_view(2, 0, -4);
    EXPECT_EQ(view_y, 0);
}

// Clearing visibility for column 3, row 4 leaves that whole 16 x 16 square black on a page first
// filled with 99. The square above it is still drawn.
TEST_F(MainScreenTest, unseen_squares_stay_black) {
    fill_page(0, 99);
    game_state.visibility_map[3 * kMapHeight + 4] = 0;
    draw_map_view(2, 0, 0);
    EXPECT_EQ(count_colour(80 + 16 * 3, 8 + 16 * 4, 16, 16, 0), 256);
    EXPECT_EQ(pixel(80 + 16 * 3 + 8, 8 + 16 * 3 + 8), mark::kLandBase);
}

// All three cities get a label record, but only the two above the bottom row get text. The name of
// the city at column 0 would start left of the view, so it is moved to x 80 and nothing is written
// left of the view.
TEST_F(MainScreenTest, city_names_are_written_below_their_squares) {
    add_city(0, 2, 4, 2, 1);
    add_city(1, 2, 0, 5, 1);
    add_city(2, 2, 6, 11, 1);  // bottom row: no name
    draw_map_view(2, 0, 0);
    EXPECT_EQ(city_label_count, 3);
    // Names in colour 11 with a black shadow one pixel lower.
    EXPECT_GT(count_colour(80 + 16 * 4 - 8, 8 + 16 * 2 + 16, 40, 8, 11), 0);
    EXPECT_GT(count_colour(80, 8 + 16 * 5 + 16, 40, 8, 11), 0);  // x clamped to 80
    EXPECT_EQ(count_colour(0, 8 + 16 * 5 + 16, 80, 8, 11), 0);
    EXPECT_EQ(count_colour(80, 192, 240, 8, 11), 0);
}

// Every square is marked known with value 2, which shows as colour 2. Here mini_map_y0 is 19 rows
// above the view row (10 gives -9, 38 gives 19). Screen row 8 + r - mini_map_y0 shows map row r,
// so row 0 lands at 17 with rows 9..16 black above it.
TEST_F(MainScreenTest, mini_map_without_navigation_follows_the_view) {
    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y) set_known_map(x, y, 2);
    draw_map_view(2, 40, 10);
    EXPECT_EQ(mini_map_y0, -9);
    for (int y = 9; y <= 16; ++y) EXPECT_EQ(pixel(40, y), 0) << y;
    EXPECT_EQ(pixel(40, 17), 2);
    EXPECT_EQ(pixel(40, 56), 2);
    // The view's rectangle at (31, 26), 17 x 10; the bevel round the map.
    EXPECT_EQ(pixel(31, 30), 15);
    EXPECT_EQ(pixel(48, 30), 15);
    EXPECT_EQ(pixel(40, 26), 15);
    EXPECT_EQ(pixel(40, 36), 15);
    EXPECT_EQ(pixel(40, 8), 8);
    EXPECT_EQ(pixel(79, 30), 8);
    EXPECT_EQ(pixel(0, 30), 15);
    EXPECT_EQ(pixel(40, 57), 15);
    // Rows past the map's bottom stay inside the miniature map.
    draw_map_view(2, 40, 38);
    EXPECT_EQ(mini_map_y0, 19);
    EXPECT_EQ(pixel(40, 38), 2);
    EXPECT_EQ(pixel(40, 39), 0);
}

// With navigation known, mini_map_y0 stays at 0 although the view is at row 5. Screen column x
// shows map column (x + mini_map_x0) wrapped by 80: x 1 gives 59, 21 gives 79, 22 gives 0 and 78
// gives 56.
TEST_F(MainScreenTest, mini_map_across_the_seam_with_navigation) {
    learn(2, kNavigation);
    set_known_map(59, 20, 33);
    set_known_map(79, 20, 34);
    set_known_map(0, 20, 35);
    set_known_map(56, 20, 36);
    // Cities on row 30 appear on screen row 38. The own city and the foreign city with a seen_size
    // take their slot's light colour; the unseen foreign one stays black.
    add_city(0, 2, 60, 30, 1);
    add_city(1, 3, 61, 30, 1);  // foreign, never seen
    add_city(2, 4, 62, 30, 1);
    game_state.cities[2].seen_size = 1;
    draw_map_view(2, 10, 5);
    EXPECT_EQ(mini_map_x0, -22);
    EXPECT_EQ(mini_map_y0, 0);
    EXPECT_EQ(pixel(1, 28), 33);
    EXPECT_EQ(pixel(21, 28), 34);
    EXPECT_EQ(pixel(22, 28), 35);
    EXPECT_EQ(pixel(78, 28), 36);
    EXPECT_EQ(pixel(2, 38), kSlotLightColours[2]);
    EXPECT_EQ(pixel(3, 38), 0);
    EXPECT_EQ(pixel(4, 38), kSlotLightColours[4]);
    EXPECT_EQ(pixel(31, 15), 15);  // the view's rectangle at y 5 + 7
    EXPECT_EQ(pixel(40, 12), 15);
}

// With one turn of peace the bar's pixel at (3, 60) keeps colour 11; at 40 turns it becomes 15.
TEST_F(MainScreenTest, peace_bar_and_indicators) {
    game_state.peace_turns = 1;
    draw_status_panel();
    EXPECT_EQ(pixel(3, 60), 11);
    game_state.peace_turns = 40;
    game_state.year = -3000;
    game_state.difficulty = 1;
    game_state.advance_count[2] = 2;
    // (0 + 2 + 6) x 2 x 1 + 1 = 17; 4 x 9 / 17 = 2.
    game_state.research_progress[2] = 9;
    game_state.warming_level = 9;
    draw_status_panel();
    EXPECT_EQ(pixel(3, 60), 15);
    EXPECT_EQ(pixel(62, 61), 15);
    EXPECT_EQ(pixel(63, 60), 11);
    EXPECT_EQ(pixel(3, 62), 11);
    // A research ratio of 2 selects the third 8 x 8 research piece, and warming level 9 selects
    // warming piece 2.
    EXPECT_EQ(pixel(50, 82), mark::research(2));
    EXPECT_EQ(pixel(58, 82), mark::warming(2));
    game_state.warming_level = 0;
    game_state.research_progress[2] = 500;
    game_state.year = 100;  // AD doubles the cost: 4 x 500 / 33 still clamps to 3
    // The page is cleared first, so the stone checked at (58, 82) must come from this draw: no
    // warming means the stone background and no warming piece.
    fill_page(0, 0);
    draw_status_panel();
    EXPECT_EQ(pixel(50, 82), mark::research(3));
    EXPECT_EQ(pixel(58, 82), mark::kStone);
}

// The page is filled with 99 first. The bar's unused pixel at (300, 0) and the row below the
// titles must both come out black.
TEST_F(MainScreenTest, menu_bar_titles_have_a_white_first_letter) {
    fill_page(0, 99);
    draw_menu_bar();
    EXPECT_EQ(pixel(8, 3), 15);
    EXPECT_EQ(pixel(14, 3), 7);
    EXPECT_EQ(pixel(64, 3), 15);
    EXPECT_EQ(pixel(240, 3), 15);
    EXPECT_EQ(pixel(300, 0), 0);
    EXPECT_EQ(pixel(40, 7), 0);
}

TEST_F(MainScreenTest, palace_silhouette_of_the_human_player) {
    add_city(0, 2, 10, 10, 1);
    // Level -1 marks a section as absent for all 12 sections. Pieces sit 7 pixels apart per
    // section from the given x of 8, one row above the given y of 58. Section 4 at level 2 uses
    // piece 5 + 2, and its style 1 mark follows one pixel later.
    for (int i = 0; i < 12; ++i) game_state.palace_levels[i] = -1;
    // Sections 3..5: levels 1, 2, 1; section 6 at level 0 is not drawn.
    game_state.palace_levels[3] = 1;
    game_state.palace_levels[4] = 2;
    game_state.palace_levels[5] = 1;
    game_state.palace_levels[6] = 0;
    game_state.palace_styles[4] = 1;
    fill_page(0, 0);
    draw_palace_silhouette(2, 0, 8, 58);
    EXPECT_EQ(pixel(8 + 21, 57), mark::silhouette_piece(0));      // left end, level 1
    EXPECT_EQ(pixel(8 + 28, 57), mark::silhouette_piece(5 + 2));  // centre, level 2
    EXPECT_EQ(pixel(8 + 29, 57), mark::silhouette_style(1));
    EXPECT_EQ(pixel(8 + 35, 57), mark::silhouette_piece(3));  // right side before a level 0
    EXPECT_EQ(pixel(8 + 42, 57), 0);
    // Ground in colour 2 runs along row 71 from x 3 to at least x 76.
    EXPECT_EQ(pixel(3, 71), 2);  // the ground
    EXPECT_EQ(pixel(76, 71), 2);
}

// The world seed is fixed, so two draws for slot 5 must leave identical bytes over the first 80
// rows of page 0. Style 5 % 3 appears in row 57.
TEST_F(MainScreenTest, palace_silhouette_of_a_rival_is_the_same_every_time) {
    game_state.world_seed = 1234;
    add_city(0, 5, 10, 10, 1);
    fill_page(0, 0);
    draw_palace_silhouette(5, 20, 8, 58);
    std::string first(reinterpret_cast<const char*>(page_memory(0)), 320 * 80);
    EXPECT_GT(count_colour(8, 57, 63, 1, mark::silhouette_style(5 % 3)), 0);
    fill_page(0, 0);
    draw_palace_silhouette(5, 20, 8, 58);
    EXPECT_EQ(first, std::string(reinterpret_cast<const char*>(page_memory(0)), 320 * 80));
    // Without a city only the ground.
    fill_page(0, 0);
    // Slot 6 owns no city, so rows 40..69 stay black and only the ground row is drawn.
    draw_palace_silhouette(6, 20, 8, 58);
    EXPECT_EQ(count_colour(0, 40, 80, 30, 0), 80 * 30);
    EXPECT_EQ(pixel(40, 71), 2);
}

// Each city adds the triangular number of its size, counted in tens of thousands. Going from
// milestone 10 to 11 matches the 2,000,000 message, just as 1 to 2 matches 200,000 below.
TEST_F(MainScreenTest, population_milestone_announces_two_million) {
    // 21, 5, 2 and 1: 231 + 15 + 3 + 1 = 250 (two and a half million).
    add_city(0, 2, 10, 10, 21);
    add_city(1, 2, 12, 10, 5);
    add_city(2, 2, 14, 10, 2);
    add_city(3, 2, 16, 10, 1);
    std::strcpy(game_state.people_adjectives[2], "Kemet");
    population_milestone = 10;
    redrawing_main_screen = false;
    // This queues an answer for the message box. answered() then shows whether a message box took
    // it, which is how these tests tell that a message appeared.
    answer_at(at(50), 0x1C0D);
    draw_status_panel();
    EXPECT_TRUE(answered());
    EXPECT_EQ(population_milestone, 11);
    EXPECT_STREQ(message_text(),
                 "The population of the\nfertile Kemet empire now\nexceeds 2,000,000 citizens.\n");
    // No new step: no message.
    answer_at(at(50), 0x1C0D);
    draw_status_panel();
    EXPECT_EQ(population_milestone, 11);
    EXPECT_FALSE(answered());
}

TEST_F(MainScreenTest, population_below_a_million_counts_hundreds_of_thousands) {
    // A size 6 city gives 6 x 7 / 2 = 21, that is 210,000 people. The step counts in hundreds of
    // thousands, so the milestone rises from 1 to 2 and the text reads 200,000.
    add_city(0, 2, 10, 10, 6);  // 21
    std::strcpy(game_state.people_adjectives[2], "Kemet");
    redrawing_main_screen = false;
    answer_at(at(50), 0x1C0D);
    draw_status_panel();
    EXPECT_EQ(population_milestone, 2);
    EXPECT_STREQ(message_text(),
                 "The population of the\nfertile Kemet empire now\nexceeds 200,000 citizens.\n");
}

// With load_marker negative the milestone still advances to 2, but no message is shown.
TEST_F(MainScreenTest, population_message_waits_while_a_load_settles) {
    add_city(0, 2, 10, 10, 6);
    redrawing_main_screen = false;
    load_marker = -3;
    answer_at(at(50), 0x1C0D);
    draw_status_panel();
    EXPECT_EQ(population_milestone, 2);
    EXPECT_FALSE(answered());
}

// A full redraw leaves redrawing_main_screen false afterwards, yet the milestone stays at 1, so
// the redraw does not announce population. With full_colour set, the unit panel shows the stone at
// (40, 150) and colour 15 at its left edge.
TEST_F(MainScreenTest, redraw_keeps_the_population_quiet_and_draws_the_unit_panel) {
    add_city(0, 2, 10, 10, 6);
    redrawing_main_screen = false;
    game_links().full_colour = true;
    redraw_main_screen();
    EXPECT_FALSE(redrawing_main_screen);
    EXPECT_EQ(population_milestone, 1);
    EXPECT_EQ(pixel(40, 150), mark::kStone);
    EXPECT_EQ(pixel(0, 150), 15);
}

}  // namespace

}  // namespace game
