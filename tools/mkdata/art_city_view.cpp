// The city seen from its hill: the background, the houses of five ages, the
// streets, the improvements before and after the combustion engine, the
// wonders, the citizens and the three street animations. Everything is drawn
// in the game palette's fixed colours (0..95); the background's river uses
// 64..79, the range the view cycles.
#include "mkdata/art_city_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/cities/city_view_layout.h"
#include "game/ui/sprite_sets.h"
#include "mkdata/scene_drawing.h"

namespace {

// Colours of the game palette the drawings use.
enum : int {
    kBlack = 16,
    kStone0 = 21,  // 21..31 greys, dark to light
    kGrass0 = 32,  // 32..39 greens, light to dark
    kSand0 = 40,   // 40..44 sand to earth
    kClay = 45,
    kBrown = 46,
    kDarkBrown = 47,
    kStraw0 = 48,  // 48..53 straw, light to dark
    kCool0 = 54,   // 54..57 cool greys
    kOlive = 58,
    kWhite = 60,
    kSky0 = 61,    // 61..63 light to mid blue
    kWater0 = 64,  // 64..79 the cycled water
    kSkin0 = 80,   // 80..87 skin and wood, light to dark
    kGold = 88,
    kOrange = 89,
    kFlame = 90,
    kRed = 91,
    kDarkRed = 92,
    kViolet = 93,
    kDarkViolet = 94,
    kCream = 95,
};

// Keeps the low 8 bits; every colour used here lies in 0..95.
uint8_t u8(int c) {
    return static_cast<uint8_t>(c);
}

void px(Image& img, int x, int y, int c) {
    img.set(x, y, u8(c));
}

// Sizes of zero or less draw nothing, so callers may compute negative widths or heights freely.
void box(Image& img, int x, int y, int w, int h, int c) {
    if (w > 0 && h > 0) img.fill_rect(x, y, w, h, u8(c));
}

void seg(Image& img, int x0, int y0, int x1, int y1, int c) {
    img.line(x0, y0, x1, y1, u8(c));
}

void thick(Image& img, double x0, double y0, double x1, double y1, int width, int c) {
    // Stamps a width x width square at evenly spaced points. The point count is twice the longer
    // axis span, at least 1, so neighbouring stamps overlap. For example, (0,0) to (10,4) gives 20
    // steps. For an even width the square is off-centre: a width of 4 covers offsets -2..+1.
    const int steps = std::max(1, int(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) * 2);
    for (int s = 0; s <= steps; ++s) {
        const double t = double(s) / steps;
        const int x = int(std::lround(x0 + (x1 - x0) * t)), y = int(std::lround(y0 + (y1 - y0) * t));
        box(img, x - width / 2, y - width / 2, width, width, c);
    }
}

// Draws one piece of a sheet on its own canvas so nothing spills into the
// neighbouring pieces; colour 0 stays transparent.
template <typename Draw>
void in_piece(Image& img, int x, int y, int w, int h, Draw draw) {
    // The piece is cleared to 0 and blitted with 0 as the transparent key, so only painted pixels
    // reach the sheet. Drawing code uses coordinates relative to the piece's corner.
    Image piece(w, h, 0);
    draw(piece);
    img.blit(piece, x, y, 0);
}

void disc(Image& img, int cx, int cy, int r, int c) {
    img.fill_circle(cx, cy, r, u8(c));
}

void oval(Image& img, int cx, int cy, int rx, int ry, int c) {
    img.fill_ellipse(cx, cy, rx, ry, u8(c));
}

// Scanline fill of a polygon (even-odd rule), pixel centres inside.
void poly(Image& img, const std::vector<std::pair<int, int>>& p, int c) {
    // The rows to scan span the lowest to the highest vertex y.
    int top = 10000, bottom = -10000;
    for (const auto& v : p) {
        top = std::min(top, v.second);
        bottom = std::max(bottom, v.second);
    }
    for (int y = top; y <= bottom; ++y) {
        std::vector<double> xs;
        // Sampling at the pixel centre, y + 0.5, means a scanline never passes exactly through an
        // integer vertex.
        const double yc = y + 0.5;
        for (size_t i = 0; i < p.size(); ++i) {
            const auto& a = p[i];
            const auto& b = p[(i + 1) % p.size()];
            // An edge counts only if its ends lie on opposite sides of the sample line. This skips
            // horizontal edges, so the division below never divides by zero.
            if ((a.second <= yc) == (b.second <= yc)) continue;
            xs.push_back(a.first + (yc - a.second) * (b.first - a.first) / double(b.second - a.second));
        }
        std::sort(xs.begin(), xs.end());
        // Crossings are paired after sorting, which gives the even-odd rule. The pixels filled are
        // those whose centre x + 0.5 lies between a pair: crossings at 2.0 and 5.0 fill x = 2..4.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5)); x <= int(std::floor(xs[i + 1] - 0.5)); ++x) px(img, x, y, c);
    }
}

// Ordered dither between two colours: `t` (0..1) of the second.
bool dither(int x, int y, double t) {
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // A cell takes the second colour when t * 16 exceeds its Bayer value plus 0.5. With t = 0 no
    // cell does, with t = 1 all 16 do, and with t = 0.5 the cells valued 0..7, half of them, do.
    return t * 16 > kBayer[y & 3][x & 3] + 0.5;
}

// Vertical ramp through `colours` over rows y..y+h-1.
void ramp(Image& img, int x, int y, int w, int h, const std::vector<int>& colours) {
    for (int j = 0; j < h; ++j) {
        // t runs from 0 on the first row to colours - 1 on the last row. Its whole part picks the
        // base colour and its fraction dithers toward the next. With 30 rows and 4 colours, row 15
        // gives t = 1.55 (55% colour 2 over colour 1), and row 29 gives pure colour 3.
        const double t = double(j) * double(colours.size() - 1) / std::max(1, h - 1);
        const int base = std::min(int(colours.size()) - 1, int(t));
        const int next = std::min(int(colours.size()) - 1, base + 1);
        for (int i = 0; i < w; ++i) px(img, x + i, y + j, dither(x + i, y + j, t - base) ? colours[size_t(next)] : colours[size_t(base)]);
    }
}

// ---------------------------------------------------------------------
// Building blocks in the view's oblique projection: the front face faces
// the viewer, the side runs up and to the right (2 across for 1 up).

struct Block {
    // `base` is the row just below the front face. The side and top faces extend `depth` columns
    // right and `depth / 2` rows up from it.
    int x, base, w, h, depth;  // front face (x, base - h)..(x + w - 1, base - 1)
};

void draw_block(Image& img, const Block& b, int front, int side, int top) {
    // The side face is offset by d across and d / 2 up, the 2-across-for-1-up slope of the
    // projection.
    const int d = b.depth, up = b.depth / 2;
    box(img, b.x, b.base - b.h, b.w, b.h, front);
    poly(img, {{b.x + b.w, b.base}, {b.x + b.w + d, b.base - up}, {b.x + b.w + d, b.base - up - b.h}, {b.x + b.w, b.base - b.h}},
         side);
    // A top of -1 skips the top face; callers pass it when a roof will cover the block.
    if (top >= 0)
        poly(img, {{b.x, b.base - b.h}, {b.x + b.w, b.base - b.h}, {b.x + b.w + d, b.base - b.h - up}, {b.x + d, b.base - b.h - up}},
             top);
}

// A roof with its ridge running back from the front gable.
void gable_roof(Image& img, const Block& b, int rise, int gable, int slope, int ridge) {
    // The sloping face is drawn first and the front gable triangle over it. The gable overhangs
    // the wall by one pixel each side, and the ridge line runs from the apex d across and d / 2
    // up.
    const int d = b.depth, up = b.depth / 2, top = b.base - b.h;
    const int mid = b.x + b.w / 2;
    poly(img, {{mid, top - rise}, {b.x + b.w + 1, top + 1}, {b.x + b.w + 1 + d, top + 1 - up}, {mid + d, top - rise - up}}, slope);
    poly(img, {{b.x - 1, top + 1}, {b.x + b.w + 1, top + 1}, {mid, top - rise}}, gable);
    seg(img, mid, top - rise, mid + d, top - rise - up, ridge);
}

// A roof with its ridge along the front.
void long_roof(Image& img, const Block& b, int rise, int face, int end, int ridge) {
    const int d = b.depth, up = b.depth / 2, top = b.base - b.h;
    // The ridge sits half the depth back. Its height above the wall top is a quarter of the depth
    // plus `rise`, and the end triangle closes the roof against the side face.
    const int rx = d / 2, ry = up / 2 + rise;
    poly(img, {{b.x - 1, top}, {b.x + b.w, top}, {b.x + b.w + rx, top - ry}, {b.x - 1 + rx, top - ry}}, face);
    poly(img, {{b.x + b.w, top}, {b.x + b.w + d, top - up}, {b.x + b.w + rx, top - ry}}, end);
    seg(img, b.x - 1 + rx, top - ry, b.x + b.w + rx, top - ry, ridge);
}

void windows(Image& img, int x, int y, int cols, int rows, int dx, int dy, int w, int h, int c) {
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) box(img, x + i * dx, y + j * dy, w, h, c);
}

void columns(Image& img, int x, int y, int n, int step, int h, int light, int dark) {
    for (int i = 0; i < n; ++i) {
        box(img, x + i * step, y, 2, h, light);
        box(img, x + i * step + 2, y, 1, h, dark);
    }
}

