/*
 * Draws placeholder pictures and registers them under the game's picture file names. Each piece
 * rectangle is outlined, crossed by a diagonal and numbered by its position in the list, so the
 * numbers follow the order in which pieces are pushed here. add_placeholder_art passes each
 * picture to the DataSet with the master palette.
 */
#include "mkdata/placeholder_art.h"

#include <array>
#include <cstdio>
#include <string>

#include "mkdata/palettes.h"

namespace {

// Grid of n pieces of w x h at (x0 + px*(i % cols), y0 + py*(i / cols)).
std::vector<PieceRect> grid(int n, int cols, int x0, int y0, int px, int py, int w, int h) {
    std::vector<PieceRect> r;
    // Pieces run row by row: grid(10, 4, 1, 1, 79, 64, 78, 63) puts piece 5 (column 1, row 1) at
    // (80, 65).
    for (int i = 0; i < n; ++i) r.push_back({x0 + px * (i % cols), y0 + py * (i / cols), w, h});
    return r;
}

std::vector<PieceRect> rects_from_corners(const std::vector<std::array<int, 4>>& c) {
    std::vector<PieceRect> r;
    // Corners are (x0, y0, x1, y1), with x1 and y1 exclusive: {131, 54, 318, 82} becomes 187 by 28
    // at (131, 54).
    for (const auto& k : c) r.push_back({k[0], k[1], k[2] - k[0], k[3] - k[1]});
    return r;
}

}  // namespace

Image placeholder_picture(const ArtContext& art, const std::string& name, int width, int height,
                          const std::vector<PieceRect>& pieces, uint8_t background) {
    Image img(width, height, background);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PieceRect& p = pieces[i];
        img.frame_rect(p.x, p.y, p.w, p.h, 8);
        img.line(p.x, p.y, p.x + p.w - 1, p.y + p.h - 1, 24);
        draw_text(img, art.small, p.x + 2, p.y + 2, std::to_string(i), 14);
    }
    img.frame_rect(0, 0, width, height, 7);
    const std::string label = "PLACEHOLDER " + name;
    const int lw = text_width(art.book, label);
    // The label sits near mid-height, or at row 1 on pictures 24 rows high or less. A 12-row box
    // in colour 1, five pixels wider than the text, goes behind it. On a 200-row picture the text
    // starts at row 96 and the box covers rows 94..105.
    const int ly = height > 24 ? height / 2 - 4 : 1;
    img.fill_rect(width / 2 - lw / 2 - 3, ly - 2, lw + 5, 12, 1);
    draw_text_centred(img, art.book, width / 2, ly, label, 15);
    return img;
}

void add_placeholder_art(const ArtContext& art, DataSet& out) {
    const Palette& game = art.master;
    auto pic = [&](const std::string& name, int w, int h, const std::vector<PieceRect>& pieces,
                   bool with_palette, const Palette& pal) {
        // with_palette chooses whether the palette goes into the picture file; every call here
        // passes false.
        const Image img = placeholder_picture(art, name, w, h, pieces);
        if (with_palette)
            out.add_picture_with_palette(name, img, pal);
        else
            out.add_picture(name, img, pal);
    };

    // Units and cities.
    pic("hill.pic", 320, 200, {}, false, game);
    out.add_palette("hill.pal", game);
    std::vector<PieceRect> houses;
    // Five sets of four 31x31 tiles lie on a 32-pixel grid, with the sets 64 apart, so set 1, tile
    // 3 is at (97, 33). Two blocks of sixteen 24x8 strips follow, on rows 65/73 and 81/89.
    for (int s = 0; s < 5; ++s)
        for (int v = 0; v < 4; ++v)
            houses.push_back({64 * s + 1 + (v & 1) * 32, 1 + (v / 2) * 32, 31, 31});
    for (int i = 0; i < 16; ++i) houses.push_back({(i & 7) * 24, (i / 8) * 8 + 65, 24, 8});
    for (int i = 0; i < 16; ++i) houses.push_back({(i & 7) * 24, (i / 8) * 8 + 81, 24, 8});
    // The pieces along the view's fixed rows: pylon, wall, gate, transit and
    // its end (the game's sprite sets record the same places).
    for (PieceRect r : {PieceRect{192, 65, 20, 48}, PieceRect{0, 100, 43, 20}, PieceRect{48, 100, 49, 20},
                        PieceRect{100, 100, 46, 10}, PieceRect{150, 100, 46, 10}})
        houses.push_back(r);
    pic("citypix1.pic", 320, 200, houses, false, game);
    std::vector<PieceRect> improvements;
    // 23 tiles of 49x49 on a 50-pixel grid, four to a column: tile 5 is at (51, 51).
    for (int i = 0; i < 23; ++i)
        improvements.push_back({(i / 4) * 50 + 1, (i & 3) * 50 + 1, 49, 49});
    pic("citypix2.pic", 320, 200, improvements, false, game);
    pic("citypix3.pic", 320, 200, improvements, false, game);
    const std::vector<PieceRect> wonders = rects_from_corners(
        {{131, 54, 318, 82},  {159, 149, 227, 198}, {88, 97, 211, 135},   {229, 116, 268, 198},
         {61, 117, 101, 172}, {164, 97, 227, 147},  {1, 38, 66, 118},     {268, 53, 318, 114},
         {9, 117, 59, 172},   {126, 1, 182, 53},    {276, 1, 318, 51},    {103, 139, 157, 198},
         {184, 1, 224, 69},   {40, 69, 101, 115},   {1, 14, 147, 33},     {253, 1, 274, 47},
         {226, 1, 251, 47},   {103, 79, 162, 137},  {270, 116, 318, 198}, {63, 1, 124, 54},
         {240, 60, 266, 114}});
    pic("wonders.pic", 320, 200, wonders, false, game);
    pic("wonders2.pic", 320, 200, wonders, false, game);
    // With nine columns and nine pieces, each grid is a single row; the second starts at row 52.
    std::vector<PieceRect> pop = grid(9, 9, 1, 1, 35, 0, 34, 50);
    for (const PieceRect& r : grid(9, 9, 1, 52, 35, 0, 34, 50)) pop.push_back(r);
    pic("pop.pic", 320, 200, pop, false, game);
    // These grids match the frame rectangles that animation_frames lists for the same pictures.
    pic("riot.pic", 320, 200, grid(10, 4, 1, 1, 79, 64, 78, 63), false, game);
    pic("riot2.pic", 320, 200, grid(10, 4, 1, 1, 75, 66, 74, 65), false, game);
    pic("love1.pic", 320, 200, grid(10, 4, 1, 1, 79, 66, 78, 65), false, game);
    pic("love2.pic", 320, 200, grid(10, 4, 1, 1, 79, 66, 78, 65), false, game);
    pic("invaders.pic", 320, 200, grid(10, 4, 0, 2, 79, 61, 78, 60), false, game);
    pic("invader2.pic", 320, 200, grid(10, 4, 0, 2, 79, 61, 78, 60), false, game);
    pic("invader3.pic", 320, 200, grid(10, 4, 1, 1, 79, 66, 78, 65), false, game);

}
