// The sprite sets cut from the game's picture sheets at start-up, and where
// in the sheets each one lies. A handle is a sprite segment (0 = nothing).
#pragma once

#include <cstdint>

namespace game {

inline constexpr int kTerrainPieceRows = 12;
inline constexpr int kNeighbourMasks = 16;

extern uint16_t terrain_pieces[kTerrainPieceRows][kNeighbourMasks];
extern uint16_t coast_pieces[8][4];
extern uint16_t river_mouth_pieces[4];  // north, east, south, west
extern uint16_t road_pieces[9];         // directions 1..8 (entry 0 unused)
extern uint16_t railroad_pieces[9];
extern uint16_t river_pieces[32];  // set 0 masks 0..15, set 1 masks 16..31; masks 0 and 16 empty
extern uint16_t fog_pieces[4];     // north, east, south, west
extern uint16_t citizen_icons[9];
extern uint16_t silhouette_pieces[3][20];
extern uint16_t grassland_resource_sprite;

// A rectangle of a sheet.
struct SheetRect {
    int16_t x, y;
    uint16_t width, height;
};

// Sheet coordinates ("ter257.pic", "sp257.pic", "sp299.pic"); the unit
// pictures are cut after the sheet's band of units has been copied up.
SheetRect terrain_piece_rect(int16_t terrain, int16_t mask);
SheetRect coast_piece_rect(int16_t pattern, int16_t quarter);
SheetRect river_mouth_rect(int16_t side);
SheetRect road_piece_rect(int16_t direction);
SheetRect railroad_piece_rect(int16_t direction);
SheetRect river_piece_rect(int16_t set, int16_t mask);
SheetRect fog_piece_rect(int16_t side);
SheetRect citizen_icon_rect(int16_t index);
SheetRect silhouette_piece_rect(int16_t style, int16_t piece);
// Game icons 0..6, 8..15, 16..31 and 32..39; width 0 for an index without one.
SheetRect game_icon_rect(int16_t index);
SheetRect grassland_resource_rect();
SheetRect advisor_icon_rect(int16_t index);

// Icons of the improvements and wonders (entries 1..45; entry 0 none),
// 15 x 11, placed by the game's data set in three free parts of
// "sp257.pic": entries 1..20 in two rows of ten at the top left, 21..32 in a
// row of twelve right of the roads, 33..45 in rows of four right of the
// rivers; one 16 x 12 cell each.
inline constexpr int kImprovementIconCount = 46;
inline constexpr uint16_t kImprovementIconWidth = 15, kImprovementIconHeight = 11;
extern uint16_t improvement_icons[kImprovementIconCount];
// Width 0 for an entry without an icon.
SheetRect improvement_icon_rect(int16_t improvement);

// The unit band of "sp257.pic" and where it is copied before recolouring.
inline constexpr SheetRect kUnitBand{0, 160, 320, 32};
inline constexpr int16_t kUnitBandTargetY = 128;
SheetRect unit_sprite_rect(int16_t type);
inline constexpr int16_t kUnitIconBase = 64;
// game_icons index of unit type `type` in the colours of slot `slot`.
inline constexpr int16_t unit_icon(int16_t slot, int16_t type) {
    return int16_t(kUnitIconBase + 32 * slot + type);
}

// Game icon numbers the map uses.
inline constexpr int16_t kIconIrrigation = 4;
inline constexpr int16_t kIconMine = 5;
inline constexpr int16_t kIconPollution = 6;
inline constexpr int16_t kIconSpecialBase = 16;
inline constexpr int16_t kIconCityEmblem = 28;
inline constexpr int16_t kIconWalls = 29;
inline constexpr int16_t kIconFortress = 30;
inline constexpr int16_t kIconHut = 31;

// Pieces of the map page's graphics area.
inline constexpr int16_t kLandBaseX = 256, kLandBaseY = 120;
inline constexpr int16_t kResearchIndicatorX = 160, kResearchIndicatorY = 120;
inline constexpr int16_t kWarmingIndicatorX = 160, kWarmingIndicatorY = 128;
inline constexpr int16_t kOceanSpecialY = 100;
// Ocean neighbour masks with a whole-square piece at (224 + 16 i, 100).
inline constexpr uint8_t kOceanSpecialMasks[6] = {28, 193, 7, 112, 143, 248};

}  // namespace game

namespace game {

// The city view's sheets: houses and streets ("citypix1.pic"), improvements
// ("citypix2.pic", "citypix3.pic"), wonders ("wonders.pic", "wonders2.pic"),
// citizens ("pop.pic").
SheetRect house_piece_rect(int16_t style, int16_t variant);
SheetRect street_piece_rect(int16_t mask, bool automobile);
// Improvement number i (2..24).
SheetRect improvement_piece_rect(int16_t improvement);
// Wonder w (1..21), turned from its corners into a rectangle.
SheetRect wonder_picture_rect(int16_t wonder);
SheetRect view_citizen_rect(int16_t index, bool industrial);
// Pieces of "citypix1.pic" the city view draws along fixed rows: placed by
// the game's data set in the sheet's free lower part.
enum class ViewPiece : int16_t { pylon, wall, gate, transit, transit_end };
SheetRect view_piece_rect(ViewPiece piece);

}  // namespace game