// A dome over (cx, base) of radius r, lit from the left.
void dome(Image& img, int cx, int base, int r, int light, int dark) {
    // Fills the upper half-disc above `base`. The extra r / 2 in the test rounds the outline;
    // columns left of r / 3 are lit. For r = 8, columns -8..1 are light and 2..8 dark.
    for (int j = 0; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (i * i + j * j <= r * r + r / 2) px(img, cx + i, base - j, i < r / 3 ? light : dark);
}

void smoke(Image& img, int x, int y, int n, uint32_t seed) {
    // A fixed seed gives the same puffs on every build.
    ArtRandom rnd(seed);
    for (int k = 0; k < n; ++k) {
        // Puff k has radius 1, 2, 2, 3, 3, ...; each rises 3 rows and drifts 2 columns from the
        // previous one, plus a random 0 or 1. The colour steps lighter through the grey ramp,
        // stopping at kStone0 + 9.
        const int r = 1 + (k + 1) / 2;
        disc(img, x + k * 2 + rnd.below(2), y - k * 3, r, kStone0 + 5 + std::min(4, k));
    }
}

void flag(Image& img, int x, int y, int colour) {
    // An 11-pixel pole with a 5 x 3 flag at its top, to the right of the pole.
    seg(img, x, y, x, y + 10, kBlack);
    box(img, x + 1, y, 5, 3, colour);
}

// ---------------------------------------------------------------------
// The background.

Image hill_picture() {
    Image img(320, 200, 0);
    // kWhite - 6 + 6 is simply kWhite, so the sky fades from kSky0 + 2 at the top to white at row
    // 29.
    ramp(img, 0, 0, 320, 30, {kSky0 + 2, kSky0 + 1, kSky0, kWhite - 6 + 6});
    // Far hills, misty.
    for (int x = 0; x < 320; ++x) {
        // Two sine waves shape the far ridge's top row. Its first two rows are kCool0 and the rest
        // olive dithered 40% with the next colour, down to row 35.
        const int far = 22 - int(6 * std::sin(x * 0.021 + 1.3) + 3 * std::sin(x * 0.067));
        for (int y = far; y < 36; ++y) px(img, x, y, y - far < 2 ? kCool0 : kOlive + (dither(x, y, 0.4) ? 1 : 0));
    }
    // The river along the valley floor, in the cycled colours.
    for (int x = 0; x < 320; ++x) {
        const int top = 31 + int(1.5 * std::sin(x * 0.05));
        // The river is 5 rows deep and follows a 1.5-pixel wave. Its pixels step through all 16
        // cycled colours along the diagonal, so shifting those palette entries shows movement.
        for (int y = top; y < top + 5; ++y) px(img, x, y, kWater0 + (x / 3 + y * 5) % 16);
    }
    // The city's slope, lighter far away, with tufts.
    for (int y = 35; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // The slope darkens downwards through the greens. At y = 35 t is 0 (kGrass0 + 1), at y
            // = 110 t is 2 (kGrass0 + 3), and from y = 185 it stays at 4 (kGrass0 + 5).
            const double t = std::clamp((y - 35) / 150.0, 0.0, 1.0) * 4.0;
            const int base = int(t);
            int c = kGrass0 + 1 + base + (dither(x, y, t - base) ? 1 : 0);
            // A fixed arithmetic pattern marks about one pixel in 23 as a tuft, two shades darker
            // but no darker than kGrass0 + 7.
            if (((x * 7 + y * 13) % 23) == 0) c = std::min(kGrass0 + 7, c + 2);
            px(img, x, y, c);
        }
    // The crest the citizens stand on.
    for (int x = 0; x < 320; ++x) {
        // The crest replaces the slope from about row 146..154 down to the bottom. Its top two
        // rows are lighter than the ground below.
        const int crest = 150 + int(4 * std::sin(x * 0.03));
        for (int y = crest; y < 200; ++y) px(img, x, y, (y - crest) < 2 ? kGrass0 + 4 : kGrass0 + 6 + (dither(x, y, 0.5) ? 1 : 0));
    }
    // Flowers and stones in the foreground meadow.
    ArtRandom rnd(2024);
    for (int i = 0; i < 140; ++i) {
        // k in 0..5 splits the 140 marks into thirds: sprigs for 0-1, gold or white dots for 2-3,
        // and stones for 4-5.
        const int x = rnd.below(320), y = 158 + rnd.below(42), k = rnd.below(6);
        if (k < 2) {
            px(img, x, y, kGrass0 + 3);
            px(img, x + 1, y - 1, kGrass0 + 3);
            px(img, x - 1, y - 1, kGrass0 + 3);
        } else if (k < 4) {
            px(img, x, y, k == 2 ? kGold : kWhite);
        } else {
            box(img, x, y, 3, 2, kStone0 + 4);
            px(img, x, y, kStone0 + 6);
        }
    }
    return img;
}

// ---------------------------------------------------------------------
// Houses: style s (0 huts, 1 mud brick, 2 timber, 3 brick rows, 4 towers),
// variant v (0, 1 the plain kind, 2, 3 the richer kind), 31 x 31 with the
// ground line at the bottom.

void house(Image& img, int ox, int oy, int style, int v) {
    // Bit 1 of v picks the richer kind and bit 0 the alternate look; v = 3 is both, v = 0 neither.
    // The alternate look also moves the main building 3 pixels right.
    const bool rich = v >= 2, alt = (v & 1) != 0;
    const int shift = alt ? 3 : 0;
    // The ground line is row 29 of the 31-row piece.
    const int base = oy + 29;
    switch (style) {
        case 0: {  // Round huts with thatched cones.
            // Draws a hut of radius r whose ground is b: an oval base, a wall shaded on its right,
            // then a two-tone thatch cone with stripes and a door.
            auto hut = [&](int cx, int b, int r) {
                oval(img, cx, b - 3, r, 3, kSand0 + 3);
                box(img, cx - r, b - 7, 2 * r + 1, 5, kSand0 + 2);
                box(img, cx + r / 2, b - 7, r - r / 2 + 1, 5, kSand0 + 3);
                poly(img, {{cx - r - 2, b - 6}, {cx + r + 3, b - 6}, {cx, b - 8 - r - 4}}, kStraw0 + 2);
                poly(img, {{cx + 1, b - 6}, {cx + r + 3, b - 6}, {cx, b - 8 - r - 4}}, kStraw0 + 4);
                for (int k = -r; k <= r; k += 3) seg(img, cx, b - 10 - r, cx + k, b - 6, kStraw0 + 5);
                box(img, cx - 1, b - 6, 3, 4, kDarkBrown);
            };
            hut(ox + 12 + shift, base, alt ? 5 : 6);
            if (alt) {  // a fire and a pot by the door
                disc(img, ox + 24, base - 2, 1, kFlame);
                px(img, ox + 24, base - 4, kGold);
                oval(img, ox + 4, base - 2, 2, 2, kClay);
            }
            if (rich) {
                // The second, smaller hut is set 6 rows higher, on the side away from the main
                // hut's shift, and a fence runs along the front.
                hut(ox + (alt ? 8 : 22), base - 6, 4);
                for (int x = ox + 2; x < ox + 30; x += 3) seg(img, x, base, x, base - 3, kBrown);
                seg(img, ox + 2, base - 2, ox + 29, base - 2, kBrown);
            }
            break;
        }
        case 1: {  // Flat-roofed mud brick.
            const int wall = alt ? kCream : kSand0, side = alt ? kSand0 + 1 : kSand0 + 2;
            const Block b{ox + 6 + shift, base, rich ? 12 : 10, rich ? 14 : 9, 8};
            draw_block(img, b, wall, side, kSand0 + 1);
            box(img, b.x + 4, base - 6, 3, 6, kDarkBrown);
            if (rich) {
                // The upper storey stands on the lower block's roof: its base is the lower block's
                // top row.
                const Block u{b.x + 2, base - b.h, 7, 6, 6};
                draw_block(img, u, wall, side, kSand0 + 1);
                box(img, b.x + 8, base - 12, 2, 2, kDarkBrown);
                box(img, u.x + 2, u.base - 4, 2, 2, kDarkBrown);
            } else {
                box(img, b.x + 8, base - 7, 1, 2, kDarkBrown);
            }
            if (alt) {  // an awning over the door
                box(img, b.x + 2, base - 8, 7, 2, rich ? kSky0 + 2 : kRed);
            } else {  // a palm in the yard
                seg(img, ox + 3, base, ox + 4, base - 12, kBrown);
                for (int k = -1; k <= 1; k += 2) {
                    seg(img, ox + 4, base - 12, ox + 4 + k * 4, base - 9, kGrass0 + 4);
                    seg(img, ox + 4, base - 12, ox + 4 + k * 3, base - 14, kGrass0 + 3);
                }
            }
            break;
        }
        case 2: {  // Timber frames under tiles.
            const int roof = alt ? kSkin0 + 5 : kRed, ridge = alt ? kSkin0 + 7 : kDarkRed;
            const Block b{ox + 5 + shift, base, rich ? 14 : 12, rich ? 13 : 9, 8};
            // No top face, since the gable roof covers it. The timber lines are drawn on the front
            // face before the roof.
            draw_block(img, b, alt ? kSand0 : kCream, kSkin0 + 2, -1);
            for (int x = b.x; x < b.x + b.w; x += 4) seg(img, x, base - b.h, x, base - 1, kSkin0 + 6);
            seg(img, b.x, base - b.h / 2, b.x + b.w - 1, base - b.h / 2, kSkin0 + 6);
            box(img, b.x + b.w / 2 - 1, base - 5, 3, 5, kDarkBrown);
            gable_roof(img, b, rich ? 9 : 7, kSkin0 + 5, roof, ridge);
            if (rich) {
                box(img, b.x + b.w + 4, base - b.h - 12, 2, 6, kStone0 + 1);
                box(img, b.x + 2, base - 10, 2, 2, kSky0 + 2);
                box(img, b.x + b.w - 4, base - 10, 2, 2, kSky0 + 2);
            }
            if (alt) {  // a well
                oval(img, ox + 3, base - 2, 2, 1, kStone0 + 6);
                seg(img, ox + 1, base - 2, ox + 1, base - 7, kBrown);
                seg(img, ox + 5, base - 2, ox + 5, base - 7, kBrown);
                seg(img, ox + 1, base - 7, ox + 5, base - 7, kBrown);
            }
            break;
        }
        case 3: {  // Brick rows with slate roofs and chimneys.
            const int brick = alt ? kSand0 + 3 : kSkin0 + 5, brick_side = alt ? kSand0 + 4 : kSkin0 + 6;
            // Only half the alternate shift is used here, because these blocks are 18 or 20 wide.
            const Block b{ox + 3 + shift / 2, base, rich ? 20 : 18, rich ? 16 : 11, 6};
            draw_block(img, b, brick, brick_side, -1);
            // Windows come in b.w / 5 columns: 3 for the plain width of 18, 4 for the rich width
            // of 20.
            windows(img, b.x + 2, base - b.h + 3, b.w / 5, rich ? 3 : 2, 5, 5, 2, 3, kSky0 + 1);
            box(img, b.x + 1, base - 4, 2, 4, kDarkBrown);
            if (alt) box(img, b.x + 6, base - 5, 10, 2, kGrass0 + 4);  // a shop awning
            long_roof(img, b, 3, kCool0 + 2, kCool0 + 3, kCool0 + 1);
            // `top` lies just above the roof's ridge; the two chimneys rise from there.
            const int top = base - b.h - 5;
            box(img, b.x + 3, top - 4, 2, 5, brick_side);
            box(img, b.x + b.w - 3, top - 4, 2, 5, brick_side);
            // The smoke is seeded by the variant, so the two rich houses puff differently.
            if (rich) smoke(img, b.x + (alt ? b.w - 2 : 4), top - 6, 3, uint32_t(v + 5));
            break;
        }
        default: {  // Concrete and glass.
            const int h = rich ? 21 : 14;
            const int face = alt ? kStone0 + 3 : kStone0 + 6, side = alt ? kStone0 + 1 : kStone0 + 3;
            const int glass = alt ? kGold : kSky0 + 1, glint = alt ? kOrange : kSky0 + 2;
            // The rich tower is narrower (12 against 15) but taller (21 against 14 rows).
            const Block b{ox + 6 + shift, base, rich ? 12 : 15, h, 8};
            draw_block(img, b, face, side, kStone0 + 8);
            // Glazed bands every 3 rows across the front, with glints every third column. A
            // slanted glint on the side face follows the 2-across-1-up slope.
            for (int y = base - h + 2; y < base - 3; y += 3) {
                box(img, b.x + 1, y, b.w - 2, 2, glass);
                for (int x = b.x + 1; x < b.x + b.w - 1; x += 3) px(img, x, y, glint);
                poly(img, {{b.x + b.w + 1, y + 1}, {b.x + b.w + 7, y - 2}, {b.x + b.w + 7, y - 1}, {b.x + b.w + 1, y + 2}}, glint);
            }
            box(img, b.x + b.w / 2 - 1, base - 3, 3, 3, kBlack);
            if (rich) seg(img, b.x + 9, base - h - 4, b.x + 9, base - h - 6, kStone0 + 2);
            break;
        }
    }
}

// Street piece `mask` (bit 0 up-right, 1 right, 2 down-left, 3 left), 24 x 8
// with the crossing at (12, 4).
void street(Image& img, int ox, int oy, int mask, bool paved) {
    const int edge = paved ? kStone0 : kSand0 + 3, face = paved ? kStone0 + 3 : kSand0 + 1;
    // Diagonals climb one row per column (the neighbour above lies 8 right
    // and 8 up); the straight arms run along rows 2..6.
    auto arm = [&](int dir, int c, int w) {
        // The straight arms are box bands centred on row 4: the right arm covers columns 12..23,
        // the left arm columns 0..12.
        if (dir == 1 || dir == 3) {
            const int from = dir == 1 ? 12 : 0, to = dir == 1 ? 24 : 13;
            box(img, ox + from, oy + 4 - w / 2, to - from, w, c);
            return;
        }
        // Diagonal arms take 5 steps, one row and one column from the centre each; rows outside
        // 0..7 are skipped. The wide pass, width over 4, adds a pixel on each side so the edge
        // colour shows around the face.
        for (int s = 0; s <= 4; ++s) {
            const int x = dir == 0 ? 12 + s : 12 - s, y = dir == 0 ? 4 - s : 4 + s;
            if (y >= 0 && y <= 7) box(img, ox + x - w / 2 - (w > 4 ? 1 : 0), oy + y, w + (w > 4 ? 2 : 0), 1, c);
        }
    };
    // Mask 0 has no arms and draws a yard with a bush instead.
    if (mask == 0) {
        // A yard with a bush.
        oval(img, ox + 12, oy + 5, 6, 2, paved ? kStone0 + 5 : kSand0 + 2);
        oval(img, ox + 13, oy + 3, 3, 2, kGrass0 + 5);
        px(img, ox + 12, oy + 2, kGrass0 + 3);
        return;
    }
    // All arms are drawn wide in the edge colour first, then narrower in the face colour.
    // Overlapping arms therefore never cover each other's surface with edge colour.
    for (int d = 0; d < 4; ++d)
        if (mask & (1 << d)) arm(d, edge, 5);
    for (int d = 0; d < 4; ++d)
        if (mask & (1 << d)) arm(d, face, 3);
    // A face-coloured patch covers the join at the crossing.
    box(img, ox + 10, oy + 3, 5, 3, face);
    // Paved straight arms get short gold dashes every 4 columns; the diagonal arms get none.
    if (paved)
        for (int d = 1; d < 4; d += 2)
            if (mask & (1 << d))
                for (int x = (d == 1 ? 15 : 1); x < (d == 1 ? 24 : 9); x += 4) box(img, ox + x, oy + 4, 2, 1, kGold);
}

void pylon(Image& img, int ox, int oy) {
    const int cx = ox + 10;
    seg(img, cx - 6, oy + 47, cx - 1, oy + 4, kStone0 + 1);
    seg(img, cx + 6, oy + 47, cx + 1, oy + 4, kStone0 + 1);
    for (int y = oy + 8; y < oy + 46; y += 6) {
        // The lattice widens downwards: at 8 rows below the top half is 1, at 44 rows (5 * 44 /
        // 44) it is 6.
        const int half = 1 + (y - oy) * 5 / 44;
        seg(img, cx - half, y, cx + half + 1, y + 6, kStone0 + 3);
        seg(img, cx + half, y, cx - half - 1, y + 6, kStone0 + 3);
    }
    for (int arm : {8, 16}) {
        seg(img, ox, oy + arm, ox + 19, oy + arm, kStone0 + 1);
        px(img, ox + 1, oy + arm + 1, kWhite);
        px(img, ox + 18, oy + arm + 1, kWhite);
    }
    seg(img, cx, oy, cx, oy + 4, kStone0 + 1);
}

void wall_piece(Image& img, int ox, int oy, int w, bool gate) {
    box(img, ox, oy + 5, w, 15, kStone0 + 6);
    // Mortar lines every 3 rows, offset 3 columns on alternate courses, so the bricks are
    // staggered.
    for (int y = oy + 7; y < oy + 20; y += 3)
        for (int x = ox + ((y / 3) % 2) * 3; x < ox + w; x += 6) seg(img, x, y, x + 4, y, kStone0 + 4);
    // Four-pixel merlons every 6 columns along the top.
    for (int x = ox; x < ox + w; x += 6) box(img, x, oy + 1, 4, 4, kStone0 + 7);
    box(img, ox, oy + 18, w, 2, kStone0 + 3);
    // The gate piece adds a taller block 25 wide at columns 12..36 with an arched door and bars,
    // and a flag above the arch.
    if (gate) {
        box(img, ox + 12, oy, 25, 20, kStone0 + 7);
        for (int x = ox + 12; x < ox + 37; x += 5) box(img, x, oy - 2 + 2, 3, 2, kStone0 + 8);
        oval(img, ox + 24, oy + 12, 6, 6, kDarkBrown);
        box(img, ox + 18, oy + 12, 13, 8, kDarkBrown);
        for (int x = ox + 19; x < ox + 31; x += 3) seg(img, x, oy + 7, x, oy + 19, kBrown);
        flag(img, ox + 24, oy - 0, kRed);
    }
}

void transit(Image& img, int ox, int oy, bool end) {
    box(img, ox, oy + 3, 46, 2, kStone0 + 2);
    for (int x = ox + 4; x < ox + 46; x += 12) box(img, x, oy + 5, 2, 5, kStone0 + 4);
    // The end piece is a station block; the other piece is a car on the elevated line.
    if (end) {
        box(img, ox, oy, 14, 10, kStone0 + 6);
        box(img, ox + 2, oy + 2, 3, 3, kSky0 + 1);
        return;
    }
    box(img, ox + 8, oy - 0, 30, 4, kSky0 + 0);
    box(img, ox + 8, oy + 2, 30, 1, kRed);
    for (int x = ox + 10; x < ox + 36; x += 5) box(img, x, oy, 3, 1, kSky0 + 2);
}

Image citypix1_picture() {
    Image img(320, 200, 0);
    // Each style takes a 64-wide column. Within it, bit 0 of v picks the 32-wide half and bit 1
    // the row. Pieces are 31 x 31 at 32 spacing, leaving 1-pixel gaps; for example, s = 2, v = 3
    // sits at (161, 33).
    for (int s = 0; s < 5; ++s)
        for (int v = 0; v < 4; ++v)
            in_piece(img, 64 * s + 1 + (v & 1) * 32, 1 + (v / 2) * 32, 31, 31, [&](Image& p) { house(p, 0, 0, s, v); });
    // Masks 0..7 fill the rows at y = 65 and masks 8..15 those at y = 73, each piece 24 wide; the
    // paved set repeats this at y = 81 and 89.
    for (int i = 0; i < 16; ++i) {
        street(img, (i & 7) * 24, (i / 8) * 8 + 65, i, false);
        street(img, (i & 7) * 24, (i / 8) * 8 + 81, i, true);
    }
    pylon(img, 192, 65);
    wall_piece(img, 0, 100, 43, false);
    wall_piece(img, 48, 100, 49, true);
    transit(img, 100, 100, false);
    transit(img, 150, 100, true);
    return img;
}

// ---------------------------------------------------------------------
// Improvements 2..24, 49 x 49, ground line at the bottom; `modern` is the
// sheet after the combustion engine.

struct Materials {
    int wall, side, roof, roof_side, trim, glass;
};

void improvement(Image& img, int ox, int oy, int number, bool modern) {
    // Before the combustion engine: sand walls and red tiles. After it: grey stone and glass. Only
    // the cases that use `m` change with this choice.
    const Materials m = modern ? Materials{kStone0 + 7, kStone0 + 4, kStone0 + 2, kStone0 + 1, kWhite, kSky0 + 1}
                               : Materials{kSand0 + 0, kSand0 + 2, kRed, kDarkRed, kCream, kDarkBrown};
    // The ground line is row 47 of the 49-row piece; most buildings start 4 columns in.
    const int base = oy + 47, x = ox + 4;
    switch (number) {
        case 2: {  // Barracks: long hall, parade ground, flag.
            oval(img, ox + 24, base - 4, 22, 4, kSand0 + 2);
            const Block b{x, base - 6, 30, 12, 10};
            if (modern) {
                draw_block(img, b, kOlive + 1, kOlive, -1);
                // The modern hall's roof is ten quadrilaterals, each one column narrower on each
                // side and half a row higher, layered into a curve.
                for (int i = 0; i < 10; ++i)
                    poly(img, {{b.x - 1 + i, b.base - 12}, {b.x + 31 - i, b.base - 12}, {b.x + 30 + 10 - i, b.base - 17 - i / 2},
                               {b.x + 10 - i, b.base - 17 - i / 2}}, kOlive);
                box(img, b.x + 11, b.base - 8, 8, 8, kBlack);
            } else {
                draw_block(img, b, m.wall, m.side, -1);
                long_roof(img, b, 3, m.roof, m.roof_side, m.roof_side);
                windows(img, b.x + 2, b.base - 9, 6, 1, 5, 0, 2, 3, kDarkBrown);
            }
            flag(img, ox + 42, base - 30, kRed);
            seg(img, ox + 42, base - 20, ox + 42, base - 4, kBlack);
            break;
        }
        case 3: {  // Granary: silos.
            for (int k = 0; k < 3; ++k) {
                // Modern silos are all 30 tall with domes. Older ones vary between 18 and 22 and
                // get straw cones.
                const int cx = ox + 12 + k * 12, h = modern ? 30 : 18 + (k & 1) * 4;
                box(img, cx - 5, base - h, 11, h, modern ? kStone0 + 7 : kSand0 + 1);
                box(img, cx + 2, base - h, 4, h, modern ? kStone0 + 5 : kSand0 + 3);
                if (modern) {
                    dome(img, cx, base - h, 5, kStone0 + 8, kStone0 + 6);
                } else {
                    poly(img, {{cx - 7, base - h + 1}, {cx + 7, base - h + 1}, {cx, base - h - 8}}, kStraw0 + 2);
                    poly(img, {{cx, base - h + 1}, {cx + 7, base - h + 1}, {cx, base - h - 8}}, kStraw0 + 4);
                }
                box(img, cx - 1, base - 5, 3, 5, kDarkBrown);
            }
            break;
        }
        case 4: {  // Temple: steps, columns, pediment.
            const int w = 34;
            box(img, x + 1, base - 3, w + 4, 3, kStone0 + 6);
            box(img, x + 3, base - 6, w, 3, kStone0 + 8);
            columns(img, x + 5, base - 22, 6, 5, 16, kStone0 + 10, kStone0 + 6);
            box(img, x + 3, base - 25, w, 3, kStone0 + 9);
            poly(img, {{x + 2, base - 25}, {x + w + 4, base - 25}, {x + 3 + w / 2, base - 34}}, kStone0 + 9);
            poly(img, {{x + 8, base - 26}, {x + w - 2, base - 26}, {x + 3 + w / 2, base - 31}}, modern ? kSky0 + 2 : kGold);
            px(img, x + 3 + w / 2, base - 35, kGold);
            break;
        }
        case 5: {  // Marketplace: awnings over stalls / a shopping hall.
            if (modern) {
                const Block b{x, base, 34, 18, 8};
                draw_block(img, b, kStone0 + 8, kStone0 + 5, kStone0 + 6);
                box(img, b.x + 2, base - 12, 30, 9, kSky0 + 1);
                for (int i = 0; i < 6; ++i) box(img, b.x + 2 + i * 5, base - 17, 5, 4, i % 2 ? kRed : kWhite);
                box(img, b.x + 14, base - 6, 6, 6, kBlack);
            } else {
                oval(img, ox + 24, base - 6, 23, 6, kSand0 + 2);
                for (int k = 0; k < 5; ++k) {
                    // Stalls 0..2 stand in the back row at columns 2, 17 and 32. Stalls 3 and 4
                    // come forward 10 rows and shift 7 columns right.
                    const int sx = ox + 2 + (k % 3) * 15 + (k / 3) * 7, sb = base - 12 + (k / 3) * 10;
                    box(img, sx + 1, sb - 10, 1, 10, kDarkBrown);
                    box(img, sx + 12, sb - 10, 1, 10, kDarkBrown);
                    box(img, sx + 1, sb - 5, 12, 5, kSkin0 + 4);
                    box(img, sx + 1, sb - 5, 12, 1, kSkin0 + 3);
                    // Each awning is six slanted strips alternating cream with red or blue; the
                    // colour alternates from stall to stall.
                    for (int i = 0; i < 6; ++i)
                        poly(img, {{sx + i * 2, sb - 10}, {sx + i * 2 + 2, sb - 10}, {sx + i * 2 + 4, sb - 15}, {sx + i * 2 + 2, sb - 15}},
                             i % 2 ? kCream : (k % 2 ? kSky0 + 2 : kRed));
                    box(img, sx + 3, sb - 7, 2, 2, kGold);
                    box(img, sx + 6, sb - 7, 2, 2, kGrass0 + 2);
                    box(img, sx + 9, sb - 7, 2, 2, kFlame);
                }
            }
            break;
        }
        case 6: {  // Library: tall arched windows under a low dome.
            const Block b{x + 2, base, 28, 20, 10};
            draw_block(img, b, m.wall, m.side, m.side);
            for (int i = 0; i < 4; ++i) {
                box(img, b.x + 3 + i * 7, base - 16, 3, 10, modern ? kSky0 + 1 : kDarkBrown);
                px(img, b.x + 4 + i * 7, base - 17, modern ? kSky0 + 1 : kDarkBrown);
            }
            dome(img, b.x + 19, base - 24, 8, modern ? kStone0 + 9 : kSkin0 + 1, modern ? kStone0 + 6 : kSkin0 + 3);
            box(img, b.x + 11, base - 4, 6, 4, kBlack);
            break;
        }
        case 7: {  // Courthouse: portico and a clock tower.
            const Block b{x, base, 32, 18, 8};
            draw_block(img, b, m.wall, m.side, -1);
            long_roof(img, b, 2, m.roof, m.roof_side, m.roof_side);
            columns(img, b.x + 9, base - 15, 4, 4, 15, kStone0 + 10, kStone0 + 6);
            poly(img, {{b.x + 7, base - 15}, {b.x + 25, base - 15}, {b.x + 16, base - 20}}, m.trim);
            box(img, b.x + 24, base - 36, 8, 18, m.wall);
            poly(img, {{b.x + 23, base - 36}, {b.x + 33, base - 36}, {b.x + 28, base - 43}}, m.roof);
            disc(img, b.x + 28, base - 31, 2, kWhite);
            px(img, b.x + 28, base - 32, kBlack);
            px(img, b.x + 29, base - 31, kBlack);
            break;
        }
        case 8: {  // City Walls: a stretch with two towers.
            wall_piece(img, ox + 1, base - 20, 47, false);
            for (int tx : {ox + 2, ox + 34}) {
                box(img, tx, base - 30, 12, 30, kStone0 + 7);
                box(img, tx + 9, base - 30, 3, 30, kStone0 + 5);
                for (int k = 0; k < 12; k += 4) box(img, tx + k, base - 33, 3, 3, kStone0 + 8);
                box(img, tx + 5, base - 24, 2, 4, kBlack);
            }
            break;
        }
        case 9: {  // Aqueduct: arches carrying a channel.
            box(img, ox, base - 34, 49, 5, kStone0 + 8);
            box(img, ox, base - 35, 49, 1, kSky0 + 1);
            for (int k = 0; k < 4; ++k) {
                const int ax = ox + k * 12;
                box(img, ax, base - 29, 4, 29, kStone0 + 6);
                box(img, ax + 3, base - 29, 1, 29, kStone0 + 4);
                poly(img, {{ax + 4, base - 29}, {ax + 12, base - 29}, {ax + 12, base - 27}, {ax + 8, base - 25}, {ax + 4, base - 27}},
                     kStone0 + 6);
            }
            box(img, ox + 48, base - 29, 1, 29, kStone0 + 6);
            break;
        }
        case 10: {  // Bank: solid block, columns, a gold coin.
            const Block b{x, base, 32, 22, 8};
            draw_block(img, b, kStone0 + 8, kStone0 + 5, kStone0 + 6);
            box(img, b.x, base - 22, 32, 3, kStone0 + 9);
            columns(img, b.x + 3, base - 18, 6, 5, 14, kStone0 + 10, kStone0 + 6);
            disc(img, b.x + 16, base - 27, 4, kGold);
            seg(img, b.x + 16, base - 30, b.x + 16, base - 24, kOrange);
            box(img, b.x, base - 4, 32, 1, kStone0 + 4);
            break;
        }
        case 11: {  // Cathedral: nave, twin towers, rose window.
            const Block b{x + 4, base, 26, 22, 12};
            draw_block(img, b, m.wall, m.side, -1);
            long_roof(img, b, 5, modern ? kStone0 + 3 : kCool0 + 2, kCool0 + 3, kCool0 + 1);
            for (int tx : {b.x - 3, b.x + 22}) {
                box(img, tx, base - 36, 7, 36, m.wall);
                box(img, tx + 5, base - 36, 2, 36, m.side);
                poly(img, {{tx - 1, base - 36}, {tx + 8, base - 36}, {tx + 3, base - 46}}, kCool0 + 2);
                box(img, tx + 2, base - 30, 2, 5, kBlack);
            }
            disc(img, b.x + 13, base - 14, 4, kViolet);
            disc(img, b.x + 13, base - 14, 1, kGold);
            box(img, b.x + 11, base - 6, 5, 6, kBlack);
            break;
        }
        case 12: {  // University: wings and a central dome.
            const Block b{x, base, 34, 16, 8};
            draw_block(img, b, m.wall, m.side, -1);
            long_roof(img, b, 2, m.roof, m.roof_side, m.roof_side);
            windows(img, b.x + 2, base - 13, 7, 2, 5, 6, 2, 3, m.glass);
            box(img, b.x + 12, base - 26, 12, 10, m.trim);
            dome(img, b.x + 18, base - 26, 7, modern ? kStone0 + 9 : kGrass0 + 2, modern ? kStone0 + 6 : kGrass0 + 4);
            seg(img, b.x + 18, base - 33, b.x + 18, base - 37, kBlack);
            // Station building and roof sit above the train line on the right.
            break;
        }
        case 13: {  // Mass transit: a station and a train on its line.
            box(img, ox, base - 12, 49, 2, kStone0 + 3);
            for (int px0 = ox + 3; px0 < ox + 49; px0 += 11) box(img, px0, base - 10, 2, 10, kStone0 + 5);
            box(img, ox + 4, base - 20, 34, 8, kSky0);
            box(img, ox + 4, base - 16, 34, 1, kRed);
            windows(img, ox + 6, base - 19, 6, 1, 5, 0, 3, 2, kSky0 + 2);
            box(img, ox + 30, base - 32, 18, 10, kStone0 + 7);
            poly(img, {{ox + 28, base - 32}, {ox + 49, base - 32}, {ox + 46, base - 36}, {ox + 31, base - 36}}, kStone0 + 3);
            break;
        }
        case 14: {  // Colosseum: an oval of arcades.
            oval(img, ox + 24, base - 20, 22, 9, kStone0 + 9);
            box(img, ox + 2, base - 20, 45, 18, kStone0 + 8);
            oval(img, ox + 24, base - 2, 22, 3, kStone0 + 8);
            oval(img, ox + 24, base - 20, 18, 6, kSand0 + 1);
            for (int row = 0; row < 3; ++row)
                for (int a = 0; a < 9; ++a) box(img, ox + 5 + a * 5, base - 17 + row * 5, 2, 3, kStone0 + 3);
            break;
        }
        case 15:
        case 16: {  // Factory and manufacturing plant: sawtooth halls, stacks.
            const bool big = number == 16;
            // The manufacturing plant is 8 wider, 4 taller and starts 3 columns further left than
            // the factory.
            const Block b{x - (big ? 3 : 0), base, big ? 38 : 30, big ? 16 : 12, 8};
            draw_block(img, b, modern ? kStone0 + 6 : kSkin0 + 5, modern ? kStone0 + 4 : kSkin0 + 6, -1);
            // A sawtooth roof tooth every 8 columns across the hall's width.
            for (int k = 0; k < b.w; k += 8)
                poly(img, {{b.x + k, base - b.h}, {b.x + k + 8, base - b.h}, {b.x + k + 8, base - b.h - 6}}, kCool0 + 2);
            windows(img, b.x + 2, base - b.h + 3, b.w / 6, 1, 6, 0, 4, 3, kSky0 + 1);
            // Two stacks for the factory, three for the plant; each stack stands 2 rows shorter
            // than the one before. The smoke seeds depend on the improvement number and the stack.
            for (int s = 0; s < (big ? 3 : 2); ++s) {
                const int sx = b.x + 4 + s * 10;
                box(img, sx, base - b.h - 20 + s * 2, 4, 20 - s * 2, kSkin0 + 6);
                box(img, sx, base - b.h - 20 + s * 2, 4, 1, kRed);
                smoke(img, sx + 2, base - b.h - 22 + s * 2, 4, uint32_t(number * 3 + s));
            }
            if (big) {
                oval(img, b.x + 40, base - 5, 5, 5, kStone0 + 8);
                box(img, b.x + 35, base - 5, 11, 5, kStone0 + 6);
            }
            break;
        }
        case 17: {  // SDI defence: radar and missile dome.
            dome(img, ox + 14, base, 12, kStone0 + 9, kStone0 + 6);
            box(img, ox + 13, base - 13, 2, 2, kBlack);
            seg(img, ox + 36, base, ox + 36, base - 20, kStone0 + 2);
            oval(img, ox + 36, base - 26, 10, 5, kStone0 + 10);
            oval(img, ox + 37, base - 26, 7, 3, kStone0 + 7);
            seg(img, ox + 36, base - 26, ox + 42, base - 36, kStone0 + 1);
            disc(img, ox + 42, base - 36, 1, kRed);
            break;
        }
        case 18: {  // Recycling centre: hall, conveyor, sorted heaps, the arrows.
            const Block b{x, base, 28, 16, 8};
            draw_block(img, b, kStone0 + 7, kStone0 + 4, kGrass0 + 3);
            box(img, b.x, base - 16, 28, 2, kGrass0 + 4);
            // Three chasing arrows round a triangle.
            const int tx = b.x + 14, ty = base - 9;
            seg(img, tx - 5, ty + 4, tx + 5, ty + 4, kGrass0 + 5);
            seg(img, tx - 5, ty + 4, tx, ty - 5, kGrass0 + 5);
            seg(img, tx + 5, ty + 4, tx, ty - 5, kGrass0 + 5);
            px(img, tx - 2, ty - 2, kGrass0 + 5);
            box(img, tx - 4, ty - 1, 2, 2, kGrass0 + 5);
            box(img, tx + 3, ty + 2, 2, 2, kGrass0 + 5);
            box(img, tx - 1, ty + 3, 2, 2, kGrass0 + 5);
            // The conveyor is a thick line from the hall's side down to the heaps on the right.
            thick(img, b.x + b.w + 2, base - 10, ox + 46, base - 18, 2, kStone0 + 2);
            oval(img, ox + 43, base - 3, 5, 3, kStone0 + 3);
            oval(img, ox + 34, base - 2, 4, 2, kSky0 + 1);
            oval(img, ox + 45, base - 2, 3, 2, kSkin0 + 5);
            break;
        }
        case 19: {  // Power plant: boiler house, tall stack, coal.
            const Block b{x, base, 26, 18, 8};
            draw_block(img, b, kSkin0 + 5, kSkin0 + 6, kStone0 + 2);
            windows(img, b.x + 3, base - 15, 4, 2, 6, 6, 3, 4, kGold);
            box(img, b.x + 30, base - 40, 5, 40, kStone0 + 6);
            // Red bands every 8 rows up the stack.
            for (int y = base - 38; y < base; y += 8) box(img, b.x + 30, y, 5, 2, kRed);
            smoke(img, b.x + 32, base - 42, 3, 77);
            oval(img, ox + 8, base - 2, 5, 2, kBlack);
            break;
        }
        case 20: {  // Hydro plant: dam wall, spillway, turbine house.
            poly(img, {{ox + 2, base - 34}, {ox + 46, base - 34}, {ox + 46, base}, {ox + 2, base}}, kStone0 + 7);
            poly(img, {{ox + 2, base - 34}, {ox + 46, base - 34}, {ox + 44, base - 38}, {ox + 4, base - 38}}, kWater0 + 3);
            for (int k = 0; k < 3; ++k) box(img, ox + 14 + k * 8, base - 34, 4, 28, kWater0 + 8 + k * 2);
            for (int k = 0; k < 3; ++k) oval(img, ox + 16 + k * 8, base - 5, 3, 2, kWhite);
            box(img, ox + 2, base - 12, 10, 12, kStone0 + 5);
            box(img, ox + 4, base - 9, 2, 3, kSky0 + 2);
            break;
        }
        case 21: {  // Nuclear plant: cooling tower and reactor dome.
            for (int y = 0; y < 34; ++y) {
                // The tower's half width is 8 + 6t², with t = (y - 22) / 22. It is 14 at the
                // ground (y = 0), narrowest at 8 at y = 22, and 9 again at the top row y = 33.
                const double t = (y - 22) / 22.0;
                const int half = int(8 + 6 * t * t);
                box(img, ox + 12 - half, base - y, half * 2, 1, kStone0 + 8);
                // The right half of each row is shaded.
                box(img, ox + 12 + half / 2, base - y, half - half / 2, 1, kStone0 + 6);
            }
            smoke(img, ox + 12, base - 36, 4, 99);
            dome(img, ox + 36, base, 10, kStone0 + 10, kStone0 + 7);
            box(img, ox + 26, base - 2, 21, 2, kStone0 + 4);
            disc(img, ox + 36, base - 6, 2, kGold);
            break;
        }
        case 22: {  // Space structural: a girder frame.
            for (int k = 0; k < 3; ++k) {
                const int gx = ox + 6 + k * 14;
                seg(img, gx, base, gx, base - 40, kStone0 + 8);
                seg(img, gx + 4, base, gx + 4, base - 40, kStone0 + 8);
                for (int y = base; y > base - 40; y -= 5) seg(img, gx, y, gx + 4, y - 5, kStone0 + 5);
            }
            for (int y : {base - 40, base - 20}) seg(img, ox + 6, y, ox + 38, y, kStone0 + 8);
            break;
        }
        case 23: {  // Space component: an engine on its stand.
            box(img, ox + 15, base - 38, 18, 22, kStone0 + 9);
            box(img, ox + 27, base - 38, 6, 22, kStone0 + 6);
            poly(img, {{ox + 17, base - 16}, {ox + 31, base - 16}, {ox + 37, base - 4}, {ox + 11, base - 4}}, kStone0 + 4);
            poly(img, {{ox + 19, base - 4}, {ox + 29, base - 4}, {ox + 26, base + 0}, {ox + 22, base + 0}}, kFlame);
            box(img, ox + 6, base - 4, 3, 4, kStone0 + 3);
            box(img, ox + 40, base - 4, 3, 4, kStone0 + 3);
            box(img, ox + 20, base - 32, 8, 2, kRed);
            break;
        }
        default: {  // Space module: a capsule with panels.
            oval(img, ox + 24, base - 22, 10, 14, kStone0 + 9);
            box(img, ox + 28, base - 34, 6, 24, kStone0 + 7);
            box(img, ox + 20, base - 28, 8, 6, kSky0 + 1);
            for (int side : {-1, 1}) {
                const int sx = side < 0 ? ox + 1 : ox + 35;
                box(img, sx, base - 28, 13, 10, kViolet);
                for (int k = 0; k < 13; k += 4) seg(img, sx + k, base - 28, sx + k, base - 19, kDarkViolet);
            }
            box(img, ox + 20, base - 6, 8, 6, kStone0 + 3);
            break;
        }
    }
}

Image improvements_picture(bool modern) {
    Image img(320, 200, 0);
    // Improvements 2..24 become pieces 0..22: four per column, columns 50 apart. Number 24 is
    // piece 22, at column 5, row 2, position (251, 101).
    for (int n = 2; n <= 24; ++n) {
        const int i = n - 2;
        in_piece(img, (i / 4) * 50 + 1, (i & 3) * 50 + 1, 49, 49, [&](Image& p) { improvement(p, 0, 0, n, modern); });
    }
    return img;
}

// ---------------------------------------------------------------------
// Wonders, each in the rectangle the game cuts from its sheet: the four
// fixed wonders in "wonders2.pic", the others in "wonders.pic".

void pyramid(Image& img, int cx, int base, int half) {
    // Lit left half and shaded right half; the height is three quarters of the half base.
    poly(img, {{cx - half, base}, {cx, base - half * 3 / 4}, {cx, base}}, kStraw0 + 1);
    poly(img, {{cx, base}, {cx, base - half * 3 / 4}, {cx + half, base}}, kStraw0 + 4);
    // Course lines every 3 rows on the lit face, shortening with the slope toward the apex.
    for (int y = base - 3; y > base - half * 3 / 4; y -= 3) {
        const int w = (y - (base - half * 3 / 4)) * 4 / 3;
        seg(img, cx - w, y, cx - 1, y, kStraw0 + 2);
    }
}

// Wonder w drawn into the rectangle (x, y, w, h).
void wonder(Image& img, int w, int x, int y, int width, int height) {
    // `base` is the rectangle's bottom row and `cx` its centre column; the wonders stand on
    // `base`.
    const int base = y + height - 1, cx = x + width / 2;
    switch (w) {
        case 1:  // Pyramids along the horizon.
            pyramid(img, x + 150, base, 36);
            pyramid(img, x + 95, base, 28);
            pyramid(img, x + 50, base, 20);
            pyramid(img, x + 20, base, 12);
            break;
        case 2: {  // Hanging Gardens: terraces with trailing green.
            for (int k = 0; k < 4; ++k) {
                // Four terraces, each 14 narrower than the one below and 10 rows higher.
                const int tw = width - 8 - k * 14, tx = cx - tw / 2, ty = base - 10 - k * 10;
                box(img, tx, ty, tw, 10, kSand0 + 1);
                box(img, tx, ty, tw, 2, kGrass0 + 2);
                // Vine lengths vary with (i * 7) % 5, so neighbouring strands differ.
                for (int i = tx; i < tx + tw; i += 3) seg(img, i, ty + 2, i, ty + 3 + (i * 7) % 5, kGrass0 + 4);
                for (int i = tx + 4; i < tx + tw - 4; i += 8) box(img, i, ty + 5, 2, 4, kDarkBrown);
            }
            disc(img, cx - 3, base - 46, 3, kGrass0 + 3);
            disc(img, cx + 3, base - 45, 3, kGrass0 + 5);
            break;
        }
        case 3: {  // Colossus: a bronze giant astride the harbour mouth.
            // A quay 44 wide at each edge of the rectangle, with a plinth for each foot near the
            // centre.
            box(img, x, base - 4, 44, 4, kStone0 + 6);
            box(img, x + width - 44, base - 4, 44, 4, kStone0 + 6);
            box(img, cx - 18, base - 8, 9, 8, kStone0 + 7);
            box(img, cx + 9, base - 8, 9, 8, kStone0 + 7);
            thick(img, cx - 13, base - 8, cx - 3, base - 20, 4, kClay);
            thick(img, cx + 13, base - 8, cx + 3, base - 20, 4, kBrown);
            poly(img, {{cx - 5, base - 31}, {cx + 5, base - 31}, {cx + 6, base - 19}, {cx - 6, base - 19}}, kClay);
            poly(img, {{cx + 1, base - 31}, {cx + 5, base - 31}, {cx + 6, base - 19}, {cx + 2, base - 19}}, kBrown);
            thick(img, cx - 5, base - 29, cx - 8, base - 20, 2, kBrown);
            disc(img, cx, base - 33, 3, kClay);
            for (int r = -2; r <= 2; ++r) px(img, cx + r * 2, base - 37 - (r == 0 ? 1 : 0), kGold);
            thick(img, cx + 4, base - 29, cx + 10, base - 35, 2, kClay);
            disc(img, cx + 10, base - 36, 1, kDarkBrown);
            disc(img, cx + 10, base - 37, 1, kFlame);
            px(img, cx + 10, base - 37, kGold);
            break;
        }
        case 4: {  // Lighthouse: a tapering tower with its fire.
            oval(img, cx, base - 3, 18, 3, kStone0 + 3);
            // Over 62 rows the half width steps down from 9 to 3, one step every 9 rows. The
            // colour bands alternate every 12 rows, and the right part of each row is shaded.
            for (int j = 0; j < 62; ++j) {
                const int half = 9 - j / 9;
                box(img, cx - half, base - 6 - j, half * 2 + 1, 1, (j / 12) % 2 ? kStone0 + 9 : kCream);
                box(img, cx + half / 2, base - 6 - j, half - half / 2 + 1, 1, kStone0 + 6);
            }
            box(img, cx - 5, base - 72, 11, 4, kStone0 + 4);
            disc(img, cx, base - 75, 4, kFlame);
            disc(img, cx, base - 75, 2, kGold);
            box(img, cx - 1, base - 16, 2, 4, kBlack);
            break;
        }
        case 5: {  // Great Library: colonnade and scroll racks.
            box(img, x + 1, base - 4, width - 2, 4, kStone0 + 6);
            box(img, x + 3, base - 34, width - 6, 30, kSand0 + 1);
            columns(img, x + 5, base - 30, 6, 6, 26, kStone0 + 10, kStone0 + 6);
            poly(img, {{x + 1, base - 34}, {x + width - 1, base - 34}, {cx, base - 46}}, kStone0 + 9);
            disc(img, cx, base - 39, 2, kGold);
            break;
        }
        case 6: {  // Oracle: a round shrine on a rock, vapour rising.
            poly(img, {{x + 2, base}, {x + 10, base - 14}, {x + width - 12, base - 16}, {x + width - 2, base}}, kStone0 + 4);
            box(img, cx - 16, base - 36, 32, 20, kStone0 + 9);
            columns(img, cx - 15, base - 34, 7, 5, 18, kStone0 + 10, kStone0 + 6);
            dome(img, cx, base - 36, 16, kStone0 + 8, kStone0 + 6);
            smoke(img, cx + 2, base - 16, 4, 6);
            break;
        }
        case 7: {  // Great Wall: climbing the hills from the corner.
            // The wall's top climbs about 58 rows across the full width, plus a 4-pixel wave. The
            // `max(1, width)` keeps the division defined for a zero width.
            auto ridge_y = [&](int i) { return y + 4 + i * 58 / std::max(1, width) + int(4 * std::sin(i * 0.16)); };
            for (int i = 0; i < width; ++i) {
                const int t = ridge_y(i);
                box(img, x + i, t + 2, 1, 8, kStone0 + 5 + (i % 5 == 0 ? -1 : 0));
                box(img, x + i, t, 1, 2, kStone0 + 8);
                if (i % 4 < 2) px(img, x + i, t - 1, kStone0 + 7);
                // Grass fills from below the wall to the rectangle's bottom; the count is clamped
                // at 0 where the wall already reaches it.
                box(img, x + i, t + 10, 1, std::max(0, height - (t + 10 - y)), kGrass0 + 2);
            }
            // A tower every 22 columns, placed on the ridge at its own column.
            for (int i = 6; i < width - 6; i += 22) {
                const int t = ridge_y(i);
                box(img, x + i - 4, t - 7, 10, 15, kStone0 + 7);
                box(img, x + i + 3, t - 7, 3, 15, kStone0 + 5);
                for (int k = 0; k < 10; k += 3) box(img, x + i - 4 + k, t - 9, 2, 2, kStone0 + 8);
                box(img, x + i, t - 3, 2, 3, kBlack);
            }
            break;
        }
        case 8: {  // The sea-exploration wonder: a tall ship at its quay.
            box(img, x, base - 6, width, 6, kStone0 + 6);
            poly(img, {{x + 4, base - 14}, {x + width - 4, base - 14}, {x + width - 10, base - 6}, {x + 10, base - 6}}, kBrown);
            for (int m = 0; m < 3; ++m) {
                // The middle mast is tallest; the outer two start 8 rows lower.
                const int mx = x + 11 + m * 14, top = base - 56 + (m == 1 ? 0 : 8);
                seg(img, mx, base - 14, mx, top, kDarkBrown);
                for (int s = 0; s < 3; ++s) {
                    // Three sails per mast, narrowing downward from 11 to 7 pixels, with a yard
                    // line at each sail's top.
                    const int sw = 11 - 2 * s, sy = top + 4 + s * 12;
                    box(img, mx - sw / 2, sy, sw, 9, kCream);
                    box(img, mx - sw / 2, sy + 8, sw, 1, kSand0 + 1);
                    seg(img, mx - sw / 2 - 1, sy, mx + sw / 2 + 1, sy, kDarkBrown);
                }
            }
            flag(img, x + 25, base - 60, kRed);
            break;
        }
        case 9: {  // The chapel wonder: a chapel and its bell tower.
            const Block b{x + 2, base, 28, 20, 8};
            draw_block(img, b, kCream, kSand0 + 1, -1);
            gable_roof(img, b, 10, kCream, kRed, kDarkRed);
            disc(img, b.x + 14, base - 13, 3, kSky0 + 2);
            box(img, x + 38, base - 48, 9, 48, kSand0);
            box(img, x + 44, base - 48, 3, 48, kSand0 + 2);
            box(img, x + 40, base - 44, 4, 5, kBlack);
            poly(img, {{x + 37, base - 48}, {x + 48, base - 48}, {x + 42, base - 54}}, kRed);
            break;
        }
        case 10: {  // The observatory wonder: a slit dome and its telescope.
            box(img, x + 6, base - 22, width - 12, 22, kStone0 + 8);
            box(img, x + width - 12, base - 22, 6, 22, kStone0 + 6);
            dome(img, cx, base - 22, 20, kStone0 + 10, kStone0 + 7);
            poly(img, {{cx - 2, base - 22}, {cx + 2, base - 22}, {cx + 6, base - 41}, {cx + 2, base - 42}}, kBlack);
            thick(img, cx, base - 30, cx + 10, base - 46, 3, kGold);
            break;
        }
        case 11: {  // The theatre wonder: curtains and the two masks.
            box(img, x + 2, base - 38, width - 4, 38, kSand0);
            box(img, x + 6, base - 30, width - 12, 26, kDarkRed);
            for (int k = x + 8; k < x + width - 6; k += 3) seg(img, k, base - 30, k, base - 5, kRed);
            box(img, x + 6, base - 17, width - 12, 13, kBlack);
            poly(img, {{x, base - 38}, {x + width, base - 38}, {cx, base - 49}}, kGold);
            disc(img, cx - 6, base - 42, 3, kWhite);
            disc(img, cx + 6, base - 42, 3, kStone0 + 3);
            px(img, cx - 7, base - 43, kBlack);
            px(img, cx + 5, base - 43, kBlack);
            break;
        }
        case 12: {  // The college wonder: halls and a tower with a lens.
            const Block b{x + 2, base, 34, 22, 8};
            draw_block(img, b, kCream, kSand0 + 1, -1);
            long_roof(img, b, 3, kRed, kDarkRed, kDarkRed);
            windows(img, b.x + 3, base - 18, 6, 2, 5, 8, 2, 4, kDarkBrown);
            box(img, x + 40, base - 56, 10, 56, kCream);
            box(img, x + 47, base - 56, 3, 56, kSand0 + 1);
            for (int yy = base - 52; yy < base - 4; yy += 8) box(img, x + 42, yy, 4, 3, kDarkBrown);
            thick(img, x + 44, base - 56, x + 52, base - 58, 2, kGold);
            break;
        }
        case 13: {  // The cathedral wonder: a soaring spire.
            box(img, x + 4, base - 30, width - 8, 30, kStone0 + 8);
            box(img, x + width - 10, base - 30, 6, 30, kStone0 + 6);
            box(img, cx - 6, base - 44, 12, 14, kStone0 + 9);
            poly(img, {{cx - 7, base - 44}, {cx + 7, base - 44}, {cx, base - 67}}, kCool0 + 2);
            seg(img, cx, base - 67, cx, base - 44, kCool0 + 3);
            disc(img, cx, base - 20, 5, kViolet);
            disc(img, cx, base - 20, 2, kGold);
            box(img, cx - 3, base - 8, 6, 8, kBlack);
            break;
        }
        case 14: {  // The voyage wonder: a hall of the world with its globe.
            const Block b{x + 4, base, 40, 18, 10};
            draw_block(img, b, kCream, kSand0 + 1, kSand0 + 2);
            windows(img, b.x + 3, base - 14, 7, 1, 5, 0, 3, 8, kDarkBrown);
            draw_globe(img, b.x + 22, base - 30, 10, 3);
            seg(img, b.x + 22, base - 20, b.x + 22, base - 18, kGold);
            break;
        }
        case 15: {  // Hoover Dam: the long wall and its lake.
            box(img, x, y, width, 5, kWater0 + 4);
            for (int i = 0; i < width; ++i) px(img, x + i, y + 1 + (i / 4) % 2, kWater0 + 10);
            poly(img, {{x, y + 5}, {x + width, y + 5}, {x + width - 6, base}, {x + 6, base}}, kStone0 + 8);
            for (int i = x + 10; i < x + width - 10; i += 20) box(img, i, y + 5, 6, height - 5, kStone0 + 6);
            box(img, x, y + 4, width, 1, kStone0 + 10);
            break;
        }
        case 16: {  // Women's Suffrage: a figure with a banner on a plinth.
            box(img, x + 3, base - 12, width - 6, 12, kStone0 + 7);
            box(img, x + 1, base - 3, width - 2, 3, kStone0 + 5);
            box(img, cx - 3, base - 30, 7, 18, kViolet);
            disc(img, cx, base - 33, 3, kSkin0 + 1);
            seg(img, cx + 4, base - 26, cx + 7, base - 44, kDarkBrown);
            box(img, cx + 7, base - 44, 3, 8, kWhite);
            box(img, cx + 7, base - 40, 3, 2, kViolet);
            break;
        }
        case 17: {  // Manhattan Project: a test tower under the atom.
            seg(img, cx - 8, base, cx - 2, base - 26, kStone0 + 5);
            seg(img, cx + 8, base, cx + 2, base - 26, kStone0 + 5);
            // Four cross braces, each one 6 rows higher and drawn slightly narrower.
            for (int k = 0; k < 24; k += 6) seg(img, cx - 7 + k / 4, base - k, cx + 7 - k / 4, base - k - 6, kStone0 + 3);
            box(img, cx - 3, base - 30, 7, 5, kStone0 + 8);
            for (int k = 0; k < 3; ++k)
                for (int a = 0; a < 24; ++a) {
                    // Three ellipses 10 across by 4 round the centre, turned by 0°, 60° and 120°
                    // (k * 1.047 rad). Each is traced by 24 points 15° apart (0.2618 rad), and the
                    // height is squashed to 0.8.
                    const double t = a * 0.2618, r = k * 1.047;
                    px(img, cx + int(std::lround(10 * std::cos(t) * std::cos(r) - 4 * std::sin(t) * std::sin(r))),
                       base - 38 + int(std::lround(0.8 * (10 * std::cos(t) * std::sin(r) + 4 * std::sin(t) * std::cos(r)))), kSky0 + 2);
                }
            disc(img, cx, base - 38, 2, kGold);
            break;
        }
        case 18: {  // United Nations: a slab tower and a row of flags.
            box(img, cx - 10, base - 56, 20, 50, kStone0 + 8);
            box(img, cx + 6, base - 56, 4, 50, kStone0 + 5);
            for (int yy = base - 54; yy < base - 8; yy += 3) box(img, cx - 9, yy, 15, 2, kSky0 + 1);
            box(img, x, base - 8, width, 8, kStone0 + 7);
            for (int k = 0; k < 5; ++k) flag(img, x + 3 + k * 11, base - 22, k % 2 ? kSky0 + 2 : (k == 2 ? kGold : kRed));
            break;
        }
        case 19: {  // Apollo Program: a rocket on its pad beside the gantry.
            box(img, x + 2, base - 4, width - 4, 4, kStone0 + 4);
            box(img, cx - 4, base - 64, 9, 60, kWhite);
            box(img, cx + 2, base - 64, 3, 60, kStone0 + 9);
            for (int yy = base - 40; yy > base - 64; yy -= 12) box(img, cx - 4, yy, 9, 2, kBlack);
            poly(img, {{cx - 4, base - 64}, {cx + 5, base - 64}, {cx, base - 78}}, kStone0 + 9);
            poly(img, {{cx - 4, base - 12}, {cx - 10, base - 4}, {cx - 4, base - 4}}, kStone0 + 6);
            poly(img, {{cx + 5, base - 12}, {cx + 11, base - 4}, {cx + 5, base - 4}}, kStone0 + 6);
            for (int gx : {x + 6, x + 12}) seg(img, gx, base - 4, gx, base - 70, kRed);
            for (int yy = base - 8; yy > base - 70; yy -= 6) seg(img, x + 6, yy, x + 12, yy - 6, kRed);
            seg(img, x + 12, base - 50, cx - 4, base - 50, kRed);
            break;
        }
        case 20: {  // SETI Program: the great dish.
            box(img, cx - 3, base - 20, 7, 20, kStone0 + 6);
            seg(img, cx - 12, base, cx, base - 18, kStone0 + 4);
            seg(img, cx + 12, base, cx, base - 18, kStone0 + 4);
            for (int j = 0; j < 14; ++j) {
                // Each row's half width is 2 * sqrt(196 - (j - 13)²). The top row, j = 13, is 28
                // wide on each side; the bottom row, j = 0, is 10. Every third row is grey.
                const int half = int(std::sqrt(std::max(0, 196 - (j - 13) * (j - 13))) * 2.0);
                box(img, cx - half, base - 22 - j, half * 2, 1, j % 3 ? kWhite : kStone0 + 9);
            }
            seg(img, cx, base - 30, cx, base - 48, kStone0 + 3);
            disc(img, cx, base - 49, 2, kRed);
            break;
        }
        default: {  // Cure for Cancer: a research tower and its helix.
            box(img, x + 2, base - 44, width - 4, 44, kWhite);
            box(img, x + width - 8, base - 44, 6, 44, kStone0 + 9);
            for (int j = 0; j < 36; ++j) {
                // Two strands 5 pixels either side of centre, in opposite phase, with a rung every
                // 4 rows.
                const int off = int(std::lround(5 * std::sin(j * 0.35)));
                px(img, cx - 1 + off, base - 6 - j, kGrass0 + 3);
                px(img, cx - 1 - off, base - 6 - j, kSky0 + 2);
                if (j % 4 == 0) seg(img, cx - 1 - off, base - 6 - j, cx - 1 + off, base - 6 - j, kStone0 + 6);
            }
            box(img, x + 1, base - 48, width - 2, 4, kGrass0 + 3);
            break;
        }
    }
}

Image wonders_picture(bool fixed_sheet) {
    Image img(320, 200, 0);
    for (int w = 1; w <= 21; ++w) {
        const auto number = static_cast<int16_t>(w);
        // Wonders 1..21 are split between the two sheets by `is_fixed_wonder`. Each is drawn at
        // the rectangle `wonder_picture_rect` gives, so it lands where the game cuts.
        if (game::is_fixed_wonder(number) != fixed_sheet) continue;
        const game::SheetRect r = game::wonder_picture_rect(number);
        in_piece(img, r.x, r.y, r.width, r.height, [&](Image& p) { wonder(p, w, 0, 0, r.width, r.height); });
    }
    return img;
}

// ---------------------------------------------------------------------
// People, drawn from their joints: the citizens face the viewer, the
// figures of the animations walk in profile.

struct Look {
    int skin, hair, top, top_shade, legs, shoes;
    int hat = -1;      // colour of a hat or cap
    bool robe = false;  // a long garment instead of trousers
};

// `facing` 0 looks at the viewer, +1 or -1 is a profile facing right or left.
void figure_head(Image& img, int cx, int top, const Look& k, int mood, int facing) {
    // A face of radius 4 centred 4 rows below `top`, then a hat or hair over it.
    disc(img, cx, top + 4, 4, k.skin);
    if (k.hat >= 0) {
        box(img, cx - 4, top - 1, 9, 3, k.hat);
        box(img, cx - 5, top + 1, 11, 1, k.hat);
    } else {
        box(img, cx - 4, top, 9, 2, k.hair);
        px(img, cx - 4, top + 2, k.hair);
        px(img, cx + 4, top + 2, k.hair);
    }
    // A profile shows one eye and the mouth on the facing side; mood 2 makes the mouth red.
    if (facing != 0) {
        px(img, cx + 2 * facing, top + 3, kBlack);
        px(img, cx + 3 * facing, top + 6, mood == 2 ? kDarkRed : kSkin0 + 5);
        return;
    }
    px(img, cx - 2, top + 3, kBlack);
    px(img, cx + 2, top + 3, kBlack);
    switch (mood) {
        case 0:  // a broad smile
            px(img, cx - 2, top + 5, kDarkRed);
            px(img, cx + 2, top + 5, kDarkRed);
            box(img, cx - 1, top + 6, 3, 1, kDarkRed);
            break;
        case 2:  // a frown and angry brows
            box(img, cx - 1, top + 5, 3, 1, kDarkRed);
            px(img, cx - 2, top + 6, kDarkRed);
            px(img, cx + 2, top + 6, kDarkRed);
            px(img, cx - 3, top + 2, kBlack);
            px(img, cx + 3, top + 2, kBlack);
            break;
        default:
            box(img, cx - 1, top + 6, 3, 1, kSkin0 + 5);
            break;
    }
}

// A citizen facing the viewer: the feet at (cx, base); arm angles in
// degrees from hanging down (positive outwards).
void citizen(Image& img, int cx, int base, const Look& k, int mood, int left_arm, int right_arm) {
    // The hip is 20 and the shoulders 35 rows above the feet, the head 11 rows above the
    // shoulders.
    const int hip = base - 20, shoulder = base - 35;
    if (k.robe) {
        poly(img, {{cx - 5, shoulder}, {cx + 5, shoulder}, {cx + 7, base - 2}, {cx - 7, base - 2}}, k.top);
        poly(img, {{cx + 1, shoulder}, {cx + 5, shoulder}, {cx + 7, base - 2}, {cx + 2, base - 2}}, k.top_shade);
        box(img, cx - 4, base - 2, 3, 2, k.shoes);
        box(img, cx + 2, base - 2, 3, 2, k.shoes);
    } else {
        box(img, cx - 4, hip, 4, 18, k.legs);
        box(img, cx + 1, hip, 4, 18, k.legs);
        box(img, cx - 5, base - 2, 5, 2, k.shoes);
        box(img, cx + 1, base - 2, 5, 2, k.shoes);
        box(img, cx - 5, shoulder, 11, 16, k.top);
        box(img, cx + 2, shoulder, 4, 16, k.top_shade);
    }
    box(img, cx - 5, hip - 1, 11, 2, k.robe ? k.top_shade : kDarkBrown);
    auto arm = [&](int side, int degrees) {
        const double a = degrees * 3.14159265 / 180.0;
        const double sx = cx + side * 6, sy = shoulder + 2;
        // 0° hangs straight down; `side` mirrors the sine so positive angles point away from the
        // body. At 150° the hand lies about 6.5 out and 11 above the shoulder point, since cos
        // 150° is about -0.87.
        const double ex = sx + side * 13 * std::sin(a), ey = sy + 13 * std::cos(a);
        // The right arm uses the shade colour, matching the body's shaded right side.
        thick(img, sx, sy, ex, ey, 3, side < 0 ? k.top : k.top_shade);
        disc(img, int(std::lround(ex)), int(std::lround(ey)), 1, k.skin);
    };
    arm(-1, left_arm);
    arm(1, right_arm);
    box(img, cx - 1, shoulder - 2, 3, 2, k.skin);
    figure_head(img, cx, shoulder - 11, k, mood, 0);
}

void pop_figure(Image& img, int ox, int oy, int index, bool industrial) {
    const int cx = ox + 17, base = oy + 49;
    // Only the skin tone depends on the index, cycling through three shades; each case then sets
    // the clothes.
    Look k{kSkin0 + 1 + (index % 3), kDarkBrown, kSky0 + 2, kSky0 + 2, kBrown, kBlack};
    // Figures from before industry wear robes; cases 7 and the default set `robe` themselves,
    // overriding this.
    k.robe = !industrial;
    switch (index) {
        case 0:
            k.top = kGold;
            k.top_shade = kOrange;
            k.legs = kSky0 + 1;
            citizen(img, cx, base, k, 0, 150, 150);
            break;
        case 1:
            k.top = industrial ? kGrass0 + 1 : kGrass0 + 2;
            k.top_shade = kGrass0 + 3;
            k.hair = kGold;
            citizen(img, cx, base, k, 0, 20, 160);
            break;
        case 2:
            k.top = industrial ? kSky0 + 1 : kCream;
            k.top_shade = industrial ? kSky0 + 2 : kSand0 + 1;
            k.legs = kBrown;
            if (industrial) k.hat = kStone0 + 2;
            citizen(img, cx, base, k, 1, 10, 10);
            break;
        case 3:
            k.top = industrial ? kSkin0 + 4 : kSand0 + 1;
            k.top_shade = industrial ? kSkin0 + 5 : kSand0 + 2;
            k.legs = kStone0 + 2;
            citizen(img, cx, base, k, 1, 35, 35);
            break;
        case 4:
            k.top = kStone0 + 3;
            k.top_shade = kStone0 + 1;
            k.legs = kStone0;
            k.hair = kBlack;
            citizen(img, cx, base, k, 2, 5, 5);
            break;
        case 5:
            k.top = kDarkRed;
            k.top_shade = kDarkViolet;
            k.legs = kStone0 + 1;
            citizen(img, cx, base, k, 2, 10, 165);
            break;
        case 6: {  // taxman with his purse
            k.top = industrial ? kBlack + 2 : kViolet;
            k.top_shade = industrial ? kBlack + 1 : kDarkViolet;
            k.legs = kBlack + 1;
            k.hat = industrial ? kBlack : kDarkViolet;
            citizen(img, cx, base, k, 1, 10, 45);
            oval(img, cx + 14, base - 22, 4, 4, kGold);
            box(img, cx + 13, base - 27, 3, 2, kOrange);
            px(img, cx + 14, base - 22, kOrange);
            break;
        }
        case 7: {  // scientist in a white coat with a flask
            k.top = kWhite;
            k.top_shade = kStone0 + 9;
            k.legs = kStone0 + 2;
            k.hair = kStone0 + 8;
            k.robe = true;
            citizen(img, cx, base, k, 1, 10, 60);
            poly(img, {{cx + 16, base - 32}, {cx + 18, base - 32}, {cx + 21, base - 25}, {cx + 13, base - 25}}, kSky0 + 1);
            box(img, cx + 14, base - 28, 6, 3, kGrass0 + 1);
            break;
        }
        default: {  // entertainer in motley with a lute
            k.top = kRed;
            k.top_shade = kGold;
            k.legs = kViolet;
            k.robe = false;
            citizen(img, cx, base, k, 0, 60, 40);
            poly(img, {{cx - 5, base - 45}, {cx - 12, base - 48}, {cx - 3, base - 42}}, kRed);
            poly(img, {{cx + 5, base - 45}, {cx + 12, base - 48}, {cx + 3, base - 42}}, kGold);
            px(img, cx - 12, base - 48, kWhite);
            px(img, cx + 12, base - 48, kWhite);
            oval(img, cx + 2, base - 24, 5, 4, kSkin0 + 4);
            thick(img, cx + 5, base - 26, cx + 14, base - 34, 2, kSkin0 + 6);
            break;
        }
    }
}

Image pop_picture() {
    Image img(320, 200, 0);
    for (int i = 0; i < 9; ++i) {
        // Nine figures 35 apart; the industrial set fills the row at y = 1 and the earlier set the
        // row at y = 52.
        in_piece(img, 35 * i + 1, 1, 34, 50, [&](Image& p) { pop_figure(p, 0, 0, i, true); });
        in_piece(img, 35 * i + 1, 52, 34, 50, [&](Image& p) { pop_figure(p, 0, 0, i, false); });
    }
    return img;
}

// A walker in profile facing `dir` (+1 right, -1 left) at phase (0..1) of
// its stride; `arms_up` raises both arms (cheering), `carry` holds a pole
// with the given top (0 none, 1 torch, 2 placard, 3 spear, 4 musket,
// 5 flowers, 6 flag).
struct Walk {
    int dir = 1;
    double phase = 0;
    bool arms_up = false;
    int carry = 0;
    int leap = 0;  // extra lift for a dancer
};

void walker(Image& img, int cx, int base, const Look& k, const Walk& w) {
    // `a` is the stride's swing, sin of the full phase. The body bobs by |cos| * 1.5, rising twice
    // per stride, plus the dancer's `leap`.
    const double a = std::sin(w.phase * 6.2831853);
    const double bob = std::abs(std::cos(w.phase * 6.2831853)) * 1.5 + w.leap;
    const double hip_y = base - 22 - bob, hip_x = cx;
    const double sh_y = hip_y - 16;
    // Legs: thigh and shin, the far leg first. The leg swinging forward
    // bends its knee and lifts its foot, so no two frames of a stride match.
    const double c = std::cos(w.phase * 6.2831853);
    auto leg = [&](double swing, double lift, int colour) {
        // The thigh is 10 long at swing * 0.55 rad. The shin is 11 long, bent back by lift * 0.9
        // only while lift is positive, which is when the leg swings forward.
        const double kx = hip_x + w.dir * 10 * std::sin(swing * 0.55), ky = hip_y + 10 * std::cos(swing * 0.55);
        const double bend = std::max(0.0, lift) * 0.9;
        const double fx = kx + w.dir * 11 * std::sin(swing * 0.55 - bend), fy = ky + 11 * std::cos(swing * 0.55 - bend);
        thick(img, hip_x, hip_y, kx, ky, 4, colour);
        thick(img, kx, ky, fx, fy, 3, colour);
        box(img, int(fx) - (w.dir < 0 ? 3 : 0), int(fy), 4, 2, k.shoes);
    };
    // The far leg takes -a and -c so it moves opposite the near leg. It is drawn before the body
    // so the body covers it; the near leg is drawn after.
    leg(-a, -c, k.robe ? k.top_shade : k.legs);
    auto arm = [&](double swing, int colour, bool front) {
        double ex, ey;
        // A raised pair of arms takes precedence over carrying, and carrying over swinging; only
        // the front arm holds a carried pole.
        if (w.arms_up) {
            ex = hip_x + w.dir * (front ? 5 : -2) + w.dir * 3 * swing;
            ey = sh_y - 13;
        } else if (w.carry && front) {
            ex = hip_x + w.dir * 8;
            ey = sh_y + 6;
        } else {
            ex = hip_x + w.dir * 10 * std::sin(swing * 0.6);
            ey = sh_y + 2 + 12 * std::cos(swing * 0.6);
        }
        thick(img, hip_x, sh_y + 2, ex, ey, 3, colour);
        disc(img, int(std::lround(ex)), int(std::lround(ey)), 1, k.skin);
        return std::make_pair(ex, ey);
    };
    // The far arm is drawn before the body and the front arm after it. The front arm returns its
    // hand position so the carried object is drawn there.
    arm(a, k.top_shade, false);
    if (k.robe)
        poly(img, {{int(hip_x) - 4, int(sh_y)}, {int(hip_x) + 4, int(sh_y)}, {int(hip_x) + 6, int(hip_y) + 10}, {int(hip_x) - 6, int(hip_y) + 10}},
             k.top);
    else
        box(img, int(hip_x) - 4, int(sh_y), 9, int(hip_y - sh_y) + 2, k.top);
    leg(a, c, k.robe ? k.top : k.legs);
    const auto hand = arm(-a, k.top, true);
    // The head sits one pixel toward the facing side. Torch and placard carriers frown (mood 2);
    // the others smile.
    figure_head(img, int(hip_x) + w.dir, int(sh_y) - 11, k, w.carry == 1 || w.carry == 2 ? 2 : 0, w.dir);
    const int hx = int(std::lround(hand.first)), hy = int(std::lround(hand.second));
    switch (w.carry) {
        case 1:  // torch
            seg(img, hx, hy + 4, hx + w.dir * 2, hy - 12, kDarkBrown);
            disc(img, hx + w.dir * 2, hy - 14, 2, kFlame);
            // The flame's tip height changes with |a|, so it flickers over the stride.
            px(img, hx + w.dir * 2, hy - 14 - int(1 + 2 * std::abs(a)), kGold);
            break;
        case 2:  // placard
            seg(img, hx, hy + 4, hx, hy - 14, kDarkBrown);
            box(img, hx - 7, hy - 24, 15, 10, kWhite);
            box(img, hx - 5, hy - 21, 11, 1, kDarkRed);
            box(img, hx - 5, hy - 18, 8, 1, kDarkRed);
            break;
        case 3:  // spear and shield
            seg(img, hx - w.dir * 2, hy + 10, hx + w.dir * 4, hy - 22, kDarkBrown);
            poly(img, {{hx + w.dir * 4, hy - 27}, {hx + w.dir * 6, hy - 22}, {hx + w.dir * 2, hy - 22}}, kStone0 + 8);
            oval(img, int(hip_x) + w.dir * 6, int(sh_y) + 8, 4, 7, kRed);
            px(img, int(hip_x) + w.dir * 6, int(sh_y) + 8, kGold);
            break;
        case 4:  // musket on the shoulder
            seg(img, hx - w.dir * 4, hy + 2, hx + w.dir * 6, hy - 18, kDarkBrown);
            seg(img, hx + w.dir * 6, hy - 18, hx + w.dir * 8, hy - 22, kStone0 + 8);
            break;
        case 5:  // flowers
            seg(img, hx, hy, hx + w.dir * 2, hy - 6, kGrass0 + 4);
            disc(img, hx + w.dir * 2, hy - 8, 2, kViolet);
            px(img, hx + w.dir * 2, hy - 8, kGold);
            break;
        case 6:  // flag
            seg(img, hx, hy + 4, hx, hy - 20, kDarkBrown);
            for (int i = 0; i < 12; ++i) {
                // The cloth ripples along its length and shifts with the phase, so each frame
                // differs.
                const int wave = int(std::lround(1.5 * std::sin(i * 0.6 + w.phase * 6.2831853)));
                box(img, hx - w.dir * (i + 1), hy - 20 + wave, 1, 7, i < 6 ? kRed : kWhite);
            }
            break;
        default:
            break;
    }
}

// Ten frames of `step_x` x `step_y` from (x0, y0), each `w` x `h`.
template <typename Draw>
Image animation_sheet(int x0, int y0, int step_x, int step_y, int w, int h, Draw draw) {
    Image img(320, 200, 0);
    // Frame f sits at column f % 4 and row f / 4, so rows 0 and 1 hold four frames and row 2 holds
    // two. The phase f / 10 runs from 0 to 0.9, so frame 9 leads back into frame 0.
    for (int f = 0; f < 10; ++f)
        in_piece(img, step_x * (f % 4) + x0, step_y * (f / 4) + y0, w, h,
                 [&](Image& p) { draw(p, 0, 0, w, h, f / 10.0, f); });
    return img;
}

// A tank rolling right, frame phase t.
void tank(Image& img, int x, int base, double t, int frame) {
    poly(img, {{x + 6, base - 4}, {x + 54, base - 4}, {x + 60, base - 12}, {x + 2, base - 12}}, kOlive + 1);
    oval(img, x + 30, base - 5, 27, 5, kBlack);
    for (int k = 0; k < 6; ++k) disc(img, x + 8 + k * 9, base - 5, 3, kStone0 + 3);
    for (int k = 0; k < 14; ++k) {
        // Track marks advance 2 pixels per frame and wrap within 52 columns.
        const int tx = x + 4 + ((k * 4 + frame * 2) % 52);
        px(img, tx, base - 10, kStone0 + 5);
        px(img, tx, base, kStone0 + 5);
    }
    box(img, x + 6, base - 18, 44, 7, kOlive);
    box(img, x + 18, base - 26, 22, 8, kOlive + 1);
    box(img, x + 24, base - 28, 10, 3, kOlive);
    box(img, x + 40, base - 23, 30, 3, kOlive);
    // The gun flashes on frames 0 and 5.
    if (frame % 5 == 0) {
        disc(img, x + 73, base - 22, 3, kFlame);
        px(img, x + 74, base - 22, kGold);
    }
    (void)t;
}

Image riot_picture(bool modern, int x0, int y0, int sx, int sy, int w, int h) {
    // Two rioters half a stride apart. The modern pair carry a placard and nothing; the older pair
    // a torch and a spear. The second figure raises its arms in frames where f % 4 is 0 or 1.
    return animation_sheet(x0, y0, sx, sy, w, h, [&](Image& img, int x, int y, int fw, int fh, double t, int f) {
        Look a{kSkin0 + 2, kBlack, modern ? kStone0 + 3 : kSand0 + 2, modern ? kStone0 + 1 : kSand0 + 3,
               modern ? kSky0 + 0 : kBrown, kBlack};
        a.robe = !modern;
        if (modern) a.hat = kStone0 + 1;
        Look b = a;
        b.top = modern ? kDarkRed : kClay;
        b.top_shade = modern ? kDarkViolet : kBrown;
        b.skin = kSkin0 + 4;
        b.hat = -1;
        walker(img, x + fw / 2 - 12, y + fh - 2, a, Walk{1, t, false, modern ? 2 : 1, 0});
        walker(img, x + fw / 2 + 14, y + fh - 3, b, Walk{1, t + 0.5, f % 4 < 2, modern ? 0 : 3, 0});
        (void)f;
    });
}

Image celebration_picture(bool industrial) {
    return animation_sheet(1, 1, 79, 66, 78, 65, [&](Image& img, int x, int y, int fw, int fh, double t, int f) {
        Look a{kSkin0 + 1, kGold, industrial ? kSky0 + 2 : kGold, industrial ? kSky0 + 1 : kOrange,
               industrial ? kStone0 + 2 : kBrown, kBlack};
        a.robe = !industrial;
        Look b = a;
        b.top = industrial ? kRed : kGrass0 + 2;
        b.top_shade = industrial ? kDarkRed : kGrass0 + 3;
        b.hair = kDarkBrown;
        b.skin = kSkin0 + 3;
        // The hop is 3 * |sin(4πt)|, rising twice per loop; frame 1 gives 3. The second dancer
        // gets 3 - hop, so the two alternate high and low.
        const int hop = int(std::lround(3 * std::abs(std::sin(t * 6.2831853 * 2))));
        walker(img, x + fw / 2 + 12, y + fh - 2, a, Walk{-1, t, false, industrial ? 6 : 5, hop});
        walker(img, x + fw / 2 - 14, y + fh - 3, b, Walk{-1, t + 0.5, f % 4 != 3, 0, 3 - hop});
        // Petals or streamers in the air.
        ArtRandom rnd(uint32_t(50 + f));
        for (int i = 0; i < 6; ++i)
            px(img, x + 4 + rnd.below(fw - 8), y + 2 + rnd.below(fh / 3), i % 2 ? kViolet : (industrial ? kSky0 + 2 : kGold));
    });
}

Image invader_picture(int kind) {
    // Kind 0 is the tank column. Kinds 1 (muskets) and 2 (spears) share one walker drawing with
    // different clothes and grid geometry.
    if (kind == 0)  // the motorised column
        return animation_sheet(0, 2, 79, 61, 78, 60, [&](Image& img, int x, int y, int, int fh, double t, int f) {
            tank(img, x, y + fh - 3, t, f);
        });
    const bool muskets = kind == 1;
    // Musket frames are 60 high on a 61-row step from (0, 2). Spear frames are 65 high on a 66-row
    // step from (1, 1).
    const int x0 = muskets ? 0 : 1, y0 = muskets ? 2 : 1, sy = muskets ? 61 : 66, h = muskets ? 60 : 65;
    return animation_sheet(x0, y0, 79, sy, 78, h, [&](Image& img, int x, int y, int fw, int fh, double t, int) {
        Look s{kSkin0 + 3, kBlack, muskets ? kDarkRed : kSand0 + 3, muskets ? kDarkViolet : kBrown,
               muskets ? kWhite : kSkin0 + 5, kBlack};
        s.hat = muskets ? kBlack : kStone0 + 6;
        walker(img, x + fw / 2, y + fh - 2, s, Walk{1, t, false, muskets ? 4 : 3, 0});
    });
}

}  // namespace

