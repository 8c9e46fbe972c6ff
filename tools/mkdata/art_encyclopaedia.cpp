// The encyclopaedia's picture sheets and the discovery rooms. Every advance
// picture is a backdrop and a few motifs from one table; the unit scenes put
// the unit's own map picture, smoothly enlarged, into a landscape of its
// element; the terrain views are small landscapes.
#include "mkdata/art_encyclopaedia.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "game/reports/encyclopaedia_index.h"
#include "game/state/rule_tables.h"
#include "mkdata/scene_drawing.h"
#include "mkdata/source_error.h"
#include "mkdata/text_sources.h"

namespace {

// The page colour of the encyclopaedia (61, 61, 61): the margins of every
// piece are drawn in it so that they vanish into the page.
constexpr int kPage = 253;
// Drawn as the one-pixel border of every advance, unit and terrain piece, and used for small dark
// details such as feet, wheels, doorways and eyes.
constexpr int kInk = 16;

// --- Small drawing helpers -------------------------------------------------

uint8_t col(int c) {
    // The helpers below take colours as int so that callers can write sums such as `rock + 1` or
    // `wall + 2` without casts; this conversion to uint8_t wraps any value outside 0..255 modulo
    // 256.
    return static_cast<uint8_t>(c);
}
// One pixel; the thin wrappers from here to `oval` only add the int-to-colour conversion to the
// matching Image call.
void px(Image& m, int x, int y, int c) {
    m.set(x, y, col(c));
}
void rect(Image& m, int x, int y, int w, int h, int c) {
    m.fill_rect(x, y, w, h, col(c));
}
void frame(Image& m, int x, int y, int w, int h, int c) {
    m.frame_rect(x, y, w, h, col(c));
}
void ln(Image& m, int x0, int y0, int x1, int y1, int c) {
    m.line(x0, y0, x1, y1, col(c));
}
// A line `t` pixels thick.
void thick(Image& m, int x0, int y0, int x1, int y1, int t, int c) {
    // Draws t x t copies of the line, each shifted by offsets from -t/2 up to t-1-t/2 on both
    // axes. For t = 4 the offsets run -2..1, so the stroke is a 4-pixel band centred on the ideal
    // line; t = 1 gives a plain line.
    for (int k = 0; k < t; ++k)
        for (int j = 0; j < t; ++j) ln(m, x0 + k - t / 2, y0 + j - t / 2, x1 + k - t / 2, y1 + j - t / 2, c);
}
void disc(Image& m, int x, int y, int r, int c) {
    m.fill_circle(x, y, r, col(c));
}
void oval(Image& m, int x, int y, int rx, int ry, int c) {
    m.fill_ellipse(x, y, rx, ry, col(c));
}
void ring(Image& m, int cx, int cy, int rx, int ry, int c) {
    // Only the outline is plotted, as 180 single pixels every 2 degrees on the ellipse. With about
    // 2 x 3.14 x r pixels of perimeter, rings with a radius above about 28 come out dotted rather
    // than solid, which the orbit and field-line motifs rely on.
    for (int a = 0; a < 360; a += 2) {
        const double t = a * 3.14159265 / 180;
        px(m, cx + int(std::lround(rx * std::cos(t))), cy + int(std::lround(ry * std::sin(t))), c);
    }
}

// Filled polygon, scanline even-odd.
void poly(Image& m, std::initializer_list<std::pair<int, int>> pts, int c) {
    // Copied into a vector so that edge i can pair with vertex (i + 1) % size, closing the polygon
    // back to its first point.
    std::vector<std::pair<int, int>> p(pts);
    // Sentinels far outside any picture, so the first vertex always replaces both bounds.
    int top = 1 << 20, bottom = -(1 << 20);
    for (const auto& q : p) {
        top = std::min(top, q.second);
        bottom = std::max(bottom, q.second);
    }
    // One scanline per row from the highest to the lowest vertex, inclusive.
    for (int y = top; y <= bottom; ++y) {
        std::vector<int> xs;
        for (size_t i = 0; i < p.size(); ++i) {
            const auto a = p[i], b = p[(i + 1) % p.size()];
            // Half-open crossing rule: an edge counts on row y only when y lies in [lower end,
            // upper end), so a vertex shared by two edges is counted once and a horizontal edge
            // never counts, which also keeps the division on the next line from being by zero.
            if ((a.second <= y && b.second > y) || (b.second <= y && a.second > y))
                xs.push_back(a.first + (y - a.second) * (b.first - a.first) / (b.second - a.second));
        }
        // Sorted crossings are filled pairwise, first to second, third to fourth, which is the
        // even-odd rule; an odd leftover crossing is ignored.
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) rect(m, xs[i], y, xs[i + 1] - xs[i] + 1, 1, c);
    }
    // The outline pass draws every edge as a line. The half-open rule gives the lowest row no
    // crossings at all, and thin spikes can fall between scanlines, so without this pass those
    // pixels would stay unpainted.
    for (size_t i = 0; i < p.size(); ++i) {
        const auto a = p[i], b = p[(i + 1) % p.size()];
        ln(m, a.first, a.second, b.first, b.second, c);
    }
}

// Vertical ramp from palette entry `from` at the top to `to` at the bottom,
// ordered-dithered between neighbouring entries.
void vramp(Image& m, int x, int y, int w, int h, int from, int to) {
    // `dir` lets a ramp run down the palette as well as up, as in the sea's 70 to 64.
    const int steps = std::abs(to - from), dir = to >= from ? 1 : -1;
    for (int j = 0; j < h; ++j) {
        // Position of row j along the ramp in sixteenths of a palette step. Example: h = 40 from
        // 66 to 72 gives steps = 6; at j = 20, t16 = 20 x 6 x 16 / 39 = 49, that is 3 whole steps
        // and 1/16 over. The h > 1 test avoids dividing by zero for a one-row ramp.
        const int t16 = h > 1 ? j * steps * 16 / (h - 1) : 0;
        for (int i = 0; i < w; ++i) {
            // A 2 x 2 ordered-dither table, indexed by the parity of the pixel's column and row.
            static const int bayer[4] = {0, 8, 12, 4};
            // The fraction past the whole step (t16 % 16) bumps a pixel to the next entry when it
            // exceeds that pixel's threshold plus 2. A fraction of 1 bumps no pixel; 11 bumps the
            // two pixels with thresholds 0 and 8, half of each 2 x 2 cell.
            const int extra = (t16 % 16) > bayer[(i & 1) * 2 + (j & 1)] + 2 ? 1 : 0;
            // The min keeps a bumped pixel on the last row from stepping past `to`.
            px(m, x + i, y + j, from + dir * std::min(steps, t16 / 16 + extra));
        }
    }
}

// A rolling ground line: hills of height `amp` around `base`.
int hill_top(int x, int base, int amp, int seed) {
    // The weight 0.5 + 0.3 sin + 0.2 sin always lies between 0 and 1, so the returned top lies
    // between base - amp and base. Example: base 34, amp 14 puts hilltops between rows 20 and 34.
    // The seed shifts both waves' phases, so each seed gives its own skyline.
    return base - int(amp * (0.5 + 0.3 * std::sin(x * 0.09 + seed) + 0.2 * std::sin(x * 0.23 + seed * 2)));
}

// Fills everything below the hill line, one column at a time, over whatever was drawn there
// before.
void ground(Image& m, int base, int amp, int seed, int light, int dark) {
    for (int x = 0; x < m.width; ++x) {
        const int top = hill_top(x, base, amp, seed);
        // Each column gets its own one-pixel-wide ramp from the hill top to the picture's bottom,
        // so the light-to-dark shading follows the skyline and is stretched taller in valleys.
        vramp(m, x, top, 1, m.height - top, light, dark);
    }
}

// --- Figures and things shared by several pictures --------------------------

void person(Image& m, int x, int y, int robe, int skin = 82) {
    // Feet at (x, y), about 18 pixels tall.
    poly(m, {{x - 4, y - 1}, {x + 4, y - 1}, {x + 2, y - 12}, {x - 2, y - 12}}, robe);
    // Shoulders as a bar across the top of the trapezoid body.
    rect(m, x - 3, y - 13, 7, 3, robe);
    // The head is a disc centred 16 rows above the feet, so its top is at y - 19.
    disc(m, x, y - 16, 3, skin);
    // The hair cap is colour 47 whatever robe or skin is passed in.
    rect(m, x - 2, y - 19, 5, 2, 47);
    // Two feet, one dark pixel row at the ground line on either side of x.
    rect(m, x - 3, y, 2, 1, kInk);
    rect(m, x + 2, y, 2, 1, kInk);
}

void tree(Image& m, int x, int y, int size) {
    // The trunk is `size` rows tall, ending just above y; the crown sits about a third of `size`
    // higher. Example: size 10 puts the trunk at rows y-10..y-1 and the crown ellipse centred at
    // y-13 with radii 8 x 7, with a smaller inner oval for light.
    rect(m, x - 1, y - size, 3, size, 46);
    oval(m, x, y - size - size / 3, size * 2 / 3 + 2, size / 2 + 2, 37);
    oval(m, x - 1, y - size - size / 3 - 1, size / 2 + 1, size / 3 + 1, 35);
}

void palm(Image& m, int x, int y) {
    // Sixteen one-row trunk segments climbing from y, each shifted right one pixel every five rows
    // (k / 5), so the trunk leans and its top is at x + 3.
    for (int k = 0; k < 16; ++k) rect(m, x + k / 5, y - k, 2, 1, 46);
    const int tx = x + 3, ty = y - 16;
    // A pair of fronds to each side: one drooping 8 px out and 4 down, one rising 6 px out and 3
    // up.
    for (int d : {-1, 1}) {
        thick(m, tx, ty, tx + d * 8, ty + 4, 2, 37);
        thick(m, tx, ty, tx + d * 6, ty - 3, 2, 35);
    }
    // The small disc below the frond junction stands in as the coconuts.
    disc(m, tx, ty + 2, 1, 46);
}

void sun(Image& m, int x, int y, int r) {
    // Eight rays at 45-degree steps, each starting at 1.4 x r across and 1.2 x r down and ending
    // at twice and 1.7 times r, so the rays begin just outside the disc drawn after them.
    for (int a = 0; a < 8; ++a) {
        const double t = a * 3.14159265 / 4;
        ln(m, x + int(r * 1.4 * std::cos(t)), y + int(r * 1.2 * std::sin(t)), x + int(r * 2 * std::cos(t)),
           y + int(r * 1.7 * std::sin(t)), 88);
    }
    disc(m, x, y, r, 88);
    // A highlight shifted up and left, with radius r - 2; callers pass r = 6.
    disc(m, x - 1, y - 1, r - 2, 14);
}

void cloud(Image& m, int x, int y) {
    // A wide base puff with two smaller puffs above it to either side.
    oval(m, x, y, 9, 3, 29);
    oval(m, x - 4, y - 2, 5, 3, 31);
    oval(m, x + 3, y - 3, 5, 3, 31);
}

void column(Image& m, int x, int y, int h) {
    // Base at y, shaft h high.
    rect(m, x - 4, y - 2, 9, 2, 26);
    // The shaft runs from y - h down for h - 2 rows, leaving the base slab visible.
    rect(m, x - 3, y - h, 7, h - 2, 29);
    // Three one-pixel flutes at x-2, x and x+2 on the shaft.
    for (int k = -2; k <= 2; k += 2) rect(m, x + k, y - h + 1, 1, h - 4, 27);
    // The capital sits two rows above the shaft's top.
    rect(m, x - 4, y - h - 2, 9, 2, 30);
}

void temple(Image& m, int x, int y, int columns, int h) {
    // A pediment on a row of columns; (x, y) the left end of the steps.
    const int w = columns * 10;
    // Two steps: a wide lower one 2 px past each end, then a narrower one.
    rect(m, x - 2, y - 3, w + 4, 3, 26);
    rect(m, x, y - 5, w, 2, 28);
    // Columns stand on the upper step, whose top is at y - 5.
    for (int c = 0; c < columns; ++c) column(m, x + 5 + c * 10, y - 5, h);
    // The entablature spans the colonnade above the capitals.
    rect(m, x - 1, y - h - 9, w + 2, 3, 30);
    // The pediment is a triangle whose peak is 9 rows above the entablature at the middle; the
    // second polygon inside it is the tympanum.
    poly(m, {{x - 2, y - h - 9}, {x + w + 1, y - h - 9}, {x + w / 2, y - h - 18}}, 29);
    poly(m, {{x + 4, y - h - 10}, {x + w - 5, y - h - 10}, {x + w / 2, y - h - 15}}, 27);
}

void book(Image& m, int x, int y, int w, int h) {
    // An open book, top-left (x, y).
    poly(m, {{x, y + 2}, {x + w / 2, y + 4}, {x + w / 2, y + h}, {x, y + h - 2}}, 31);
    poly(m, {{x + w, y + 2}, {x + w / 2, y + 4}, {x + w / 2, y + h}, {x + w, y + h - 2}}, 30);
    // Rows of writing every 3 pixels, tilted 1 pixel toward the spine on each page.
    for (int j = y + 6; j < y + h - 3; j += 3) {
        ln(m, x + 3, j, x + w / 2 - 3, j + 1, 22);
        ln(m, x + w / 2 + 3, j + 1, x + w - 3, j, 22);
    }
    ln(m, x + w / 2, y + 4, x + w / 2, y + h, 24);
    // A shadow bar under the book, 1 px wider on the left and 2 on the right.
    rect(m, x - 1, y + h - 1, w + 3, 2, 92);
}

void coin_stack(Image& m, int x, int y, int n) {
    // Coins stack 3 rows apart, each a darker ellipse with a lighter one a row above. Example n =
    // 4 puts coins at y, y-3, y-6 and y-9, with the highlight of the top coin at y-11.
    for (int k = 0; k < n; ++k) {
        oval(m, x, y - k * 3, 7, 3, 89);
        oval(m, x, y - k * 3 - 1, 7, 2, 88);
    }
    oval(m, x, y - n * 3 + 1, 4, 1, 14);
}

void gear(Image& m, int x, int y, int r, int c, int hub) {
    // Twelve teeth, one every 30 degrees, placed on the same 85 % vertical squash as the body so
    // they line up with its rim.
    for (int a = 0; a < 12; ++a) {
        const double t = a * 3.14159265 / 6;
        disc(m, x + int(std::lround(r * std::cos(t))), y + int(std::lround(r * 0.85 * std::sin(t))), 2, c);
    }
    oval(m, x, y, r, r * 85 / 100, c);
    // The hub is a third of the radius, squashed the same way.
    oval(m, x, y, r / 3, r / 3 * 85 / 100, hub);
}

