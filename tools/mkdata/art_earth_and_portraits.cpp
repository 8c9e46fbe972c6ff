// The Earth map picture and the advisor portraits.
#include <algorithm>
#include <string>

#include "mkdata/data_set.h"
#include "mkdata/scene_drawing.h"
#include "mkdata/source_error.h"
#include "mkdata/text_sources.h"

namespace {

// Start squares of nations 1..7 and 9..15, which must be land.
constexpr int kStartSquares[14][2] = {{36, 19}, {45, 22}, {38, 15}, {41, 24}, {12, 18},
                                      {39, 18}, {57, 24}, {44, 12}, {42, 42}, {33, 16},
                                      {5, 23},  {66, 19}, {31, 14}, {49, 19}};

bool valid_terrain_code(uint8_t c) {
    return c >= 1 && c <= 15 && c != 4 && c != 5 && c != 8;
}

// One advisor portrait, 40 x 60: the era decides the dress (colours
// 128..255 change with the era palette), the advisor the attribute.
void draw_advisor(Image& img, int x, int advisor, int era, bool modern) {
    // Background: a panelled wall in the chamber colours.
    for (int y = 0; y < 60; ++y)
        for (int i = 0; i < 40; ++i)
            img.set(x + i, y, uint8_t(240 + std::min(7, y / 9 + (i < 2 || i > 37))));
    const uint8_t skin = uint8_t(131 + (advisor * 3 + era) % 5);
    const uint8_t skin_shade = uint8_t(skin + 3);
    static const uint8_t hair_colours[4] = {47, 20, 16, 89};
    const uint8_t hair = hair_colours[(advisor + era) % 4];

    // Dress by era: ancient robe, medieval cloak, industrial suit, uniform.
    const uint8_t cloth = uint8_t(era == 0 ? 163 : era == 1 ? 180 : era == 2 ? 188 : 170);
    const uint8_t cloth_shade = uint8_t(cloth + 3);
    img.fill_ellipse(x + 20, 54, 17, 12, cloth);
    img.fill_rect(x + 3, 54, 34, 6, cloth);
    for (int y = 44; y < 60; ++y)
        for (int i = 21; i < 38; ++i)
            if (img.at(x + i, y) == cloth) img.set(x + i, y, cloth_shade);
    switch (era) {
        case 0:  // a draped robe: a fold across the chest
            img.line(x + 8, 44, x + 28, 59, 160);
            img.line(x + 9, 44, x + 29, 59, 160);
            break;
        case 1:  // a fur collar
            for (int i = 8; i < 33; i += 2) img.fill_rect(x + i, 42 + (i % 4 == 0), 2, 3, 243);
            break;
        case 2:  // a suit: shirt and tie
            img.fill_rect(x + 17, 41, 7, 19, 253);
            img.fill_rect(x + 19, 43, 3, 14, advisor == 2 ? 12 : 1);
            img.line(x + 16, 41, x + 19, 52, cloth_shade);
            img.line(x + 24, 41, x + 21, 52, cloth_shade);
            break;
        default:  // a uniform with a star and buttons
            img.fill_rect(x + 14, 41, 13, 3, cloth_shade);
            img.fill_circle(x + 10, 50, 2, 12);
            for (int y = 46; y < 60; y += 4) img.set(x + 20, y, 88);
            break;
    }

    // Neck, head, ears.
    img.fill_rect(x + 17, 32, 7, 10, skin_shade);
    img.fill_ellipse(x + 20, 23, 8, 11, skin);
    for (int y = 13; y < 35; ++y)
        for (int i = 23; i < 30; ++i)
            if (img.at(x + i, y) == skin && i > 24) img.set(x + i, y, skin_shade);
    img.fill_rect(x + 11, 21, 2, 5, skin_shade);
    img.fill_rect(x + 28, 21, 2, 5, skin_shade);
    // Hair: a cap of hair, longer for the ancients.
    img.fill_ellipse(x + 20, 14, 9, 4, hair);
    img.fill_rect(x + 11, 14, 3, era == 0 ? 10 : 5, hair);
    img.fill_rect(x + 27, 14, 3, era == 0 ? 10 : 5, hair);
    // Eyes, brows, nose, mouth.
    for (int side : {-1, 1}) {
        const int ex = x + 20 + side * 4;
        img.fill_rect(ex - 1, 21, 3, 2, 15);
        img.set(ex, 21, 16);
        img.set(ex, 22, 16);
        img.fill_rect(ex - 1, 19, 3, 1, advisor == 1 ? hair : 16);
    }
    img.fill_rect(x + 20, 23, 1, 4, skin_shade);
    img.fill_rect(x + 18, 29, 5, 1, 137);
    if (advisor == 0 || era == 0) img.fill_rect(x + 16, 30, 9, 3, hair);  // beard

    // What marks each advisor.
    switch (advisor) {
        case 0:  // Defense Minister: a helmet with a crest
            img.fill_ellipse(x + 20, 13, 10, 5, era >= 2 ? 34 : 20);
            img.fill_rect(x + 10, 15, 21, 2, era >= 2 ? 35 : 23);
            if (era < 2) img.fill_rect(x + 19, 4, 3, 6, 12);
            img.fill_circle(x + 29, 51, 2, 88);
            break;
        case 1:  // Domestic Advisor: a ledger
            img.fill_rect(x + 4, 47, 11, 13, 253);
            img.frame_rect(x + 4, 47, 11, 13, 46);
            for (int y = 50; y < 58; y += 2) img.fill_rect(x + 6, y, 7, 1, 8);
            break;
        case 2:  // Foreign Minister: a sash and a seal
            img.line(x + 7, 44, x + 31, 59, 9);
            img.line(x + 8, 44, x + 32, 59, 9);
            img.fill_circle(x + 19, 52, 2, 88);
            break;
        default:  // Science Advisor: spectacles and a scroll
            img.frame_rect(x + 14, 20, 5, 4, 16);
            img.frame_rect(x + 22, 20, 5, 4, 16);
            img.fill_rect(x + 19, 21, 3, 1, 16);
            img.fill_rect(x + 27, 47, 9, 4, 253);
            break;
    }
    if (modern) img.fill_rect(x + 2, 2, 4, 4, 88);  // the new age's badge
    img.frame_rect(x, 0, 40, 60, 16);
}

}  // namespace

