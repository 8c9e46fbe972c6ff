// The main sprite sheet (sp257.pic, carrying the game palette), the game
// palette files and the era palettes.
#include <cmath>
#include <filesystem>

#include "mkdata/art_city_view.h"
#include "mkdata/art_improvement_icons.h"
#include "mkdata/data_set.h"
#include "mkdata/map_tiles.h"
#include "mkdata/palettes.h"
#include "mkdata/scene_drawing.h"
#include "mkdata/text_sources.h"

namespace {

// Offsets of the eight directions 1 N .. 8 NW, clockwise.
constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// Screen rows grow downward, so the northward steps are -1; index 0 is N and the index rises
// clockwise, so 2 is E and 4 is S.
constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Draws one arm of a road in a 16 x 16 cell, from the centre pixel (7, 7) eight pixels out in
// direction d (0..7). For d = 2 (E) the arm ends at (15, 7).
void draw_road(Image& img, int x, int y, int d) {
    const int ex = 7 + kDx[d] * 8, ey = 7 + kDy[d] * 8;
    img.line(x + 7, y + 7, x + ex, y + ey, 6);
    // The second stroke starts one pixel right of the centre. For N and S it also ends one pixel
    // right, so the road is two pixels wide: for d = 0 the strokes run from (7, 7) and (8, 7) to
    // (7, -1) and (8, -1). For other directions both strokes meet at the same end point.
    img.line(x + 8, y + 7, x + ex + (kDx[d] ? 0 : 1), y + ey + (kDy[d] ? 0 : 0), 47);
}

// Draws one rail arm in the same cell and directions as draw_road, using (px, py), the direction
// turned a quarter clockwise, as the across-track offset.
void draw_rail(Image& img, int x, int y, int d) {
    const int ex = 7 + kDx[d] * 8, ey = 7 + kDy[d] * 8;
    // Ties across the track, then the two rails.
    const int px = -kDy[d], py = kDx[d];
    // Ties fall at steps 0, 3 and 6 along the arm. Each runs two pixels either side of the track,
    // so for d = 0 (px = 1, py = 0) a tie spans x 5..9.
    for (int s = 0; s <= 8; s += 3) {
        const int cx = 7 + kDx[d] * s, cy = 7 + kDy[d] * s;
        img.line(x + cx - px * 2, y + cy - py * 2, x + cx + px * 2, y + cy + py * 2, 46);
    }
    // The two rails lie one pixel either side of the centre line and run the full eight pixels.
    img.line(x + 7 - px, y + 7 - py, x + ex - px, y + ey - py, kOutline);
    img.line(x + 7 + px, y + 7 + py, x + ex + px, y + ey + py, kOutline);
}

// Draws a river in a 16 x 16 cell. Bits 0..3 of mask add arms toward N, E, S and W. A nonzero set
// gives a wider arm (k from -1 to 2) and a larger sideways wobble.
void draw_river(Image& img, int x, int y, int mask, int set) {
    const int dirs[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int b = 0; b < 4; ++b) {
        if (!(mask & (1 << b))) continue;
        for (int s = 0; s <= 8; ++s) {
            // The wobble is a sine of the step, shifted per arm so the arms don't bend alike. It
            // moves pixels only across the arm, never along it.
            const int wob = int(std::lround(std::sin((s + b * 3) * 0.9) * (set ? 1.5 : 1.0)));
            const int cx = 7 + dirs[b][0] * s + (dirs[b][0] ? 0 : wob);
            const int cy = 7 + dirs[b][1] * s + (dirs[b][1] ? 0 : wob);
            for (int k = -1; k <= (set ? 2 : 1); ++k) {
                const int px = cx + (dirs[b][0] ? 0 : k), py = cy + (dirs[b][1] ? 0 : k);
                if (px >= 0 && px < 16 && py >= 0 && py < 16)
                    img.set(x + px, y + py, uint8_t(kRiver + (s + k + 8) % 8));
            }
        }
    }
    // A disc at the centre joins the arms, including cells whose mask has a single bit.
    img.fill_circle(x + 7, y + 7, set ? 2 : 1, kRiver + 2);
}

// Shades a band 5 pixels deep along one edge of a 16 x 16 cell. Side 0 is the top, 1 the right, 2
// the bottom and 3 the left; u counts inward from that edge.
void draw_fog(Image& img, int x, int y, int side) {
    for (int v = 0; v < 16; ++v)
        for (int u = 0; u < 5; ++u) {
            // The outer two rows stay solid, and the inner three are a checkerboard, so the fog
            // thins toward the cell's middle.
            if ((u + v) % 2 && u > 1) continue;
            int px = 0, py = 0;
            switch (side) {
                case 0:
                    px = v;
                    py = u;
                    break;
                case 1:
                    px = 15 - u;
                    py = v;
                    break;
                case 2:
                    px = v;
                    py = 15 - u;
                    break;
                default:
                    px = u;
                    py = v;
                    break;
            }
            img.set(x + px, y + py, kOutline);
        }
}

// kind indexes body, so it must be 0..8. The skin colour alternates between odd and even kinds.
void draw_citizen(Image& img, int x, int y, int kind) {
    // 8 x 16: head, body in a colour by mood, legs.
    static const uint8_t body[9] = {10, 2, 7, 8, 12, 4, 14, 11, 13};
    const uint8_t skin = uint8_t(kind % 2 ? 83 : 81);
    img.fill_rect(x + 2, y + 1, 4, 4, skin);
    img.fill_rect(x + 1, y + 5, 6, 6, body[kind]);
    img.fill_rect(x + 2, y + 11, 2, 4, 46);
    img.fill_rect(x + 4, y + 11, 2, 4, 46);
    if (kind <= 1) img.fill_rect(x + 3, y + 3, 2, 1, 92);                     // smile
    if (kind == 4 || kind == 5) img.fill_rect(x + 2, y + 2, 4, 1, kOutline);  // frown
    if (kind == 6) img.fill_rect(x + 6, y + 6, 2, 3, 88);                     // money bag
    if (kind == 7) img.fill_rect(x + 6, y + 5, 1, 4, 15);                     // test tube
    if (kind == 8) img.fill_rect(x + 1, y, 6, 1, 13);                         // jester's cap
}

// A piece 7 wide with its ground on row y + 14, rising h = 5 + 3 x level rows. Kinds 0 and 4 are
// slopes, and every other kind is a block.
void draw_silhouette(Image& img, int x, int y, int style, int level, int kind) {
    // Skyline pieces 7 x 15: taller with each level, a roof per style.
    const int h = 5 + level * 3;
    const uint8_t wall = uint8_t(style == 0 ? 41 : style == 1 ? 20 : 55);
    const int top = y + 15 - h;
    switch (kind) {
        case 0:
            img.line(x, y + 14, x + 6, top, wall);
            // Each row is right-aligned at x + 6 and widens toward the ground, so the slope rises
            // to the right. Kind 4 below is left-aligned and falls to the right.
            for (int j = top; j < y + 15; ++j)
                img.fill_rect(x + 6 - (j - top) * 6 / std::max(1, h), j,
                              (j - top) * 6 / std::max(1, h) + 1, 1, wall);
            break;
        case 4:
            for (int j = top; j < y + 15; ++j)
                img.fill_rect(x, j, (j - top) * 6 / std::max(1, h) + 1, 1, wall);
            break;
        default:
            img.fill_rect(x, top, 7, h, wall);
            // Lit windows fill every third row and every other column; kind 2 shifts them one
            // column right.
            for (int j = top + 2; j < y + 13; j += 3)
                for (int i = x + 1 + (kind == 2); i < x + 6; i += 2) img.set(i, j, 14);
            break;
    }
}

// Draws a resource mark centred near (7, 8) of a cell. Values 0..10 each have a shape, and any
// other t gets a plain circle, which is what the sheet's t = 11 receives.
void draw_special(Image& img, int x, int y, int t) {
    switch (t) {
        case 0:
            img.fill_ellipse(x + 7, y + 9, 5, 3, 99);
            img.fill_rect(x + 7, y + 2, 1, 6, 46);
            img.fill_ellipse(x + 7, y + 3, 4, 1, 35);
            break;
        case 1:
            img.fill_ellipse(x + 7, y + 8, 5, 3, 46);
            img.fill_rect(x + 11, y + 3, 2, 5, 46);
            img.fill_rect(x + 4, y + 10, 1, 4, 46);
            img.fill_rect(x + 9, y + 10, 1, 4, 46);
            break;
        case 2:
            img.fill_rect(x + 5, y + 4, 5, 7, 6);
            img.frame_rect(x + 5, y + 4, 5, 7, kOutline);
            break;
        case 3:
            img.fill_ellipse(x + 7, y + 8, 4, 3, 44);
            img.line(x + 10, y + 5, x + 12, y + 2, 46);
            img.line(x + 10, y + 5, x + 13, y + 4, 46);
            break;
        case 4:
            img.fill_circle(x + 5, y + 9, 2, kOutline);
            img.fill_circle(x + 9, y + 8, 2, 17);
            img.fill_circle(x + 7, y + 11, 2, kOutline);
            break;
        case 5:
            img.fill_circle(x + 7, y + 8, 3, 88);
            img.set(x + 6, y + 7, 14);
            break;
        case 6:
            img.fill_ellipse(x + 7, y + 8, 5, 2, 82);
            img.fill_rect(x + 3, y + 7, 1, 3, 84);
            break;
        case 7:
            img.fill_ellipse(x + 7, y + 9, 5, 3, 56);
            img.set(x + 10, y + 8, kOutline);
            break;
        case 8:
            img.fill_rect(x + 3, y + 7, 9, 4, 47);
            img.fill_rect(x + 4, y + 6, 7, 1, 46);
            break;
        case 9:
            img.fill_circle(x + 7, y + 8, 3, 13);
            img.set(x + 6, y + 7, 15);
            break;
        case 10:
            img.fill_ellipse(x + 7, y + 8, 5, 2, 20);
            img.set(x + 1, y + 7, 20);
            img.set(x + 1, y + 9, 20);
            img.set(x + 10, y + 7, kOutline);
            break;
        default:
            img.fill_circle(x + 7, y + 8, 3, 14);
            break;
    }
}

// Stands in for a missing unit picture: a framed 15 x 15 square labelled with its number in the
// small font.
void draw_unit_placeholder(Image& img, int x, int y, int u, const BitmapFont& small) {
    img.fill_rect(x, y, 15, 15, 10);
    img.frame_rect(x, y, 15, 15, 2);
    draw_text(img, small, x + 2, y + 5, std::to_string(u), kOutline);
}

Image sprite_sheet(const ArtContext& art) {
    Image img(320, 200, 0);
    for (int d = 1; d <= 8; ++d) {
        // Roads fill cells 0..7 of row 48, and rails fill cells 8..15 of row 96. The sheet numbers
        // directions 1..8 and the drawers take 0..7.
        draw_road(img, 16 * (d - 1), 48, d - 1);
        draw_rail(img, 128 + 16 * (d - 1), 96, d - 1);
    }
    for (int j = 1; j < 16; ++j) {
        // j runs through masks 1..15, so every river shape with at least one arm gets a cell. Row
        // 64 holds the narrow rivers and row 80 the wide ones.
        draw_river(img, 16 * j, 64, j, 0);
        draw_river(img, 16 * j, 80, j, 1);
    }
    for (int i = 0; i < 4; ++i) draw_fog(img, 80 + 16 * i, 128, i);
    for (int i = 0; i < 9; ++i) draw_citizen(img, 8 * i, 128, i);
    for (int s = 0; s < 3; ++s)
        for (int p = 0; p < 20; ++p) draw_silhouette(img, 160 + 7 * p, 16 * s, s, p / 5 + 1, p % 5);
    // Icons 4 irrigation, 5 mine, 6 pollution.
    for (int k = 0; k < 4; ++k) {
        img.line(16 * 4 + 2, 32 + 3 + k * 3, 16 * 4 + 13, 32 + 3 + k * 3, uint8_t(kRiver + k));
        img.line(16 * 4 + 3 + k * 3, 33, 16 * 4 + 3 + k * 3, 46, 42);
    }
    img.fill_rect(16 * 5 + 4, 32 + 9, 8, 5, kOutline);
    img.line(16 * 5 + 3, 32 + 4, 16 * 5 + 12, 32 + 4, 20);
    img.line(16 * 5 + 7, 32 + 4, 16 * 5 + 7, 32 + 12, 45);
    img.fill_circle(16 * 6 + 7, 32 + 8, 5, 18);
    img.fill_circle(16 * 6 + 5, 32 + 7, 1, kOutline);
    img.fill_circle(16 * 6 + 9, 32 + 7, 1, kOutline);
    img.fill_rect(16 * 6 + 5, 32 + 11, 5, 1, kOutline);
    // Small icons 8..15 (7 x 7); 12 research flask, 15 the grassland shield.
    for (int i = 8; i < 16; ++i) {
        // Bits 0 and 1 of i pick the column and bit 2 picks the row. For i = 13 the icon sits at
        // (137, 41).
        const int x = (i & 3) * 8 + 129, y = (i & 4) ? 41 : 33;
        switch (i) {
            case 12:
                img.fill_rect(x + 2, y, 3, 3, 11);
                img.fill_rect(x + 1, y + 3, 5, 4, 11);
                img.fill_rect(x + 2, y + 4, 3, 2, 10);
                break;
            case 15:
                img.fill_rect(x + 1, y, 5, 4, 6);
                img.fill_rect(x + 2, y + 4, 3, 2, 6);
                img.set(x + 3, y + 6, 6);
                img.frame_rect(x + 1, y, 5, 4, kOutline);
                break;
            default:
                draw_city_screen_icon(img, x, y, i);
                break;
        }
    }
    // Specials 16..27, emblem 28, walls 29, fortress 30, hut 31.
    for (int t = 0; t < 12; ++t) draw_special(img, 16 * t + 1, 113, t);
    {
        // The emblem, walls, fortress and hut take cells 12..15 of row 113, after the twelve
        // specials.
        const int x = 16 * 12 + 1, y = 113;
        img.fill_rect(x + 2, y + 5, 11, 8, 5);
        img.fill_rect(x + 4, y + 2, 3, 3, 5);
        img.fill_rect(x + 9, y + 3, 3, 2, 5);
        for (int k = 0; k < 3; ++k) img.fill_rect(x + 4 + k * 3, y + 8, 1, 2, 0);
        const int wx = 16 * 13 + 1;
        img.frame_rect(wx, y, 15, 15, 20);
        for (int k = 0; k < 15; k += 3) {
            img.set(wx + k, y - 0, 23);
            img.set(wx, y + k, 23);
            img.set(wx + 14, y + k, 23);
            img.set(wx + k, y + 14, 23);
        }
        const int fx = 16 * 14 + 1;
        img.frame_rect(fx + 1, y + 1, 13, 13, 45);
        img.frame_rect(fx + 2, y + 2, 11, 11, 46);
        const int hx = 16 * 15 + 1;
        img.fill_rect(hx + 3, y + 7, 9, 6, 43);
        img.line(hx + 2, y + 7, hx + 7, y + 2, 52);
        img.line(hx + 12, y + 7, hx + 7, y + 2, 52);
        img.fill_rect(hx + 6, y + 9, 3, 4, kOutline);
    }
    // Explosion frames 32..39.
    for (int f = 0; f < 8; ++f) {
        // The outer fire disc grows one pixel a frame until it reaches a radius of 7. The bright
        // core grows up to frame 4 and then shrinks again. From frame 5 a third disc of radius
        // 1..3 appears.
        const int x = 16 * f + 1, y = 97, r = 1 + f;
        const int grow = f < 5 ? f : 8 - f;
        img.fill_circle(x + 7, y + 7, std::min(7, r), 90);
        img.fill_circle(x + 7, y + 7, std::max(0, grow), 14);
        if (f >= 5) img.fill_circle(x + 7, y + 7, f - 4, 18);
    }
    // Newspaper edge: a torn strip.
    for (int x = 0; x < 20; ++x) {
        // Heights 3..7 come from 7x mod 5. The strip's bottom stays on row 136, so for x = 1 (h =
        // 5) it covers rows 132..136.
        const int h = 3 + (x * 7 % 5);
        img.fill_rect(176 + x, 128 + 9 - h, 1, h, 15);
    }
    draw_improvement_icons(img);
    // Unit pictures: the band y 160..191, unit u at ((u mod 20) x 16 + 1,
    // (u / 20) x 16 + 161).
    const std::filesystem::path units_file = art.assets / "sprites" / "units.grid";
    // Each grid is looked up by the name "unitN". Only a 15 x 15 image is copied, and a missing
    // name or another size gets the placeholder. For example, u = 23 lands at (49, 177).
    const std::map<std::string, Image> units = read_grids(units_file);
    for (int u = 0; u < 28; ++u) {
        const int x = (u % 20) * 16 + 1, y = (u / 20) * 16 + 161;
        const auto it = units.find("unit" + std::to_string(u));
        if (it != units.end() && it->second.width == 15 && it->second.height == 15)
            img.blit(it->second, x, y);
        else
            draw_unit_placeholder(img, x, y, u, art.small);
    }
    return img;
}

}  // namespace

void add_sprite_art(const ArtContext& art, DataSet& out) {
    // The sheet carries the master palette, and sp256.pal stores the same colours as a separate
    // file.
    out.add_picture_with_palette("sp257.pic", sprite_sheet(art), art.master);
    out.add_palette("sp256.pal", art.master);
    for (int digit = 0; digit < 4; ++digit)
        for (bool modern : {false, true}) {
            // back3m.pal is a copy of back3a.pal.
            const Palette p = era_palette(art.master, digit, modern && digit != 3);
            // Eight files result, four digits each with an "a" and an "m" form; digit 2 modern,
            // for example, writes back2m.pal.
            out.add_palette("back" + std::to_string(digit) + (modern ? "m" : "a") + ".pal", p);
        }
}