void atom(Image& m, int x, int y, int r) {
    // Three orbits tilted by 0, 60 and 120 degrees. Each is an ellipse of half-axes r and 0.35 r
    // rotated by angle a, then squashed to 85 % height.
    for (int k = 0; k < 3; ++k) {
        const double a = k * 3.14159265 / 3;
        for (int s = 0; s < 360; s += 2) {
            const double t = s * 3.14159265 / 180;
            const double u = r * std::cos(t), v = r * 0.35 * std::sin(t);
            px(m, x + int(std::lround(u * std::cos(a) - v * std::sin(a))),
               y + int(std::lround((u * std::sin(a) + v * std::cos(a)) * 0.85)), 11);
        }
        // One electron per orbit, placed at angle a + 0.6 on a circle of radius r, squeezed to 80
        // % height.
        disc(m, x + int(r * std::cos(a + 0.6)), y + int(r * 0.8 * std::sin(a + 0.6)), 2, 9);
    }
    // The nucleus goes on last so the orbits pass behind it.
    disc(m, x, y, 4, 12);
    disc(m, x - 1, y - 1, 2, 90);
}

void horse(Image& m, int x, int y, int coat, int mane) {
    // Standing horse facing right, hooves at y, body centre x.
    oval(m, x, y - 13, 11, 5, coat);
    // Four legs, two at the back (x-8, x-5) and two at the front (x+6, x+9), each 10 rows down to
    // the hooves.
    for (int k : {-8, -5, 6, 9}) rect(m, x + k, y - 10, 2, 10, coat);
    // The neck rises forward from the body; the next polygon is the head, reaching right to x+20
    // so the horse faces right.
    poly(m, {{x + 8, y - 16}, {x + 12, y - 26}, {x + 16, y - 26}, {x + 12, y - 14}}, coat);
    poly(m, {{x + 12, y - 27}, {x + 20, y - 23}, {x + 19, y - 21}, {x + 12, y - 23}}, coat);
    ln(m, x + 9, y - 18, x + 12, y - 27, mane);
    ln(m, x + 10, y - 18, x + 13, y - 27, mane);
    // The tail hangs down and back from the rear of the body.
    thick(m, x - 11, y - 14, x - 15, y - 6, 2, mane);
    px(m, x + 16, y - 25, kInk);
}

void ship(Image& m, int x, int y, int sails) {
    // A sailing ship on the waterline y, centre x.
    poly(m, {{x - 20, y - 6}, {x + 20, y - 6}, {x + 14, y + 1}, {x - 15, y + 1}}, 46);
    rect(m, x - 18, y - 6, 36, 1, 45);
    for (int s = 0; s < sails; ++s) {
        // Masts spread evenly over 20 px starting at x - 10. Example: three sails give 20 / 2 = 10
        // and masts at x-10, x, x+10; two give x-10 and x+10; a single sail gets the extra 10 so
        // its mast stands at x.
        const int mx = x - 10 + s * (sails > 1 ? 20 / (sails - 1) : 0) + (sails == 1 ? 10 : 0);
        rect(m, mx, y - 30, 1, 24, 47);
        poly(m, {{mx - 7, y - 27}, {mx + 7, y - 27}, {mx + 8, y - 11}, {mx - 8, y - 11}}, 31);
        ln(m, mx - 8, y - 11, mx + 8, y - 11, 27);
    }
    // The pennant is placed at x + 10 when there are several sails and at x - 10 for one.
    rect(m, x - 10 + 20 * (sails > 1), y - 33, 5, 2, 12);
}

void waves(Image& m, int y0, int y1, int light) {
    // Every fourth row gets 4-pixel dashes every 9 px, starting at (y x 7) % 9 so rows are
    // staggered. Example: row 32 starts at 8, row 36 at 0.
    for (int y = y0; y < y1; y += 4)
        for (int x = (y * 7) % 9; x < m.width; x += 9) rect(m, x, y, 4, 1, light);
}

void building(Image& m, int x, int y, int w, int h, int wall, int window) {
    // Wall block with its height measured upward from the base line y.
    rect(m, x, y - h, w, h, wall);
    // The two rightmost columns use wall + 2 as a shaded side, so `wall` must leave room for that
    // entry above it.
    rect(m, x + w - 2, y - h, 2, h, wall + 2);
    // Windows are 2 x 3 px on a 4 x 5 grid, kept 2-3 px inside the walls and stopping 3 rows above
    // the base.
    for (int j = y - h + 3; j < y - 3; j += 5)
        for (int i = x + 2; i < x + w - 3; i += 4) rect(m, i, j, 2, 3, window);
}

void flask(Image& m, int x, int y, int liquid) {
    // Round flask standing at (x, y).
    oval(m, x, y - 7, 7, 6, 62);
    oval(m, x, y - 5, 6, 4, liquid);
    // The neck rises from the bulb to a lip at y-21.
    rect(m, x - 2, y - 20, 5, 9, 62);
    rect(m, x - 3, y - 21, 7, 2, 31);
    // Two light pixels as a glint on the glass.
    px(m, x - 3, y - 9, 15);
    px(m, x - 2, y - 10, 15);
}

void bubbles(Image& m, int x, int y) {
    for (int k = 0; k < 4; ++k) {
        // Four bubbles rising 5 rows apart; their x offsets ((k x 5) % 7) - 3 come to -3, 2, 0,
        // -2, and the radius alternates 1 and 2.
        const int bx = x + ((k * 5) % 7) - 3, by = y - k * 5;
        disc(m, bx, by, 1 + (k & 1), 61);
    }
}

void smoke(Image& m, int x, int y, int n, int c) {
    // Puffs drift up and right 4 px per step and grow, so puff k has radii (3 + k) by (2 + k / 2).
    for (int k = 0; k < n; ++k) oval(m, x + k * 4, y - k * 4, 3 + k, 2 + k / 2, c);
}

void bolt(Image& m, int x, int y) {
    // A zigzag bolt: two wide bands joined at a step, narrowing to the tip 28 rows below y.
    poly(m, {{x, y}, {x + 9, y}, {x + 4, y + 10}, {x + 10, y + 10}, {x - 2, y + 28}, {x + 2, y + 15}, {x - 3, y + 15}},
         88);
    // A small highlight inside the top band.
    poly(m, {{x + 2, y + 1}, {x + 7, y + 1}, {x + 3, y + 9}}, 14);
}

void rocket(Image& m, int x, int y, int h, bool flame) {
    // Nose up, tail at y.
    rect(m, x - 4, y - h + 8, 9, h - 8, 31);
    rect(m, x + 2, y - h + 8, 3, h - 8, 27);
    // The nose cone is 8 rows tall; the next two polygons are fins reaching 5 px out at the tail.
    poly(m, {{x - 4, y - h + 8}, {x + 4, y - h + 8}, {x, y - h}}, 12);
    poly(m, {{x - 4, y - 9}, {x - 9, y}, {x - 4, y}}, 12);
    poly(m, {{x + 4, y - 9}, {x + 9, y}, {x + 4, y}}, 12);
    // A small porthole 12 rows below the tip.
    rect(m, x - 1, y - h + 12, 3, 3, 66);
    if (flame) {
        // The flame hangs below the tail, 13 rows long, with a shorter inner core.
        poly(m, {{x - 4, y + 1}, {x + 4, y + 1}, {x, y + 14}}, 89);
        poly(m, {{x - 2, y + 1}, {x + 2, y + 1}, {x, y + 8}}, 14);
    }
}

void car(Image& m, int x, int y, int body) {
    // Wheels on y, front to the right.
    poly(m, {{x - 16, y - 4}, {x + 16, y - 4}, {x + 17, y - 9}, {x + 8, y - 10}, {x + 3, y - 16}, {x - 9, y - 16},
             {x - 13, y - 10}, {x - 16, y - 10}},
         body);
    // Window polygon, split in two by the pillar drawn next in the body colour.
    poly(m, {{x - 7, y - 15}, {x + 2, y - 15}, {x + 6, y - 10}, {x - 10, y - 10}}, 62);
    rect(m, x - 2, y - 15, 1, 5, body);
    // Two wheels 18 px apart, each a dark tyre with a small hub.
    for (int wx : {x - 9, x + 9}) {
        disc(m, wx, y - 3, 4, kInk);
        disc(m, wx, y - 3, 1, 24);
    }
    // Headlamp at the front right corner.
    rect(m, x + 15, y - 8, 2, 2, 14);
}

void locomotive(Image& m, int x, int y) {
    // Rails at y; the engine faces right from x.
    rect(m, 0, y, m.width, 1, 22);
    for (int i = 0; i < m.width; i += 5) rect(m, i, y + 1, 3, 1, 46);
    rect(m, x, y - 20, 12, 14, kInk);         // cab
    rect(m, x + 2, y - 18, 8, 5, 88);
    rect(m, x - 1, y - 22, 14, 2, 92);
    rect(m, x + 12, y - 15, 24, 9, 18);       // boiler
    rect(m, x + 12, y - 15, 24, 2, 21);
    rect(m, x + 30, y - 23, 4, 8, 17);        // chimney
    rect(m, x + 29, y - 24, 6, 2, 92);
    // The cow-catcher wedge in front of the boiler.
    poly(m, {{x + 36, y - 6}, {x + 42, y - 1}, {x + 36, y - 1}}, 92);
    // Three driving wheels sharing the cab's base line.
    for (int wx : {x + 5, x + 17, x + 28}) {
        disc(m, wx, y - 4, 4, 92);
        disc(m, wx, y - 4, 1, 24);
    }
    // Smoke leaves the chimney and drifts up and right.
    smoke(m, x + 34, y - 28, 4, 28);
}

// --- The advance pictures ----------------------------------------------------

enum Backdrop : uint8_t { bSky, bNight, bRoom, bParchment, bSea, bSpace, bDesert, bSmog, bDusk };

// The open-air backdrops: a sky ramp over rolling ground.
struct Landscape {
    // Which backdrop this row draws, so `backdrop` can look it up.
    Backdrop backdrop;
    // Sky ramp entries top and bottom, the ground's base measured up from the picture's bottom,
    // the hill height, and the ground ramp entries.
    int sky_top, sky_bottom, ground_depth, hills, ground_light, ground_dark;
};
// Four of the nine backdrops are open-air and come from this table; the other five are drawn case
// by case in `backdrop`.
constexpr Landscape kLandscapes[] = {{bSky, 66, 72, 14, 8, 34, 38},
                                     {bNight, 191, 186, 10, 6, 38, 39},
                                     {bDesert, 69, 73, 16, 10, 48, 53},
                                     {bSmog, 24, 29, 10, 3, 21, 19}};

// Fills the whole picture. Table backdrops return early; the rest fall through to the switch,
// where any value not named there is drawn as dusk.
void backdrop(Image& m, Backdrop b, int seed) {
    const int w = m.width, h = m.height;
    for (const Landscape& l : kLandscapes)
        if (l.backdrop == b) {
            // The sky ramp covers the whole picture first; the ground then paints over its lower
            // part.
            vramp(m, 0, 0, w, h, l.sky_top, l.sky_bottom);
            // Stars are kept to the upper two thirds, with seed + 40 passed as the starfield's
            // seed so advances sharing the night backdrop differ.
            if (b == bNight) draw_starfield(m, 0, 0, w, h * 2 / 3, uint32_t(seed + 40));
            // Example for bSky in a 96 x 60 icon: base 60 - 14 = 46 and hills 8 put the hilltops
            // between rows 38 and 46.
            ground(m, h - l.ground_depth, l.hills, seed, l.ground_light, l.ground_dark);
            return;
        }
    switch (b) {
        case bRoom:
            // A wall ramp over all but the bottom 12 rows, with vertical panel lines every 24 px
            // from x = 8.
            vramp(m, 0, 0, w, h - 12, 242, 246);
            for (int x = 8; x < w; x += 24) rect(m, x, 0, 1, h - 12, 247);
            // A skirting line just above the 12-row floor ramp.
            rect(m, 0, h - 13, w, 1, 249);
            vramp(m, 0, h - 12, w, 12, 45, 47);
            break;
        case bParchment:
            // Flat paper colour first, then speckles on top of it.
            rect(m, 0, 0, w, h, 95);
            // w x h / 25 speckles, 230 for a 96 x 60 icon, placed by fixed multiplicative steps
            // rather than a random generator; only their x depends on the seed.
            for (int k = 0; k < w * h / 25; ++k) {
                const int x = (k * 37 + seed * 11) % w, y = (k * 53 + k / 7) % h;
                // Three speckles in four take 48, every fourth takes 50.
                px(m, x, y, (k & 3) ? 48 : 50);
            }
            // A two-pixel border, an outer and an inner frame.
            frame(m, 0, 0, w, h, 51);
            frame(m, 1, 1, w - 2, h - 2, 50);
            break;
        case bSea:
            // Top half sky, bottom half a water ramp running back down the palette, with wave
            // dashes starting two rows below the horizon.
            vramp(m, 0, 0, w, h / 2, 67, 72);
            vramp(m, 0, h / 2, w, h - h / 2, 70, 64);
            waves(m, h / 2 + 2, h, 62);
            break;
        case bSpace:
            // Solid dark ground under the stars.
            rect(m, 0, 0, w, h, kInk);
            draw_starfield(m, 0, 0, w, h, uint32_t(seed + 7));
            break;
        default:  // dusk: a night blue over a golden glow
            // The upper three fifths ramp downward through the palette; the lower two fifths glow,
            // then low hills with base 12 rows above the bottom cover the bottom.
            vramp(m, 0, 0, w, h * 3 / 5, 190, 184);
            vramp(m, 0, h * 3 / 5, w, h - h * 3 / 5, 236, 240);
            ground(m, h - 12, 7, seed, 38, 39);
            break;
    }
}

// One entry for each drawing case in `draw_motif`; the names only select a case.
enum MotifKind : uint8_t {
    mTablet, mLaw, mCoins, mAtom, mBallot, mCrown, mTelescope, mMap, mShip, mAbacus, mMortar, mPendulum,
    mCrane, mUniversity, mMagnet, mCircuit, mWall, mBell, mAnvil, mBridge, mGears, mComputer, mQuill,
    mSteamEngine, mScales, mAmphorae, mMound, mCrystal, mFission, mOwl, mSpire, mBook, mRider, mCastle,
    mCart, mCannon, mFactory, mFlasks, mPiston, mBiplane, mJet, mOrbiter, mConveyor, mPots, mBanner,
    mSenate, mAqueduct, mRocketPad, mTower, mCrucible, mTrain, mCoolingTowers, mOrbits, mGirders, mVault,
    mLightning, mRefinery, mDynamite, mLevitate, mCar, mHelix, mBottles, mRecycle, mHelm, mRobotArm,
    mMarch, mPlacards, mTokamak, mSun, mMoon, mCloud, mTree, mPerson, mPalm, mPyramid, mHorse
};

struct Motif {
    MotifKind kind;
    // The motif's anchor. Most motifs centre on it; the bridge, conveyor, aqueduct, march and
    // placards span the picture width and use only y.
    int x, y;
};

