#include "mkdata/art_palace.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mkdata/palettes.h"
#include "mkdata/scene_drawing.h"

namespace {

// The pieces of a castle picture: in each quadrant (variant 0 upper left,
// 1 upper right, 2 lower left) the centre (52 wide), two wall halves (24),
// the left end (28) and the right end (27), all 99 high from the quadrant's
// row 1; the wide ends of variant 1 (35) at (160, 101) and (196, 101).
constexpr int kPieceX[5] = {0, 53, 78, 103, 132};
constexpr int kPieceW[5] = {52, 24, 24, 28, 27};
constexpr int kPieceH = 99;

// Everything here is drawn in the game palette's colours below 96 (the
// palace shows under the game's palette; 96..127 cycle on the map).
constexpr uint8_t kInk = 16, kGlass = 17, kLitWindow = 14;

// Ramps of master colours, light to dark.
struct Ramp {
    uint8_t c[4];
};
constexpr Ramp kPlaster = {{95, 48, 50, 52}};
constexpr Ramp kTimber = {{84, 85, 86, 87}};
constexpr Ramp kRubble = {{25, 23, 21, 19}};
constexpr Ramp kStone = {{28, 26, 24, 22}};
constexpr Ramp kSandstone = {{48, 50, 52, 53}};
constexpr Ramp kWhite = {{60, 61, 31, 29}};
constexpr Ramp kMarble = {{60, 31, 29, 27}};
constexpr Ramp kThatch = {{40, 41, 42, 44}};
constexpr Ramp kTiles = {{90, 91, 91, 92}};
constexpr Ramp kFelt = {{95, 49, 51, 53}};
constexpr Ramp kCopper = {{32, 33, 35, 37}};
constexpr Ramp kGold = {{95, 88, 89, 44}};
constexpr Ramp kShingle = {{85, 86, 87, 47}};
constexpr Ramp kSlate = {{54, 55, 56, 57}};
constexpr Ramp kBlueSlate = {{70, 73, 76, 79}};

struct LevelStyle {
    int wall_h, centre_h, end_h;  // heights above the ground row
    Ramp wall, roof;
    Ramp trim;
    bool battlements;
};

LevelStyle style(int level, int variant) {
    // Wall, centre and end tower heights without their roofs.
    static const int walls[5] = {20, 28, 36, 44, 52};
    static const int centres[5] = {30, 42, 54, 64, 72};
    static const int ends[5] = {28, 38, 48, 58, 66};
    LevelStyle s{walls[level], centres[level], ends[level], kStone, kTiles, kStone, level == 2};
    switch (level) {
        case 0: s.wall = variant == 1 ? kFelt : kPlaster; s.trim = kTimber; break;
        case 1: s.wall = kRubble; s.trim = kStone; break;
        case 2: s.wall = kStone; s.trim = kRubble; break;
        case 3: s.wall = variant == 0 ? kSandstone : variant == 1 ? kWhite : kStone; s.trim = kGold; break;
        default: s.wall = kMarble; s.trim = kGold; break;
    }
    switch (variant) {
        case 0: s.roof = level == 0 ? kThatch : level == 4 ? kGold : kTiles; break;
        case 1: s.roof = level == 0 ? kFelt : level == 1 ? kPlaster : level == 2 ? kCopper : kGold; break;
        default: s.roof = level == 0 ? kShingle : level <= 2 ? kSlate : kBlueSlate; break;
    }
    return s;
}

// A wall face in courses: rows of blocks lit from the left.
void masonry(Image& img, int x, int y, int w, int h, const Ramp& r, int level, int phase = 0) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int course = j / 4;
            uint8_t c = r.c[1];
            if (level == 0) {
                // Timber framing over plaster.
                const bool beam = (i + phase) % 12 == 0 || j == 0 || j == h - 1 || j % 10 == 0;
                c = beam ? kTimber.c[2] : r.c[(i + phase) % 12 > 8 ? 2 : 1];
            } else {
                const bool joint = j % 4 == 3 || (i + phase + course * 4) % 8 == 7;
                c = joint ? r.c[3] : r.c[(i + phase + course) % 11 == 0 ? 0 : 1];
            }
            img.set(x + i, y + j, c);
        }
}

void window(Image& img, int x, int y, int w, int h, int level, bool lit) {
    img.fill_rect(x, y, w, h, lit ? kLitWindow : kGlass);
    if (level >= 2) {  // an arched head
        img.set(x, y, 0);
        img.set(x + w - 1, y, 0);
    }
    img.fill_rect(x, y + h, w, 1, kInk);
    if (level >= 3) img.fill_rect(x - 1, y + h, w + 2, 1, 31);
}

