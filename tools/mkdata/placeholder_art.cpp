#include "mkdata/placeholder_art.h"

#include <array>
#include <cstdio>
#include <string>

#include "mkdata/palettes.h"

namespace {

// Grid of n pieces of w x h at (x0 + px*(i % cols), y0 + py*(i / cols)).
std::vector<PieceRect> grid(int n, int cols, int x0, int y0, int px, int py, int w, int h) {
    std::vector<PieceRect> r;
    for (int i = 0; i < n; ++i) r.push_back({x0 + px * (i % cols), y0 + py * (i / cols), w, h});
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
    const int ly = height > 24 ? height / 2 - 4 : 1;
    img.fill_rect(width / 2 - lw / 2 - 3, ly - 2, lw + 5, 12, 1);
    draw_text_centred(img, art.book, width / 2, ly, label, 15);
    return img;
}

void add_placeholder_art(const ArtContext& art, DataSet& out) {
    const Palette& game = art.master;
    auto pic = [&](const std::string& name, int w, int h, const std::vector<PieceRect>& pieces,
                   bool with_palette, const Palette& pal) {
        const Image img = placeholder_picture(art, name, w, h, pieces);
        if (with_palette)
            out.add_picture_with_palette(name, img, pal);
        else
            out.add_picture(name, img, pal);
    };

    // Leaders: the figure and two face pieces; colours 64..143 are theirs.
    for (int p = 0; p < 14; ++p) {
        char name[16];
        std::snprintf(name, sizeof name, "king%02d", p);
        pic(std::string(name) + ".pic", 320, 200,
            {{181, 67, 139, 133}, {1, 51, 59, 49}, {1, 151, 59, 49}}, false, game);
        out.add_palette(std::string(name) + ".pal", game);
    }
    std::vector<PieceRect> niches;
    for (int v = 0; v < 14; ++v) niches.push_back({(v % 7) * 46 + 8, 49 - (v / 7) * 42, 40, 40});
    pic("slam1.pic", 320, 200, niches, false, game);
    out.add_palette("slam1.pal", game);
    pic("slam2.pic", 320, 67, grid(14, 7, 1, 0, 28, 34, 27, 33), false, game);

    // Units and cities.

    // Palace.
    for (int level = 0; level < 5; ++level) {
        std::vector<PieceRect> pieces;
        for (int v = 0; v < 3; ++v) {
            const int qx = (v & 1) * 160, qy = (v & 2) * 50 + 1;
            const int xs[5] = {0, 53, 78, 103, 132}, ws[5] = {52, 24, 24, 28, 27};
            for (int k = 0; k < 5; ++k) pieces.push_back({qx + xs[k], qy, ws[k], 99});
        }
        pieces.push_back({160, 101, 35, 99});
        pieces.push_back({196, 101, 35, 99});
        pic("castle" + std::to_string(level) + ".pic", 320, 200, pieces, false, game);
    }
    pic("cback.pic", 320, 200, {}, false, game);
    pic("sad.pic", 320, 200, {}, true, game);
    for (int i = 1; i <= 3; ++i)
        pic("cbacks" + std::to_string(i) + ".pic", 320, 65, {}, false, game);
    for (int i = 0; i <= 5; ++i) {
        const int level = i / 2 + 1;
        pic("cbrush" + std::to_string(i) + ".pic", 136, level == 1 ? 95 : 106, {}, false, game);
    }
}