// Paints one motif over what is already there, so among several motifs the later one covers the
// earlier.
void draw_motif(Image& m, const Motif& o) {
    const int x = o.x, y = o.y;
    switch (o.kind) {
        case mTablet:  // a clay tablet with the first letters
            // A border rectangle with a slightly smaller face inside.
            rect(m, x - 20, y - 16, 40, 32, 44);
            rect(m, x - 19, y - 15, 38, 30, 42);
            for (int k = 0; k < 3; ++k) {
                // Three glyphs 11 px apart starting at x - 14, each about 17 rows tall and centred
                // on y.
                const int lx = x - 14 + k * 11;
                if (k == 0) {  // A
                    thick(m, lx, y + 8, lx + 4, y - 8, 2, 47);
                    thick(m, lx + 8, y + 8, lx + 4, y - 8, 2, 47);
                    rect(m, lx + 2, y + 2, 5, 2, 47);
                } else if (k == 1) {  // B
                    rect(m, lx, y - 8, 2, 17, 47);
                    for (int j : {-8, 0, 7}) rect(m, lx, y + j, 6, 2, 47);
                    rect(m, lx + 6, y - 7, 2, 7, 47);
                    rect(m, lx + 6, y + 1, 2, 7, 47);
                } else {  // C
                    rect(m, lx, y - 6, 2, 13, 47);
                    rect(m, lx + 1, y - 8, 7, 2, 47);
                    rect(m, lx + 1, y + 7, 7, 2, 47);
                }
            }
            break;
        case mLaw:  // a stone of laws with a balance carved above
            // The stone is drawn twice: a larger outline, then a face inset by about 2 px.
            poly(m, {{x - 14, y + 24}, {x + 14, y + 24}, {x + 12, y - 18}, {x, y - 24}, {x - 12, y - 18}}, 24);
            poly(m, {{x - 12, y + 24}, {x + 12, y + 22}, {x + 10, y - 16}, {x, y - 22}, {x - 10, y - 16}}, 26);
            // A balance carved above the text: beam and post first, then a pan hanging from each
            // end.
            ln(m, x - 7, y - 14, x + 7, y - 14, 21);
            rect(m, x, y - 18, 1, 8, 21);
            for (int d : {-7, 7}) {
                ln(m, x + d, y - 14, x + d - 3, y - 9, 21);
                ln(m, x + d, y - 14, x + d + 3, y - 9, 21);
                rect(m, x + d - 3, y - 9, 7, 1, 21);
            }
            // Lines of carved writing every 3 rows; the start shifts by j % 2 and the length
            // shrinks by j % 4, so the lines look hand-cut.
            for (int j = y - 4; j < y + 20; j += 3) rect(m, x - 8 + (j % 2), j, 16 - (j % 4), 1, 21);
            break;
        case mCoins:
            // Three stacks of 4, 6 and 3 coins with the middle one set 2 rows lower, plus a loose
            // coin in front.
            coin_stack(m, x - 12, y, 4);
            coin_stack(m, x + 4, y + 2, 6);
            coin_stack(m, x + 18, y, 3);
            oval(m, x - 2, y + 6, 8, 3, 88);
            break;
        case mAtom:
            atom(m, x, y, 22);
            break;
        case mBallot:  // a box with a paper going into the slot
            // Box body, a darker lid band, and a dark slot on the lid.
            rect(m, x - 16, y - 6, 32, 24, 46);
            rect(m, x - 16, y - 6, 32, 3, 44);
            rect(m, x - 8, y - 5, 16, 1, kInk);
            // The paper leans into the slot; the two lines on it draw a tick.
            poly(m, {{x - 5, y - 22}, {x + 6, y - 24}, {x + 8, y - 5}, {x - 3, y - 4}}, 31);
            ln(m, x - 1, y - 16, x + 3, y - 12, 12);
            ln(m, x + 3, y - 12, x + 6, y - 20, 12);
            break;
        case mCrown: {  // a large crown on a cushion
            // A cushion of two ellipses under the crown.
            oval(m, x, y + 12, 22, 6, 91);
            oval(m, x, y + 10, 20, 4, 12);
            // The crown's outline has three points: the sides reach y-14 and the middle y-18.
            poly(m, {{x - 18, y + 8}, {x + 18, y + 8}, {x + 20, y - 14}, {x + 10, y - 2}, {x, y - 18},
                     {x - 10, y - 2}, {x - 20, y - 14}},
                 88);
            // The band across the crown's foot, carrying the jewels.
            rect(m, x - 18, y + 2, 37, 6, 89);
            // Three jewels on the band; the middle one (k = 0) takes colour 12, the side ones 9.
            for (int k : {-12, 0, 12}) disc(m, x + k, y + 5, 2, k ? 9 : 12);
            // Pearls on the three tips, one row above each point: y-15 for the sides and y-19 for
            // the middle.
            for (int k : {-20, 0, 20}) disc(m, x + k, y + (k ? -15 : -19), 2, 14);
            break;
        }
        case mTelescope:  // a telescope on a tripod
            // The tube rises to the right, with a wider end piece and an eyepiece at the lower
            // left.
            thick(m, x - 20, y + 6, x + 16, y - 14, 5, 46);
            thick(m, x + 16, y - 14, x + 22, y - 17, 6, 89);
            thick(m, x - 22, y + 7, x - 16, y + 4, 3, 44);
            // Three tripod legs from the mount down to y + 24.
            ln(m, x - 2, y - 4, x - 10, y + 24, 47);
            ln(m, x - 2, y - 4, x + 6, y + 24, 47);
            ln(m, x - 2, y - 4, x - 2, y + 24, 47);
            break;
        case mMap:  // a sea chart with a coast and a compass rose
            rect(m, x - 30, y - 20, 60, 40, 95);
            frame(m, x - 30, y - 20, 60, 40, 51);
            // Forty speckles on the paper, spread by fixed steps modulo the chart size.
            for (int k = 0; k < 40; ++k) px(m, x - 29 + (k * 23) % 58, y - 19 + (k * 17) % 38, 48);
            // The coast runs down the chart's left side; the next polygon is an island.
            poly(m, {{x - 30, y - 20}, {x - 8, y - 20}, {x - 4, y - 10}, {x - 12, y - 2}, {x - 6, y + 8},
                     {x - 16, y + 20}, {x - 30, y + 20}},
                 35);
            poly(m, {{x + 8, y + 8}, {x + 18, y + 4}, {x + 22, y + 12}, {x + 12, y + 16}}, 35);
            for (int d = 0; d < 4; ++d) {
                // d = 0..3 gives (dx, dy) = (0,-1), (1,0), (0,1), (-1,0), the four compass points.
                // Each point is a triangle from a 2 px base through the rose's centre at (x+12,
                // y-8) to a tip 9 px out sideways or 8 px vertically; the north point alone takes
                // colour 12.
                const int dx = (d == 1) - (d == 3), dy = (d == 2) - (d == 0);
                poly(m, {{x + 12 + dx * 9, y - 8 + dy * 8}, {x + 12 - dy * 2, y - 8 + dx * 2},
                         {x + 12 + dy * 2, y - 8 - dx * 2}},
                     d ? 47 : 12);
            }
            disc(m, x + 12, y - 8, 1, 89);
            break;
        case mShip:
            ship(m, x, y, 3);
            break;
        case mAbacus:
            // A double frame for the abacus.
            frame(m, x - 22, y - 16, 44, 32, 46);
            frame(m, x - 21, y - 15, 42, 30, 46);
            // Five rods 6 rows apart, each with seven beads 4 px apart.
            for (int r = 0; r < 5; ++r) {
                const int ry = y - 11 + r * 6;
                rect(m, x - 20, ry, 40, 1, 47);
                for (int b = 0; b < 7; ++b) {
                    // Beads whose index b is at least 7 - (r x 3 % 5) slide 8 px to the right, as
                    // if counted. Example: row 1 gives 3 % 5 = 3, so beads 4..6 move; row 2 moves
                    // only bead 6; row 0 moves none.
                    const int bx = x - 17 + b * 4 + ((b >= 7 - (r * 3 % 5)) ? 8 : 0);
                    // Bead colour alternates on (r + b) % 3: one bead in three gets 88.
                    oval(m, std::min(bx, x + 17), ry, 2, 2, (r + b) % 3 ? 12 : 88);
                }
            }
            break;
        case mMortar:  // mortar, pestle and herbs
            // The bowl narrows toward its foot, with a wider rim band above and a base below.
            poly(m, {{x - 14, y - 6}, {x + 14, y - 6}, {x + 10, y + 10}, {x - 10, y + 10}}, 26);
            rect(m, x - 15, y - 8, 31, 3, 28);
            rect(m, x - 8, y + 10, 17, 3, 24);
            // The pestle leans out of the bowl up and to the right.
            thick(m, x + 2, y - 6, x + 14, y - 24, 4, 28);
            // Three herb stalks fanning up and left, each ending in a leaf.
            for (int k = 0; k < 3; ++k) {
                thick(m, x - 24 + k * 4, y + 12, x - 28 + k * 6, y - 6 - k * 3, 1, 37);
                oval(m, x - 28 + k * 6, y - 6 - k * 3, 3, 2, 34);
            }
            break;
        case mPendulum:  // a pendulum in a frame, its swing traced
            // Top beam, left post and base of the frame.
            rect(m, x - 20, y - 24, 40, 3, 46);
            rect(m, x - 20, y - 24, 3, 48, 46);
            rect(m, x - 22, y + 22, 44, 3, 46);
            // The rod hangs from the top beam; the bob is drawn at its lower end, swung to the
            // right.
            ln(m, x, y - 21, x + 10, y + 12, 22);
            disc(m, x + 10, y + 13, 4, 89);
            // The traced swing is a dotted arc every 3 px: row y + 14 - k x k / 40, so the trace
            // sits at y+14 in the middle and rises to y+10 at k = 14 (196 / 40 = 4).
            for (int k = -14; k <= 14; k += 3) px(m, x + k, y + 14 - k * k / 40, 15);
            break;
        case mCrane:  // a wooden crane lifting a stone onto a wall
            // The wall block, with mortar joints every 4 rows.
            rect(m, x + 4, y + 8, 26, 12, 41);
            for (int j = y + 8; j < y + 20; j += 4) rect(m, x + 4, j, 26, 1, 43);
            // The crane's mast leans from the ground up to its top; the jib then runs right to the
            // rope's pulley.
            thick(m, x - 22, y + 20, x - 4, y - 22, 3, 46);
            thick(m, x - 4, y - 22, x + 16, y - 18, 2, 46);
            ln(m, x + 16, y - 18, x + 16, y - 4, 47);
            rect(m, x + 11, y - 4, 10, 7, 42);
            // The winch wheel at the mast's foot.
            disc(m, x - 18, y + 12, 5, 47);
            disc(m, x - 18, y + 12, 2, 45);
            break;
        case mUniversity:
            // A five-column temple whose steps start 25 px left of x, so it centres on x.
            temple(m, x - 25, y + 24, 5, 22);
            // The dome sits on the temple's roof with a drum under it.
            oval(m, x, y - 22, 10, 8, 58);
            rect(m, x - 10, y - 22, 21, 4, 28);
            break;
        case mMagnet:  // a horseshoe magnet and the field in filings
            // Field lines as three dotted rings of radius 26, 22 and 18, squashed to three
            // quarters height.
            for (int r = 26; r >= 18; r -= 4) ring(m, x, y - 4, r, r * 3 / 4, 22);
            // The horseshoe: two legs from y+14 up to y-4 and an arch peaking at y-18.
            poly(m, {{x - 14, y + 14}, {x - 6, y + 14}, {x - 6, y - 4}, {x + 6, y - 4}, {x + 6, y + 14}, {x + 14, y + 14},
                     {x + 14, y - 10}, {x, y - 18}, {x - 14, y - 10}},
                 12);
            // The pole tips in a second colour.
            rect(m, x - 14, y + 9, 8, 5, 29);
            rect(m, x + 6, y + 9, 8, 5, 29);
            break;
        case mCircuit:  // a circuit board with a valve and parts
            rect(m, x - 30, y - 18, 60, 38, 38);
            for (int k = 0; k < 6; ++k) {
                // Six horizontal traces, each 4 px shorter than the one above, and six vertical
                // traces, each 3 rows shorter than the one before.
                ln(m, x - 28, y - 14 + k * 6, x + 28 - k * 4, y - 14 + k * 6, 88);
                ln(m, x - 20 + k * 8, y - 16, x - 20 + k * 8, y + 18 - k * 3, 88);
            }
            for (int k = 0; k < 3; ++k) {
                // Three chips with four pin pixels each along their bottom edge.
                rect(m, x - 24 + k * 14, y + 4, 8, 4, kInk);
                for (int p = 0; p < 4; ++p) px(m, x - 23 + k * 14 + p * 2, y + 8, 24);
            }
            // The valve: a glass envelope, a base and an inner electrode.
            oval(m, x + 14, y - 6, 7, 11, 62);
            rect(m, x + 8, y + 4, 13, 4, 18);
            rect(m, x + 13, y - 10, 3, 10, 90);
            px(m, x + 11, y - 12, 15);
            break;
        case mWall:  // a brick wall going up, a trowel
            // Six courses of bricks. Course r holds 6 - r / 2 bricks (6, 6, 5, 5, 4, 4), so the
            // wall steps down toward the right as it rises; odd courses shift 5 px for the bond.
            for (int r = 0; r < 6; ++r)
                for (int b = 0; b < 6 - r / 2; ++b) {
                    const int bx = x - 30 + b * 11 + (r & 1) * 5, by = y + 18 - r * 6;
                    // Two bricks in three take colour 91, the rest 91 as well through 93 - 2; the
                    // row under each brick is a mortar joint.
                    rect(m, bx, by, 10, 5, (b + r) % 3 ? 91 : 93 - 2);
                    rect(m, bx, by + 4, 10, 1, 57);
                }
            // The trowel blade, with its handle drawn next.
            poly(m, {{x + 18, y - 4}, {x + 30, y - 2}, {x + 24, y + 6}}, 23);
            thick(m, x + 24, y - 3, x + 28, y - 12, 2, 46);
            break;
        case mBell:  // a bronze bell
            // The beam the bell hangs from, and its short hanger.
            rect(m, x - 20, y - 26, 40, 3, 46);
            rect(m, x - 1, y - 23, 3, 4, 47);
            // The bell's outline flares out to the lip at y+14.
            poly(m, {{x - 8, y - 19}, {x + 8, y - 19}, {x + 12, y + 6}, {x + 18, y + 14}, {x - 18, y + 14},
                     {x - 12, y + 6}},
                 151);
            // The right part of the bell is redrawn in a second colour for shading.
            poly(m, {{x + 2, y - 19}, {x + 8, y - 19}, {x + 12, y + 6}, {x + 18, y + 14}, {x + 6, y + 14}}, 148);
            // A ridge near the lip; the clapper disc hangs just below it.
            rect(m, x - 17, y + 8, 34, 2, 155);
            disc(m, x, y + 16, 3, 147);
            break;
        case mAnvil:  // anvil, hammer and sparks
            // The anvil's outline: horn to the left, waist and feet below.
            poly(m, {{x - 24, y - 8}, {x + 14, y - 8}, {x + 20, y - 2}, {x + 8, y}, {x + 6, y + 6}, {x + 12, y + 14},
                     {x - 14, y + 14}, {x - 8, y + 6}, {x - 10, y}, {x - 24, y - 3}},
                 18);
            rect(m, x - 22, y - 8, 36, 2, 22);
            rect(m, x - 6, y - 12, 14, 4, 90);
            // The hammer's handle, then its head above the anvil.
            thick(m, x + 4, y - 30, x + 22, y - 18, 3, 46);
            rect(m, x, y - 34, 9, 8, 20);
            // Eight sparks scattered by (k x 7) % 26 across and (k x 5) % 12 up, alternating two
            // colours.
            for (int k = 0; k < 8; ++k) px(m, x - 10 + (k * 7) % 26, y - 16 - (k * 5) % 12, k & 1 ? 14 : 88);
            break;
        case mBridge:  // a stone arch bridge over a river
            // The river fills the picture's full width from y + 4 down, with waves on it.
            vramp(m, 0, y + 4, m.width, m.height - y - 4, 69, 65);
            waves(m, y + 6, m.height, 62);
            // The deck spans the full width.
            rect(m, 0, y - 12, m.width, 6, 26);
            for (int k = 0; k < 3; ++k) {
                // Three piers 36 px apart from x = 8; each arch opening is cut as an ellipse in
                // entry 69, the river ramp's first entry, so it reads as water.
                const int ax = 8 + k * 36;
                rect(m, ax - 8, y - 6, 16, 16, 24);
                oval(m, ax + 18, y + 8, 12, 11, 69);
            }
            // The parapet along the deck's top.
            rect(m, 0, y - 14, m.width, 2, 28);
            break;
        case mGears:
            // Three gears of radius 14, 9 and 7 placed so they touch.
            gear(m, x - 8, y, 14, 22, 18);
            gear(m, x + 15, y - 12, 9, 89, 46);
            gear(m, x + 16, y + 14, 7, 26, 18);
            break;
        case mComputer:
            rect(m, x - 20, y - 24, 40, 30, 28);
            // The screen, with five lines of text whose lengths are 8 + (j x 7) % 18.
            rect(m, x - 17, y - 21, 34, 22, 194);
            for (int j = 0; j < 5; ++j) rect(m, x - 14, y - 18 + j * 4, 8 + (j * 7) % 18, 1, 10);
            // The stand, then a keyboard with ten keys 5 px apart.
            rect(m, x - 6, y + 6, 12, 4, 26);
            rect(m, x - 24, y + 12, 48, 8, 27);
            for (int k = 0; k < 10; ++k) rect(m, x - 22 + k * 5, y + 14, 3, 2, 22);
            break;
        case mQuill:  // a scroll with lines of writing, quill and ink
            // The paper, with a rolled end as an ellipse on each side.
            rect(m, x - 26, y - 16, 48, 34, 95);
            oval(m, x - 26, y + 1, 3, 18, 52);
            oval(m, x + 22, y + 1, 3, 18, 52);
            // Writing every 4 rows; the length 36 - (j % 3) x 4 varies between 36, 32 and 28.
            for (int j = y - 11; j < y + 14; j += 4) rect(m, x - 20, j, 36 - (j % 3) * 4, 1, 47);
            // The ink pot, then the quill rising from it to the feather's tip.
            disc(m, x + 26, y + 20, 4, kInk);
            thick(m, x + 26, y + 16, x + 36, y - 14, 1, 30);
            poly(m, {{x + 36, y - 14}, {x + 30, y - 2}, {x + 33, y - 2}, {x + 40, y - 16}}, 31);
            break;
        case mSteamEngine:  // boiler, cylinder and flywheel
            // The boiler with its domed top and a chimney above.
            rect(m, x - 30, y - 6, 26, 24, 91);
            oval(m, x - 17, y - 6, 13, 4, 92);
            rect(m, x - 26, y - 26, 5, 20, 18);
            // The cylinder; its rod runs to the flywheel drawn as a double ring.
            rect(m, x - 2, y + 2, 14, 10, 22);
            thick(m, x + 12, y + 7, x + 20, y - 4, 2, 26);
            ring(m, x + 20, y + 2, 12, 10, 18);
            ring(m, x + 20, y + 2, 11, 9, 18);
            for (int a = 0; a < 4; ++a) ln(m, x + 20, y + 2, x + 20 + (a - 1) * (a % 2) * 11, y + 2 + (a - 2) * ((a + 1) % 2) * 5, 18);
            // Smoke from the chimney, and a floor line under the engine.
            smoke(m, x - 24, y - 30, 4, 31);
            rect(m, x - 34, y + 18, 68, 2, 19);
            break;
        case mScales:  // a merchant's balance weighing goods against coins
            // The post and its foot.
            rect(m, x - 1, y - 20, 3, 38, 46);
            rect(m, x - 10, y + 16, 21, 3, 47);
            // The beam tilts down to the left: the left end is at y-16 and the right at y-20, so
            // the pan of goods hangs 4 rows lower than the pan of coins.
            thick(m, x - 22, y - 16, x + 22, y - 20, 2, 89);
            for (int d : {-22, 22}) {
                // Each pan hangs on two cords from its end of the beam, 16 rows below it.
                const int hy = d < 0 ? y - 16 : y - 20;
                ln(m, x + d, hy, x + d - 8, hy + 16, 47);
                ln(m, x + d, hy, x + d + 8, hy + 16, 47);
                oval(m, x + d, hy + 17, 9, 2, 89);
            }
            oval(m, x - 22, y - 2, 6, 4, 36);
            coin_stack(m, x + 22, y - 5, 2);
            break;
        case mAmphorae:
            for (int k = 0; k < 3; ++k) {
                // Three jars 18 px apart; the middle one takes colour 90, the others 45.
                const int ax = x - 20 + k * 18, c = k == 1 ? 90 : 45;
                // Body, neck and two handles, a foot, then a dark band across the body.
                oval(m, ax, y, 7, 11, c);
                rect(m, ax - 2, y - 16, 5, 6, c);
                ln(m, ax - 3, y - 14, ax - 6, y - 8, c);
                ln(m, ax + 3, y - 14, ax + 6, y - 8, c);
                rect(m, ax - 1, y + 10, 3, 4, c);
                rect(m, ax - 6, y - 2, 13, 1, 47);
            }
            break;
        case mMound:  // a burial mound with standing stones at dusk
            // Two stacked ellipses make the mound, with a dark doorway in its face.
            oval(m, x, y + 14, 34, 14, 39);
            oval(m, x, y + 16, 30, 12, 38);
            rect(m, x - 6, y + 6, 12, 12, kInk);
            // Four standing stones. The farther a stone is from the mound, the lower it stands by
            // |k| / 8: y+3 at -40, y+1 at -26 and 24, y+2 at 38.
            for (int k : {-40, -26, 24, 38}) rect(m, x + k, y - 2 + std::abs(k) / 8, 5, 16, 22);
            // The lintel over the doorway.
            rect(m, x - 8, y + 4, 16, 3, 24);
            break;
        case mCrystal:  // a seer's glass on a stand with a glow
            // A glow of four dotted rings of radius 19, 17, 15 and 13.
            for (int r = 19; r > 12; r -= 2) ring(m, x, y - 4, r, r * 5 / 6, 93);
            // The glass ball with an inner tone and a highlight; the stand is a trapezoid under
            // it.
            disc(m, x, y - 4, 11, 94);
            disc(m, x - 2, y - 6, 7, 93);
            disc(m, x - 4, y - 8, 2, 15);
            poly(m, {{x - 10, y + 8}, {x + 10, y + 8}, {x + 14, y + 16}, {x - 14, y + 16}}, 46);
            break;
        case mFission:  // a neutron strikes a nucleus, which splits
            // Two overlapping halves of the split nucleus.
            disc(m, x - 6, y, 8, 12);
            disc(m, x + 6, y, 8, 9);
            // Eight small particles in two rows of four, 7 px apart, alternating two colours.
            for (int k = 0; k < 8; ++k) disc(m, x - 10 + (k % 4) * 7, y - 4 + (k / 4) * 7, 2, k & 1 ? 91 : 66);
            // The neutron's track comes in from the upper left and ends at the nucleus.
            thick(m, x - 40, y - 18, x - 18, y - 6, 1, 14);
            disc(m, x - 40, y - 18, 2, 15);
            // Eight rays between ellipses of radii 17 x 14 and 27 x 22, turned 0.3 rad off the
            // axes.
            for (int a = 0; a < 8; ++a) {
                const double t = a * 3.14159265 / 4 + 0.3;
                ln(m, x + int(17 * std::cos(t)), y + int(14 * std::sin(t)), x + int(27 * std::cos(t)),
                   y + int(22 * std::sin(t)), 14);
            }
            break;
        case mOwl:  // the owl of wisdom on a pile of books
            // Three books stacked, each 4 px narrower and 2 px further right than the one below;
            // the middle one takes a second colour.
            for (int k = 0; k < 3; ++k) rect(m, x - 16 + k * 2, y + 6 + k * 5, 32 - k * 4, 5, k == 1 ? 66 : 92);
            // The body and a lighter breast.
            oval(m, x, y - 6, 11, 13, 46);
            oval(m, x, y - 2, 7, 9, 45);
            // Two eyes 10 px apart, each a ring, an iris and a pupil.
            for (int d : {-5, 5}) {
                disc(m, x + d, y - 10, 4, 95);
                disc(m, x + d, y - 10, 2, 88);
                px(m, x + d, y - 10, kInk);
            }
            // The beak, then two ear tufts.
            poly(m, {{x - 1, y - 7}, {x + 1, y - 7}, {x, y - 4}}, 89);
            poly(m, {{x - 10, y - 18}, {x - 6, y - 16}, {x - 9, y - 23}}, 46);
            poly(m, {{x + 10, y - 18}, {x + 6, y - 16}, {x + 9, y - 23}}, 46);
            break;
        case mSpire:  // a house of worship with a spire and a rose window, light above
            // Seven rays from (x, y-30) fanning up to row y-44 at 10 px intervals from x-30 to
            // x+30.
            for (int a = 0; a < 7; ++a) ln(m, x, y - 30, x - 30 + a * 10, y - 44, 14);
            // The nave with its roof; the tower and spire rise from its middle.
            rect(m, x - 22, y - 4, 44, 28, 27);
            poly(m, {{x - 24, y - 4}, {x + 24, y - 4}, {x, y - 16}}, 24);
            rect(m, x - 5, y - 22, 10, 20, 28);
            poly(m, {{x - 6, y - 22}, {x + 6, y - 22}, {x, y - 38}}, 24);
            // The rose window, a door under it, and two side windows.
            disc(m, x, y + 4, 5, 66);
            disc(m, x, y + 4, 2, 88);
            rect(m, x - 3, y + 14, 7, 10, 47);
            for (int k : {-15, 12}) rect(m, x + k, y + 4, 3, 10, 66);
            break;
        case mBook:
            book(m, x - 26, y - 18, 52, 34);
            break;
        case mRider:  // a horse with its rider
            // The horse, then the rider's body, head, arm reaching forward and leg.
            horse(m, x, y, 46, kInk);
            rect(m, x - 3, y - 28, 6, 10, 12);
            disc(m, x, y - 31, 3, 82);
            thick(m, x + 2, y - 24, x + 12, y - 22, 1, 82);
            rect(m, x - 2, y - 19, 2, 8, 47);
            break;
        case mHorse:
            horse(m, x, y, 45, 47);
            break;
        case mCastle:  // a keep between two towers, a banner
            // Two towers 38 px apart, each with three merlons at tx, tx+5 and tx+9 and an arrow
            // slit.
            for (int tx : {x - 24, x + 14}) {
                rect(m, tx, y - 26, 12, 44, 24);
                for (int k = 0; k < 3; ++k) rect(m, tx + k * 4 + (k ? 1 : 0), y - 30, 3, 4, 24);
                rect(m, tx + 5, y - 18, 2, 5, kInk);
            }
            // The keep between them, with five merlons 6 px apart.
            rect(m, x - 14, y - 16, 30, 34, 26);
            for (int k = 0; k < 5; ++k) rect(m, x - 14 + k * 6 + 1, y - 20, 4, 4, 26);
            // The gate: a rounded top and a rectangle below it.
            oval(m, x + 1, y + 12, 6, 8, kInk);
            rect(m, x - 5, y + 12, 13, 6, kInk);
            // A flagpole above the left tower with a triangular banner.
            rect(m, x - 19, y - 44, 1, 14, 47);
            poly(m, {{x - 18, y - 44}, {x - 6, y - 41}, {x - 18, y - 37}}, 12);
            break;
        case mCart:  // an ox-less cart: one big spoked wheel in front
            // The cart bed, a darker top edge, and the shaft reaching forward to the right.
            rect(m, x - 26, y - 14, 40, 8, 45);
            rect(m, x - 26, y - 16, 40, 2, 46);
            thick(m, x + 14, y - 10, x + 32, y - 4, 2, 46);
            // Two rings make a 2-pixel rim; eight spokes every 45 degrees run from the hub to the
            // inner ring.
            ring(m, x - 8, y, 14, 12, 47);
            ring(m, x - 8, y, 13, 11, 47);
            for (int a = 0; a < 8; ++a) {
                const double t = a * 3.14159265 / 4;
                ln(m, x - 8, y, x - 8 + int(13 * std::cos(t)), y + int(11 * std::sin(t)), 46);
            }
            disc(m, x - 8, y, 2, 47);
            break;
        case mCannon:
            // The barrel as a 7-pixel stroke rising to the right, with a round breech.
            thick(m, x - 22, y - 2, x + 18, y - 14, 7, 18);
            disc(m, x - 22, y - 2, 5, 18);
            // The wheel: a double rim and six spokes every 60 degrees.
            ring(m, x - 6, y + 6, 10, 9, 46);
            ring(m, x - 6, y + 6, 9, 8, 46);
            for (int a = 0; a < 6; ++a) {
                const double t = a * 3.14159265 / 3;
                ln(m, x - 6, y + 6, x - 6 + int(9 * std::cos(t)), y + 6 + int(8 * std::sin(t)), 46);
            }
            // Three balls on the ground in front, the middle one 2 rows higher.
            for (int k = 0; k < 3; ++k) disc(m, x + 24 + k * 6, y + 14 - (k & 1) * 2, 3, kInk);
            // Smoke at the muzzle.
            smoke(m, x + 22, y - 18, 3, 28);
            break;
        case mFactory:  // sheds with saw roofs and smoking chimneys
            // Four sheds 16 px apart. Each roof is a triangle rising 12 rows at its left end for a
            // saw-tooth skyline, over a wall with a window.
            for (int k = 0; k < 4; ++k) {
                poly(m, {{x - 36 + k * 16, y + 4}, {x - 36 + k * 16, y - 8}, {x - 20 + k * 16, y + 4}}, 93 - 2);
                rect(m, x - 36 + k * 16, y + 4, 16, 18, 91);
                rect(m, x - 32 + k * 16, y + 10, 7, 5, 88);
            }
            // Three chimneys, each with smoke from its top.
            for (int cx : {x - 26, x - 4, x + 18}) {
                rect(m, cx, y - 26, 5, 32, 92);
                smoke(m, cx + 2, y - 30, 4, 21);
            }
            break;
        case mFlasks:
            // Two flasks 30 px apart with different liquids; bubbles rise over the left one.
            flask(m, x - 16, y + 18, 10);
            flask(m, x + 14, y + 18, 93);
            bubbles(m, x - 16, y - 6);
            rect(m, x - 4, y - 8, 2, 26, 47);  // a retort stand
            thick(m, x - 2, y - 8, x + 4, y - 8, 1, 47);
            // A small flask on the stand with a tube running up and to the right.
            oval(m, x + 6, y - 12, 5, 4, 62);
            thick(m, x + 10, y - 14, x + 22, y - 20, 1, 62);
            break;
        case mPiston:  // a cylinder cut open: piston, spark and flame
            // The cylinder wall and its inside.
            rect(m, x - 12, y - 24, 24, 40, 22);
            rect(m, x - 9, y - 22, 18, 36, 17);
            // The flame fills the top of the cylinder over the piston, with a lighter core.
            poly(m, {{x - 8, y - 21}, {x + 8, y - 21}, {x + 6, y - 8}, {x, y - 14}, {x - 6, y - 8}}, 89);
            poly(m, {{x - 4, y - 20}, {x + 4, y - 20}, {x, y - 12}}, 14);
            // The piston with rings every 3 rows; the rod runs down to the crank disc.
            rect(m, x - 9, y - 6, 18, 10, 26);
            for (int k = 0; k < 3; ++k) rect(m, x - 9, y - 5 + k * 3, 18, 1, 23);
            thick(m, x, y + 4, x + 8, y + 22, 3, 26);
            disc(m, x + 8, y + 22, 3, 20);
            break;
        case mBiplane:
            // The fuselage and its nose.
            rect(m, x - 18, y - 4, 34, 6, 45);
            poly(m, {{x + 16, y - 4}, {x + 22, y - 2}, {x + 16, y + 2}}, 46);
            // Upper and lower wings, joined by two struts.
            rect(m, x - 10, y - 12, 24, 3, 31);
            rect(m, x - 10, y + 5, 24, 3, 31);
            for (int k : {-7, 10}) rect(m, x + k, y - 9, 1, 14, 47);
            // The tail fin, then the propeller line in front and the pilot's head.
            poly(m, {{x - 18, y - 4}, {x - 24, y - 10}, {x - 20, y}}, 12);
            rect(m, x + 23, y - 7, 1, 10, 20);
            disc(m, x - 2, y - 6, 2, 47);
            break;
        case mJet:
            // The fuselage, pointed to the right.
            poly(m, {{x - 26, y + 2}, {x + 24, y - 2}, {x + 28, y}, {x + 24, y + 2}, {x - 26, y + 5}}, 26);
            // A lower wing sweeping back and down, and an upper wing sweeping back and up.
            poly(m, {{x - 2, y}, {x + 8, y}, {x - 8, y + 16}, {x - 14, y + 16}}, 24);
            poly(m, {{x - 2, y + 1}, {x + 6, y + 1}, {x - 10, y - 12}, {x - 14, y - 12}}, 28);
            // The tail fin, then the cockpit.
            poly(m, {{x - 24, y + 2}, {x - 18, y + 2}, {x - 28, y - 8}, {x - 30, y - 8}}, 24);
            rect(m, x + 14, y - 2, 6, 2, 66);
            // Three speed lines trailing behind, each a row higher.
            for (int k = 0; k < 3; ++k) rect(m, x - 46 + k * 4, y + 3 - k, 14, 1, 30);
            break;
        case mOrbiter:  // a capsule above the world
            // The world is drawn first, so the capsule lies over it.
            draw_globe(m, x - 18, y + 30, 30, 3);
            // The capsule body, its nose, and two solar panels 11 px wide, one on each side.
            rect(m, x + 12, y - 14, 12, 8, 26);
            poly(m, {{x + 24, y - 14}, {x + 30, y - 12}, {x + 30, y - 8}, {x + 24, y - 6}}, 28);
            rect(m, x, y - 12, 11, 4, 65);
            rect(m, x + 25, y - 12, 11, 4, 65);
            frame(m, x, y - 12, 11, 4, 67);
            break;
        case mConveyor:  // a belt of boxes passing machine arms
            // The belt runs across the full width, with rollers every 8 px.
            rect(m, 0, y + 8, m.width, 4, kInk);
            for (int i = 2; i < m.width; i += 8) disc(m, i, y + 10, 1, 24);
            // Five boxes 19 px apart from x = 4; their places do not depend on the motif's x.
            for (int k = 0; k < 5; ++k) {
                rect(m, 4 + k * 19, y - 2, 12, 10, 45);
                rect(m, 4 + k * 19, y + 2, 12, 1, 46);
            }
            // Two arms hanging from the top at x = 20 and x = 58, each with a head and a gripper.
            for (int k : {20, 58}) {
                rect(m, k, 0, 4, y - 16, 22);
                rect(m, k - 3, y - 16, 10, 6, 89);
                rect(m, k, y - 10, 4, 4, 18);
            }
            break;
        case mPots:
            for (int k = 0; k < 3; ++k) {
                // Three pots 22 px apart; the middle one is 3 px larger and takes colour 91.
                const int ax = x - 22 + k * 22, r = 8 + (k & 1) * 3, c = k == 1 ? 91 : 45;
                // Body, neck, and two decorative bands.
                oval(m, ax, y + 6 - r / 2, r, r, c);
                rect(m, ax - r / 2, y - 6 - r, r + 1, 4, c);
                for (int j = 0; j < 2; ++j) rect(m, ax - r + 2, y + 2 - r / 2 + j * 4 - 4, 2 * r - 3, 1, 47);
            }
            // The shelf line under the pots.
            rect(m, x - 36, y + 14, 72, 2, 47);
            break;
        case mBanner:  // a red banner with a star over a crowd
            // The pole, then the banner with a notched fly end and a star.
            rect(m, x - 22, y - 26, 1, 34, 47);
            poly(m, {{x - 21, y - 26}, {x + 14, y - 24}, {x + 10, y - 16}, {x + 16, y - 8}, {x - 21, y - 10}}, 12);
            disc(m, x - 10, y - 18, 3, 88);
            // Nine figures 10 px apart, odd ones a row lower; two in three wear colour 8 and one
            // in three colour 20.
            for (int k = 0; k < 9; ++k) person(m, x - 40 + k * 10, y + 24 + (k & 1), k % 3 ? 8 : 20, 84);
            break;
        case mSenate:
            temple(m, x - 30, y + 24, 6, 22);
            rect(m, x - 4, y - 22, 8, 2, 88);
            break;
        case mAqueduct:  // arches on arches, with a scaffold on the last
            // The channel runs across the full width.
            rect(m, 0, y - 20, m.width, 5, 42);
            // Six piers 18 px apart from x = 0, each with a lintel across the next span, so the
            // channel stands on arches above arches.
            for (int k = 0; k < 6; ++k) {
                const int ax = k * 18;
                rect(m, ax, y - 15, 5, 37, 42);
                rect(m, ax, y - 3, 18, 3, 42);
            }
            rect(m, 0, y - 22, m.width, 2, 40);
            // A scaffold of two posts at x = 74 and 94 with diagonal braces every 8 rows.
            for (int j = y - 30; j < y + 20; j += 8) ln(m, 74, j, 94, j + 8, 46);
            for (int k : {74, 94}) rect(m, k, y - 30, 1, 52, 46);
            break;
        case mRocketPad:
            // The gantry tower, with braces every 6 rows.
            rect(m, x + 10, y - 32, 4, 56, 12);
            for (int j = y - 30; j < y + 20; j += 6) ln(m, x + 10, j, x + 13, j + 6, 31);
            // A 40-row rocket whose tail is at y+16, firing, with smoke puffs at the pad.
            rocket(m, x - 2, y + 16, 40, true);
            smoke(m, x - 16, y + 24, 3, 30);
            smoke(m, x + 6, y + 24, 2, 30);
            break;
        case mTower:  // a glass tower and a rising chart
            // Three buildings on a common base line: a tall glass tower with two lower blocks
            // beside it.
            building(m, x - 6, y + 26, 18, 54, 184, 62);
            building(m, x - 26, y + 26, 14, 34, 22, 88);
            building(m, x + 16, y + 26, 14, 40, 25, 66);
            // The chart line dips, then climbs steeply to the arrowhead at (x+30, y-28).
            thick(m, x - 34, y + 10, x - 14, y - 2, 2, 10);
            thick(m, x - 14, y - 2, x - 4, y + 2, 2, 10);
            thick(m, x - 4, y + 2, x + 30, y - 24, 2, 10);
            poly(m, {{x + 30, y - 28}, {x + 34, y - 20}, {x + 26, y - 22}}, 10);
            break;
        case mCrucible:  // molten metal poured into a mould
            // Eight parallel lines form the stream of metal running down to the left.
            for (int k = 0; k < 8; ++k) ln(m, x - 30 + k, y + 20, x - 20 + k, y - 10, 92);
            // The crucible, its rim, and the molten metal pouring from its lip.
            poly(m, {{x - 14, y - 22}, {x + 6, y - 22}, {x + 4, y - 6}, {x - 12, y - 6}}, 18);
            rect(m, x - 14, y - 22, 20, 3, 90);
            thick(m, x + 6, y - 20, x + 12, y - 14, 2, 89);
            thick(m, x + 12, y - 14, x + 12, y + 6, 2, 88);
            // The mould, with its filled top.
            rect(m, x - 2, y + 8, 30, 10, 18);
            rect(m, x + 2, y + 8, 20, 3, 90);
            // Sparks at the pouring point, alternating two colours.
            for (int k = 0; k < 6; ++k) px(m, x + 8 + (k * 5) % 14, y + 4 - k, k & 1 ? 14 : 88);
            break;
        case mTrain:
            locomotive(m, x - 20, y + 16);
            break;
        case mCoolingTowers:
            // Two towers 28 px apart. Each outline narrows to ±7 at y and widens again to ±9 at
            // the top, and a second polygon shades its right part.
            for (int k : {-20, 8}) {
                poly(m, {{x + k - 11, y + 22}, {x + k + 11, y + 22}, {x + k + 7, y}, {x + k + 9, y - 14},
                         {x + k - 9, y - 14}, {x + k - 7, y}},
                     26);
                poly(m, {{x + k + 2, y + 22}, {x + k + 11, y + 22}, {x + k + 7, y}, {x + k + 9, y - 14},
                         {x + k + 3, y - 14}},
                     24);
                // Steam rises from each tower's top.
                smoke(m, x + k - 4, y - 16, 4, 31);
            }
            // The reactor building with a dome, and an atom above it.
            rect(m, x + 24, y + 6, 14, 16, 27);
            oval(m, x + 31, y + 6, 7, 5, 27);
            atom(m, x + 31, y - 16, 8);
            break;
        case mOrbits:  // planets on their paths about the sun, an apple falls
            // Three dotted orbits of radius 18, 30 and 42, squashed to two fifths height.
            for (int r : {18, 30, 42}) ring(m, x, y, r, r * 2 / 5, 58);
            // The sun with a highlight, then four planets placed on or near the orbits.
            disc(m, x, y, 6, 88);
            disc(m, x - 1, y - 1, 3, 14);
            disc(m, x + 18, y, 2, 66);
            disc(m, x - 21, y + 9, 3, 91);
            disc(m, x + 30, y - 7, 3, 51);
            // The apple, its stem above, and three dots below marking its fall.
            disc(m, x - 36, y - 20, 3, 12);
            rect(m, x - 36, y - 25, 1, 2, 46);
            for (int k = 0; k < 3; ++k) px(m, x - 36, y - 15 + k * 3, 31);
            break;
        case mGirders:  // a frame of steel beams going up
            // Four uprights 20 px apart.
            for (int k = 0; k < 4; ++k) rect(m, x - 30 + k * 20, y - 26, 4, 50, 184);
            // Four beams 13 rows apart, each with diagonal braces between the uprights.
            for (int j = 0; j < 4; ++j) {
                rect(m, x - 30, y - 24 + j * 13, 64, 3, 186);
                for (int k = 0; k < 3; ++k) ln(m, x - 26 + k * 20, y - 21 + j * 13, x - 10 + k * 20, y - 11 + j * 13, 183);
            }
            // A crane: mast, jib, a hanging cable, and a beam on the cable.
            rect(m, x + 38, y - 30, 2, 40, 88);
            rect(m, x + 20, y - 30, 20, 2, 88);
            ln(m, x + 24, y - 28, x + 24, y - 14, 47);
            rect(m, x + 20, y - 14, 10, 3, 186);
            break;
        case mVault:  // a round vault door, bars of gold
            // The door as an outer and inner disc.
            disc(m, x - 8, y - 2, 22, 22);
            disc(m, x - 8, y - 2, 18, 25);
            // A six-spoked wheel every 60 degrees, with a hub.
            for (int a = 0; a < 6; ++a) {
                const double t = a * 3.14159265 / 3;
                thick(m, x - 8, y - 2, x - 8 + int(12 * std::cos(t)), y - 2 + int(10 * std::sin(t)), 2, 20);
            }
            disc(m, x - 8, y - 2, 4, 28);
            // Three gold bars stacked 5 rows apart, each 2 px further right, each with a light top
            // edge.
            for (int k = 0; k < 3; ++k) {
                poly(m, {{x + 16 + k * 2, y + 20 - k * 5}, {x + 30 + k * 2, y + 20 - k * 5}, {x + 28 + k * 2, y + 16 - k * 5},
                         {x + 18 + k * 2, y + 16 - k * 5}},
                     88);
                rect(m, x + 18 + k * 2, y + 16 - k * 5, 10, 1, 14);
            }
            break;
        case mLightning:  // a storm cloud, lightning and a glowing bulb
            // A storm cloud of two ellipses, with the bolt coming out of it.
            oval(m, x - 16, y - 22, 20, 6, 21);
            oval(m, x - 8, y - 26, 12, 5, 20);
            bolt(m, x - 20, y - 18);
            // A glow of four dotted rings of radius 14 down to 11 around the bulb.
            for (int r = 14; r > 10; --r) ring(m, x + 18, y - 2, r, r * 5 / 6, 14);
            disc(m, x + 18, y - 2, 9, 129);
            // The bulb's screw base with thread lines every 2 rows.
            rect(m, x + 14, y + 7, 9, 8, 24);
            for (int k = 0; k < 3; ++k) rect(m, x + 14, y + 8 + k * 2, 9, 1, 22);
            // The filament: two lines meeting in a peak.
            ln(m, x + 15, y - 2, x + 18, y - 6, 89);
            ln(m, x + 18, y - 6, x + 21, y - 2, 89);
            break;
        case mRefinery:  // towers, tanks and a flame
            // Three towers 14 px apart; each starts 6 rows lower and is 6 rows shorter than the
            // last, with bands every 6 rows.
            for (int k = 0; k < 3; ++k) {
                rect(m, x - 30 + k * 14, y - 22 + k * 6, 8, 46 - k * 6, 26);
                for (int j = y - 18 + k * 6; j < y + 24; j += 6) rect(m, x - 30 + k * 14, j, 8, 1, 23);
            }
            // Two tanks, each a body with a domed top.
            for (int k : {14, 30}) {
                rect(m, x + k - 8, y + 6, 16, 18, 28);
                oval(m, x + k, y + 6, 8, 3, 29);
            }
            // The flare stack with its flame.
            rect(m, x + 2, y - 30, 3, 36, 22);
            poly(m, {{x, y - 30}, {x + 7, y - 30}, {x + 4, y - 42}}, 89);
            rect(m, x - 36, y + 14, 72, 2, 23);
            break;
        case mDynamite:
            // Three sticks 7 px apart, each with a highlight strip, tied with a band.
            for (int k = 0; k < 3; ++k) {
                rect(m, x - 16 + k * 7, y - 6, 6, 24, 12);
                rect(m, x - 16 + k * 7, y - 6, 2, 24, 91);
            }
            rect(m, x - 17, y + 4, 22, 3, 46);
            // The fuse rises to the right; eight sparks every 45 degrees, alternating two colours,
            // circle its end.
            thick(m, x - 6, y - 6, x + 4, y - 20, 1, 28);
            for (int a = 0; a < 8; ++a) {
                const double t = a * 3.14159265 / 4;
                ln(m, x + 5, y - 21, x + 5 + int(6 * std::cos(t)), y - 21 + int(5 * std::sin(t)), a & 1 ? 88 : 14);
            }
            break;
        case mLevitate:  // a magnet floating over a cold disc
            // The cold disc as two ellipses, with vapour puffs below it.
            oval(m, x, y + 14, 26, 7, 62);
            oval(m, x, y + 12, 24, 5, 63);
            for (int k = 0; k < 5; ++k) oval(m, x - 18 + k * 9, y + 18 + (k & 1), 5, 2, 31);
            // The magnet floating above, then three dotted field rings of radius 16, 21 and 26.
            rect(m, x - 10, y - 16, 20, 12, 12);
            rect(m, x - 10, y - 16, 20, 3, 91);
            for (int r = 16; r <= 26; r += 5) ring(m, x, y - 10, r, r * 2 / 3, 11);
            break;
        case mCar:
            car(m, x, y, 12);
            break;
        case mHelix:
            // 53 rows from -26 to 26. The two strands are sin(t) and sin(t + pi) = -sin(t), mirror
            // images of each other; with t growing 0.22 a row, one full turn takes about 29 rows,
            // close to two turns in all.
            for (int j = -26; j <= 26; ++j) {
                const double t = j * 0.22;
                const int a = int(std::lround(14 * std::sin(t))), b = int(std::lround(14 * std::sin(t + 3.14159265)));
                // A rung every fourth row, its colour alternating with j % 8.
                if (j % 4 == 0) ln(m, x + a, y + j, x + b, y + j, j % 8 ? 88 : 10);
                // Each strand's colour changes with the sign of cos(t), so the front and back
                // halves of each turn differ.
                disc(m, x + a, y + j, 1, std::cos(t) > 0 ? 9 : 66);
                disc(m, x + b, y + j, 1, std::cos(t) > 0 ? 93 : 12);
            }
            break;
        case mBottles:
            for (int k = 0; k < 4; ++k) {
                // Four bottles 18 px apart, each in its own colour.
                const int bx = x - 27 + k * 18, c = k == 0 ? 12 : k == 1 ? 9 : k == 2 ? 10 : 14;
                // Body, neck, cap, and a highlight strip down the left side.
                rect(m, bx - 6, y - 8, 13, 26, c);
                rect(m, bx - 2, y - 16, 5, 8, c);
                rect(m, bx - 3, y - 18, 7, 2, 31);
                rect(m, bx - 4, y - 6, 2, 20, 15);
            }
            break;
        case mRecycle:  // three arrows chasing each other round a triangle
            for (int a = 0; a < 3; ++a) {
                // Three corners at -90, 30 and 150 degrees (a x 120 - 90) on an ellipse of radii
                // 24 x 22; each arrow runs toward the next corner.
                const double t0 = a * 2.0944 - 1.5708, t1 = t0 + 2.0944;
                const int x0 = x + int(24 * std::cos(t0)), y0 = y + int(22 * std::sin(t0));
                const int x1 = x + int(24 * std::cos(t1)), y1 = y + int(22 * std::sin(t1));
                const int ex = x0 + (x1 - x0) * 3 / 4, ey = y0 + (y1 - y0) * 3 / 4;
                // The shaft starts one eighth of the way from corner to corner and ends at three
                // quarters.
                thick(m, x0 + (x1 - x0) / 8, y0 + (y1 - y0) / 8, ex, ey, 4, 37);
                // The head is a triangle: its base spans one sixth of the segment to each side, at
                // right angles to it, and its tip lies one fifth of the segment further on.
                const int nx = -(y1 - y0) / 6, ny = (x1 - x0) / 6;
                poly(m, {{ex + nx, ey + ny}, {ex - nx, ey - ny}, {ex + (x1 - x0) / 5, ey + (y1 - y0) / 5}}, 37);
            }
            break;
        case mHelm:  // a knight's helm with plume and a shield
            // The shield as two polygons; the second recolours its right half.
            poly(m, {{x - 30, y - 16}, {x - 4, y - 16}, {x - 4, y + 4}, {x - 17, y + 20}, {x - 30, y + 4}}, 66);
            poly(m, {{x - 17, y - 16}, {x - 4, y - 16}, {x - 4, y + 4}, {x - 17, y + 20}}, 88);
            // The helm, a rounded top, a visor slit, and four breathing holes.
            rect(m, x + 2, y - 14, 24, 30, 24);
            oval(m, x + 14, y - 14, 12, 8, 24);
            rect(m, x + 4, y - 4, 20, 2, kInk);
            for (int k = 0; k < 4; ++k) rect(m, x + 6 + k * 5, y + 4, 2, 4, kInk);
            // The plume as five strokes fanning back from the top of the helm, and a crest bar
            // down its middle.
            for (int k = 0; k < 5; ++k) thick(m, x + 14, y - 22, x + 24 - k * 2, y - 28 + k * 3, 2, 12);
            rect(m, x + 13, y - 22, 3, 24, 27);
            break;
        case mRobotArm:
            // The base with a joint; two arm segments each end in a joint.
            rect(m, x - 30, y + 16, 22, 6, 89);
            disc(m, x - 19, y + 14, 5, 22);
            thick(m, x - 19, y + 14, x - 6, y - 12, 5, 89);
            disc(m, x - 6, y - 12, 4, 22);
            thick(m, x - 6, y - 12, x + 16, y - 4, 4, 89);
            disc(m, x + 16, y - 4, 3, 22);
            // The gripper's two fingers, then the box it reaches for.
            thick(m, x + 16, y - 4, x + 24, y - 10, 2, 18);
            thick(m, x + 16, y - 4, x + 24, y + 2, 2, 18);
            rect(m, x + 18, y + 10, 14, 10, 45);
            break;
        case mMarch:  // a column of soldiers with rifles
            // Five soldiers 19 px apart from x = 10, odd ones a row higher, each with a cap and a
            // rifle held at a slant.
            for (int k = 0; k < 5; ++k) {
                const int sx = 10 + k * 19, sy = y + 22 - (k & 1);
                person(m, sx, sy, 59, 83);
                rect(m, sx - 3, sy - 20, 7, 2, 59);
                thick(m, sx + 3, sy - 6, sx + 6, sy - 24, 1, 47);
            }
            break;
        case mPlacards:
            // Six figures 16 px apart from x = 8; every even one carries a placard with two lines
            // of writing on a pole.
            for (int k = 0; k < 6; ++k) {
                const int sx = 8 + k * 16, sy = y + 24 - (k & 1) * 2;
                person(m, sx, sy, k % 2 ? 66 : 46, 82 + k % 3);
                if (k % 2 == 0) {
                    rect(m, sx + 3, sy - 30, 1, 16, 47);
                    rect(m, sx - 4, sy - 38, 16, 9, 31);
                    rect(m, sx - 2, sy - 35, 12, 1, 12);
                    rect(m, sx - 2, sy - 32, 8, 1, 12);
                }
            }
            break;
        case mTokamak:  // a ring of glowing plasma in its coils
            // The coils as six dotted rings shrinking from radius 32, then four plasma rings from
            // 26 in two colours, then the inner rim at radius 20 to 18.
            for (int r = 0; r < 6; ++r) ring(m, x, y, 32 - r, 15 - r / 2, 22);
            for (int r = 0; r < 4; ++r) ring(m, x, y, 26 - r, 12 - r / 2, r < 2 ? 13 : 15);
            for (int r = 20; r >= 18; --r) ring(m, x, y, r, 8, 22);
            // Twelve coil blocks every 30 degrees around the ring.
            for (int a = 0; a < 12; ++a) {
                const double t = a * 3.14159265 / 6;
                rect(m, x + int(30 * std::cos(t)) - 1, y + int(14 * std::sin(t)) - 4, 3, 8, 89);
            }
            break;
        case mSun:
            sun(m, x, y, 6);
            break;
        case mMoon:
            disc(m, x, y, 6, 29);
            // Two craters on the moon's face.
            disc(m, x - 2, y - 1, 1, 26);
            disc(m, x + 2, y + 2, 1, 26);
            break;
        case mCloud:
            cloud(m, x, y);
            break;
        case mTree:
            tree(m, x, y, 10);
            break;
        case mPerson:
            person(m, x, y, 30);
            break;
        case mPalm:
            palm(m, x, y);
            break;
        case mPyramid:
            // The pyramid's right half is redrawn in a second colour for shading.
            poly(m, {{x - 26, y}, {x + 26, y}, {x, y - 26}}, 51);
            poly(m, {{x, y}, {x + 26, y}, {x, y - 26}}, 53);
            break;
    }
}

