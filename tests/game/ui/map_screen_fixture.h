// A headless screen with the game graphics cut from small synthetic sheets:
// every piece carries marks of its own colour at its own place, so a test
// reads from page 0 which pieces a square was composed of.
#pragma once

#include <cstdint>
#include <memory>

#include "support/fixture_files.h"
#include "support/ui_fixture.h"

namespace game {

// Marks (square-local position and colour) of the synthetic pieces.
namespace mark {
inline constexpr uint8_t kLandBase = 20;  // the whole square
inline constexpr uint8_t terrain(int t) {
    return uint8_t(100 + t);
}  // (0, 0)
inline constexpr uint8_t terrain_mask(int j) {
    return uint8_t(120 + j);
}  // (1, 0)
inline constexpr uint8_t coast_pattern(int p) {
    return uint8_t(140 + p);
}  // quarter (0, 0)
inline constexpr uint8_t coast_quarter(int q) {
    return uint8_t(150 + q);
}  // quarter (1, 0)
inline constexpr uint8_t ocean_special(int i) {
    return uint8_t(30 + i);
}  // the whole square
inline constexpr uint8_t kRiverMouth = 40;  // (2 + side, 4)
inline constexpr uint8_t river(int index) {
    return uint8_t(160 + index);
}  // (0, 1)
inline constexpr uint8_t kGrasslandResource = 45;  // (4, 4)
inline constexpr uint8_t kIrrigation = 46;         // (4, 1)
inline constexpr uint8_t kMine = 47;               // (5, 1)
inline constexpr uint8_t kPollution = 48;          // (6, 1)
inline constexpr uint8_t kRoad = 50;               // (7 + 6 dx, 7 + 6 dy) of direction d
inline constexpr uint8_t kRailroad = 51;           // likewise
inline constexpr uint8_t special(int t) {
    return uint8_t(60 + t);
}  // (0, 2)
inline constexpr uint8_t kHut = 72;       // (1, 2)
inline constexpr uint8_t kFortress = 73;  // (2, 2)
inline constexpr uint8_t kFog = 74;       // (10 + side, 3)
inline constexpr uint8_t kEmblem = 76;    // (4, 3); (3, 3) is colour 5 in the sheet
inline constexpr uint8_t kWalls = 77;     // sprite (4, 4)
inline constexpr uint8_t kCitizen = 78;   // sprite (0, 0)
// Unit u: 15 x 15 of colour 10, (0, 0) = 80 + u, (1, 0) colour 2, (2, 0)
// colour 15, (3, 0) colour 7, (4, 0) colour 5, (5, 0) colour 8.
inline constexpr uint8_t unit(int u) {
    return uint8_t(80 + u);
}
inline constexpr uint8_t research(int v) {
    return uint8_t(90 + v);
}  // 8 x 8
inline constexpr uint8_t warming(int v) {
    return uint8_t(94 + v);
}  // 8 x 8
inline constexpr uint8_t silhouette_piece(int p) {
    return uint8_t(200 + p);
}  // (0, 0)
inline constexpr uint8_t silhouette_style(int s) {
    return uint8_t(230 + s);
}  // (1, 0)
inline constexpr uint8_t advisor_icon(int i) {
    return uint8_t(241 + i);
}
inline constexpr uint8_t kPortraits = 250;
inline constexpr uint8_t kStone = 7;
}  // namespace mark

class MapScreenTest : public UiTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The human player (slot 2), every square seen, all Plains.
    static void set_up_map();
    static void set_terrain(int16_t x, int16_t y, int16_t terrain);
    // Page 0 pixel at (px, py) of map square (x, y) with the view at (0, 0).
    static uint8_t square_pixel(int16_t x, int16_t y, int px, int py);
    static uint8_t unit_pixel(int16_t slot, int16_t type, int px, int py);

    std::unique_ptr<FixtureDirectories> dirs;
};

}  // namespace game
