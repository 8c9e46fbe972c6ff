// The Earth map picture and the advisor portraits.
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

bool valid_terrain_code(uint8_t c) { return c >= 1 && c <= 15 && c != 4 && c != 5 && c != 8; }

// One advisor portrait, 40 x 60: the era decides the dress (colours
// 128..255 change with the era palette), the advisor the attribute.
void draw_advisor(Image& img, int x, int advisor, int era, bool modern) {
    const uint8_t background = uint8_t(240 + era);
    img.fill_rect(x, 0, 40, 60, background);
    img.frame_rect(x, 0, 40, 60, 16);
    const uint8_t skin = uint8_t(132 + (advisor * 3 + era) % 6);
    const uint8_t robe = uint8_t((advisor % 2 ? 176 : 160) + 4 + era * 2);
    // Shoulders and robe.
    img.fill_ellipse(x + 20, 50, 16, 14, robe);
    img.fill_rect(x + 4, 50, 32, 10, robe);
    // Neck, head, eyes, mouth.
    img.fill_rect(x + 17, 30, 6, 6, skin);
    img.fill_ellipse(x + 20, 22, 8, 10, skin);
    img.set(x + 17, 21, 16);
    img.set(x + 23, 21, 16);
    img.fill_rect(x + 18, 27, 5, 1, uint8_t(137));
    // Hair or headwear by era.
    if (era == 0) img.fill_rect(x + 12, 11, 17, 4, 168);
    if (era == 1) {
        img.fill_rect(x + 11, 9, 19, 5, 190);
        img.set(x + 20, 8, 240);
    }
    if (era >= 2) img.fill_rect(x + 12, 12, 17, 3, 16);
    switch (advisor) {
    case 0:  // Defense: a helmet crest and a medal
        img.fill_rect(x + 12, 10, 17, 3, 20);
        img.fill_rect(x + 19, 5, 3, 6, 12);
        img.fill_circle(x + 13, 52, 2, 88);
        break;
    case 1:  // Domestic: a ledger
        img.fill_rect(x + 24, 44, 10, 12, 63);
        img.fill_rect(x + 26, 47, 6, 1, 16);
        img.fill_rect(x + 26, 50, 6, 1, 16);
        break;
    case 2:  // Foreign: a sash
        img.line(x + 8, 40, x + 30, 59, 12);
        img.line(x + 9, 40, x + 31, 59, 12);
        break;
    default:  // Science: spectacles
        img.frame_rect(x + 15, 19, 4, 4, 16);
        img.frame_rect(x + 21, 19, 4, 4, 16);
        break;
    }
    if (modern) img.fill_rect(x + 18, 36, 4, 6, 15);  // a collar of the new age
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
                source_error(file, 0, "invalid terrain code at " + std::to_string(x) + "," + std::to_string(y));
    for (const auto& s : kStartSquares)
        if (it->second.at(s[0], s[1]) == 1)
            source_error(file, 0, "start square " + std::to_string(s[0]) + "," + std::to_string(s[1]) + " is ocean");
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