struct AdvancePicture {
    // The backdrop drawn before the motifs.
    Backdrop back;
    // Up to three motifs, drawn in order.
    Motif motifs[3];
    // How many entries of `motifs` are used; the rest are left value-initialised and never drawn.
    int count;
};

// Maps an advance to its backdrop and motifs. Any advance number without a case of its own falls
// to the default.
AdvancePicture advance_picture(int advance) {
    using namespace game;
    // The middle of the 96 x 60 icon; most motifs are placed by offsets from it, pushed down so
    // they stand on the ground.
    constexpr int cx = 48, cy = 30;
    switch (advance) {
        case kAlphabet: return {bRoom, {{mTablet, cx, cy - 2}}, 1};
        case kCodeOfLaws: return {bSky, {{mLaw, cx, cy + 4}, {mCloud, 20, 12}}, 2};
        case kCurrency: return {bRoom, {{mCoins, cx, cy + 14}}, 1};
        case kAtomicTheory: return {bSpace, {{mAtom, cx, cy}}, 1};
        case kDemocracy: return {bRoom, {{mBallot, cx, cy + 6}, {mPerson, 16, 47}, {mPerson, 80, 47}}, 3};
        case kMonarchy: return {bRoom, {{mCrown, cx, cy + 2}}, 1};
        case kAstronomy: return {bNight, {{mTelescope, cx, cy + 4}, {mMoon, 80, 12}}, 2};
        case kMapMaking: return {bRoom, {{mMap, cx, cy - 2}}, 1};
        case kNavigation: return {bSea, {{mShip, cx, cy + 14}, {mSun, 82, 10}, {mCloud, 18, 8}}, 3};
        case kMathematics: return {bRoom, {{mAbacus, cx, cy - 2}}, 1};
        case kMedicine: return {bRoom, {{mMortar, cx + 8, cy + 8}}, 1};
        case kPhysics: return {bRoom, {{mPendulum, cx, cy}}, 1};
        case kEngineering: return {bSky, {{mCrane, cx, cy + 4}, {mCloud, 78, 10}}, 2};
        case kUniversity: return {bSky, {{mUniversity, cx, cy + 4}}, 1};
        case kMagnetism: return {bParchment, {{mMagnet, cx, cy + 2}}, 1};
        case kElectronics: return {bRoom, {{mCircuit, cx, cy}}, 1};
        case kMasonry: return {bSky, {{mWall, cx, cy + 2}, {mCloud, 70, 10}}, 2};
        case kBronzeWorking: return {bRoom, {{mBell, cx, cy + 2}}, 1};
        case kIronWorking: return {bRoom, {{mAnvil, cx, cy + 10}}, 1};
        case kBridgeBuilding: return {bSky, {{mBridge, cx, cy + 10}, {mCloud, 24, 10}}, 2};
        case kInvention: return {bParchment, {{mGears, cx, cy}}, 1};
        case kComputers: return {bRoom, {{mComputer, cx, cy + 6}}, 1};
        case kWriting: return {bRoom, {{mQuill, cx - 4, cy}}, 1};
        case kSteamEngine: return {bSmog, {{mSteamEngine, cx, cy + 6}}, 1};
        case kTrade: return {bDesert, {{mScales, cx - 14, cy + 6}, {mAmphorae, cx + 26, cy + 14}}, 2};
        case kCeremonialBurial: return {bDusk, {{mMound, cx, cy + 10}}, 1};
        case kMysticism: return {bNight, {{mCrystal, cx, cy + 8}}, 1};
        case kNuclearFission: return {bSpace, {{mFission, cx + 6, cy}}, 1};
        case kPhilosophy: return {bNight, {{mOwl, cx, cy + 6}, {mMoon, 82, 12}}, 2};
        case kReligion: return {bSky, {{mSpire, cx, cy + 12}}, 1};
        case kLiteracy: return {bRoom, {{mBook, cx, cy + 2}}, 1};
        case kHorsebackRiding: return {bSky, {{mRider, cx - 4, cy + 22}, {mCloud, 76, 10}}, 2};
        case kFeudalism: return {bSky, {{mCastle, cx, cy + 12}, {mCloud, 80, 8}}, 2};
        case kTheWheel: return {bSky, {{mCart, cx, cy + 12}, {mSun, 82, 10}}, 2};
        case kGunpowder: return {bSky, {{mCannon, cx - 6, cy + 10}}, 1};
        case kIndustrialization: return {bSmog, {{mFactory, cx, cy + 14}}, 1};
        case kChemistry: return {bRoom, {{mFlasks, cx, cy}}, 1};
        case kCombustion: return {bRoom, {{mPiston, cx, cy}}, 1};
        case kFlight: return {bSky, {{mBiplane, cx, cy - 4}, {mCloud, 20, 14}, {mCloud, 80, 30}}, 3};
        case kAdvancedFlight: return {bSky, {{mJet, cx + 8, cy - 6}, {mCloud, 24, 34}}, 2};
        case kSpaceFlight: return {bSpace, {{mOrbiter, cx, cy}}, 1};
        case kMassProduction: return {bSmog, {{mConveyor, cx, cy + 12}}, 1};
        case kPottery: return {bRoom, {{mPots, cx, cy + 18}}, 1};
        case kCommunism: return {bSmog, {{mBanner, cx + 4, cy + 4}}, 1};
        case kTheRepublic: return {bSky, {{mSenate, cx, cy + 4}}, 1};
        case kConstruction: return {bSky, {{mAqueduct, cx, cy + 8}, {mCloud, 30, 8}}, 2};
        case kRocketry: return {bDusk, {{mRocketPad, cx, cy}}, 1};
        case kTheCorporation: return {bSky, {{mTower, cx, cy + 4}}, 1};
        case kMetallurgy: return {bRoom, {{mCrucible, cx, cy + 6}}, 1};
        case kRailRoad: return {bSky, {{mTrain, cx, cy + 14}, {mCloud, 20, 10}}, 2};
        case kNuclearPower: return {bSky, {{mCoolingTowers, cx - 6, cy + 8}}, 1};
        case kTheoryOfGravity: return {bSpace, {{mOrbits, cx, cy + 2}}, 1};
        case kSteel: return {bSmog, {{mGirders, cx - 6, cy + 6}}, 1};
        case kBanking: return {bRoom, {{mVault, cx, cy}}, 1};
        case kElectricity: return {bNight, {{mLightning, cx, cy + 6}}, 1};
        case kRefining: return {bDusk, {{mRefinery, cx, cy + 6}}, 1};
        case kExplosives: return {bRoom, {{mDynamite, cx, cy + 10}}, 1};
        case kSuperConductor: return {bRoom, {{mLevitate, cx, cy}}, 1};
        case kAutomobile: return {bSky, {{mCar, cx, cy + 22}, {mTree, 12, 46}, {mTree, 86, 44}}, 3};
        case kGeneticEngineering: return {bSpace, {{mHelix, cx, cy}}, 1};
        case kPlastics: return {bRoom, {{mBottles, cx, cy + 6}}, 1};
        case kRecycling: return {bSky, {{mRecycle, cx, cy}}, 1};
        case kChivalry: return {bRoom, {{mHelm, cx + 2, cy + 4}}, 1};
        case kRobotics: return {bSmog, {{mRobotArm, cx, cy + 4}}, 1};
        case kConscription: return {bSky, {{mMarch, cx, cy + 6}, {mCloud, 60, 8}}, 2};
        case kLaborUnion: return {bSmog, {{mPlacards, cx, cy + 4}}, 1};
        default: return {bSpace, {{mTokamak, cx, cy}}, 1};  // Fusion Power
    }
}