void add_earth_map(const ArtContext& art, DataSet& out) {
    const std::filesystem::path file = art.assets / "maps" / "earth.grid";
    const auto grids = read_grids(file);
    const auto it = grids.find("earth");
    if (it == grids.end() || it->second.width != 80 || it->second.height != 50)
        source_error(file, 0, "needs the picture \"earth\" of 80 x 50 squares");
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x)
            if (!valid_terrain_code(it->second.at(x, y)))
                source_error(
                    file, 0,
                    "invalid terrain code at " + std::to_string(x) + "," + std::to_string(y));
    for (const auto& s : kStartSquares)
        if (it->second.at(s[0], s[1]) == 1)
            source_error(
                file, 0,
                "start square " + std::to_string(s[0]) + "," + std::to_string(s[1]) + " is ocean");
    // The picture is the map layers: terrain codes at (0..79, 0..49), all
    // other layers zero.
    Image map(320, 200, 0);
    map.blit(it->second, 0, 0);
    out.add_picture_with_palette("map.pic", map, art.master);
}

void add_portrait_art(const ArtContext& art, DataSet& out) {
    for (int era = 0; era < 4; ++era)
        for (bool modern : {false, true}) {
            Image img(320, 200, 0);
            // The audience chamber behind the portraits: panelled wood.
            for (int y = 60; y < 200; ++y)
                for (int x = 0; x < 320; ++x)
                    img.set(x, y, uint8_t(((x / 40 + y / 70) % 2) ? 241 : 243));
            img.fill_rect(0, 60, 320, 2, 247);
            for (int a = 0; a < 4; ++a) draw_advisor(img, 40 * a, a, era, modern);
            const std::string name = "govt" + std::to_string(era) + (modern ? "m" : "a") + ".pic";
            out.add_picture(name, img, art.master);
        }
}