void battlements(Image& img, int x, int top, int w, const Ramp& r) {
    for (int i = 0; i < w; ++i) {
        if ((i % 6) < 3) img.fill_rect(x + i, top - 3, 1, 3, r.c[i % 6 == 0 ? 0 : 1]);
        img.set(x + i, top, r.c[3]);
    }
}

// Roofs over [x0, x1) standing on row `base`.
void gable(Image& img, int x0, int x1, int base, int h, const Ramp& r) {
    const int mid = (x0 + x1) / 2, half = std::max(1, (x1 - x0) / 2);
    for (int x = x0; x < x1; ++x) {
        const int top = base - h + h * std::abs(x - mid) / half;
        for (int y = top; y <= base; ++y)
            img.set(x, y, r.c[(x < mid ? 0 : 2) + ((y - top) % 3 == 2)]);
    }
    img.line(x0 - 1, base, mid, base - h, r.c[3]);
    img.line(x1, base, mid, base - h, r.c[3]);
}

void dome(Image& img, int cx, int base, int rx, int ry, const Ramp& r, bool onion) {
    for (int j = 0; j <= ry + (onion ? ry / 2 : 0); ++j)
        for (int i = -rx - (onion ? 2 : 0); i <= rx + (onion ? 2 : 0); ++i) {
            // The onion bulges past its drum and draws to a point.
            double width = rx * std::sqrt(std::max(0.0, 1.0 - double(j * j) / (ry * ry)));
            if (onion) {
                const double t = double(j) / (ry * 1.5);
                width = (rx + 2) * std::sin(3.14159265 * std::min(1.0, 0.35 + (1 - t) * 0.65)) * (1 - t * 0.2);
                if (t > 0.72) width = (rx + 2) * (1 - t) * 1.4;
            }
            if (std::abs(i) > width) continue;
            const int k = i < -width / 3 ? 0 : i < width / 3 ? 1 : 2;
            img.set(cx + i, base - j, r.c[k]);
        }
    const int top = base - ry - (onion ? ry / 2 : 0);
    img.fill_rect(cx, top - 5, 1, 5, kGold.c[1]);
    img.set(cx, top - 6, kGold.c[0]);
}

void spire(Image& img, int cx, int base, int half, int h, const Ramp& r) {
    for (int j = 0; j <= h; ++j) {
        const int w = half - half * j / h;
        for (int i = -w; i <= w; ++i) img.set(cx + i, base - j, r.c[i < 0 ? 0 : i == 0 ? 1 : 2]);
    }
    img.fill_rect(cx, base - h - 4, 1, 4, kGold.c[1]);
}

void pennant(Image& img, int x, int y, uint8_t colour) {
    img.fill_rect(x, y, 1, 8, kInk);
    for (int k = 0; k < 4; ++k) img.fill_rect(x + 1, y + k, 6 - k, 1, colour);
}

int spire_height(int w, int level) {
    return std::min(30, w / 2 + 8 + 4 * level);
}

int dome_height(int w, int level) {
    return std::max(4, std::min(w / 3, 6 + 2 * level));
}

int gable_height(int w, int level) {
    return std::min(w / 2, level >= 3 ? 10 : 12);
}

// How far the roof of crown() rises above its walls.
int roof_height(int w, int level, int variant, bool main) {
    const int parapet = level == 2 ? 3 : 0;
    switch (variant) {
        case 0: return level == 2 ? parapet + (main ? 12 : 0) : gable_height(w, level) + (level >= 3 && main ? 5 : 0);
        case 1: return parapet + dome_height(w, level) * (level >= 3 ? 3 : 2) / 2 + 6;
        default: return parapet + spire_height(w, level) + 4 + (main && level >= 1 ? 12 : 0);
    }
}

