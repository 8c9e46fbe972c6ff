/*
 * Draws the 16 x 16 map-square images in master-palette colours: the land base, terrain overlays
 * shaped by their same-terrain neighbours, ocean squares with land drawn in from land neighbours,
 * coast blocks and river mouths, plus a per-terrain swatch lookup. Ocean squares and coast blocks
 * share ocean_colour for water and coast_depth with land_pixel for the land edging. terrain_tile
 * seeds ArtRandom with t*16 + mask + 1, giving one seed per terrain and mask pair.
 */
#include "mkdata/map_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "mkdata/scene_drawing.h"

namespace {

uint8_t ocean_colour(int x, int y) {
    // Wave crests in the cycled colours over the ocean ramp.
    const int k = (x * 3 + y * 5 + (x * y) % 7) % 16;
    if (k == 0) return uint8_t(kWave + (x + y) % 16);
    return uint8_t(kOcean + (x / 2 + y) % 8);
}

void land_pixel(Image& img, int x, int y, int depth) {
    // depth 0: sand fringe; 1 and more: grass.
    img.set(x, y,
            depth == 0 ? uint8_t(49 + ((x + y) & 1)) : uint8_t(33 + ((x * 7 + y * 3) % 5 == 0)));
}

// Is (u, v) land, measured from the outer edges of a quarter, given land
// on the vertical edge, the corner and the horizontal edge? Returns the
// depth into the land (0 = fringe) or -1.
int coast_depth(int u, int v, bool vertical, bool corner, bool horizontal) {
    // u and v run from 0 at the square's outer edge to 7 at its centre. A land edge alone covers u
    // 0..3, with the fringe at u = 3. A corner alone covers the band u + v <= 5. With both edges,
    // depth 4 - min(u, v) fills the inner join. The result is capped at 3. For example, u = 2 next
    // to a vertical edge gives depth 1, which is grass, while u = 4 gives -1, which is ocean.
    int d = -1;
    if (vertical) d = std::max(d, 3 - u);
    if (horizontal) d = std::max(d, 3 - v);
    if (corner) d = std::max(d, 3 - (u + v) / 2 - 1);
    if (vertical && horizontal) d = std::max(d, 4 - std::min(u, v));
    return d >= 0 ? std::min(d, 3) : -1;
}

}  // namespace

Image land_base_tile() {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // k is in 0..8. Colour 32 appears at k 0, colour 34 at k 4, and 33 everywhere else.
            const int k = (x * 5 + y * 3 + (x ^ y)) % 9;
            img.set(x, y, uint8_t(k == 0 ? 32 : k == 4 ? 34 : 33));
        }
    return img;
}

