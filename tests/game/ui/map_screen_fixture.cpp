/*
 * Builds a headless main screen from synthetic sheets. Each terrain, sprite and map-page piece
 * gets a mark pixel of its own colour at its own place. The sheets are encoded with a test palette
 * into game files in a fixture directory, then loaded through load_game_graphics, so tests can
 * read page 0 to see which pieces were drawn. SetUp must write the files before load_game_graphics
 * runs and sets up the map before loading. It also installs best_defender, which TearDown removes
 * by resetting the square links before the files are dropped.
 */
#include "map_screen_fixture.h"

#include <cstring>
#include <string>

#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/game_graphics.h"
#include "game/ui/main_screen.h"
#include "game/ui/map_squares.h"
#include "game/ui/sprite_sets.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_text.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/combat.h"
#include "mkdata/pic_file.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace game {

namespace {

// Gives each of the 256 entries distinct channel values, each masked to 0..63.
Palette test_palette() {
    Palette p;
    for (int i = 0; i < 256; ++i)
        p.colours[i] = {uint8_t(i & 63), uint8_t((i * 7) & 63), uint8_t((i * 13) & 63)};
    return p;
}

// Copies the encoded bytes into a string for write_game_file.
std::string bytes_of(const std::vector<uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// Ten terrain rows of 16 pieces, 16 x 16 each. Pixel (0, 0) names the terrain and (1, 0) the mask
// index j. The eight coast patterns on row 176 are split into 8 x 8 quarters ordered top-left,
// top-right, bottom-right, bottom-left. For example, q 2 gives offset (8, 8) and q 3 gives (0, 8).
// Four river-mouth pieces follow from x 128, side i marked at (2 + i, 4).
Image terrain_sheet() {
    Image img(320, 200, 0);
    for (int t = 0; t < 10; ++t)
        for (int j = 0; j < 16; ++j) {
            img.set(16 * j, 16 * t, mark::terrain(t));
            img.set(16 * j + 1, 16 * t, mark::terrain_mask(j));
        }
    for (int p = 0; p < 8; ++p)
        for (int q = 0; q < 4; ++q) {
            const int qx = (q == 1 || q == 2) ? 8 : 0, qy = q >= 2 ? 8 : 0;
            img.set(16 * p + qx, 176 + qy, mark::coast_pattern(p));
            img.set(16 * p + qx + 1, 176 + qy, mark::coast_quarter(q));
        }
    for (int i = 0; i < 4; ++i) img.set(128 + 16 * i + 2 + i, 176 + 4, mark::kRiverMouth);
    return img;
}

// Road pieces sit at row 48 and railroad pieces at x 128, row 96. Direction d uses piece d - 1,
// with a spoke 6 pixels from the centre toward that direction. River pieces 1..15 and 17..31 carry
// a mark, while pieces 0 and 16 carry none. Each of the 28 unit pieces is a colour 10 block whose
// first pixels hold colours 2, 15, 7, 5 and 8, so tests can see how each colour is recoloured.
Image sprite_sheet() {
    Image img(320, 200, 0);
    for (int d = 1; d <= 8; ++d) {
        const int dx = kSquareOffsets[d].dx, dy = kSquareOffsets[d].dy;
        img.set(16 * (d - 1) + 7 + 6 * dx, 48 + 7 + 6 * dy, mark::kRoad);
        img.set(128 + 16 * (d - 1) + 7 + 6 * dx, 96 + 7 + 6 * dy, mark::kRailroad);
    }
    for (int j = 1; j < 16; ++j) {
        img.set(16 * j, 64 + 1, mark::river(j));
        img.set(16 * j, 80 + 1, mark::river(16 + j));
    }
    for (int i = 0; i < 4; ++i) img.set(80 + 16 * i + 10 + i, 128 + 3, mark::kFog);
    for (int i = 0; i < 9; ++i) img.set(8 * i, 128, mark::kCitizen);
    // Three silhouette styles, one per 16-pixel row. Each holds 20 pieces 7 pixels apart, with the
    // piece mark at (0, 0) and the style mark at (1, 0).
    for (int s = 0; s < 3; ++s)
        for (int p = 0; p < 20; ++p) {
            img.set(160 + 7 * p, 16 * s, mark::silhouette_piece(p));
            img.set(160 + 7 * p + 1, 16 * s, mark::silhouette_style(s));
        }
    img.set(64 + 4, 32 + 1, mark::kIrrigation);
    img.set(80 + 5, 32 + 1, mark::kMine);
    img.set(96 + 6, 32 + 1, mark::kPollution);
    img.set(153, 41, mark::kGrasslandResource);
    for (int t = 0; t < 12; ++t) img.set(16 * t + 1, 113 + 2, mark::special(t));
    img.set(16 * 15 + 1 + 1, 113 + 2, mark::kHut);
    img.set(16 * 14 + 1 + 2, 113 + 2, mark::kFortress);
    img.set(16 * 12 + 1 + 2, 113 + 2, 5);
    img.set(16 * 12 + 1 + 3, 113 + 2, mark::kEmblem);
    img.set(16 * 13 + 1 + 4, 113 + 4, mark::kWalls);
    for (int u = 0; u < 28; ++u) {
        const int x = (u % 20) * 16 + 1, y = (u / 20) * 16 + 161;
        img.fill_rect(x, y, 15, 15, 10);
        img.set(x, y, mark::unit(u));
        img.set(x + 1, y, 2);
        img.set(x + 2, y, 15);
        img.set(x + 3, y, 7);
        img.set(x + 4, y, 5);
        img.set(x + 5, y, 8);
    }
    return img;
}

// Holds the whole-square ocean pieces, four 8 x 8 research and warming pieces, the 16 x 16 land
// base, the 32 x 16 stone and three advisor icons.
Image map_page_sheet() {
    Image img(320, 200, 0);
    for (int i = 0; i < 6; ++i) img.fill_rect(224 + 16 * i, 100, 16, 16, mark::ocean_special(i));
    for (int v = 0; v < 4; ++v) {
        img.fill_rect(160 + 8 * v, 120, 8, 8, mark::research(v));
        img.fill_rect(160 + 8 * v, 128, 8, 8, mark::warming(v));
    }
    img.fill_rect(256, 120, 16, 16, mark::kLandBase);
    img.fill_rect(288, 120, 32, 16, mark::kStone);
    for (int i = 0; i < 3; ++i) img.fill_rect(160 + 42 * i, 142, 41, 58, mark::advisor_icon(i));
    return img;
}

}  // namespace

void MapScreenTest::SetUp() {
    UiTest::SetUp();
    dirs = std::make_unique<FixtureDirectories>();
    const Palette palette = test_palette();
    dirs->write_game_file("ter257.pic", bytes_of(encode_pic(terrain_sheet(), &palette)));
    dirs->write_game_file("sp257.pic", bytes_of(encode_pic(sprite_sheet(), &palette)));
    dirs->write_game_file("sp299.pic", bytes_of(encode_pic(map_page_sheet(), &palette)));
    dirs->write_game_file("sp256.pal", bytes_of(encode_pal(palette)));
    // Each listed government portrait file gets the same 160 x 60 block, and each listed
    // background palette is the test palette.
    Image portraits(320, 200, 0);
    portraits.fill_rect(0, 0, 160, 60, mark::kPortraits);
    for (const char* name : {"govt0a.pic", "govt0m.pic", "govt1a.pic", "govt1m.pic", "govt2a.pic",
                             "govt2m.pic", "govt3a.pic"})
        dirs->write_game_file(name, bytes_of(encode_pic(portraits, &palette)));
    for (const char* name : {"back0a.pal", "back0m.pal", "back1a.pal", "back1m.pal", "back2a.pal",
                             "back2m.pal", "back3a.pal"})
        dirs->write_game_file(name, bytes_of(encode_pal(palette)));
    set_up_map();
    // low_memory is cleared before load_game_graphics so the full set of terrain pieces is built.
    // The low-memory test sets it and reloads.
    low_memory = false;
    load_game_graphics();
    stone_panels_enabled = true;
    view_x = view_y = 0;
    terrain_only_view = false;
    city_label_count = 0;
    fill_page(0, 0);
    // As at start-up: stacks are drawn by their defender.
    map_square_links().best_defender = best_defender;
}

void MapScreenTest::TearDown() {
    map_square_links() = MapSquareLinks{};
    dirs.reset();
    UiTest::TearDown();
}

// Visibility 4 on every square sets bit 2, which matches human_player_mask 4 for slot 2, so the
// whole map is seen. Cities get status -1 and units type -1 as empty records. Every square becomes
// Plains with no improvements, the cleared real layer is copied to the known layer, and the map
// page pixel at column x + 160 is cleared.
void MapScreenTest::set_up_map() {
    game_state.human_player = 2;
    game_state.human_player_mask = 4;
    std::memset(game_state.visibility_map, 4, sizeof game_state.visibility_map);
    for (auto& city : game_state.cities) city.status = -1;
    for (auto& slot : game_state.units)
        for (auto& unit : slot) unit.type = -1;
    std::memcpy(game_state.unit_types, kDefaultUnitTypes, sizeof game_state.unit_types);
    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y) {
            set_terrain(x, y, kPlains);
            remove_improvements(0xFF, x, y);
            copy_known_improvements(x, y);
            set_map_page_pixel(int16_t(x + 160), y, 0);
        }
}

// Stores the terrain's colour code, not its index.
void MapScreenTest::set_terrain(int16_t x, int16_t y, int16_t terrain) {
    set_terrain_code(x, y, uint8_t(kTerrain[terrain].colour_code));
}

uint8_t MapScreenTest::square_pixel(int16_t x, int16_t y, int px, int py) {
    return pixel(80 + 16 * x + px, 8 + 16 * y + py);
}

// Draws the icon at 64 + 32 x slot + type alone on a cleared page at (0, 0), so a test can read
// how that slot's colours came out.
uint8_t MapScreenTest::unit_pixel(int16_t slot, int16_t type, int px, int py) {
    fill_page(0, 0);
    draw_sprite(screen_port, 0, 0, game_icons[64 + 32 * slot + type]);
    return pixel(px, py);
}

}  // namespace game