void draw_city_screen_icon(Image& img, int x, int y, int index) {
    // 7 x 7 grids: '.' transparent; the letters name the colours below.
    static const char* kIcons[7][7] = {
        {"..Y.Y..", ".YYYYY.", "..YYY..", ".YYGYY.", "..YGY..", "...G...", "..GGG.."},  // food: a sheaf
        {"KKKKKKK", "KSSWSSK", "KSSWSSK", "KWWWWWK", "KSSWSSK", ".KSWSK.", "..KKK.."},  // shields
        {"...K...", "..KWK..", ".KWWWK.", "KKKWKKK", "..KWK..", "..KWK..", "..KKK.."},  // trade: an arrow
        {".......", ".KK.KK.", ".K...K.", ".......", ".K...K.", ".KK.KK.", "......."},  // an empty square
        {"..KKK..", "...W...", "..KWK..", "..KWK..", ".KBBBK.", "KBBBBBK", ".KKKKK."},  // science: a flask
        {"..KKK..", ".KYYYK.", "KYOYYYK", "KYOYYYK", "KYYYYOK", ".KYYOK.", "..KKK.."},  // taxes: a coin
        {"..K.K..", ".KRKRK.", "KRRRRRK", "KRRRRRK", ".KRRRK.", "..KRK..", "...K..."},  // luxuries: a heart
    };
    // Only indexes 8..14 have icons; other indexes draw nothing. Index 8 is the first row of the
    // table.
    if (index < 8 || index > 14) return;
    const char* const* rows = kIcons[index - 8];
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i) {
            int c = -1;
            switch (rows[j][i]) {
                case 'K': c = kBlack; break;
                case 'Y': c = kGold; break;
                case 'O': c = kOrange; break;
                case 'G': c = kGrass0 + 4; break;
                case 'S': c = kStone0 + 6; break;
                case 'W': c = kWhite; break;
                case 'R': c = kRed; break;
                case 'B': c = kSky0 + 2; break;
                default: break;
            }
            // '.' and any letter not listed leave the pixel untouched, so the icon is transparent
            // there.
            if (c >= 0) px(img, x + i, y + j, c);
        }
}