Image advance_icon(int advance) {
    Image m(96, 60, 0);
    // The advance number doubles as the backdrop's seed, so advances sharing a backdrop get
    // different hills, stars and speckles.
    backdrop(m, advance_picture(advance).back, advance);
    const AdvancePicture p = advance_picture(advance);
    // Motifs are drawn in table order; for Democracy the two figures go on after the ballot box.
    for (int k = 0; k < p.count; ++k) draw_motif(m, p.motifs[k]);
    // The dark border goes on last so no motif covers it.
    frame(m, 0, 0, m.width, m.height, kInk);
    return m;
}

// --- Unit scenes ---------------------------------------------------------------

// Smooth 3x enlargement of a pixel picture (edges follow the diagonals).
Image scale3x(const Image& s) {
    // Each source pixel becomes a 3 x 3 block. Its neighbours are named row by row A B C / D E F /
    // G H I, with E the pixel itself.
    Image d(s.width * 3, s.height * 3, 0);
    // Reads outside the picture clamp to the nearest edge, so border pixels see copies of
    // themselves.
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, s.width - 1);
        y = std::clamp(y, 0, s.height - 1);
        return s.at(x, y);
    };
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const uint8_t A = at(x - 1, y - 1), B = at(x, y - 1), C = at(x + 1, y - 1), D = at(x - 1, y),
                          E = at(x, y), F = at(x + 1, y), G = at(x - 1, y + 1), H = at(x, y + 1),
                          I = at(x + 1, y + 1);
            uint8_t o[9];
            // Every block starts as nine copies of E.
            for (uint8_t& v : o) v = E;
            // Corners are reshaped only when neither the vertical pair B, H nor the horizontal
            // pair D, F match; on a straight run the block stays solid.
            if (B != H && D != F) {
                // A corner takes a neighbour's colour when both of its adjacent neighbours share
                // it. Example: D == B turns the top-left corner to D, so a diagonal edge stays
                // smooth instead of stepping by 3 pixels.
                o[0] = D == B ? D : E;
                // Edge middles take a neighbour only when it matches an adjacent neighbour and E
                // differs from the far diagonal, which keeps thin lines from thickening.
                o[1] = (D == B && E != C) || (B == F && E != A) ? B : E;
                o[2] = B == F ? F : E;
                o[3] = (D == B && E != G) || (D == H && E != A) ? D : E;
                o[5] = (B == F && E != I) || (H == F && E != C) ? F : E;
                o[6] = D == H ? D : E;
                o[7] = (D == H && E != I) || (H == F && E != G) ? H : E;
                o[8] = H == F ? F : E;
            }
            // Entry k of the block lands at column k % 3 and row k / 3.
            for (int k = 0; k < 9; ++k) d.set(x * 3 + k % 3, y * 3 + k / 3, o[k]);
        }
    return d;
}