Image terrain_tile(int t, int mask) {
    // Colour 0 is left wherever nothing is drawn, and that is the transparent part.
    Image img(16, 16, 0);
    ArtRandom rnd(uint32_t(t * 16 + mask + 1));
    // The body: a rounded centre with arms to the edges of same neighbours.
    auto in_body = [&](int x, int y) {
        const double dx = x - 7.5, dy = y - 7.5;
        if (dx * dx + dy * dy <= 36) return true;
        if ((mask & 1) && y <= 8 && std::abs(dx) <= 6) return true;
        if ((mask & 2) && x >= 7 && std::abs(dy) <= 6) return true;
        if ((mask & 4) && y >= 7 && std::abs(dx) <= 6) return true;
        if ((mask & 8) && x <= 8 && std::abs(dy) <= 6) return true;
        if ((mask & 3) == 3 && x >= 7 && y <= 8) return true;
        if ((mask & 6) == 6 && x >= 7 && y >= 7) return true;
        if ((mask & 12) == 12 && x <= 8 && y >= 7) return true;
        if ((mask & 9) == 9 && x <= 8 && y <= 8) return true;
        return false;
    };
    // Paints the whole body in a, using b wherever (x*3 + y*7) % every == 0.
    auto fill = [&](uint8_t a, uint8_t b, int every) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (in_body(x, y)) img.set(x, y, ((x * 3 + y * 7) % every) == 0 ? b : a);
    };
    switch (t) {
        case 0:  // Desert: sand with dune ridges.
            fill(49, 50, 5);
            for (int k = 0; k < 3; ++k) {
                // Ridges run at y 3, 8 and 13, and every fourth column dips one row.
                const int y = 3 + k * 5;
                for (int x = 2; x < 14; ++x)
                    if (in_body(x, y + (x % 4 == 0))) img.set(x, y + (x % 4 == 0), 52);
            }
            break;
        case 1:  // Plains: golden grass over the green base, with tufts.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if (in_body(x, y) && ((x + 2 * y) % 3 != 0))
                        img.set(x, y, (x * y) % 7 ? 40 : 41);
            for (int k = 0; k < 8; ++k) {
                const int x = 2 + rnd.below(12), y = 3 + rnd.below(11);
                if (in_body(x, y)) {
                    img.set(x, y, 42);
                    img.set(x + 1, y - 1, 42);
                }
            }
            break;
        case 2:  // Grassland: the base shows through; tufts of darker grass.
            for (int k = 0; k < 10; ++k) {
                const int x = 1 + rnd.below(14), y = 2 + rnd.below(13);
                if (in_body(x, y)) {
                    img.set(x, y, 35);
                    img.set(x - 1, y - 1, 34);
                    img.set(x + 1, y - 1, 34);
                }
            }
            break;
        case 3:  // Forest: round tree crowns.
            for (int y = 2; y < 16; y += 5)
                for (int x = 2 + (y / 5 % 2) * 2; x < 15; x += 5)
                    if (in_body(x, y) && in_body(x, std::min(15, y + 3))) {
                        img.fill_rect(x, y + 2, 1, 2, 46);
                        img.fill_circle(x, y, 2, 36);
                        img.set(x - 1, y - 1, 34);
                    }
            break;
        case 4:    // Hills: rounded mounds with a lit side, more toward hilly neighbours.
        case 5: {  // Mountains: grey peaks with snow caps.
            struct Spot {
                int x, y;
            };
            // There is one spot at the bottom centre and one toward each same neighbour. An
            // isolated square uses two spots instead.
            std::vector<Spot> spots = {{7, 11}};
            if (mask & 1) spots.push_back({8, 4});
            if (mask & 2) spots.push_back({13, 9});
            if (mask & 4) spots.push_back({6, 15});
            if (mask & 8) spots.push_back({2, 9});
            if (mask == 0) spots = {{5, 12}, {10, 9}};
            // Spots are drawn from top to bottom, so lower mounds and peaks cover the higher ones.
            std::sort(spots.begin(), spots.end(), [](Spot a, Spot b) { return a.y < b.y; });
            for (const Spot& sp : spots) {
                if (t == 4) {
                    for (int y = sp.y - 4; y <= sp.y; ++y)
                        for (int x = sp.x - 5; x <= sp.x + 5; ++x) {
                            // Only the upper half of an ellipse 5 wide by 4 high is drawn. The
                            // left side gets 41, and the right side gets 43, or 44 near the rim (e
                            // > 0.7).
                            const double e =
                                ((x - sp.x) * (x - sp.x)) / 25.0 + ((y - sp.y) * (y - sp.y)) / 16.0;
                            if (e <= 1 && in_body(x, y))
                                img.set(x, y, x < sp.x ? 41 : (e > 0.7 ? 44 : 43));
                        }
                } else {
                    const int h = 9;
                    for (int y = sp.y - h; y <= sp.y; ++y) {
                        // The half-width grows from 0 at the apex to 5 at the base. For example,
                        // three rows down gives 3*5/9 = 1. The top three rows use the snow
                        // colours. Peaks ignore in_body and are cut only by the square's edges.
                        const int half = (y - (sp.y - h)) * 5 / h;
                        for (int x = sp.x - half; x <= sp.x + half; ++x) {
                            if (x < 0 || x > 15 || y < 0 || y > 15) continue;
                            uint8_t c = x < sp.x ? 54 : 56;
                            if (y < sp.y - h + 3) c = x < sp.x ? 60 : 61;
                            img.set(x, y, c);
                        }
                    }
                }
            }
            break;
        }
        case 6:  // Tundra: grey-green ground with patches.
            fill(58, 59, 3);
            // The patch positions are not checked against in_body.
            for (int k = 0; k < 6; ++k) img.set(2 + rnd.below(12), 2 + rnd.below(12), 60);
            break;
        case 7:  // Arctic: ice with blue cracks.
            fill(60, 61, 4);
            for (int k = 0; k < 3; ++k) {
                const int x = 3 + rnd.below(10), y = 3 + rnd.below(10);
                if (in_body(x, y)) img.line(x, y, x + 2, y + 1, 62);
            }
            break;
        case 8:  // Swamp: dark ground, pools and reeds.
            fill(37, 36, 5);
            for (int k = 0; k < 4; ++k) {
                const int x = 3 + rnd.below(10), y = 3 + rnd.below(10);
                // Pools use 105, a colour inside the river cycle.
                if (in_body(x, y)) img.fill_rect(x, y, 3, 1, 105);
                // The reed is a 3-pixel stroke ending just above the pool row.
                if (in_body(x + 1, y - 2)) img.fill_rect(x + 1, y - 3, 1, 3, 42);
            }
            break;
        default:  // Jungle: dense dark leaves.
            fill(38, 39, 3);
            for (int k = 0; k < 10; ++k) {
                const int x = 1 + rnd.below(14), y = 1 + rnd.below(14);
                if (in_body(x, y)) img.set(x, y, 33);
            }
            break;
    }
    return img;
}

