// Cutting the game's sprites: the synthetic sheets show where each set is
// taken from and how the units are recoloured per slot; the free data set
// shows that its sheets hold art wherever the game cuts.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/game_graphics.h"
#include "game/ui/message_box.h"
#include "game/ui/sprite_sets.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_text.h"
#include "host/process.h"
#include "map_screen_fixture.h"
#include "video/drawing.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace game {

namespace {

// Clears a 64-by-64 area of page 0 to colour 0, draws the sprite at its top-left and reads one
// pixel. The page is 320 bytes wide, so (x, y) sits at y * 320 + x.
uint8_t sprite_pixel(uint16_t sprite, int x, int y) {
    DrawPort port = screen_port;
    fill_rect(port, 0, 0, 64, 64, 0);
    draw_sprite(port, 0, 0, sprite);
    return page_memory(0)[y * 320 + x];
}

// The synthetic sheets mark each region with its own colour, so single pixels show where the
// graphics area, land base, ocean specials and portraits landed on the map page. (319, 199) is the
// last pixel of a 320-by-200 page.
TEST_F(MapScreenTest, graphics_area_and_portraits_land_on_the_map_page) {
    EXPECT_EQ(map_page_pixel(160, 120), mark::research(0));
    EXPECT_EQ(map_page_pixel(256 + 8, 120 + 8), mark::kLandBase);
    EXPECT_EQ(map_page_pixel(224, 100), mark::ocean_special(0));
    EXPECT_EQ(map_page_pixel(160, 140), mark::kPortraits);
    EXPECT_EQ(map_page_pixel(319, 199), mark::kPortraits);
}

// Each of the three advisor icons must be a 41-by-58 sprite whose middle pixel carries that icon's
// own mark. That holds only if the icon was cut before the portraits were drawn over the same
// area.
TEST_F(MapScreenTest, advisor_icons_are_cut_before_the_portraits_cover_them) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(advisor_icons[i], 0);
        EXPECT_EQ(sprite_width(advisor_icons[i]), 41);
        EXPECT_EQ(sprite_height(advisor_icons[i]), 58);
        EXPECT_EQ(sprite_pixel(advisor_icons[i], 20, 30), mark::advisor_icon(i));
    }
}

// Expected colours after recolouring for one slot; each field comment names the sheet colour it
// replaces.
struct UnitColourCase {
    int16_t slot;
    uint8_t fill;   // colour 10 of the sheet
    uint8_t dark;   // colour 2
    uint8_t white;  // colour 15
    uint8_t grey;   // colour 7
};

class UnitColours : public MapScreenTest, public ::testing::WithParamInterface<UnitColourCase> {};

// Pixel (0,0) keeps the unit type's mark, so a sprite cut from the wrong place shows up. Pixels
// (7,7), (1,0), (2,0) and (3,0) hold sheet colours 10, 2, 15 and 7 and must come out in the slot's
// colours. Types from kUnitTypeCount up to 31 must have no sprite.
TEST_P(UnitColours, units_take_the_slot_colours) {
    const UnitColourCase& c = GetParam();
    for (int16_t type : std::initializer_list<int16_t>{0, 19, 20, 27}) {
        const uint16_t sprite = game_icons[unit_icon(c.slot, type)];
        ASSERT_NE(sprite, 0);
        EXPECT_EQ(sprite_pixel(sprite, 0, 0), mark::unit(type));
        EXPECT_EQ(sprite_pixel(sprite, 7, 7), c.fill);
        EXPECT_EQ(sprite_pixel(sprite, 1, 0), c.dark);
        EXPECT_EQ(sprite_pixel(sprite, 2, 0), c.white);
        EXPECT_EQ(sprite_pixel(sprite, 3, 0), c.grey);
    }
    for (int16_t type = kUnitTypeCount; type < 32; ++type)
        EXPECT_EQ(game_icons[unit_icon(c.slot, type)], 0);
}

