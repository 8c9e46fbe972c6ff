// Sheet coordinates of every sprite set, and the handles themselves.
#include "game/ui/sprite_sets.h"

namespace game {

uint16_t terrain_pieces[kTerrainPieceRows][kNeighbourMasks];
uint16_t coast_pieces[8][4];
uint16_t river_mouth_pieces[4];
uint16_t road_pieces[9];
uint16_t railroad_pieces[9];
uint16_t river_pieces[32];
uint16_t fog_pieces[4];
uint16_t citizen_icons[9];
uint16_t silhouette_pieces[3][20];
uint16_t grassland_resource_sprite;
uint16_t improvement_icons[kImprovementIconCount];

namespace {

// Quarter q of a coast pattern: offset inside the pattern's 16 x 16 block
// (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left).
constexpr int16_t kQuarterOffsets[4][2] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};

constexpr int16_t kCoastY = 176;
constexpr int16_t kRiverMouthX = 128, kRiverMouthY = 176;
constexpr int16_t kRoadY = 48;
constexpr int16_t kRailroadX = 128, kRailroadY = 96;
constexpr int16_t kRiverY[2] = {64, 80};
constexpr int16_t kFogX = 80, kFogY = 128;
constexpr int16_t kCitizenY = 128;
constexpr int16_t kSilhouetteX = 160;
constexpr int16_t kSilhouetteWidth = 7, kSilhouetteHeight = 15;
constexpr int16_t kLargeIconY = 32;
constexpr int16_t kSmallIconX = 129, kSmallIconY[2] = {33, 41};
constexpr int16_t kMapIconY = 113;
constexpr int16_t kEffectIconY = 97;
constexpr SheetRect kGrasslandResource{153, 41, 7, 7};
constexpr int16_t kAdvisorIconX = 160, kAdvisorIconStep = 42, kAdvisorIconY = 142;

// Blocks of improvement icon cells: first entry, top-left, cells per row.
struct IconBlock {
    int16_t first, x, y, columns;
};
// improvement_icon_rect takes the last block whose first entry is not above the number, so the
// blocks must stay in ascending order of first.
constexpr IconBlock kImprovementIconBlocks[3] = {{1, 0, 0, 10}, {21, 128, 48, 12}, {33, 256, 64, 4}};
constexpr int16_t kImprovementIconCellWidth = 16, kImprovementIconCellHeight = 12;

}  // namespace

// The neighbour mask picks the 16-pixel column and the terrain the row: terrain 2 with mask 5 lies
// at (80, 32).
SheetRect terrain_piece_rect(int16_t terrain, int16_t mask) {
    return {int16_t(16 * mask), int16_t(16 * terrain), 16, 16};
}

// Each pattern owns a 16 x 16 block from y 176: pattern 3, quarter 2 is the 8 x 8 piece at (56,
// 184).
SheetRect coast_piece_rect(int16_t pattern, int16_t quarter) {
    return {int16_t(16 * pattern + kQuarterOffsets[quarter][0]),
            int16_t(kCoastY + kQuarterOffsets[quarter][1]), 8, 8};
}

SheetRect river_mouth_rect(int16_t side) {
    return {int16_t(kRiverMouthX + 16 * side), kRiverMouthY, 16, 16};
}

SheetRect road_piece_rect(int16_t direction) {
    return {int16_t(16 * (direction - 1)), kRoadY, 16, 16};
}

SheetRect railroad_piece_rect(int16_t direction) {
    return {int16_t(kRailroadX + 16 * (direction - 1)), kRailroadY, 16, 16};
}

// Only the low bit of set chooses the row, y 64 or 80; x comes from the mask alone.
SheetRect river_piece_rect(int16_t set, int16_t mask) {
    return {int16_t(16 * mask), kRiverY[set & 1], 16, 16};
}

SheetRect fog_piece_rect(int16_t side) {
    return {int16_t(kFogX + 16 * side), kFogY, 16, 16};
}

SheetRect citizen_icon_rect(int16_t index) {
    return {int16_t(8 * index), kCitizenY, 8, 16};
}

// Pieces lie 7 pixels apart from x 160, one 16-pixel row per style; piece 19 ends at x 299.
SheetRect silhouette_piece_rect(int16_t style, int16_t piece) {
    return {int16_t(kSilhouetteX + kSilhouetteWidth * piece), int16_t(16 * style),
            uint16_t(kSilhouetteWidth), uint16_t(kSilhouetteHeight)};
}

// Icons 8..15 form a 4 x 2 grid of 7 x 7 pieces with bit 2 picking the row: icon 13 is at (137,
// 41). Index 7 and indices outside the ranges get an empty rectangle.
SheetRect game_icon_rect(int16_t i) {
    if (i >= 0 && i <= 6) return {int16_t(16 * i), kLargeIconY, 16, 16};
    if (i >= 8 && i <= 15)
        return {int16_t((i & 3) * 8 + kSmallIconX), kSmallIconY[(i & 4) ? 1 : 0], 7, 7};
    // Map and effect icons skip the first column and row of each 16-pixel cell, hence the +1 and
    // the size 15.
    if (i >= 16 && i <= 31) return {int16_t(16 * (i - 16) + 1), kMapIconY, 15, 15};
    if (i >= 32 && i <= 39) return {int16_t(16 * (i - 32) + 1), kEffectIconY, 15, 15};
    return {0, 0, 0, 0};
}