enum class Element { kLand, kSea, kAir };

// Unit types by their place in the rule tables.
enum UnitType : int {
    // Listed in rule-table order, so an enum value equals the unit's index there.
    uSettlers, uMilitia, uPhalanx, uLegion, uMusketeers, uRiflemen, uCavalry, uKnights, uCatapult, uCannon,
    uChariot, uArmor, uMechInf, uArtillery, uFighter, uBomber, uTrireme, uSail, uFrigate, uIronclad, uCruiser,
    uBattleship, uSubmarine, uCarrier, uTransport, uNuclear, uDiplomat, uCaravan
};
// Checks two positions in the list against the game's own constants.
static_assert(uNuclear == game::kNuclear && uCaravan == game::kCaravan);

Element unit_element(int type) {
    // Only these three count as air units.
    if (type == uNuclear || type == uFighter || type == uBomber) return Element::kAir;
    // Sea units are the contiguous range Trireme to Transport, which includes the Submarine and
    // Carrier.
    if (type >= uTrireme && type <= uTransport) return Element::kSea;
    return Element::kLand;
}

// The scene is 158 x 61, the size of one slot on a unit sheet.
Image unit_scene(const Image& sprite, int type) {
    Image m(158, 61, 0);
    const Element e = unit_element(type);
    // Units before Musketeers in the list (Settlers, Militia, Phalanx, Legion) and these others
    // get the ancient colours of sky and near ground.
    const bool ancient = type <= uLegion || type == uCatapult || type == uChariot || type == uTrireme ||
                         type == uCaravan || type == uKnights || type == uDiplomat;
    switch (e) {
        case Element::kLand:
            vramp(m, 0, 0, 158, 61, ancient ? 67 : 65, 73);
            // Two ground layers: far hills with base 34 and height 14 seeded by the unit type,
            // then near ground with base 44 and height 6 seeded by type + 5.
            ground(m, 34, 14, type, 58, 59);
            ground(m, 44, 6, type + 5, ancient ? 33 : 42, ancient ? 37 : 44);
            break;
        case Element::kSea:
            vramp(m, 0, 0, 158, 30, 67, 72);
            // A far shore appears only right of x = 100, filling from the hill line down to the
            // horizon at row 30.
            for (int x = 0; x < 158; ++x) {  // a far shore
                const int top = hill_top(x, 30, 5, type);
                if (x > 100) rect(m, x, top, 1, 30 - top, 59);
            }
            // The water below the horizon ramps back down the palette, with wave dashes.
            vramp(m, 0, 30, 158, 31, 70, 64);
            waves(m, 32, 61, 62);
            break;
        case Element::kAir:
            vramp(m, 0, 0, 158, 61, 65, 72);
            // Four clouds about 40 px apart; their x jitters by (type x 7) % 13 and their y by (k
            // x 17 + type) % 40.
            for (int k = 0; k < 4; ++k) cloud(m, 20 + k * 40 + (type * 7) % 13, 10 + (k * 17 + type) % 40);
            // A strip of low ground along the bottom, with base 58 and height 3.
            ground(m, 58, 3, type, 35, 37);
            break;
    }
    // The unit in a bold colour of its own, enlarged; two smaller ones
    // behind it make a company of it.
    Image unit = sprite;
    unit.recolour(0, 0, unit.width, unit.height, 10, 12);
    unit.recolour(0, 0, unit.width, unit.height, 2, 4);
    // The main figure is the sprite at 3 times its size.
    const Image big = scale3x(unit);
    // The companions are 2 times the sprite: each pixel samples the 3x picture at (x x 3 / 2, y x
    // 3 / 2), so x = 3 reads column 4, keeping its smoothed edges.
    Image small(unit.width * 2, unit.height * 2, 0);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) small.set(x, y, big.at(x * 3 / 2, y * 3 / 2));
    // The base line the units stand on: row 50 at sea, 40 in the air, 58 on land.
    const int base = e == Element::kSea ? 50 : e == Element::kAir ? 40 : 58;
    // The Nuclear unit is shown alone, without companions.
    if (type != uNuclear) {
        // Two companions at x = 22 and 48, their bottoms 8 and 4 rows above the base so they read
        // as further away.
        m.blit(small, 22, base - small.height - 8, 0);
        m.blit(small, 48, base - small.height - 4, 0);
    }
    // The main figure at x = 92, its bottom 3 rows below the base, or 2 in the air.
    m.blit(big, 92, base - big.height + (e == Element::kAir ? 2 : 3), 0);
    // Waves go on again from row 50 after the units, so foreground waves cross the hulls.
    if (e == Element::kSea) waves(m, 50, 61, 61);
    frame(m, 0, 0, 158, 61, kInk);
    return m;
}