Image ocean_tile(int land8) {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) img.set(x, y, ocean_colour(x, y));
    // The bits are 0 N, 1 NE, 2 E, 3 SE, 4 S, 5 SW, 6 W, 7 NW.
    auto bit = [&](int b) { return (land8 >> b) & 1; };
    // Quarters with their neighbours: (vertical edge, corner, horizontal edge).
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool left = x < 8, top = y < 8;
            const int u = left ? x : 15 - x, v = top ? y : 15 - y;
            // Each pixel takes the side neighbour (W or E), the top or bottom neighbour (N or S)
            // and the diagonal neighbour of its own quarter. Its land depth is then measured from
            // that quarter's outer edges.
            const bool vert = bit(left ? 6 : 2), horiz = bit(top ? 0 : 4);
            const bool corner = bit(top ? (left ? 7 : 1) : (left ? 5 : 3));
            const int d = coast_depth(u, v, vert, corner, horiz);
            if (d >= 0) land_pixel(img, x, y, d);
        }
    return img;
}

Image coast_block(int pattern) {
    Image img(16, 16);
    const bool b0 = pattern & 1, b1 = pattern & 2, b2 = pattern & 4;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            img.set(x, y, ocean_colour(x, y));
            // q numbers the quarters clockwise from the NW: 0 NW, 1 NE, 2 SE, 3 SW. Bit 1 always
            // acts as the corner. Bits 0 and 2 swap between the vertical and horizontal roles from
            // one quarter to the next, so each quarter is the previous one turned a quarter turn.
            const int q = y < 8 ? (x < 8 ? 0 : 1) : (x < 8 ? 3 : 2);
            const int u = x < 8 ? x : 15 - x, v = y < 8 ? y : 15 - y;
            // q0: west (vertical), NW, north; q1: north (horizontal), NE, east;
            // q2: east (vertical), SE, south; q3: south (horizontal), SW, west.
            const bool vert = (q == 0 || q == 2) ? b0 : b2;
            const bool horiz = (q == 0 || q == 2) ? b2 : b0;
            const int d = coast_depth(u, v, vert, b1, horiz);
            if (d >= 0) land_pixel(img, x, y, d);
        }
    return img;
}

Image river_mouth(int d) {
    Image img(16, 16, 0);
    for (int s = 0; s < 8; ++s) {
        // Rows s = 0..7 run from the square's edge toward its centre, and the other half stays
        // transparent. Each row covers columns 7 - half through 8 + half. For example, s = 0 gives
        // 4 pixels and s = 7 gives 10.
        const int half = 1 + s / 2;
        for (int k = -half; k <= half; ++k) {
            // The colour steps through the 8 river-cycle colours along both s and k. The +8 keeps
            // the sum positive, since k can reach -4.
            const uint8_t c = uint8_t(kRiver + (s + k + 8) % 8);
            switch (d) {
                case 0:
                    img.set(7 + k, s, c);
                    img.set(8 + k, s, c);
                    break;
                case 1:
                    img.set(15 - s, 7 + k, c);
                    img.set(15 - s, 8 + k, c);
                    break;
                case 2:
                    img.set(7 + k, 15 - s, c);
                    img.set(8 + k, 15 - s, c);
                    break;
                default:
                    img.set(s, 7 + k, c);
                    img.set(s, 8 + k, c);
                    break;
            }
        }
    }
    return img;
}

uint8_t terrain_swatch(int t, int variant) {
    static const uint8_t colours[12][2] = {{49, 50},  {41, 42}, {33, 34}, {36, 37},
                                           {43, 42},  {55, 60}, {58, 59}, {60, 61},
                                           {37, 105}, {38, 39}, {97, 98}, {104, 106}};
    // The low bit of variant picks one of the two colours. t must be 0..11, because the table has
    // 12 rows.
    return colours[t][variant & 1];
}