// The roof crowning a block [x0, x0 + w) whose walls end on row `top`.
void crown(Image& img, int x0, int w, int top, int level, int variant, const LevelStyle& s, bool main) {
    const int cx = x0 + w / 2;
    const int parapet = level == 2 ? 3 : 0;
    if (level == 2) battlements(img, x0, top, w, s.wall);
    switch (variant) {
        case 0:
            if (level == 2) {
                if (main) pennant(img, cx, top - 12, 91);
            } else {
                gable(img, x0 - 1, x0 + w + 1, top, gable_height(w, level), s.roof);
                if (level >= 3 && main) {  // a statue on the pediment
                    img.fill_rect(cx - 1, top - 14, 3, 5, kGold.c[1]);
                    img.set(cx, top - 15, kGold.c[0]);
                }
            }
            break;
        case 1:
            dome(img, cx, top - parapet, std::max(3, w / 2 - 2), dome_height(w, level), s.roof, level >= 3);
            break;
        default: {
            const int h = spire_height(w, level);
            spire(img, cx, top - parapet, w / 2 + (level >= 3 ? 1 : 0), h, s.roof);
            if (main && level >= 1) pennant(img, cx, top - parapet - h - 12, 91);
            break;
        }
    }
}

// The height of a block under its roof, so that both fit the piece.
int body_height(int wanted, int w, int level, int variant, bool main) {
    return std::min(wanted, kPieceH - 2 - roof_height(w, level, variant, main));
}

// A block of wall from the ground row up `h` rows, with its windows.
void block(Image& img, int x0, int w, int bottom, int h, int level, const LevelStyle& s, int rows,
           int phase) {
    const int top = bottom - h + 1;
    masonry(img, x0, top, w, h, s.wall, level, phase);
    // Shade the right edge.
    img.fill_rect(x0 + w - 1, top, 1, h, s.wall.c[3]);
    img.fill_rect(x0, bottom - 2, w, 3, s.trim.c[2]);  // plinth
    for (int r = 0; r < rows; ++r) {
        const int wy = top + 6 + r * 12;
        if (wy + 8 > bottom - 4) break;
        for (int x = x0 + 4; x + 4 <= x0 + w - 2; x += 8)
            window(img, x, wy, 3, level >= 3 ? 7 : 5, level, ((x + r * 5) % 3) == 0 && level >= 3);
    }
    if (level >= 3) img.fill_rect(x0, top + 1, w, 1, s.trim.c[1]);  // a cornice
}

void draw_centre(Image& img, int x, int y0, int level, int variant) {
    const LevelStyle s = style(level, variant);
    const int bottom = y0 + kPieceH - 1, w = 48, x0 = x + 2;
    const int body = body_height(s.centre_h, w, level, variant, true);
    block(img, x0, w, bottom, body, level, s, level + 1, 0);
    // Columns before the grand levels.
    if (level >= 3)
        for (int k = 0; k < 5; ++k) {
            const int cx = x0 + 5 + k * 9;
            img.fill_rect(cx, bottom - body + 4, 3, body - 6, s.wall.c[0]);
            img.fill_rect(cx + 2, bottom - body + 4, 1, body - 6, s.wall.c[2]);
        }
    // The great door.
    const int dh = 10 + level * 2;
    img.fill_rect(x0 + w / 2 - 5, bottom - dh, 10, dh - 1, level == 0 ? kTimber.c[3] : kInk);
    img.fill_rect(x0 + w / 2 - 4, bottom - dh - 1, 8, 1, level == 0 ? kTimber.c[3] : kInk);
    img.fill_rect(x0 + w / 2, bottom - dh + 1, 1, dh - 2, level >= 3 ? kGold.c[1] : kTimber.c[2]);
    crown(img, x0, w, bottom - body + 1, level, variant, s, true);
    // Flanking turrets on the castle and above.
    if (level >= 2 && variant != 0) {
        for (int side : {0, 1}) {
            const int tx = side ? x0 + w - 6 : x0;
            const int th = body + 10;
            block(img, tx, 6, bottom, th, level, s, 0, 0);
            if (variant == 1)
                dome(img, tx + 3, bottom - th + 1, 3, 4, s.roof, level >= 3);
            else
                spire(img, tx + 3, bottom - th + 1, 3, 14, s.roof);
        }
    }
}