SheetRect grassland_resource_rect() {
    return kGrasslandResource;
}

SheetRect advisor_icon_rect(int16_t index) {
    return {int16_t(kAdvisorIconX + kAdvisorIconStep * index), kAdvisorIconY, 41, 58};
}

// Entry 35 falls in the third block as cell 2, giving (256 + 2 * 16, 64) = (288, 64); entry 12 is
// cell 11 of the first block, at (16, 12).
SheetRect improvement_icon_rect(int16_t improvement) {
    if (improvement < 1 || improvement >= kImprovementIconCount) return {0, 0, 0, 0};
    const IconBlock* block = &kImprovementIconBlocks[0];
    for (const IconBlock& b : kImprovementIconBlocks)
        if (improvement >= b.first) block = &b;
    const int16_t cell = int16_t(improvement - block->first);
    return {int16_t(block->x + kImprovementIconCellWidth * (cell % block->columns)),
            int16_t(block->y + kImprovementIconCellHeight * (cell / block->columns)),
            kImprovementIconWidth, kImprovementIconHeight};
}

// Twenty types per 16-pixel row of the copied band, each skipping its cell's first column and row:
// type 23 is at (49, 145).
SheetRect unit_sprite_rect(int16_t type) {
    return {int16_t((type % 20) * 16 + 1), int16_t((type / 20) * 16 + kUnitBandTargetY + 1), 15,
            15};
}

}  // namespace game

namespace game {

namespace {

// x1, y1, x2, y2 of each wonder in its sheet.
constexpr int16_t kWonderCorners[21][4] = {
    {131, 54, 318, 82},  {159, 149, 227, 198}, {88, 97, 211, 135},   {229, 116, 268, 198},
    {61, 117, 101, 172}, {164, 97, 227, 147},  {1, 38, 66, 118},     {268, 53, 318, 114},
    {9, 117, 59, 172},   {126, 1, 182, 53},    {276, 1, 318, 51},    {103, 139, 157, 198},
    {184, 1, 224, 69},   {40, 69, 101, 115},   {1, 14, 147, 33},     {253, 1, 274, 47},
    {226, 1, 251, 47},   {103, 79, 162, 137},  {270, 116, 318, 198}, {63, 1, 124, 54},
    {240, 60, 266, 114}};

constexpr SheetRect kViewPieces[5] = {
    {192, 65, 20, 48},   // pylon
    {0, 100, 43, 20},    // wall
    {48, 100, 49, 20},   // gate
    {100, 100, 46, 10},  // transit
    {150, 100, 46, 10},  // transit end
};

}  // namespace

// Each style owns a 64-pixel-wide block of four 31 x 31 variants; bit 0 of variant picks the
// column, bit 1 the row.
SheetRect house_piece_rect(int16_t style, int16_t variant) {
    return {int16_t(64 * style + 1 + 32 * (variant & 1)), int16_t(1 + 32 * ((variant >> 1) & 1)), 31, 31};
}

// Bits 0..2 of mask choose the 24-pixel column and bit 3 the second 8-pixel row; automobile moves
// both rows from y 65 to y 81.
SheetRect street_piece_rect(int16_t mask, bool automobile) {
    return {int16_t((mask & 7) * 24), int16_t(((mask >> 3) & 1) * 8 + (automobile ? 81 : 65)), 24, 8};
}

// Numbers start at 2 and run down columns of four 50-pixel cells: improvement 7 gives i 5, column
// 1, row 1, at (51, 51).
SheetRect improvement_piece_rect(int16_t improvement) {
    const int16_t i = int16_t(improvement - 2);
    return {int16_t((i / 4) * 50 + 1), int16_t((i & 3) * 50 + 1), 49, 49};
}

// The size is the corner difference, so x2 and y2 themselves fall outside: wonder 1 is 187 x 28 at
// (131, 54).
SheetRect wonder_picture_rect(int16_t wonder) {
    if (wonder < 1 || wonder > 21) return {0, 0, 0, 0};
    const int16_t* k = kWonderCorners[wonder - 1];
    return {k[0], k[1], uint16_t(k[2] - k[0]), uint16_t(k[3] - k[1])};
}

SheetRect view_citizen_rect(int16_t index, bool industrial) {
    return {int16_t(35 * index + 1), int16_t(industrial ? 1 : 52), 34, 50};
}

SheetRect view_piece_rect(ViewPiece piece) {
    return kViewPieces[static_cast<int>(piece)];
}

}  // namespace game
