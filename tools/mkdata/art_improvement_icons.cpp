// The small icons of the improvements (entries 1..24) and wonders (25..45):
// 15 x 11 pictograms outlined in near-black like the map symbols, each
// showing what the building is (a temple's columns, a granary's silo, a
// library's open book, a pyramid, a lighthouse, ...).
#include "mkdata/art_improvement_icons.h"

#include "game/ui/sprite_sets.h"
#include "mkdata/map_tiles.h"

namespace {

// Colours of the game palette the icons use (none of them cycles).
constexpr uint8_t kInk = kOutline;
constexpr uint8_t kStoneDark = 20, kStone = 24, kStoneLight = 28, kMarble = 30;
constexpr uint8_t kGrass = 34, kLeaf = 36, kSoil = 41, kWood = 45, kEarth = 46, kBark = 47;
constexpr uint8_t kSand = 49, kSandDark = 52, kRock = 55;
constexpr uint8_t kSkin = 81, kBronze = 85, kGold = 88, kAmber = 89, kFlame = 90, kRed = 91;
constexpr uint8_t kWine = 92, kPurple = 94, kCream = 95;
constexpr uint8_t kBlue = 1, kCyan = 3, kSky = 9, kIce = 11, kGreen = 2, kLime = 10;
constexpr uint8_t kYellow = 14, kWhite = 15, kGrey = 7, kDarkGrey = 8, kCrimson = 12;

// Drawing relative to the icon's top-left corner.
struct Pen {
    Image& img;
    int ox, oy;
    void px(int x, int y, uint8_t c) const { img.set(ox + x, oy + y, c); }
    void box(int x, int y, int w, int h, uint8_t c) const { img.fill_rect(ox + x, oy + y, w, h, c); }
    void frame(int x, int y, int w, int h, uint8_t c = kInk) const { img.frame_rect(ox + x, oy + y, w, h, c); }
    // A filled box with an outline.
    void block(int x, int y, int w, int h, uint8_t c) const {
        box(x, y, w, h, c);
        frame(x, y, w, h);
    }
    void line(int x0, int y0, int x1, int y1, uint8_t c = kInk) const {
        img.line(ox + x0, oy + y0, ox + x1, oy + y1, c);
    }
    void disc(int x, int y, int r, uint8_t c) const { img.fill_circle(ox + x, oy + y, r, c); }
    void oval(int x, int y, int rx, int ry, uint8_t c) const { img.fill_ellipse(ox + x, oy + y, rx, ry, c); }
    // A filled triangle with apex (ax, top) widening to [x0, x1] at `bottom`.
    void gable(int ax, int top, int x0, int x1, int bottom, uint8_t c) const {
        for (int y = top; y <= bottom; ++y) {
            const int t = bottom == top ? 1 : y - top, span = bottom - top;
            const int l = ax - (ax - x0) * t / (span ? span : 1), r = ax + (x1 - ax) * t / (span ? span : 1);
            line(l, y, r, y, c);
        }
        line(ax, top, x0, bottom);
        line(ax, top, x1, bottom);
    }
};

// Columns under a pediment: temples and other classical fronts.
void columns(const Pen& p, int x0, int x1, int top, int bottom, uint8_t c) {
    for (int x = x0; x <= x1; x += 3) p.box(x, top, 1, bottom - top + 1, c);
}

void draw_icon(const Pen& p, int entry) {
    switch (entry) {
        case 1:  // Palace: a wide front under a golden dome with a flag.
            p.oval(7, 4, 3, 3, kGold);
            p.px(6, 3, kYellow);
            p.line(7, 0, 7, 1);
            p.px(8, 0, kRed);
            p.px(9, 0, kRed);
            p.block(0, 5, 15, 6, kMarble);
            p.box(1, 5, 13, 1, kStone);
            for (int x = 2; x <= 12; x += 2) p.box(x, 7, 1, 3, kStone);
            p.box(6, 7, 3, 4, kWood);
            break;
        case 2:  // Barracks: a long hut beside a rack of spears.
            p.gable(5, 2, 0, 10, 5, kBark);
            p.block(1, 5, 9, 6, kWood);
            p.box(4, 7, 2, 4, kInk);
            p.line(11, 1, 14, 10, kEarth);
            p.line(14, 1, 11, 10, kEarth);
            p.px(11, 0, kStoneLight);
            p.px(14, 0, kStoneLight);
            p.line(10, 8, 14, 8, kInk);
            break;
        case 3:  // Granary: a domed silo beside a heap of grain.
            p.block(2, 3, 6, 8, kSoil);
            p.oval(4, 3, 3, 2, kBark);
            p.line(2, 6, 7, 6);
            p.oval(11, 9, 3, 2, kYellow);
            p.px(10, 8, kAmber);
            p.px(12, 9, kAmber);
            break;
        case 4:  // Temple: a pediment on four columns.
            p.gable(7, 0, 0, 14, 3, kMarble);
            p.box(1, 4, 13, 1, kStone);
            columns(p, 2, 12, 5, 8, kMarble);
            p.block(0, 9, 15, 2, kStone);
            break;
        case 5:  // Marketplace: a stall with a striped awning and wares.
            for (int x = 0; x < 15; ++x) p.box(x, 1, 1, 3, (x / 2) % 2 ? kWhite : kRed);
            p.frame(0, 1, 15, 3);
            p.box(1, 4, 1, 6, kWood);
            p.box(13, 4, 1, 6, kWood);
            p.block(0, 7, 15, 4, kWood);
            p.disc(4, 6, 1, kFlame);
            p.disc(8, 6, 1, kLime);
            p.disc(11, 6, 1, kYellow);
            break;
        case 6:  // Library: an open book with lines of text.
            p.block(0, 2, 8, 8, kWhite);
            p.block(7, 2, 8, 8, kWhite);
            for (int y = 4; y <= 8; y += 2) {
                p.line(2, y, 5, y, kDarkGrey);
                p.line(9, y, 12, y, kDarkGrey);
            }
            p.line(0, 10, 14, 10, kWine);
            break;
        case 7:  // Courthouse: scales of justice.
            p.line(7, 0, 7, 9);
            p.line(1, 2, 13, 2);
            p.line(1, 2, 0, 6, kGrey);
            p.line(1, 2, 3, 6, kGrey);
            p.line(13, 2, 11, 6, kGrey);
            p.line(13, 2, 14, 6, kGrey);
            p.box(0, 6, 4, 1, kGold);
            p.box(11, 6, 4, 1, kGold);
            p.block(4, 9, 7, 2, kWood);
            break;
        case 8:  // City Walls: a crenellated stone wall.
            p.block(0, 4, 15, 7, kStone);
            for (int x = 0; x < 15; x += 4) p.block(x, 1, 3, 4, kStone);
            for (int x = 2; x < 14; x += 4) p.line(x, 6, x, 7, kStoneDark);
            p.line(1, 8, 13, 8, kStoneDark);
            break;
        case 9:  // Aqueduct: arches carrying a channel of water.
            p.block(0, 1, 15, 3, kStoneLight);
            p.line(1, 2, 13, 2, kSky);
            p.box(0, 4, 15, 7, kStoneLight);
            for (int x = 2; x < 15; x += 5) p.oval(x + 1, 10, 2, 3, 0);
            p.frame(0, 4, 15, 7);
            break;
        case 10:  // Bank: stacks of gold coins.
            for (int i = 0; i < 4; ++i) p.block(1, 8 - 2 * i, 6, 3, i % 2 ? kAmber : kGold);
            for (int i = 0; i < 3; ++i) p.block(8, 8 - 2 * i, 6, 3, i % 2 ? kAmber : kGold);
            break;
        case 11:  // Cathedral: a nave with a tall spire and a cross.
            p.block(1, 6, 13, 5, kStoneLight);
            p.gable(7, 3, 4, 10, 6, kStone);
            p.block(6, 4, 3, 7, kStoneLight);
            p.line(7, 0, 7, 3);
            p.line(6, 1, 8, 1);
            p.oval(7, 7, 1, 1, kSky);
            p.box(3, 8, 1, 2, kSky);
            p.box(11, 8, 1, 2, kSky);
            break;
        case 12:  // University: a scholar's square cap with a tassel.
            p.gable(7, 1, 0, 14, 4, kInk);
            p.gable(7, 7, 0, 14, 4, kInk);
            p.block(4, 5, 7, 4, kDarkGrey);
            p.line(7, 4, 12, 6, kGold);
            p.line(12, 6, 12, 10, kGold);
            break;
        case 13:  // Mass Transit: a tram with windows and a pantograph.
            p.line(5, 0, 9, 2);
            p.line(9, 0, 5, 2);
            p.block(0, 2, 15, 7, kLime);
            for (int x = 2; x < 13; x += 3) p.box(x, 3, 2, 2, kIce);
            p.line(0, 6, 14, 6, kGreen);
            p.disc(3, 9, 1, kInk);
            p.disc(11, 9, 1, kInk);
            break;
        case 14:  // Colosseum: an oval arena with tiers of arches.
            p.oval(7, 6, 7, 4, kSand);
            p.oval(7, 5, 5, 2, kSandDark);
            for (int x = 1; x < 14; x += 2) p.box(x, 7, 1, 2, kEarth);
            p.line(2, 6, 12, 6, kEarth);
            break;
        case 15:  // Factory: a saw-tooth roof and a smoking chimney.
            p.block(0, 5, 15, 6, kRock);
            for (int x = 0; x < 12; x += 4) p.gable(x, 3, x, x + 3, 5, kRock);
            p.block(11, 1, 3, 5, kStoneDark);
            p.px(12, 0, kStone);
            p.px(13, 0, kStoneLight);
            for (int x = 2; x < 11; x += 3) p.box(x, 7, 2, 2, kYellow);
            break;
        case 16:  // Manufacturing Plant: two chimneys and a cogwheel.
            p.block(0, 4, 15, 7, kRock);
            p.block(1, 0, 3, 5, kStoneDark);
            p.block(5, 1, 3, 4, kStoneDark);
            p.disc(11, 7, 3, kGrey);
            for (int a = 0; a < 4; ++a) p.px(11 + (a % 2 ? 0 : (a ? -4 : 4)), 7 + (a % 2 ? (a == 1 ? -4 : 4) : 0), kGrey);
            p.disc(11, 7, 1, kInk);
            break;
        case 17:  // SDI Defense: a shield dome over the city, struck by a beam.
            p.oval(7, 10, 7, 7, kIce);
            p.oval(7, 10, 5, 5, kSky);
            p.box(2, 9, 11, 2, kStoneDark);
            p.box(5, 7, 2, 2, kStone);
            p.box(8, 6, 2, 3, kStone);
            p.line(14, 0, 11, 4, kCrimson);
            break;
        case 18:  // Recycling Center: a bin with the loop of arrows.
            p.block(3, 2, 9, 9, kGreen);
            p.box(2, 1, 11, 2, kLeaf);
            p.frame(2, 1, 11, 2);
            p.oval(7, 6, 2, 2, kLime);
            p.oval(7, 6, 1, 1, kGreen);
            p.px(9, 4, kWhite);
            p.px(5, 8, kWhite);
            break;
        case 19:  // Power Plant: a plant under a lightning bolt.
            p.block(0, 6, 10, 5, kRock);
            p.block(7, 2, 3, 5, kStoneDark);
            p.line(13, 0, 10, 5, kYellow);
            p.line(10, 5, 13, 5, kYellow);
            p.line(13, 5, 10, 10, kYellow);
            break;
        case 20:  // Hydro Plant: a powerhouse under a waterfall.
            p.box(0, 0, 6, 11, kCyan);
            for (int y = 1; y < 11; y += 3) p.px(2 + y % 2, y, kIce);
            p.block(5, 5, 10, 6, kStone);
            p.line(11, 0, 9, 3, kYellow);
            p.line(9, 3, 12, 3, kYellow);
            p.line(12, 3, 10, 5, kYellow);
            break;
        case 21: {  // Nuclear Plant: a waisted cooling tower with steam.
            static const int half[9] = {4, 3, 3, 3, 3, 4, 4, 5, 5};
            for (int y = 2; y < 11; ++y) {
                const int h = half[y - 2];
                p.line(7 - h, y, 7 + h, y, kStoneLight);
                p.px(7 - h, y, kInk);
                p.px(7 + h, y, kInk);
            }
            p.line(3, 2, 11, 2);
            p.line(2, 10, 12, 10);
            p.oval(7, 1, 4, 1, kWhite);
            p.disc(7, 7, 1, kYellow);
            p.px(7, 7, kInk);
            break;
        }
        case 22:  // Spaceship structure: a truss girder.
            p.frame(0, 2, 15, 7, kGrey);
            for (int x = 0; x < 14; x += 4) {
                p.line(x, 8, x + 2, 2, kStoneLight);
                p.line(x + 2, 2, x + 4, 8, kStoneLight);
            }
            break;
        case 23:  // Spaceship component: an engine with its flame.
            p.block(0, 2, 7, 7, kStoneLight);
            p.gable(7, 0, 6, 11, 10, kGrey);
            for (int y = 1; y < 10; ++y) p.box(7, y, 4 - (y < 5 ? (5 - y) : (y - 5)) / 2, 1, kGrey);
            p.box(11, 4, 3, 3, kFlame);
            p.px(14, 5, kYellow);
            break;
        case 24:  // Spaceship module: a cylinder between two solar panels.
            p.block(0, 1, 4, 9, kBlue);
            p.block(11, 1, 4, 9, kBlue);
            p.line(2, 1, 2, 9, kSky);
            p.line(13, 1, 13, 9, kSky);
            p.block(4, 3, 7, 5, kStoneLight);
            p.line(7, 3, 7, 7);
            break;
        case 25:  // Pyramids: a stepped pyramid in the sand.
            p.box(0, 10, 15, 1, kSandDark);
            for (int i = 0; i < 5; ++i) p.block(1 + i * 1 + i / 2, 9 - 2 * i, 13 - 2 * i - i, 3, kSand);
            break;
        case 26:  // Hanging Gardens: green terraces with trailing leaves.
            p.block(0, 8, 15, 3, kSoil);
            p.block(2, 5, 11, 4, kSoil);
            p.block(4, 2, 7, 4, kSoil);
            p.box(4, 1, 7, 2, kLeaf);
            p.box(2, 4, 11, 1, kLeaf);
            p.box(0, 7, 15, 1, kLeaf);
            for (int x = 1; x < 14; x += 3) p.px(x, 8, kGrass);
            p.px(5, 5, kGrass);
            p.px(9, 5, kGrass);
            break;
        case 27:  // Colossus: a bronze giant with a raised torch.
            p.disc(6, 2, 1, kBronze);
            p.box(5, 3, 3, 4, kBronze);
            p.line(7, 4, 10, 1, kBronze);
            p.px(10, 0, kFlame);
            p.line(5, 7, 3, 10, kBronze);
            p.line(7, 7, 9, 10, kBronze);
            p.box(1, 10, 11, 1, kStone);
            break;
        case 28:  // Lighthouse: a tall striped tower with its light.
            for (int y = 3; y < 11; ++y) p.box(5 - (y - 3) / 4, y, 5 + (y - 3) / 2, 1, ((y - 3) / 2) % 2 ? kRed : kWhite);
            p.block(5, 1, 5, 3, kYellow);
            p.line(0, 1, 3, 2, kYellow);
            p.line(14, 1, 11, 2, kYellow);
            p.box(0, 10, 15, 1, kCyan);
            break;
        case 29:  // Great Library: a bookcase of many volumes.
            p.block(0, 0, 15, 11, kBark);
            for (int x = 1; x < 14; ++x) {
                static const uint8_t spines[5] = {kRed, kBlue, kGreen, kGold, kPurple};
                p.box(x, 1, 1, 4 - x % 2, spines[x % 5]);
                p.box(x, 6, 1, 4 - (x + 1) % 2, spines[(x + 2) % 5]);
            }
            p.line(1, 5, 13, 5, kWood);
            break;
        case 30:  // Oracle: the all-seeing eye above a tripod's smoke.
            p.oval(7, 4, 6, 3, kWhite);
            p.line(1, 4, 7, 1);
            p.line(7, 1, 13, 4);
            p.line(1, 4, 7, 7);
            p.line(7, 7, 13, 4);
            p.disc(7, 4, 2, kSky);
            p.px(7, 4, kInk);
            p.line(4, 10, 7, 8, kGold);
            p.line(10, 10, 7, 8, kGold);
            break;
        case 31:  // Great Wall: a wall winding over hills to a tower.
            for (int x = 0; x < 11; ++x) {
                const int y = 6 + (x < 5 ? (x - 5) * (x - 5) / 8 : 0) - (x > 6 ? 1 : 0);
                p.box(x, y, 1, 3, kStone);
                p.px(x, y - 1, x % 2 ? kInk : 0);
                p.px(x, y + 3, kInk);
            }
            p.block(10, 2, 5, 9, kStone);
            p.px(11, 1, kInk);
            p.px(13, 1, kInk);
            p.box(12, 5, 1, 2, kInk);
            break;
        case 32:  // Great fleet: a junk with ribbed red sails.
            p.box(0, 10, 15, 1, kCyan);
            p.line(1, 7, 13, 7);
            p.box(2, 8, 11, 2, kWood);
            p.line(2, 8, 1, 7);
            p.block(4, 1, 4, 6, kRed);
            p.block(9, 2, 4, 5, kRed);
            p.line(4, 3, 7, 3, kWine);
            p.line(9, 4, 12, 4, kWine);
            break;
        case 33:  // Chapel: a fresco of a haloed figure in a gilt frame.
            p.block(2, 0, 11, 11, kGold);
            p.box(3, 1, 9, 9, kSky);
            p.disc(7, 3, 2, kYellow);
            p.disc(7, 3, 1, kSkin);
            p.gable(7, 5, 4, 10, 9, kPurple);
            break;
        case 34:  // Observatory: a dome opened on the stars.
            p.oval(7, 8, 6, 5, kStoneLight);
            p.box(1, 9, 13, 2, kStone);
            p.frame(1, 9, 13, 2);
            p.box(6, 3, 3, 6, kInk);
            p.px(12, 1, kYellow);
            p.px(2, 2, kYellow);
            p.px(13, 4, kWhite);
            break;
        case 35:  // Theatre: the masks of comedy and tragedy.
            p.oval(4, 5, 3, 4, kWhite);
            p.px(3, 4, kInk);
            p.px(5, 4, kInk);
            p.line(3, 7, 5, 7, kInk);
            p.px(2, 6, kInk);
            p.px(6, 6, kInk);
            p.oval(10, 5, 3, 4, kGold);
            p.px(9, 4, kInk);
            p.px(11, 4, kInk);
            p.line(9, 7, 11, 7, kInk);
            p.px(8, 8, kInk);
            p.px(12, 8, kInk);
            break;
        case 36:  // College: a telescope on its tripod under a star.
            p.line(1, 6, 11, 1, kBronze);
            p.line(2, 7, 12, 2, kBronze);
            p.px(1, 7, kInk);
            p.px(12, 1, kInk);
            p.line(7, 5, 4, 10, kWood);
            p.line(7, 5, 10, 10, kWood);
            p.line(7, 5, 7, 10, kWood);
            p.px(14, 0, kYellow);
            p.px(13, 6, kYellow);
            break;
        case 37:  // Palestrina's Cathedral: the pipes of an organ.
            for (int i = 0; i < 7; ++i) {
                const int h = 9 - (i < 4 ? i : 6 - i) * 2;
                p.box(i * 2, 10 - h, 2, h, i % 2 ? kAmber : kGold);
                p.px(i * 2, 10 - h, kInk);
                p.px(i * 2 + (i % 2), 8 - h / 2, kInk);
            }
            p.line(0, 10, 14, 10, kBark);
            break;
        case 38:  // Humboldt's Voyage: a compass rose.
            p.disc(7, 5, 5, kCream);
            p.gable(7, 0, 6, 8, 5, kRed);
            p.gable(7, 5, 6, 8, 10, kInk);
            p.line(2, 5, 12, 5, kDarkGrey);
            p.px(7, 5, kGold);
            break;
        case 39:  // Hoover Dam: a great curved wall between cliffs.
            p.box(0, 0, 3, 11, kRock);
            p.box(12, 0, 3, 11, kRock);
            p.box(3, 1, 9, 3, kSky);
            p.block(3, 3, 9, 7, kStoneLight);
            for (int x = 4; x < 11; x += 2) p.box(x, 5, 1, 4, kStone);
            p.box(3, 10, 9, 1, kCyan);
            break;
        case 40:  // Women's Suffrage: a ballot dropped into its box.
            p.block(2, 5, 11, 6, kWood);
            p.line(5, 5, 9, 5);
            p.block(5, 0, 5, 6, kWhite);
            p.line(6, 2, 8, 2, kDarkGrey);
            p.line(6, 4, 8, 3, kCrimson);
            break;
        case 41:  // Manhattan Project: a mushroom cloud.
            p.oval(7, 2, 6, 2, kFlame);
            p.oval(7, 2, 3, 1, kYellow);
            p.box(6, 4, 3, 6, kAmber);
            p.oval(7, 10, 5, 1, kFlame);
            break;
        case 42:  // United Nations: a globe between olive branches.
            p.disc(7, 5, 4, kSky);
            p.line(3, 5, 11, 5, kWhite);
            p.line(7, 1, 7, 9, kWhite);
            p.oval(7, 5, 2, 4, kSky);
            p.px(7, 5, kWhite);
            for (int y = 2; y < 10; y += 2) {
                p.px(1 + (y - 5) * (y - 5) / 8, y, kLeaf);
                p.px(13 - (y - 5) * (y - 5) / 8, y, kLeaf);
            }
            p.line(1, 9, 13, 9, kLeaf);
            break;
        case 43:  // Apollo Program: a rocket on its flame.
            p.block(5, 1, 5, 8, kWhite);
            p.gable(7, 0, 5, 9, 2, kRed);
            p.line(5, 5, 9, 5, kDarkGrey);
            p.block(3, 6, 2, 3, kRed);
            p.block(10, 6, 2, 3, kRed);
            p.box(6, 9, 3, 2, kFlame);
            p.px(7, 10, kYellow);
            break;
        case 44:  // SETI Program: a radio dish listening to the sky.
            p.oval(5, 5, 4, 3, kStoneLight);
            p.line(2, 2, 8, 8);
            p.line(5, 5, 9, 2, kGrey);
            p.line(5, 7, 5, 10, kStone);
            p.line(2, 10, 8, 10, kStone);
            p.line(11, 0, 13, 2, kLime);
            p.line(12, 3, 14, 5, kLime);
            p.line(10, 2, 11, 3, kLime);
            break;
        case 45:  // Cure for Cancer: a flask of medicine with a red cross.
            p.block(5, 0, 5, 4, kWhite);
            p.block(2, 3, 11, 8, kWhite);
            p.box(6, 3, 3, 1, kWhite);
            p.box(6, 4, 3, 6, kCrimson);
            p.box(4, 6, 7, 2, kCrimson);
            break;
        default:
            break;
    }
}

}  // namespace

void draw_improvement_icons(Image& sheet) {
    for (int entry = 1; entry < game::kImprovementIconCount; ++entry) {
        const game::SheetRect r = game::improvement_icon_rect(static_cast<int16_t>(entry));
        // Each icon draws inside its own 15 x 11 rectangle only.
        Image icon(r.width, r.height, 0);
        draw_icon(Pen{icon, 0, 0}, entry);
        sheet.blit(icon, r.x, r.y);
    }
}