void draw_wall_half(Image& img, int x, int y0, int level, int variant, bool join) {
    const LevelStyle s = style(level, variant);
    const int bottom = y0 + kPieceH - 1;
    block(img, x, 24, bottom, s.wall_h, level, s, level >= 1 ? level : 1, 0);
    const int top = bottom - s.wall_h + 1;
    if (level == 2 || (variant == 1 && level >= 1))
        battlements(img, x, top, 24, s.wall);
    else if (variant == 0 || level == 0)
        gable(img, x - 1, x + 25, top, level == 0 ? 9 : 6, s.roof);
    else {  // a steep roof ridge
        for (int j = 0; j < 8; ++j) img.fill_rect(x, top - j, 24, 1, s.roof.c[j < 3 ? 2 : j < 6 ? 1 : 0]);
    }
    if (join) {  // a buttress tower where the wall meets a taller part
        const int th = s.wall_h + 12;
        block(img, x, 7, bottom, th, level, s, 0, 3);
        if (variant == 1 && level >= 1)
            dome(img, x + 3, bottom - th + 1, 4, 4, s.roof, level >= 3);
        else if (variant == 2 || level == 0)
            spire(img, x + 3, bottom - th + 1, 4, 10, s.roof);
        else
            battlements(img, x, bottom - th + 1, 7, s.wall);
    }
}

// An end tower standing at the outer side of the piece, the wall running
// inward from it.
void draw_end(Image& img, int x, int w, int y0, int level, int variant, bool left) {
    const LevelStyle s = style(level, variant);
    const int bottom = y0 + kPieceH - 1;
    const int tw = std::min(w - 4, 14 + level), tx = left ? x + 1 : x + w - 1 - tw;
    // The stub of wall joining the next section.
    block(img, left ? tx + tw - 1 : x, w - tw, bottom, s.wall_h, level, s, 1, 0);
    if (level == 2 || variant == 1) battlements(img, left ? tx + tw - 1 : x, bottom - s.wall_h + 1, w - tw, s.wall);
    const int body = body_height(s.end_h, tw, level, variant, variant == 2);
    block(img, tx, tw, bottom, body, level, s, level + 1, 2);
    crown(img, tx, tw, bottom - body + 1, level, variant, s, variant == 2);
}

Image castle_picture(int level) {
    Image img(320, 200, 0);
    for (int v = 0; v < 3; ++v) {
        const int qx = (v & 1) * 160, qy = (v & 2) * 50 + 1;
        draw_centre(img, qx + kPieceX[0], qy, level, v);
        draw_wall_half(img, qx + kPieceX[1], qy, level, v, true);
        draw_wall_half(img, qx + kPieceX[2], qy, level, v, false);
        draw_end(img, qx + kPieceX[3], kPieceW[3], qy, level, v, true);
        draw_end(img, qx + kPieceX[4], kPieceW[4], qy, level, v, false);
    }
    // The wide ends of variant 1.
    draw_end(img, 160, 35, 101, level, 1, true);
    draw_end(img, 196, 35, 101, level, 1, false);
    return img;
}

// Sky over rolling land: the ground from row 135 holds the section numbers
// and garden letters (drawn in colour 14).
Image sky_picture(bool sad) {
    Image img(320, 200, 0);
    if (sad) {
        fill_gradient(img, 0, 0, 320, 140, 144, 16);
        ArtRandom rnd(77);
        for (int i = 0; i < 260; ++i) {  // rain
            const int x = rnd.below(320), y = rnd.below(150);
            img.line(x, y, x - 1, y + 4, 150);
        }
    } else {
        // Deep blue above, pale at the horizon (the cool ramp 176..185).
        Image ramp(320, 130, 0);
        fill_gradient(ramp, 0, 0, 320, 130, 176, 10);
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 320; ++x) img.set(x, y, uint8_t(176 + 185 - ramp.at(x, 129 - y)));
        // Clouds.
        ArtRandom rnd(31);
        for (int i = 0; i < 6; ++i) {
            const int cx = 20 + i * 55 + rnd.below(20), cy = 12 + rnd.below(26);
            for (int k = 0; k < 4; ++k) img.fill_ellipse(cx + k * 7 - 10, cy - (k % 2) * 3, 9, 4, 61);
            img.fill_ellipse(cx, cy + 2, 16, 3, 62);
        }
    }
    // Distant hills.
    for (int x = 0; x < 320; ++x) {
        const int top = 104 + int(std::lround(8 * std::sin(x * 0.021) + 5 * std::sin(x * 0.057 + 1)));
        for (int y = top; y < 135; ++y) img.set(x, y, sad ? uint8_t(160 + std::min(7, (y - top) / 4)) : uint8_t(y - top < 6 ? 36 : 37));
    }
    // The ground.
    for (int y = 135; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool tuft = ((x * 7 + y * 13) % 19) == 0;
            img.set(x, y, sad ? uint8_t(tuft ? 165 : 167) : uint8_t(tuft ? 35 : y < 140 ? 36 : 37));
        }
    return img;
}

