// Cutting the game's sprites from the picture sheets.
#include "game/ui/game_graphics.h"

#include <cstring>

#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/message_box.h"
#include "game/ui/sprite_sets.h"
#include "game/ui/ui_drawing.h"
#include "video/pages.h"
#include "video/picture_files.h"
#include "video/sprites.h"

namespace game {

// Read by cut_terrain_sheet: when set, each terrain row cuts only piece 0 and reuses it for every
// neighbour mask.
bool low_memory = false;

namespace {

// Each picture sheet is loaded into this page, and every sprite is captured from it.
constexpr uint16_t kSheetPage = 1;
constexpr int16_t kCommunistGovernment = 3;
// Only the first 10 terrain rows are cut, and only the first 6 of them get a separate piece per
// neighbour mask.
constexpr int16_t kCutTerrainRows = 10;
constexpr int16_t kFullVariantRows = 6;
constexpr int16_t kPortraitX = 160, kPortraitY = 140, kPortraitWidth = 160, kPortraitHeight = 60;
// The part of "sp299.pic" that holds the game's graphics on the map page.
constexpr int16_t kGraphicsAreaX = 160, kGraphicsAreaY = 50;
constexpr uint16_t kGraphicsAreaWidth = 160, kGraphicsAreaHeight = 150;

// Captures the rectangle of the sheet page as a sprite in the current sprite heap and returns its
// handle.
uint16_t cut(const SheetRect& r) {
    return capture_sprite(int16_t(kSheetPage), r.x, r.y, r.width, r.height);
}

void copy_graphics_area() {
    copy_rect(page_port(kSheetPage), kGraphicsAreaX, kGraphicsAreaY, kGraphicsAreaWidth,
              kGraphicsAreaHeight, page_port(kMapPage), kGraphicsAreaX, kGraphicsAreaY);
}

void cut_terrain_sheet() {
    // Clears the whole table first, so rows beyond those cut hold 0.
    for (auto& row : terrain_pieces)
        for (uint16_t& piece : row) piece = 0;
    for (int16_t t = 0; t < kCutTerrainRows; ++t) {
        const bool one_variant = low_memory || t >= kFullVariantRows;
        for (int16_t j = 0; j < kNeighbourMasks; ++j)
            terrain_pieces[t][j] =
                (one_variant && j > 0) ? terrain_pieces[t][0] : cut(terrain_piece_rect(t, j));
    }
    for (int16_t i = 0; i < 8; ++i)
        for (int16_t q = 0; q < 4; ++q) coast_pieces[i][q] = cut(coast_piece_rect(i, q));
    for (int16_t i = 0; i < 4; ++i) river_mouth_pieces[i] = cut(river_mouth_rect(i));
}

void cut_map_sprites() {
    // Index 0 means no connection and gets no sprite; directions 1..8 each get one.
    road_pieces[0] = railroad_pieces[0] = 0;
    for (int16_t d = 1; d <= 8; ++d) {
        road_pieces[d] = cut(road_piece_rect(d));
        railroad_pieces[d] = cut(railroad_piece_rect(d));
    }
    for (int16_t set = 0; set < 2; ++set) {
        // The first entry of each set of 16 is left as 0; only river masks 1..15 are cut.
        river_pieces[16 * set] = 0;
        for (int16_t j = 1; j < 16; ++j) river_pieces[16 * set + j] = cut(river_piece_rect(set, j));
    }
    for (int16_t i = 0; i < 4; ++i) fog_pieces[i] = cut(fog_piece_rect(i));
    for (int16_t i = 0; i < 9; ++i) citizen_icons[i] = cut(citizen_icon_rect(i));
    for (int16_t s = 0; s < 3; ++s)
        for (int16_t p = 0; p < 20; ++p) silhouette_pieces[s][p] = cut(silhouette_piece_rect(s, p));
    for (int16_t i = 0; i < kUnitIconBase; ++i) {
        SheetRect r = game_icon_rect(i);
        // A zero width marks an icon with no picture on the sheet; it gets handle 0 instead of a
        // capture.
        game_icons[i] = r.width ? cut(r) : 0;
    }
    grassland_resource_sprite = cut(grassland_resource_rect());
    improvement_icons[0] = 0;
    for (int16_t m = 1; m < kImprovementIconCount; ++m) improvement_icons[m] = cut(improvement_icon_rect(m));
}

// The unit band copied up and recoloured for the slot, then each unit cut.
void cut_unit_sprites(int16_t slot) {
    DrawPort sheet = page_port(kSheetPage);
    // Every slot copies the untouched band to the target row before recolouring, so one slot's
    // colours never carry into the next slot's copy.
    copy_rect(sheet, kUnitBand.x, kUnitBand.y, kUnitBand.width, kUnitBand.height, sheet,
              kUnitBand.x, kUnitBandTargetY);
    const uint8_t light = kSlotLightColours[slot], dark = kSlotDarkColours[slot];
    auto recolour = [&](uint8_t from, uint8_t to) {
        replace_colour(sheet, kUnitBand.x, kUnitBandTargetY, kUnitBand.width, kUnitBand.height,
                       from, to);
    };
    // When the slot's light colour is 15 or 7, existing pixels of that colour are moved to 11 or 3
    // first, so they stay distinct from the pixels that the next step turns into the light colour.
    if (light == 15) recolour(15, 11);
    if (light == 7) recolour(7, 3);
    recolour(10, light);
    recolour(2, dark);
    // Each slot owns 32 icon entries; entries at or above the unit type count get 0.
    for (int16_t u = 0; u < 32; ++u)
        game_icons[unit_icon(slot, u)] = u < kUnitTypeCount ? cut(unit_sprite_rect(u)) : 0;
}

}  // namespace

bool slot_knows_advance(int16_t slot, int16_t advance) {
    if (advance == -1) return true;
    // Slot 0 never knows an advance. Bits are packed 16 to a word: advance 20 is word 1, bit 4.
    if (advance < 0 || advance >= 71 || slot <= 0 || slot >= kSlotCount) return false;
    return (game_state.advance_bits[slot][advance >> 4] >> (advance & 15)) & 1;
}

void era_file_name(const char* name, char* out) {
    // strncpy leaves the copy unterminated when the name fills 12 bytes, hence the explicit
    // terminator.
    std::strncpy(out, name, 12);
    out[12] = '\0';
    const int16_t human = game_state.human_player;
    const int16_t government =
        (human >= 0 && human < kSlotCount) ? game_state.government[human] : 0;
    if (government == kCommunistGovernment) {
        // Under Communism the name reads "govt3a.pic", whether or not Invention is known.
        out[4] = '3';
    } else {
        // Government 4 gives digit 2: "govt2a.pic", or "govt2m.pic" once the human player knows
        // Invention.
        out[4] = char('0' + (government / 2) % 10);
        if (slot_knows_advance(human, kInvention)) out[5] = 'm';
    }
}

void load_advisor_portraits() {
    char name[13];
    era_file_name("govt0a.pic", name);
    load_picture_only(kSheetPage, name);
    copy_rect(page_port(kSheetPage), 0, 0, kPortraitWidth, kPortraitHeight, page_port(kMapPage),
              kPortraitX, kPortraitY);
}

void load_game_graphics() {
    // Every cut between here and end_sprite_heap goes into one heap. The portraits are loaded
    // after it is closed, because they are copied as a rectangle and never cut.
    begin_sprite_heap();
    load_picture_only(kSheetPage, "sp299.pic");
    // The graphics area is copied out before the next sheet replaces page 1.
    copy_graphics_area();
    for (int16_t i = 0; i < 3; ++i) advisor_icons[i] = cut(advisor_icon_rect(i));

    load_picture_only(kSheetPage, "ter257.pic");
    cut_terrain_sheet();

    load_picture_only(kSheetPage, "sp257.pic");
    uint8_t palette[kPaletteChunkSize] = {};
    load_palette_into("sp256.pal", palette, sizeof palette);
    set_base_colours(palette + 6);
    cut_map_sprites();
    // Units are cut once per slot, each in that slot's own colours.
    for (int16_t slot = 0; slot < kSlotCount; ++slot) cut_unit_sprites(slot);
    end_sprite_heap();

    load_advisor_portraits();
}

}  // namespace game