// For example, slot 0 turns colour 10 into 12 and colour 2 into 4. Slot 1 turns white into 11, and
// slot 7 turns grey into 3.
INSTANTIATE_TEST_SUITE_P(Slots, UnitColours,
                         ::testing::Values(UnitColourCase{0, 12, 4, 15, 7},
                                           UnitColourCase{1, 15, 7, 11, 7},
                                           UnitColourCase{2, 10, 2, 15, 7},
                                           UnitColourCase{4, 14, 10, 15, 7},
                                           UnitColourCase{7, 7, 8, 15, 3}));

// Rows 0 to 5 must differ between piece 0 and piece 1, and rows 6 to 9 repeat piece 0 in all 16
// entries. Rows 10 and 11, river entries 0 and 16 and game icon 7 get no sprite.
TEST_F(MapScreenTest, terrain_rows_above_five_repeat_their_first_piece) {
    for (int t = 0; t < 6; ++t) EXPECT_NE(terrain_pieces[t][1], terrain_pieces[t][0]);
    for (int t = 6; t < 10; ++t)
        for (int j = 1; j < 16; ++j) EXPECT_EQ(terrain_pieces[t][j], terrain_pieces[t][0]);
    for (int t = 10; t < 12; ++t) EXPECT_EQ(terrain_pieces[t][0], 0);
    EXPECT_EQ(river_pieces[0], 0);
    EXPECT_EQ(river_pieces[16], 0);
    EXPECT_EQ(sprite_pixel(silhouette_pieces[1][7], 0, 0), mark::silhouette_piece(7));
    EXPECT_EQ(sprite_pixel(silhouette_pieces[2][19], 1, 0), mark::silhouette_style(2));
    EXPECT_EQ(sprite_width(citizen_icons[8]), 8);
    EXPECT_EQ(sprite_height(citizen_icons[8]), 16);
    EXPECT_EQ(game_icons[7], 0);
}

// One government, whether the human player knows kInvention, and the two names era_file_name must
// build from govt0a.pic and back0a.pal.
struct EraCase {
    int16_t government;
    bool invention;
    const char* portraits;
    const char* palette;
};

class EraNames : public ::testing::TestWithParam<EraCase> {};

TEST_P(EraNames, government_and_invention_pick_the_file) {
    const EraCase& c = GetParam();
    clear_game_state();
    game_state.human_player = 3;
    game_state.government[3] = c.government;
    // Sets the advance's bit in the human player's bit words: word kInvention >> 4, bit kInvention
    // & 15, sixteen advances per word.
    if (c.invention) game_state.advance_bits[3][kInvention >> 4] |= 1 << (kInvention & 15);
    // 13 bytes hold an eight-plus-three file name with its dot and terminator.
    char name[13];
    era_file_name("govt0a.pic", name);
    EXPECT_STREQ(name, c.portraits);
    era_file_name("back0a.pal", name);
    EXPECT_STREQ(name, c.palette);
}

// In these cases the digit follows the government (0 and 1 give 0, 2 gives 1, 3 gives 3, 5 gives
// 2), and the letter is m exactly where the invention is known.
INSTANTIATE_TEST_SUITE_P(Governments, EraNames,
                         ::testing::Values(EraCase{0, false, "govt0a.pic", "back0a.pal"},
                                           EraCase{1, true, "govt0m.pic", "back0m.pal"},
                                           EraCase{2, false, "govt1a.pic", "back1a.pal"},
                                           EraCase{3, true, "govt3a.pic", "back3a.pal"},
                                           EraCase{5, true, "govt2m.pic", "back2m.pal"}));