void add_city_view_art(const ArtContext& art, DataSet& out) {
    const Palette& game = art.master;
    // Every picture is stored with the master palette, and that palette is also written on its own
    // as hill.pal.
    out.add_picture("hill.pic", hill_picture(), game);
    out.add_palette("hill.pal", game);
    out.add_picture("citypix1.pic", citypix1_picture(), game);
    out.add_picture("citypix2.pic", improvements_picture(false), game);
    out.add_picture("citypix3.pic", improvements_picture(true), game);
    out.add_picture("wonders.pic", wonders_picture(false), game);
    out.add_picture("wonders2.pic", wonders_picture(true), game);
    out.add_picture("pop.pic", pop_picture(), game);
    // The two riot sheets differ in frame size and spacing: 78 x 63 on a 79 x 64 step, against 74
    // x 65 on a 75 x 66 step.
    out.add_picture("riot.pic", riot_picture(true, 1, 1, 79, 64, 78, 63), game);
    out.add_picture("riot2.pic", riot_picture(false, 1, 1, 75, 66, 74, 65), game);
    out.add_picture("love1.pic", celebration_picture(false), game);
    out.add_picture("love2.pic", celebration_picture(true), game);
    out.add_picture("invaders.pic", invader_picture(0), game);
    out.add_picture("invader2.pic", invader_picture(1), game);
    out.add_picture("invader3.pic", invader_picture(2), game);
}