Palette sad_palette(const Palette& master) {
    Palette p = master;
    put_ramp(p, 144, 16, {14, 14, 18}, {34, 34, 38});  // storm sky, dark above
    put_ramp(p, 160, 16, {18, 22, 16}, {6, 8, 6});     // drenched land
    // The lawns and gardens under the storm.
    for (int c = 32; c < 40; ++c) {
        Rgb& g = p.colours[size_t(c)];
        g = Rgb{uint8_t(g.r * 3 / 5), uint8_t(g.g * 3 / 5), uint8_t(g.b * 3 / 5)};
    }
    return p;
}

// The courtyard in front of the palace (320 x 65 at row 135), by level.
Image courtyard(int level) {
    Image img(320, 65, 0);
    for (int y = 0; y < 65; ++y)
        for (int x = 0; x < 320; ++x) img.set(x, y, uint8_t(((x * 7 + y * 13) % 19) == 0 ? 35 : 37));
    // A path to the door, paved from the second level.
    for (int y = 0; y < 65; ++y) {
        const int half = 14 + y / 2;
        for (int x = 160 - half; x <= 160 + half; ++x) {
            const bool joint = level >= 2 && ((y % 6 == 5) || ((x + (y / 6) * 4) % 9 == 0));
            img.set(x, y, joint ? 23 : uint8_t(level == 1 ? 52 : 27));
        }
    }
    if (level >= 2) {  // a pool with a fountain
        img.fill_ellipse(160, 40, 40, 12, 26);
        img.fill_ellipse(160, 40, 37, 10, 66);
        img.fill_ellipse(160, 40, 30, 7, 68);
        img.fill_rect(158, 26, 5, 14, 28);
        for (int k = 0; k < 7; ++k) {
            img.line(160, 24, 160 - 12 + k * 4, 38, 62);
        }
        img.fill_ellipse(160, 24, 3, 2, 61);
    }
    if (level >= 3) {  // statues on plinths and hedges along the path
        for (int side : {-1, 1}) {
            const int sx = 160 + side * 80;
            img.fill_rect(sx - 5, 34, 11, 12, 28);
            img.fill_rect(sx - 6, 33, 13, 2, 30);
            img.fill_rect(sx - 2, 18, 5, 15, 89);
            img.fill_ellipse(sx, 16, 2, 2, 88);
            img.line(sx + 3, 20, sx + 6, 14, 89);
            for (int y = 4; y < 60; y += 8) img.fill_ellipse(160 + side * (30 + y / 2), y, 4, 3, 38);
        }
    }
    return img;
}

void tree(Image& img, int x, int base, int h, int kind) {
    h = std::min(h, base - 1);  // the whole tree inside its picture
    img.fill_rect(x - 1, base - h / 3, 3, h / 3 + 1, 86);
    img.fill_rect(x + 1, base - h / 3, 1, h / 3 + 1, 87);
    const int top = base - h;
    if (kind == 0) {  // round
        const int r = h / 3;
        img.fill_ellipse(x, top + r, r, r, 37);
        img.fill_ellipse(x - 2, top + r - 2, r - 3, r - 3, 35);
        img.fill_ellipse(x - 3, top + r - 3, r / 3, r / 3, 33);
    } else if (kind == 1) {  // cypress
        for (int j = 0; j < h - 4; ++j) {
            const int w = std::max(1, int(std::lround(5 * std::sin(3.14159 * (j + 2) / h))));
            img.fill_rect(x - w, top + j, w, 1, 38);
            img.fill_rect(x, top + j, w + 1, 1, 39);
        }
    } else {  // clipped into tiers
        for (int k = 0; k < 3; ++k) {
            const int cy = top + 4 + k * (h / 4);
            img.fill_ellipse(x, cy, 4 + k, 3, 36);
            img.fill_ellipse(x - 1, cy - 1, 2 + k, 1, 34);
        }
    }
}

void flower_bed(Image& img, int cx, int cy, int rx, int ry, int seed) {
    img.fill_ellipse(cx, cy, rx, ry, 38);
    img.fill_ellipse(cx, cy, rx - 1, std::max(1, ry - 1), 46);
    ArtRandom rnd{uint32_t(seed)};
    static const uint8_t flowers[5] = {12, 14, 13, 15, 90};
    for (int i = 0; i < rx * ry; ++i) {
        const int x = cx - rx + 2 + rnd.below(std::max(1, 2 * rx - 3)), y = cy - ry + 1 + rnd.below(std::max(1, 2 * ry - 1));
        if (img.at(x, y) == 46) img.set(x, y, flowers[(seed + i) % 5]);
    }
}