// --- Terrain views ----------------------------------------------------------------

void mountains(Image& m, int base, int count, int height, int rock, int snow, int seed) {
    // Peaks are placed by (k x 37 + seed x 13) % (width + 20) - 10, so some fall partly off either
    // edge; each is (k x 7) % 12 shorter than `height`. Example: seed 0, k = 1 puts a peak of
    // height 27 at x = 27.
    for (int k = 0; k < count; ++k) {
        const int px0 = (k * 37 + seed * 13) % (m.width + 20) - 10, h = height - (k * 7) % 12;
        poly(m, {{px0 - h, base}, {px0 + h, base}, {px0, base - h}}, rock);
        // The right half of each peak uses rock + 1 for its shaded side.
        poly(m, {{px0, base}, {px0 + h, base}, {px0, base - h}}, rock + 1);
        // A snow cap covers the top third when `snow` is non-zero.
        if (snow) poly(m, {{px0 - h / 3, base - h * 2 / 3}, {px0 + h / 3, base - h * 2 / 3}, {px0, base - h}}, snow);
    }
}

// A 106 x 77 landscape for one terrain type, which chooses the case; any type without a case of
// its own draws the river.
Image terrain_view(int t) {
    using namespace game;
    Image m(106, 77, 0);
    // Sky ends near row 30; most cases lay ground over the sky from a little below it.
    const int horizon = 30;
    // The sky ramp runs 10 rows past the horizon so no unpainted gap is left under low hills.
    vramp(m, 0, 0, 106, horizon + 10, 66, 72);
    // The cloud's x is 20 + (t x 7) % 60 and its y 8 + (t % 3) x 3, so each terrain gets its own
    // cloud position.
    cloud(m, 20 + t * 7 % 60, 8 + t % 3 * 3);
    switch (t) {
        case kDesert:
            ground(m, horizon + 6, 6, t, 48, 53);
            // Three dune ridges as flat dotted ellipses, lower ones further right.
            for (int k = 0; k < 3; ++k) ring(m, 20 + k * 30, 54 + k * 6, 26, 4, 52);
            sun(m, 86, 10, 6);
            palm(m, 74, 60);
            palm(m, 84, 58);
            // Two palms by an oasis pool.
            oval(m, 80, 62, 12, 3, 69);  // the oasis
            break;
        case kPlains:
            ground(m, horizon + 6, 4, t, 40, 44);
            // Ninety short slanted grass strokes placed by fixed steps over the lower ground.
            for (int k = 0; k < 90; ++k) ln(m, (k * 41) % 106, 44 + (k * 13) % 33, (k * 41) % 106 + 1, 41 + (k * 13) % 33, 42);
            horse(m, 60, 68, 46, kInk);
            break;
        case kGrassland:
            ground(m, horizon + 6, 4, t, 33, 36);
            // Forty flower dots in two colours.
            for (int k = 0; k < 40; ++k) px(m, (k * 29) % 106, 42 + (k * 17) % 35, k & 1 ? 14 : 15);
            tree(m, 20, 52, 8);
            tree(m, 88, 48, 6);
            break;
        case kForest:
            ground(m, horizon + 6, 4, t, 37, 39);
            // Sixteen fir trees placed by fixed steps, each a triangle with its right half shaded
            // and a small trunk.
            for (int k = 0; k < 16; ++k) {
                const int x = (k * 29) % 110 - 2, y = 40 + (k * 11) % 34;
                poly(m, {{x - 7, y}, {x + 7, y}, {x, y - 20}}, k & 1 ? 37 : 38);
                poly(m, {{x, y}, {x + 7, y}, {x, y - 20}}, 39);
                rect(m, x, y, 2, 3, 47);
            }
            break;
        case kHills:
            // Two hill ranges, the nearer lower on the picture and drawn over the farther.
            ground(m, horizon + 2, 12, t, 35, 38);
            ground(m, horizon + 22, 10, t + 3, 43, 46);
            // A dark rectangle and ellipse form the mine's mouth, with coal lumps beside it.
            rect(m, 60, 62, 18, 8, kInk);  // a coal mine's mouth
            oval(m, 69, 62, 9, 5, kInk);
            for (int k = 0; k < 4; ++k) disc(m, 80 + k * 3, 70 - (k & 1) * 2, 2, 18);
            break;
        case kMountains:
            // A rock ramp under the ranges, then a far range of four peaks on row 60 and a nearer,
            // taller range of five on row 78.
            vramp(m, 0, horizon + 10, 106, 37, 24, 21);
            mountains(m, 60, 4, 34, 24, 31, t + 2);
            mountains(m, 78, 5, 42, 22, 31, t);
            // A gold nugget with a glint in the foreground.
            disc(m, 30, 70, 3, 88);
            px(m, 29, 69, 14);
            break;
        case kTundra:
            ground(m, horizon + 8, 3, t, 58, 59);
            for (int k = 0; k < 20; ++k) oval(m, (k * 37) % 106, 46 + (k * 13) % 30, 3, 1, k & 1 ? 57 : 26);
            // The horse figure with two antler lines added.
            horse(m, 56, 66, 56, 47);  // a deer of the north
            ln(m, 75, 40, 80, 35, 47);
            ln(m, 73, 40, 74, 34, 47);
            break;
        case kArctic:
            // Ice fills from the horizon down, with two icebergs rising above it.
            vramp(m, 0, horizon, 106, 47, 60, 63);
            poly(m, {{0, horizon + 4}, {30, horizon - 6}, {52, horizon + 4}}, 61);
            poly(m, {{60, horizon + 4}, {84, horizon - 10}, {106, horizon + 4}}, 62);
            // A seal's body and head on the ice.
            oval(m, 40, 64, 14, 5, 20);  // a seal on the ice
            disc(m, 52, 60, 4, 20);
            px(m, 53, 59, 15);
            break;
        case kSwamp:
            ground(m, horizon + 6, 3, t, 58, 59);
            // Five pools 22 px apart.
            for (int k = 0; k < 5; ++k) oval(m, 10 + k * 22, 50 + (k * 7) % 20, 10, 3, 198);
            // Twenty-four reeds placed by fixed steps, each a stem leaning by (k % 3) - 1 with a
            // head on top.
            for (int k = 0; k < 24; ++k) {
                const int x = (k * 23) % 106, y = 44 + (k * 17) % 32;
                ln(m, x, y, x + (k % 3) - 1, y - 8, 37);
                rect(m, x, y - 8, 1, 3, 46);
            }
            break;
        case kJungle:
            ground(m, horizon + 2, 4, t, 36, 39);
            for (int k = 0; k < 12; ++k) {
                // Twelve trees placed by fixed steps, each a trunk with a two-tone crown.
                const int x = (k * 31) % 112 - 4, y = 38 + (k * 13) % 34;
                rect(m, x, y - 10, 2, 12, 46);
                oval(m, x, y - 13, 10, 5, k & 1 ? 37 : 38);
                oval(m, x - 3, y - 15, 5, 3, 34);
            }
            // Two gem discs on the ground.
            disc(m, 50, 70, 2, 93);  // gems
            disc(m, 56, 71, 2, 9);
            break;
        case kOcean:
            // Water from the horizon down, with waves.
            vramp(m, 0, horizon, 106, 47, 70, 64);
            waves(m, horizon + 3, 77, 62);
            for (int k = 0; k < 3; ++k) {
                // Three fish 28 px apart, the middle one 8 rows lower, each a body and a tail.
                const int fx = 24 + k * 28, fy = 56 + (k & 1) * 8;
                oval(m, fx, fy, 6, 2, 28);
                poly(m, {{fx + 5, fy}, {fx + 9, fy - 3}, {fx + 9, fy + 3}}, 28);
            }
            break;
        default: {  // River
            ground(m, horizon + 4, 4, t, 33, 36);
            // For each row below the horizon the river's centre swings ±14 px around x = 53 and
            // its half-width grows one pixel every 5 rows: 3 at row 32, 12 at row 76, so the river
            // widens toward the viewer.
            for (int y = horizon + 2; y < 77; ++y) {
                const int cx = 53 + int(14 * std::sin(y * 0.12)), w = 3 + (y - horizon) / 5;
                // Every fifth row takes a lighter colour as ripples.
                rect(m, cx - w, y, 2 * w, 1, y % 5 ? 69 : 71);
            }
            tree(m, 14, 60, 7);
            tree(m, 92, 66, 8);
            break;
        }
    }
    // The dark border goes on last.
    frame(m, 0, 0, 106, 77, kInk);
    return m;
}