// The free data set: every sprite the game cuts holds some art.
class DataSetGraphics : public UiTest {
  protected:
    // Skips the test when sp257.pic is missing. Otherwise both directories point at the data set,
    // and the graphics are loaded from a cleared state with low_memory off.
    void SetUp() override {
        UiTest::SetUp();
        if (!std::filesystem::exists(std::filesystem::path(VORRIN_DATA_DIR) / "sp257.pic"))
            GTEST_SKIP() << "no data set";
        set_directories(VORRIN_DATA_DIR, VORRIN_DATA_DIR);
        clear_game_state();
        low_memory = false;
        load_game_graphics();
    }
    void TearDown() override {
        set_directories(".", ".");
        UiTest::TearDown();
    }

    // True when any pixel of the cleared 64-by-64 area is non-zero after drawing; sprite 0 counts
    // as having no art.
    static bool has_art(uint16_t sprite) {
        if (sprite == 0) return false;
        DrawPort port = screen_port;
        fill_rect(port, 0, 0, 64, 64, 0);
        draw_sprite(port, 0, 0, sprite);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (page_memory(0)[y * 320 + x]) return true;
        return false;
    }
};

TEST_F(DataSetGraphics, every_cut_sprite_holds_art) {
    std::vector<std::string> empty;
    // Gathers the label of every empty sprite rather than failing at once, so a single failure
    // lists all of them.
    auto check = [&](uint16_t sprite, const std::string& what) {
        if (!has_art(sprite)) empty.push_back(what);
    };
    for (int t = 0; t < 10; ++t)
        for (int j = 0; j < 16; ++j)
            check(terrain_pieces[t][j], "terrain " + std::to_string(t) + "/" + std::to_string(j));
    for (int p = 0; p < 8; ++p)
        for (int q = 0; q < 4; ++q)
            check(coast_pieces[p][q], "coast " + std::to_string(p) + "/" + std::to_string(q));
    for (int i = 0; i < 4; ++i) {
        check(river_mouth_pieces[i], "river mouth " + std::to_string(i));
        check(fog_pieces[i], "fog " + std::to_string(i));
    }
    for (int d = 1; d <= 8; ++d) {
        check(road_pieces[d], "road " + std::to_string(d));
        check(railroad_pieces[d], "railroad " + std::to_string(d));
    }
    for (int j = 1; j < 16; ++j) {
        check(river_pieces[j], "river " + std::to_string(j));
        check(river_pieces[16 + j], "river " + std::to_string(16 + j));
    }
    for (int i = 0; i < 9; ++i) check(citizen_icons[i], "citizen " + std::to_string(i));
    for (int s = 0; s < 3; ++s)
        for (int p = 0; p < 20; ++p)
            check(silhouette_pieces[s][p],
                  "silhouette " + std::to_string(s) + "/" + std::to_string(p));
    // Of the icons below 16 only these five are checked; icons 0 to 3, 7 to 11, 13 and 14 are left
    // out.
    for (int i : {4, 5, 6, 12, 15}) check(game_icons[i], "icon " + std::to_string(i));
    for (int i = 16; i < 40; ++i) check(game_icons[i], "icon " + std::to_string(i));
    check(grassland_resource_sprite, "grassland resource");
    for (int i = 0; i < 3; ++i) check(advisor_icons[i], "advisor icon " + std::to_string(i));
    for (int s = 0; s < kSlotCount; ++s)
        for (int u = 0; u < kUnitTypeCount; ++u)
            check(game_icons[unit_icon(int16_t(s), int16_t(u))],
                  "unit " + std::to_string(s) + "/" + std::to_string(u));
    std::string list;
    for (const std::string& e : empty) list += e + "; ";
    EXPECT_TRUE(empty.empty()) << list;
    // The map page's pieces: indicators, ocean squares, land base, portraits.
    for (int v = 0; v < 4; ++v) EXPECT_NE(map_page_pixel(int16_t(163 + 8 * v), 123), 0) << v;
    for (int i = 0; i < 6; ++i) EXPECT_NE(map_page_pixel(int16_t(232 + 16 * i), 108), 0) << i;
    EXPECT_NE(map_page_pixel(264, 128), 0);
    EXPECT_NE(map_page_pixel(200, 170), 0);
}

}  // namespace

}  // namespace game