// A garden piece: transparent but for its plants; the left garden at x 0,
// the right at x 184, level 1 95 high (row 105 on), higher levels 106. The
// palace's ground line (row 135 of the screen) is the garden's back.
Image garden(int level, bool right) {
    const int h = level == 1 ? 95 : 106;
    Image img(136, h, 0);
    const int ground = h - 65, base = h - 1;
    auto mx = [&](int x) { return right ? 135 - x : x; };
    // Trees along the back, taller and more with each level.
    tree(img, mx(8), ground + 6, 34 + level * 10, level == 1 ? 0 : 1);
    tree(img, mx(26), ground + 8, 30 + level * 4, 0);
    if (level >= 2) {
        tree(img, mx(44), ground + 6, 40 + level * 8, 1);
        tree(img, mx(120), ground + 8, 24, 2);
    }
    if (level >= 3) {
        tree(img, mx(18), ground + 12, 90, 1);
        tree(img, mx(62), ground + 10, 36, 0);
    }
    // A clipped hedge behind the beds.
    for (int x = 0; x < 136; ++x)
        for (int y = ground + 10; y < ground + 15; ++y)
            img.set(mx(x), y, uint8_t(y == ground + 10 ? 35 : (x + y) % 6 == 0 ? 39 : 37));
    // Flower beds in rows toward the front.
    const int rows = level + 1;
    for (int r = 0; r < rows; ++r) {
        const int cy = ground + 22 + r * (40 / rows), ry = 2 + r, rx = 8 + r * 3;
        for (int x = 14 + (r % 2) * 10; x < 130; x += 2 * rx + 8)
            flower_bed(img, mx(x + rx), cy, rx, ry, level * 31 + r * 7 + x);
    }
    // A low hedge along the front.
    for (int x = 0; x < 136; ++x) {
        const int top = base - 6 - ((x / 5) % 2);
        for (int y = top; y <= base; ++y)
            img.set(mx(x), y, uint8_t(y - top < 2 ? 35 : (x + y) % 5 == 0 ? 39 : 37));
    }
    if (level >= 2) {  // a trellis arch with roses
        const int ax = 88;
        for (int j = 0; j < 22; ++j) {
            img.set(mx(ax), ground + 14 - j, 86);
            img.set(mx(ax + 14), ground + 14 - j, 86);
        }
        for (int t = 0; t <= 14; ++t)
            img.set(mx(ax + t), ground - 8 - int(std::lround(4 * std::sin(3.14159 * t / 14))), 86);
        for (int t = 0; t < 14; ++t) img.set(mx(ax + (t * 5) % 15), ground - 6 + (t * 7) % 20, 12);
    }
    if (level >= 3) {  // a gazebo with a gold dome and a statue
        const int gx = mx(70);
        img.fill_rect(gx - 8, ground - 14, 2, 28, 31);
        img.fill_rect(gx + 7, ground - 14, 2, 28, 29);
        img.fill_rect(gx - 9, ground - 16, 19, 3, 30);
        img.fill_ellipse(gx, ground - 18, 9, 7, 89);
        img.fill_ellipse(gx - 3, ground - 20, 3, 3, 88);
        img.fill_rect(gx, ground - 29, 1, 4, 88);
        img.fill_rect(gx - 10, ground + 13, 21, 2, 28);
        const int sx = mx(112);
        img.fill_rect(sx - 3, ground + 40, 7, 8, 28);
        img.fill_rect(sx - 1, ground + 28, 3, 12, 30);
        img.fill_ellipse(sx, ground + 26, 2, 2, 31);
    }
    return img;
}

}  // namespace

void add_palace_art(const ArtContext& art, DataSet& out) {
    const Palette& game = art.master;
    for (int level = 0; level < 5; ++level)
        out.add_picture("castle" + std::to_string(level) + ".pic", castle_picture(level), game);
    out.add_picture("cback.pic", sky_picture(false), game);
    out.add_picture_with_palette("sad.pic", sky_picture(true), sad_palette(game));
    for (int i = 1; i <= 3; ++i) out.add_picture("cbacks" + std::to_string(i) + ".pic", courtyard(i), game);
    for (int i = 0; i <= 5; ++i)
        out.add_picture("cbrush" + std::to_string(i) + ".pic", garden(i / 2 + 1, i % 2 == 1), game);
}