// --- The discovery rooms ----------------------------------------------------------

// The sheet the icon is drawn on: its page-coloured margins merge into it.
void drawing_sheet(Image& m, int x, int y) {
    // A 126 x 84 backing with a 122 x 80 page inside it, starting 6 px up and left of (x, y).
    // Example at (174, 96) the page covers x 168..289 and y 90..169.
    rect(m, x - 8, y - 8, 126, 84, 47);
    rect(m, x - 6, y - 6, 122, 80, kPage);
    // Two pins at the sheet's top corners.
    for (int k : {x - 4, x + 112}) disc(m, k, y - 4, 1, 12);
}

void scholar(Image& m, int x, int y, int robe, int hair, bool modern) {
    // Seated on a stool at a desk, seen from the side, facing right.
    rect(m, x - 8, y, 16, 3, 46);
    rect(m, x - 6, y + 3, 2, 16, 47);
    rect(m, x + 4, y + 3, 2, 16, 47);
    // The upper leg and shin reach forward to the foot; modern scholars get colour 18 there
    // instead of the robe's.
    thick(m, x + 4, y - 2, x + 14, y - 2, 4, modern ? 18 : robe);
    rect(m, x + 14, y - 2, 3, 16, modern ? 18 : robe);
    rect(m, x + 14, y + 14, 6, 2, kInk);
    // The torso and shoulders, then the head, hair and an eye.
    rect(m, x - 6, y - 22, 14, 22, robe);
    oval(m, x + 1, y - 22, 8, 4, robe);
    disc(m, x + 2, y - 31, 6, 82);
    oval(m, x, y - 35, 6, 3, hair);
    rect(m, x - 4, y - 34, 3, 6, hair);
    px(m, x + 6, y - 32, kInk);
    // Modern scholars get spectacles, the others a beard.
    if (modern) {
        frame(m, x + 4, y - 33, 4, 3, kInk);
    } else {
        rect(m, x - 1, y - 26, 8, 3, hair);  // a beard
    }
    // The arm reaches forward to a hand on the desk.
    thick(m, x + 4, y - 16, x + 16, y - 8, 3, robe);
    disc(m, x + 17, y - 8, 2, 82);
}

Image discovery_room(bool modern) {
    Image m(320, 200, 0);
    // The sheet's top edge: row 96 on the old easel, 87 on the modern board.
    const int icon_y = modern ? 87 : 96;
    if (!modern) {
        // Stone walls, a window on the night, shelves of scrolls, an oil lamp.
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 320; ++x) {
                // Stone courses are 10 rows high with blocks 24 px wide, and odd courses shift 12
                // px for the bond.
                const int row = y / 10, bx = (x + (row & 1) * 12) / 24;
                const bool joint = y % 10 == 0 || (x + (row & 1) * 12) % 24 == 0;
                // Joints take colour 21; each block takes one of three shades by (bx x 7 + row x
                // 3) % 3.
                px(m, x, y, joint ? 21 : 23 + (bx * 7 + row * 3) % 3);
            }
        // The window: a round top and a rectangle, a starfield and the moon inside, then the
        // frame, a mullion and a sill.
        oval(m, 48, 34, 22, 18, 190);
        rect(m, 26, 34, 45, 50, 190);
        draw_starfield(m, 27, 17, 43, 66, 9);
        disc(m, 56, 36, 5, 29);
        frame(m, 25, 34, 47, 51, 26);
        rect(m, 47, 18, 3, 66, 26);
        rect(m, 20, 84, 57, 5, 27);
        // Three shelves 18 rows apart, each holding nine scroll ends.
        for (int s = 0; s < 3; ++s) {  // shelves of scrolls
            const int sy = 104 + s * 18;
            rect(m, 8, sy, 80, 3, 46);
            for (int k = 0; k < 9; ++k) {
                oval(m, 14 + k * 8, sy - 4, 3, 4, 95);
                disc(m, 14 + k * 8, sy - 4, 1, 51);
            }
        }
        // A floor of boards with joints every 20 px.
        vramp(m, 0, 160, 320, 40, 45, 47);  // the floor of boards
        for (int x = 0; x < 320; x += 20) rect(m, x, 160, 1, 40, 47);
        // The table and its legs, an oil lamp with its flame, and tablets.
        rect(m, 100, 170, 100, 6, 46);  // a table with a lamp and tablets
        rect(m, 108, 176, 5, 24, 47);
        rect(m, 186, 176, 5, 24, 47);
        oval(m, 118, 166, 8, 3, 89);
        poly(m, {{126, 166}, {132, 163}, {128, 168}}, 89);
        oval(m, 131, 159, 2, 4, 14);
        rect(m, 150, 164, 20, 6, 42);
        rect(m, 160, 160, 22, 4, 95);
        // The scholar sits at x = 84 to the left of the table.
        scholar(m, 84, 178, 29, 20, false);
        // An easel for the drawing.
        thick(m, 170, 78, 160, 190, 3, 46);
        // The easel's two legs spread outward toward the floor; a ledge runs under the sheet.
        thick(m, 290, 78, 300, 190, 3, 46);
        rect(m, 165, icon_y + 72, 130, 4, 46);
        drawing_sheet(m, 174, icon_y);
    } else {
        // A laboratory: panelled walls, book shelves, a desk with a screen
        // and a microscope, a globe.
        vramp(m, 0, 0, 320, 160, 28, 25);
        for (int x = 0; x < 320; x += 40) rect(m, x, 0, 1, 160, 24);
        rect(m, 0, 150, 320, 10, 184);
        // Four shelves 28 rows apart, each with fourteen books.
        for (int s = 0; s < 4; ++s) {
            const int sy = 40 + s * 28;
            rect(m, 4, sy, 84, 3, 46);
            for (int k = 0; k < 14; ++k) {
                // Book colours cycle through four by k % 4; heights are 16 minus (k x 3) % 4, so
                // spines do not line up.
                const int c = k % 4 == 0 ? 12 : k % 4 == 1 ? 66 : k % 4 == 2 ? 37 : 91;
                rect(m, 6 + k * 6, sy - 16 + (k * 3) % 4, 5, 16 - (k * 3) % 4, c);
            }
        }
        // A floor ramp with diagonal lines every 32 px.
        vramp(m, 0, 160, 320, 40, 184, 189);
        for (int x = 0; x < 320; x += 32) ln(m, x, 160, x - 20, 199, 185);
        // The desk and its legs, a screen with three lines of text on it, and its stand.
        rect(m, 96, 166, 150, 5, 18);  // the desk
        rect(m, 100, 171, 4, 29, 17);
        rect(m, 238, 171, 4, 29, 17);
        rect(m, 104, 146, 26, 18, 22);
        rect(m, 106, 148, 22, 14, 194);
        for (int j = 0; j < 3; ++j) rect(m, 108, 150 + j * 4, 10 + j * 3, 1, 10);
        rect(m, 114, 164, 6, 2, 22);
        // The microscope: pillar, tube leaning up to the right, and base.
        rect(m, 140, 150, 3, 16, 18);  // a microscope
        thick(m, 143, 150, 150, 140, 3, 18);
        rect(m, 136, 164, 14, 2, 18);
        // A globe on a stand at the right wall.
        draw_globe(m, 300, 140, 12, 5);
        rect(m, 298, 152, 4, 14, 46);
        rect(m, 292, 166, 16, 3, 46);
        // The modern scholar sits at x = 80 with spectacles.
        scholar(m, 80, 178, 31, 47, true);
        // A board on the wall for the drawing.
        drawing_sheet(m, 174, icon_y);
        // The ledge under the board with two pieces of chalk.
        rect(m, 160, icon_y + 78, 140, 3, 24);
        rect(m, 176, icon_y + 76, 10, 2, 12);
        rect(m, 190, icon_y + 76, 10, 2, 9);
    }
    // A hanging lamp: a shaded bulb, or an oil lamp on chains.
    if (modern) {
        // A cord, a shade and a glowing bulb under it.
        rect(m, 230, 0, 1, 10, kInk);
        poly(m, {{222, 16}, {238, 16}, {234, 10}, {226, 10}}, 22);
        oval(m, 230, 17, 4, 1, 14);
    } else {
        // Two chains, the lamp's bowl and spout, and the flame at the spout.
        ln(m, 230, 0, 224, 14, 47);
        ln(m, 230, 0, 236, 14, 47);
        oval(m, 230, 16, 7, 3, 151);
        poly(m, {{236, 15}, {242, 12}, {239, 16}}, 151);
        oval(m, 242, 8, 2, 4, 14);
        px(m, 242, 6, 15);
    }
    return m;
}

}  // namespace

// Where the 96 x 60 picture for a slot goes on its sheet. Nine slots to a sheet, three columns of
// 111 px and three rows of 69.
IconArea advance_icon_area(int slot) {
    // Pieces are 110 x 68 at (c x 111 + 1, r x 69 + 1); the encyclopaedia
    // cuts the third column at the sheet's edge and the last row at its
    // bottom. The picture sits in what every cut shows.
    static const int offset[3] = {13, 7, 0};
    // Example: slot 14 gives c = 2 and r = (14 % 9) / 3 = 1, so the picture goes at (223, 70);
    // slot 0 gives (14, 1).
    const int c = slot % 3, r = (slot % 9) / 3;
    return {c * 111 + 1 + offset[c], r * 69 + 1, 96, 60};
}

// Writes eight advance sheets, five unit sheets, two terrain sheets and the two discovery screens.
void add_encyclopaedia_art(const ArtContext& art, DataSet& out) {
    const Palette& pal = art.master;

    // Advances: nine to a sheet.
    for (int s = 0; s < 8; ++s) {
        // Every sheet starts in the page colour, so its margins and empty slots vanish into the
        // page.
        Image sheet(320, 200, col(kPage));
        for (int a = 0; a < game::kEncyclopaediaAdvances; ++a) {
            const int slot = game::advance_picture_position(int16_t(a));
            // An advance goes on the sheet given by slot / 9; each sheet scans all advances, and a
            // sheet with no advance on it is still written as a blank page.
            if (slot / 9 != s) continue;
            const IconArea area = advance_icon_area(slot);
            sheet.blit(advance_icon(a), area.x, area.y);
        }
        // Sheets are named iconpg1.pic to iconpg8.pic.
        out.add_picture("iconpg" + std::to_string(s + 1) + ".pic", sheet, pal);
    }
    out.add_palette("iconpg1.pal", pal);

    // Units: six to a sheet.
    const std::filesystem::path units_file = art.assets / "sprites" / "units.grid";
    // The unit sprites are read once for all unit sheets.
    const auto sprites = read_grids(units_file);
    for (int s = 0; s < 5; ++s) {
        Image sheet(320, 200, col(kPage));
        for (int t = 0; t < game::kUnitTypeCount; ++t) {
            const int slot = game::unit_picture_position(int16_t(t));
            // Six units to a sheet, chosen by slot / 6.
            if (slot / 6 != s) continue;
            const auto it = sprites.find("unit" + std::to_string(t));
            // A unit type without a sprite named unit<type> is reported through source_error.
            if (it == sprites.end())
                source_error(units_file, 0, "needs the picture \"unit" + std::to_string(t) + "\"");
            // Two columns at x = 1 and 161, three rows of 61. Example: slot 9 is on sheet 1, at
            // slot % 6 = 3, so the right column and row 1, at (161, 61).
            sheet.blit(unit_scene(it->second, t), slot % 2 ? 161 : 1, ((slot % 6) / 2) * 61);
        }
        // Sheets are named iconpga.pic to iconpge.pic.
        out.add_picture(std::string("iconpg") + char('a' + s) + ".pic", sheet, pal);
    }
    out.add_palette("iconpga.pal", pal);

    // Terrain: six to a sheet.
    for (int s = 0; s < 2; ++s) {
        Image sheet(320, 200, col(kPage));
        for (int t = 0; t < game::kTerrainTypeCount; ++t) {
            const int slot = game::terrain_picture_position(int16_t(t));
            // Six terrains to a sheet, chosen by slot / 6.
            if (slot / 6 != s) continue;
            // Three columns 107 px apart and two rows 87 apart, starting 5 rows down. Example:
            // slot 4 goes at (108, 92).
            sheet.blit(terrain_view(t), (slot % 3) * 107 + 1, ((slot % 6) / 3) * 87 + 5);
        }
        // Sheets are named iconpgt1.pic and iconpgt2.pic.
        out.add_picture("iconpgt" + std::to_string(s + 1) + ".pic", sheet, pal);
    }

    // The discovery screens carry the palette the icons are shown under.
    out.add_picture_with_palette("discovr1.pic", discovery_room(false), pal);
    // The modern room is the second screen.
    out.add_picture_with_palette("discovr2.pic", discovery_room(true), pal);
}
