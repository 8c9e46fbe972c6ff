#include "mkdata/art_leaders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/state/rule_tables.h"
#include "mkdata/palettes.h"

namespace {

// The figure (139 x 133 at (181, 67) of the leader picture) and the two
// face pieces beside it: the face at rest at (1, 51), the face speaking at
// (1, 151).
constexpr int kFigureX = 181, kFigureY = 67, kFigureW = 139, kFigureH = 133;
constexpr int kFaceW = 59, kFaceH = 49;
constexpr int kRestFaceY = 51, kSpeakingFaceY = 151;
// The gallery's strip: head q at ((q mod 7) x 28 + 1, (q / 7) x 34), 27 x 33.
constexpr int kHeadW = 27, kHeadH = 33;

// Outline and the greys of the base palette.
constexpr uint8_t kInk = 16, kWhite = 15, kPaper = 31;

struct LeaderLook {
    const char* label;
    Rgb skin[2], hair[2], cloth[2], cloth2[2], metal[2], banner[2];
    int emblem;  // the sign on the banners
};

// By leader picture number (the nation of each is in the rule tables).
const LeaderLook kLooks[game::kLeaderPictureCount] = {
    // 0 the English queen: black dress, white lace and veil, a small crown.
    {"ENGLISH", {{62, 51, 44}, {36, 22, 17}}, {{30, 20, 12}, {8, 5, 3}}, {{18, 18, 22}, {2, 2, 4}},
     {{63, 63, 62}, {40, 40, 44}}, {{63, 56, 28}, {34, 22, 4}}, {{24, 30, 58}, {6, 8, 26}}, 0},
    // 1 the Egyptian pharaoh: striped headdress, broad collar, false beard.
    {"EGYPTIAN", {{54, 38, 24}, {22, 12, 6}}, {{14, 10, 8}, {2, 2, 2}}, {{63, 62, 56}, {40, 38, 30}},
     {{20, 36, 60}, {4, 8, 26}}, {{63, 54, 22}, {34, 20, 2}}, {{20, 50, 48}, {4, 18, 18}}, 1},
    // 2 the Indian emperor: a tall jewelled turban, saffron robes, pearls.
    {"INDIAN", {{48, 33, 21}, {18, 10, 5}}, {{12, 8, 6}, {2, 2, 2}}, {{63, 44, 12}, {40, 16, 2}},
     {{63, 62, 58}, {44, 40, 34}}, {{63, 56, 26}, {34, 22, 4}}, {{48, 14, 20}, {20, 4, 8}}, 2},
    // 3 the Zulu king: leopard skin, feathers, shield and spear.
    {"ZULU", {{34, 22, 14}, {8, 4, 3}}, {{10, 8, 8}, {1, 1, 1}}, {{56, 42, 22}, {26, 16, 6}},
     {{63, 63, 60}, {34, 32, 30}}, {{58, 58, 60}, {22, 22, 26}}, {{50, 18, 10}, {20, 6, 2}}, 3},
    // 4 the American president: white hair tied back, dark coat, cravat.
    {"AMERICAN", {{62, 50, 42}, {36, 22, 16}}, {{62, 62, 60}, {36, 36, 38}}, {{20, 22, 36}, {4, 4, 12}},
     {{54, 14, 12}, {24, 4, 4}}, {{63, 56, 28}, {34, 22, 4}}, {{56, 56, 60}, {22, 26, 44}}, 4},
    // 5 the Mongol khan: fur hat, drooping moustache, brocade robe.
    {"MONGOL", {{54, 40, 26}, {24, 14, 8}}, {{14, 10, 8}, {2, 2, 2}}, {{22, 30, 56}, {4, 6, 22}},
     {{44, 30, 18}, {16, 10, 4}}, {{63, 54, 22}, {34, 20, 2}}, {{56, 20, 12}, {24, 6, 4}}, 5},
    // 6 the Chinese emperor: flat crown with bead strings, black and red robe.
    {"CHINESE", {{60, 48, 32}, {30, 18, 10}}, {{10, 8, 8}, {1, 1, 1}}, {{16, 14, 16}, {2, 2, 2}},
     {{56, 12, 10}, {24, 4, 2}}, {{63, 56, 26}, {34, 22, 4}}, {{56, 14, 10}, {26, 4, 2}}, 6},
    // 7 the Babylonian king: tall crown, long curled beard, fringed robe.
    {"BABYLONIAN", {{54, 40, 28}, {24, 14, 8}}, {{12, 8, 8}, {1, 1, 1}}, {{50, 12, 14}, {20, 2, 6}},
     {{62, 58, 48}, {36, 30, 22}}, {{63, 54, 24}, {34, 20, 4}}, {{18, 26, 54}, {4, 6, 22}}, 7},
    // 8 the Russian tsar: long dark hair, green coat, steel and a blue sash.
    {"RUSSIAN", {{62, 50, 42}, {36, 22, 16}}, {{20, 14, 10}, {4, 2, 2}}, {{16, 36, 20}, {2, 12, 4}},
     {{54, 14, 12}, {24, 4, 4}}, {{56, 58, 62}, {20, 22, 28}}, {{24, 36, 60}, {4, 8, 26}}, 8},
    // 9 the Aztec ruler: a fan of green feathers, turquoise cloak, jade.
    {"AZTEC", {{50, 32, 20}, {20, 10, 6}}, {{8, 6, 6}, {1, 1, 1}}, {{22, 52, 50}, {4, 20, 20}},
     {{26, 54, 22}, {4, 20, 6}}, {{63, 54, 22}, {34, 20, 2}}, {{58, 18, 12}, {26, 4, 4}}, 9},
    // 10 the Roman emperor: laurel wreath, white toga with a purple border.
    {"ROMAN", {{60, 46, 34}, {30, 18, 10}}, {{30, 20, 12}, {8, 5, 3}}, {{63, 62, 58}, {38, 36, 32}},
     {{34, 48, 16}, {10, 20, 4}}, {{63, 56, 26}, {34, 22, 4}}, {{44, 12, 40}, {16, 2, 16}}, 10},
    // 11 the Frankish emperor: closed crown, white beard, red cloak, ermine.
    {"FRENCH", {{62, 50, 42}, {36, 22, 16}}, {{62, 62, 62}, {38, 38, 40}}, {{56, 10, 12}, {22, 2, 4}},
     {{63, 63, 62}, {42, 42, 44}}, {{63, 56, 26}, {34, 22, 4}}, {{16, 22, 54}, {4, 6, 22}}, 11},
    // 12 the German chancellor: spiked helmet, walrus moustache, uniform.
    {"GERMAN", {{62, 48, 42}, {36, 22, 18}}, {{50, 48, 44}, {22, 20, 18}}, {{18, 22, 36}, {4, 5, 12}},
     {{14, 14, 16}, {2, 2, 2}}, {{63, 56, 26}, {34, 22, 4}}, {{56, 56, 56}, {20, 20, 20}}, 12},
    // 13 the Greek strategos: bronze helmet pushed up, curly beard, chiton.
    {"GREEK", {{58, 44, 32}, {28, 16, 8}}, {{16, 10, 6}, {3, 2, 1}}, {{28, 40, 58}, {8, 12, 28}},
     {{63, 62, 58}, {40, 38, 34}}, {{60, 44, 20}, {28, 14, 4}}, {{52, 16, 10}, {22, 4, 2}}, 13},
};

Palette leader_palette(const Palette& master, const LeaderLook& look) {
    Palette p = master;
    put_ramp(p, kLeaderSkin, 8, look.skin[0], look.skin[1]);
    put_ramp(p, kLeaderHair, 8, look.hair[0], look.hair[1]);
    put_ramp(p, kLeaderCloth, 8, look.cloth[0], look.cloth[1]);
    put_ramp(p, kLeaderCloth2, 8, look.cloth2[0], look.cloth2[1]);
    put_ramp(p, kLeaderMetal, 8, look.metal[0], look.metal[1]);
    put_ramp(p, kLeaderBanner, 8, look.banner[0], look.banner[1]);
    return p;
}

uint8_t shade(int ramp, int k) {
    return uint8_t(ramp + std::clamp(k, 0, 7));
}

// Filled polygon (even-odd rule over pixel centres).
void fill_polygon(Image& img, const std::vector<std::array<int, 2>>& pts, int ramp, int base,
                  int light_x = -1000) {
    int top = 1000, bottom = -1000;
    for (const auto& p : pts) {
        top = std::min(top, p[1]);
        bottom = std::max(bottom, p[1]);
    }
    for (int y = top; y <= bottom; ++y) {
        std::vector<double> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            const auto& a = pts[i];
            const auto& b = pts[(i + 1) % pts.size()];
            if ((a[1] <= y && b[1] > y) || (b[1] <= y && a[1] > y))
                xs.push_back(a[0] + double(y - a[1]) * (b[0] - a[0]) / double(b[1] - a[1]));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::lround(xs[i])); x < int(std::lround(xs[i + 1])); ++x) {
                // Light from the left: pixels right of light_x darken.
                const int k = light_x == -1000 ? base : base + (x - light_x) / 12;
                img.set(x, y, shade(ramp, k));
            }
    }
}

// An ellipse lit from the upper left, in a ramp of eight shades.
void shaded_ellipse(Image& img, int cx, int cy, int rx, int ry, int ramp, int base = 2) {
    for (int j = -ry; j <= ry; ++j)
        for (int i = -rx; i <= rx; ++i) {
            const double u = double(i) / rx, v = double(j) / ry;
            if (u * u + v * v > 1.0 + 0.5 / std::max(rx, ry)) continue;
            const double t = u * 0.6 + v * 0.45;
            img.set(cx + i, cy + j, shade(ramp, base + int(std::lround(t * 2.6))));
        }
}

void ellipse(Image& img, int cx, int cy, int rx, int ry, uint8_t c) {
    img.fill_ellipse(cx, cy, rx, ry, c);
}

// The dark rim around every shape of the figure, against the alcove.
void outline(Image& img) {
    Image copy = img;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (copy.at(x, y) == 0) continue;
            const bool edge = (x > 0 && copy.at(x - 1, y) == 0) ||
                              (x + 1 < img.width && copy.at(x + 1, y) == 0) ||
                              (y > 0 && copy.at(x, y - 1) == 0);
            if (edge) img.set(x, y, kInk);
        }
}

// What a figure is drawn from: the head's centre and the expression.
struct Figure {
    Image img{kFigureW, kFigureH, 0};
    int p = 0;
    int hx = 0, hy = 0;  // head centre
    bool speaking = false;
};

void banner(Figure& f, int x0, int emblem) {
    Image& img = f.img;
    const int w = 24, top = 2, bottom = 74;
    img.fill_rect(x0 - 2, top, w + 4, 3, shade(kLeaderMetal, 2));  // the pole
    img.set(x0 - 3, top + 1, shade(kLeaderMetal, 0));
    img.set(x0 + w + 2, top + 1, shade(kLeaderMetal, 4));
    for (int y = top + 3; y < bottom; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            // A swallowtail hem.
            const int cut = std::abs(x - (x0 + w / 2));
            if (y > bottom - 10 && y - (bottom - 10) > cut) continue;
            const int fold = (x - x0) % 8 < 2 ? 2 : (x - x0) % 8 > 5 ? 1 : 0;
            img.set(x, y, shade(kLeaderBanner, 1 + fold + (x - x0) / 12));
        }
    img.fill_rect(x0, top + 6, w, 2, shade(kLeaderMetal, 1));
    img.fill_rect(x0, bottom - 18, w, 2, shade(kLeaderMetal, 1));
    // The nation's sign.
    const int cx = x0 + w / 2, cy = 32;
    const uint8_t g = shade(kLeaderMetal, 1), gd = shade(kLeaderMetal, 4);
    switch (emblem % 7) {
        case 0:  // a rayed sun
            for (int k = 0; k < 8; ++k) {
                const double a = k * 3.14159265 / 4;
                img.line(cx, cy, cx + int(std::lround(9 * std::cos(a))),
                         cy + int(std::lround(9 * std::sin(a))), gd);
            }
            ellipse(img, cx, cy, 5, 5, g);
            break;
        case 1:  // a star
            for (int k = 0; k < 5; ++k) {
                const double a = -1.5708 + k * 2 * 3.14159265 / 5;
                img.line(cx, cy, cx + int(std::lround(9 * std::cos(a))),
                         cy + int(std::lround(9 * std::sin(a))), g);
                img.line(cx + 1, cy, cx + 1 + int(std::lround(9 * std::cos(a))),
                         cy + int(std::lround(9 * std::sin(a))), g);
            }
            break;
        case 2:  // a crescent and a dot
            ellipse(img, cx, cy, 8, 8, g);
            ellipse(img, cx + 3, cy - 1, 7, 7, shade(kLeaderBanner, 2));
            ellipse(img, cx + 5, cy, 1, 1, g);
            break;
        case 3:  // a tower
            img.fill_rect(cx - 6, cy - 6, 12, 15, g);
            for (int k = 0; k < 3; ++k) img.fill_rect(cx - 6 + k * 5, cy - 9, 3, 3, g);
            img.fill_rect(cx - 2, cy + 3, 4, 6, gd);
            break;
        case 4:  // a diamond in a ring
            for (int k = 0; k <= 7; ++k) img.fill_rect(cx - k, cy - 7 + k, 2 * k + 1, 1, g);
            for (int k = 0; k < 7; ++k) img.fill_rect(cx - 6 + k, cy + 1 + k, 13 - 2 * k, 1, g);
            break;
        case 5:  // three circles
            ellipse(img, cx, cy - 6, 3, 3, g);
            ellipse(img, cx - 5, cy + 4, 3, 3, g);
            ellipse(img, cx + 5, cy + 4, 3, 3, g);
            break;
        default:  // a cross
            img.fill_rect(cx - 2, cy - 9, 5, 19, g);
            img.fill_rect(cx - 8, cy - 3, 17, 5, g);
            break;
    }
}

// The shoulders and chest in the main garment.
void torso(Figure& f, int ramp, int width = 50) {
    const int top = f.hy + 22;
    Image& img = f.img;
    for (int y = top; y < kFigureH; ++y)
        for (int x = f.hx - width; x <= f.hx + width; ++x) {
            const double u = double(x - f.hx) / width, v = double(y - (top + 22)) / 22.0;
            if (y < top + 22 && u * u + v * v > 1.0) continue;
            int k = 2 + (x - f.hx) * 3 / width;
            if (std::abs(x - f.hx) > width - 6) k += 1;  // the arm's edge
            img.set(x, y, shade(ramp, k));
        }
}

void neck(Figure& f) {
    for (int y = f.hy + 10; y < f.hy + 28; ++y)
        for (int x = f.hx - 6; x <= f.hx + 6; ++x) f.img.set(x, y, shade(kLeaderSkin, x > f.hx + 2 ? 4 : 3));
}

void head(Figure& f, bool woman = false) {
    Image& img = f.img;
    // Ears, then the face.
    shaded_ellipse(img, f.hx - 12, f.hy + 1, 3, 5, kLeaderSkin, 2);
    shaded_ellipse(img, f.hx + 12, f.hy + 1, 3, 5, kLeaderSkin, 4);
    shaded_ellipse(img, f.hx, f.hy, 12, 16, kLeaderSkin, woman ? 1 : 2);
    // Cheekbones and the jaw's shadow.
    img.fill_rect(f.hx + 6, f.hy + 2, 3, 6, shade(kLeaderSkin, woman ? 3 : 4));
    if (!woman) img.fill_rect(f.hx - 6, f.hy + 13, 12, 1, shade(kLeaderSkin, 4));
}

// The mouth: closed at rest, open while speaking.
void mouth(Figure& f, bool woman = false) {
    Image& img = f.img;
    const int my = f.hy + 9;
    if (f.speaking) {
        ellipse(img, f.hx, my + 1, 3, 2, kInk);
        img.fill_rect(f.hx - 2, my, 5, 1, kPaper);
        img.fill_rect(f.hx - 3, my - 1, 7, 1, shade(kLeaderSkin, woman ? 6 : 5));
    } else {
        img.fill_rect(f.hx - 3, my, 7, 1, shade(kLeaderSkin, 6));
        img.fill_rect(f.hx - 2, my + 1, 5, 1, shade(kLeaderSkin, woman ? 5 : 3));
    }
}

// A cape or collar laid over the shoulders: rows from `top` down to a hem
// that curves up by `curve` at the sides, only where the torso is.
template <typename Colour>
void over_shoulders(Figure& f, int top, int depth, int half, int curve, Colour colour) {
    for (int y = top; y < top + depth; ++y)
        for (int x = f.hx - half; x <= f.hx + half; ++x) {
            const double u = double(x - f.hx) / half;
            if (y > top + depth - int(std::lround(u * u * curve)) || f.img.at(x, y) == 0) continue;
            f.img.set(x, y, colour(x, y));
        }
}

void face(Figure& f, bool woman = false, bool bushy_brows = false) {
    Image& img = f.img;
    const int ey = f.hy - 2, lift = f.speaking ? 1 : 0;
    for (int side : {-1, 1}) {
        const int ex = f.hx + side * 5;
        // The eye's socket shadow, the white, the iris.
        img.fill_rect(ex - 2, ey - 1, 5, 1, shade(kLeaderSkin, 4));
        img.fill_rect(ex - 2, ey, 5, 2 + lift, kWhite);
        img.fill_rect(ex - (side < 0 ? 0 : 1), ey, 2, 2 + lift, shade(kLeaderHair, 5));
        img.set(ex - (side < 0 ? 0 : 1), ey, kInk);
        if (woman) img.fill_rect(ex - 2, ey - 1, 5, 1, kInk);  // lashes
        // Brows: raised while speaking.
        const int by = ey - 4 - lift;
        img.fill_rect(ex - 3, by, 6, bushy_brows ? 2 : 1, shade(kLeaderHair, bushy_brows ? 2 : 4));
        img.set(side < 0 ? ex - 3 : ex + 2, by + 1, shade(kLeaderHair, 4));
    }
    // Nose.
    img.fill_rect(f.hx, ey + 1, 1, 6, shade(kLeaderSkin, 3));
    img.fill_rect(f.hx + 1, ey + 2, 1, 5, shade(kLeaderSkin, 5));
    img.fill_rect(f.hx - 2, ey + 7, 5, 1, shade(kLeaderSkin, 5));
    mouth(f, woman);
}

// Hair as a cap over the head's top down to `to` rows above the centre.
void hair_cap(Figure& f, int rx, int ry, int cy_off, int ramp = kLeaderHair) {
    for (int j = -ry; j <= ry; ++j)
        for (int i = -rx; i <= rx; ++i) {
            const double u = double(i) / rx, v = double(j) / ry;
            if (u * u + v * v > 1.0) continue;
            const int y = f.hy + cy_off + j;
            if (y > f.hy - 6 && std::abs(i) < 11) continue;  // leave the face
            f.img.set(f.hx + i, y, shade(ramp, 2 + int(std::lround((u * 0.6 + v * 0.4) * 2.5))));
        }
}

void long_hair(Figure& f, int length, int ramp = kLeaderHair) {
    for (int side : {-1, 1})
        for (int y = f.hy - 8; y < f.hy + length; ++y)
            for (int k = 0; k < 7; ++k) {
                const int x = f.hx + side * (11 + k - std::max(0, (y - f.hy - 14) / 6));
                f.img.set(x, y, shade(ramp, 2 + (side > 0) * 2 + ((x + y / 3) % 4 == 0)));
            }
}

void full_beard(Figure& f, int length, int ramp = kLeaderHair) {
    Image& img = f.img;
    for (int y = f.hy + 3; y < f.hy + 16 + length; ++y)
        for (int x = f.hx - 13; x <= f.hx + 13; ++x) {
            const double u = double(x - f.hx) / 13.0;
            const int bottom = f.hy + 16 + length - int(std::lround(u * u * (6 + length)));
            if (y > bottom) continue;
            if (y < f.hy + 8 && std::abs(x - f.hx) < 10) continue;  // cheeks stay bare
            img.set(x, y, shade(ramp, 2 + (x - f.hx) / 6 + ((x * 3 + y * 5) % 7 == 0)));
        }
    mouth(f);  // showing through
}

void moustache(Figure& f, int droop, int thick = 1, int ramp = kLeaderHair) {
    const int my = f.hy + 7;
    for (int t = 0; t < thick; ++t) {
        f.img.line(f.hx - 1, my + t, f.hx - 5 - thick, my + t + droop, shade(ramp, 2));
        f.img.line(f.hx + 1, my + t, f.hx + 5 + thick, my + t + droop, shade(ramp, 4));
    }
    f.img.fill_rect(f.hx - 2, my, 5, 1, shade(ramp, 3));
}

// ---------------------------------------------------------------- leaders

void queen(Figure& f) {  // English
    Image& img = f.img;
    // The veil falls behind the head to the shoulders.
    fill_polygon(img, {{f.hx - 10, f.hy - 18}, {f.hx + 10, f.hy - 18}, {f.hx + 24, f.hy + 34},
                       {f.hx - 24, f.hy + 34}},
                 kLeaderCloth2, 1, f.hx);
    torso(f, kLeaderCloth, 44);
    // The lace collar, the sash and the star of the order.
    fill_polygon(img, {{f.hx - 16, f.hy + 20}, {f.hx + 16, f.hy + 20}, {f.hx + 8, f.hy + 34},
                       {f.hx - 8, f.hy + 34}},
                 kLeaderCloth2, 0, f.hx);
    for (int x = f.hx - 15; x <= f.hx + 15; x += 3) img.set(x, f.hy + 21, shade(kLeaderCloth2, 3));
    for (int k = 0; k < 9; ++k) img.line(f.hx - 40 + k, f.hy + 40, f.hx + 30 + k, f.hy + 100, shade(kLeaderBanner, 1 + k / 3));
    shaded_ellipse(img, f.hx - 22, f.hy + 56, 5, 5, kLeaderMetal, 1);
    neck(f);
    // Hair parted in the middle and drawn over the ears.
    head(f, true);
    hair_cap(f, 14, 12, -6);
    img.line(f.hx, f.hy - 17, f.hx, f.hy - 8, shade(kLeaderSkin, 3));
    for (int side : {-1, 1}) shaded_ellipse(img, f.hx + side * 12, f.hy, 4, 7, kLeaderHair, 3);
    face(f, true);
    // Pearl earrings and necklace.
    for (int side : {-1, 1}) img.set(f.hx + side * 13, f.hy + 7, kPaper);
    for (int k = -8; k <= 8; k += 2) img.set(f.hx + k, f.hy + 19 + (k * k) / 24, kPaper);
    // The small crown, set on the back of the head.
    const int cy = f.hy - 22;
    img.fill_rect(f.hx - 7, cy + 4, 15, 4, shade(kLeaderMetal, 1));
    for (int k = 0; k < 4; ++k) img.line(f.hx - 6 + k * 4, cy + 4, f.hx - 4 + k * 4, cy - 2, shade(kLeaderMetal, 2));
    img.fill_rect(f.hx, cy - 4, 1, 4, shade(kLeaderMetal, 0));
    img.fill_rect(f.hx - 1, cy - 3, 3, 1, shade(kLeaderMetal, 0));
    img.set(f.hx - 4, cy + 5, shade(kLeaderBanner, 0));
    img.set(f.hx + 4, cy + 5, 12);
}

void pharaoh(Figure& f) {  // Egyptian
    Image& img = f.img;
    torso(f, kLeaderSkin, 46);
    // The headdress's back and its lappets on the shoulders.
    fill_polygon(img, {{f.hx - 15, f.hy - 14}, {f.hx + 15, f.hy - 14}, {f.hx + 26, f.hy + 22},
                       {f.hx - 26, f.hy + 22}},
                 kLeaderCloth2, 1, f.hx);
    // The broad collar: bands of gold, turquoise and blue.
    for (int r = 0; r < 5; ++r) {
        const int ramp = r % 2 ? kLeaderBanner : kLeaderMetal;
        for (int x = f.hx - 40 + r * 2; x <= f.hx + 40 - r * 2; ++x) {
            const double u = double(x - f.hx) / (40 - r * 2);
            const int y = f.hy + 22 + r * 3 + int(std::lround(12 * (1 - u * u)));
            img.fill_rect(x, y, 1, 3, shade(ramp, 1 + (x - f.hx) / 16 + ((x / 3) % 2)));
        }
    }
    neck(f);
    head(f);
    // Headdress front: the band over the brow and striped side panels.
    for (int y = f.hy - 19; y < f.hy + 22; ++y)
        for (int x = f.hx - 19; x <= f.hx + 19; ++x) {
            const int ax = std::abs(x - f.hx);
            const bool cap = y < f.hy - 7 && (x - f.hx) * (x - f.hx) * 100 / 361 + (y - f.hy + 7) * (y - f.hy + 7) * 100 / 144 <= 100;
            const bool side = y >= f.hy - 7 && ax >= 12 && ax <= 18 - std::max(0, (f.hy + 4 - y) / 4);
            if (!cap && !side) continue;
            const int ramp = ((y - f.hy + 40) / 3) % 2 ? kLeaderMetal : kLeaderCloth2;
            img.set(x, y, shade(ramp, 1 + (x - f.hx) / 8));
        }
    img.fill_rect(f.hx - 12, f.hy - 9, 25, 2, shade(kLeaderMetal, 0));
    // The cobra at the brow.
    img.fill_rect(f.hx, f.hy - 15, 2, 6, shade(kLeaderMetal, 0));
    ellipse(img, f.hx, f.hy - 15, 2, 1, shade(kLeaderMetal, 3));
    face(f);
    // Eye paint and the narrow false beard.
    for (int side : {-1, 1}) img.line(f.hx + side * 7, f.hy - 2, f.hx + side * 10, f.hy - 3, kInk);
    for (int y = f.hy + 15; y < f.hy + 25; ++y)
        img.fill_rect(f.hx - 2, y, 4, 1, shade(kLeaderHair, (y % 2) ? 2 : 4));
    // The crook held across the chest.
    for (int k = 0; k < 3; ++k)
        img.line(f.hx - 31 + k, f.hy + 100, f.hx + 9 + k, f.hy + 44, k == 1 ? shade(kLeaderBanner, 2) : shade(kLeaderMetal, 2));
    ellipse(img, f.hx + 14, f.hy + 42, 3, 3, shade(kLeaderMetal, 2));
    ellipse(img, f.hx + 13, f.hy + 43, 1, 1, shade(kLeaderSkin, 3));
}

void emperor_of_india(Figure& f) {  // Indian
    Image& img = f.img;
    torso(f, kLeaderCloth, 48);
    // A shawl over one shoulder.
    fill_polygon(img, {{f.hx - 48, f.hy + 40}, {f.hx - 20, f.hy + 26}, {f.hx + 30, f.hy + 108},
                       {f.hx - 10, f.hy + 108}},
                 kLeaderCloth2, 1, f.hx);
    neck(f);
    head(f);
    hair_cap(f, 13, 8, -8);
    face(f);
    moustache(f, 2, 2);
    // Strings of pearls.
    for (int r = 0; r < 3; ++r)
        for (int k = -12 - r * 3; k <= 12 + r * 3; k += 2)
            img.set(f.hx + k, f.hy + 22 + r * 4 + (k * k) / (30 + r * 10), kPaper);
    // The turban: wound bands rising above the head.
    for (int y = f.hy - 30; y < f.hy - 8; ++y)
        for (int x = f.hx - 17; x <= f.hx + 17; ++x) {
            const double u = double(x - f.hx) / 17.0, v = double(y - (f.hy - 16)) / 14.0;
            if (u * u + v * v > 1.0) continue;
            const int band = ((x - f.hx) + (y - f.hy) * 2 + 60) / 5 % 2;
            img.set(x, y, shade(kLeaderCloth2, 1 + band * 2 + (x - f.hx) / 8));
        }
    // The jewel with its plume.
    shaded_ellipse(img, f.hx, f.hy - 18, 4, 4, kLeaderMetal, 1);
    ellipse(img, f.hx, f.hy - 18, 2, 2, shade(kLeaderBanner, 1));
    for (int k = 0; k < 12; ++k) img.fill_rect(f.hx + 1 + k / 3, f.hy - 23 - k, 3, 1, shade(kLeaderCloth2, 1 + k / 4));
    for (int side : {-1, 1}) ellipse(img, f.hx + side * 13, f.hy + 8, 1, 2, shade(kLeaderMetal, 1));
}

void zulu_king(Figure& f) {  // Zulu
    Image& img = f.img;
    torso(f, kLeaderSkin, 48);
    // The leopard cape over the shoulders.
    over_shoulders(f, f.hy + 20, 32, 50, 14, [&](int x, int y) {
        const bool spot = ((x * 7 + y * 13) % 23) < 3 || ((x * 5 + y * 11) % 29) < 2;
        return spot ? shade(kLeaderHair, 4) : shade(kLeaderCloth, 1 + (x - f.hx) / 20);
    });
    neck(f);
    head(f);
    hair_cap(f, 13, 6, -12);
    face(f, false, true);
    full_beard(f, -4);
    // The fur headband and the feathers.
    for (int x = f.hx - 14; x <= f.hx + 14; ++x)
        for (int y = f.hy - 13; y < f.hy - 8; ++y)
            img.set(x, y, ((x * 7 + y * 13) % 11) < 3 ? shade(kLeaderHair, 4) : shade(kLeaderCloth, 1 + (x - f.hx) / 8));
    for (int k = 0; k < 3; ++k) {
        const int x = f.hx - 8 + k * 8, lean = k - 1;
        for (int y = 0; y < 22; ++y) {
            const int cx = x + lean * y / 4, w = y < 4 ? 1 : 2;
            img.fill_rect(cx - w, f.hy - 14 - y, 2 * w + 1, 1, y > 16 ? kInk : shade(kLeaderCloth2, 1 + y / 8));
        }
    }
    // The cowhide shield and the spear.
    img.line(f.hx + 40, f.hy + 108, f.hx + 52, f.hy - 20, shade(kLeaderCloth, 5));
    img.line(f.hx + 41, f.hy + 108, f.hx + 53, f.hy - 20, shade(kLeaderCloth, 6));
    fill_polygon(img, {{f.hx + 53, f.hy - 36}, {f.hx + 57, f.hy - 20}, {f.hx + 50, f.hy - 20}},
                 kLeaderMetal, 2);
    for (int y = f.hy + 26; y < kFigureH; ++y)
        for (int x = f.hx - 52; x <= f.hx - 20; ++x) {
            const double u = double(x - (f.hx - 36)) / 16.0, v = double(y - (f.hy + 70)) / 44.0;
            if (u * u + v * v > 1.0) continue;
            // Dark hide in blotches.
            const int bx = x - (f.hx - 36), by = y - (f.hy + 70);
            const bool patch = (bx + 6) * (bx + 6) + (by + 22) * (by + 22) / 3 < 40 ||
                               (bx - 7) * (bx - 7) + (by - 4) * (by - 4) / 4 < 30 ||
                               (bx + 4) * (bx + 4) + (by - 28) * (by - 28) / 3 < 26;
            img.set(x, y, patch ? kInk : shade(kLeaderCloth2, 1 + (x - (f.hx - 36)) / 6));
        }
    img.fill_rect(f.hx - 37, f.hy + 24, 3, 96, shade(kLeaderCloth, 5));
}

void president(Figure& f) {  // American
    Image& img = f.img;
    torso(f, kLeaderCloth, 46);
    // Waistcoat, cravat and the coat's lapels.
    fill_polygon(img, {{f.hx - 14, f.hy + 26}, {f.hx + 14, f.hy + 26}, {f.hx + 10, f.hy + 108},
                       {f.hx - 10, f.hy + 108}},
                 kLeaderCloth2, 1, f.hx);
    for (int y = f.hy + 44; y < kFigureH; y += 9) img.set(f.hx + 1, y, shade(kLeaderMetal, 1));
    fill_polygon(img, {{f.hx - 10, f.hy + 18}, {f.hx + 10, f.hy + 18}, {f.hx + 6, f.hy + 40},
                       {f.hx, f.hy + 44}, {f.hx - 6, f.hy + 40}},
                 16 + 12, 0);
    img.fill_rect(f.hx - 1, f.hy + 22, 3, 18, 30);
    for (int side : {-1, 1})
        img.line(f.hx + side * 14, f.hy + 26, f.hx + side * 24, f.hy + 70, shade(kLeaderCloth, 6));
    neck(f);
    head(f);
    // Powdered hair: brushed back, rolled over the ears.
    hair_cap(f, 14, 11, -8);
    for (int side : {-1, 1}) {
        shaded_ellipse(img, f.hx + side * 13, f.hy - 2, 4, 3, kLeaderHair, 2);
        shaded_ellipse(img, f.hx + side * 13, f.hy + 4, 4, 3, kLeaderHair, 3);
    }
    face(f);
    // The ribbon of the queue at the back.
    img.fill_rect(f.hx + 14, f.hy + 8, 3, 10, kInk);
}

void khan(Figure& f) {  // Mongol
    Image& img = f.img;
    torso(f, kLeaderCloth, 50);
    // Brocade: gold roundels, and the fur collar.
    for (int y = f.hy + 44; y < kFigureH; y += 16)
        for (int x = f.hx - 40 + (y / 16 % 2) * 8; x < f.hx + 44; x += 16)
            if (img.at(x, y) != 0) {
                ellipse(img, x, y, 3, 3, shade(kLeaderMetal, 2));
                img.set(x, y, shade(kLeaderCloth, 5));
            }
    for (int x = f.hx - 40; x <= f.hx + 40; ++x) {
        const int dx = x - f.hx, top = f.hy + 20 + dx * dx / 90;
        for (int y = top; y < top + 9 - std::abs(dx) / 10; ++y)
            if (img.at(x, y) != 0 || y < f.hy + 24)
                img.set(x, y, shade(kLeaderCloth2, 1 + dx / 12 + ((x * 3 + y) % 4 == 0)));
    }
    // The robe's front edge.
    img.line(f.hx - 4, f.hy + 28, f.hx + 10, kFigureH, shade(kLeaderCloth2, 3));
    neck(f);
    head(f);
    face(f);
    moustache(f, 8, 2);
    img.fill_rect(f.hx - 1, f.hy + 13, 3, 10, shade(kLeaderHair, 3));  // a thin beard
    // The hat: a fur brim and a tall red crown with a gold finial.
    for (int y = f.hy - 32; y < f.hy - 10; ++y) {
        const int half = 8 + (y - (f.hy - 32)) / 3;
        for (int x = f.hx - half; x <= f.hx + half; ++x)
            img.set(x, y, shade(kLeaderBanner, 1 + (x - f.hx) / 5));
    }
    for (int x = f.hx - 17; x <= f.hx + 17; ++x)
        for (int y = f.hy - 14; y < f.hy - 6; ++y)
            img.set(x, y, shade(kLeaderCloth2, 1 + (x - f.hx) / 7 + ((x * 3 + y) % 4 == 0)));
    img.fill_rect(f.hx - 1, f.hy - 40, 3, 8, shade(kLeaderMetal, 1));
    ellipse(img, f.hx, f.hy - 41, 2, 2, shade(kLeaderMetal, 0));
}

void son_of_heaven(Figure& f) {  // Chinese
    Image& img = f.img;
    torso(f, kLeaderCloth, 50);
    // Crossed collar in red with gold trim; a golden dragon's coil.
    for (int side : {-1, 1})
        for (int k = 0; k < 7; ++k)
            img.line(f.hx + side * (18 - k), f.hy + 22, f.hx - side * (8 - k / 2), f.hy + 70,
                     k == 0 || k == 6 ? shade(kLeaderMetal, 1) : shade(kLeaderCloth2, 1 + k / 3));
    for (int t = 0; t < 60; ++t) {
        const double a = t * 0.2;
        const int x = f.hx + 30 + int(std::lround(std::cos(a) * (4 + t / 8)));
        const int y = f.hy + 60 + int(std::lround(std::sin(a) * (4 + t / 8))) + t / 4;
        img.fill_rect(x, y, 2, 2, shade(kLeaderMetal, 1 + t / 20));
    }
    neck(f);
    head(f);
    hair_cap(f, 13, 8, -9);
    face(f);
    moustache(f, 4);
    for (int y = f.hy + 14; y < f.hy + 30; ++y) img.fill_rect(f.hx - 1, y, 3, 1, shade(kLeaderHair, 3));
    // The cap and its flat board with bead strings front and back.
    for (int y = f.hy - 24; y < f.hy - 12; ++y)
        img.fill_rect(f.hx - 9, y, 19, 1, shade(kLeaderCloth, 2));
    img.fill_rect(f.hx - 2, f.hy - 22, 5, 4, shade(kLeaderMetal, 1));
    fill_polygon(img, {{f.hx - 26, f.hy - 28}, {f.hx + 26, f.hy - 30}, {f.hx + 28, f.hy - 25},
                       {f.hx - 24, f.hy - 23}},
                 kLeaderCloth, 1, f.hx);
    img.line(f.hx - 24, f.hy - 23, f.hx + 28, f.hy - 25, shade(kLeaderCloth2, 0));
    for (int k = 0; k < 9; ++k) {
        const int x = f.hx - 22 + k * 6;
        for (int y = f.hy - 22; y < f.hy - 10; y += 2)
            img.set(x, y - k / 4, (y / 2 + k) % 3 ? shade(kLeaderMetal, 1) : shade(kLeaderBanner, 0));
    }
    for (int side : {-1, 1}) img.fill_rect(f.hx + side * 13, f.hy - 14, 1, 30, shade(kLeaderBanner, 1));
}

void babylonian_king(Figure& f) {  // Babylonian
    Image& img = f.img;
    torso(f, kLeaderCloth, 48);
    // A fringed shawl wound over the shoulder.
    for (int k = 0; k < 10; ++k)
        img.line(f.hx - 46, f.hy + 40 + k, f.hx + 44, f.hy + 80 + k, shade(kLeaderCloth2, 1 + k / 4));
    for (int x = f.hx - 46; x < f.hx + 44; x += 2) img.line(x, f.hy + 50 + (x - f.hx + 46) * 40 / 90, x, f.hy + 54 + (x - f.hx + 46) * 40 / 90, shade(kLeaderMetal, 2));
    neck(f);
    // Hair in rolls at the nape.
    for (int side : {-1, 1})
        for (int r = 0; r < 3; ++r) shaded_ellipse(img, f.hx + side * 14, f.hy + 8 + r * 5, 4, 3, kLeaderHair, 2);
    head(f);
    face(f, false, true);
    // The long square beard in rows of curls.
    for (int y = f.hy + 6; y < f.hy + 40; ++y)
        for (int x = f.hx - 12; x <= f.hx + 12; ++x) {
            if (y < f.hy + 11 && std::abs(x - f.hx) < 9) continue;
            const int row = (y - f.hy) / 4, curl = ((x + row * 2) % 4 == 0) || y % 4 == 0;
            img.set(x, y, shade(kLeaderHair, 2 + curl * 2 + (x - f.hx) / 8));
        }
    mouth(f);
    moustache(f, 2, 2);
    // The tall crown with its bands of rosettes.
    for (int y = f.hy - 36; y < f.hy - 8; ++y) {
        const int half = 13 + (y - (f.hy - 36)) / 12;
        for (int x = f.hx - half; x <= f.hx + half; ++x)
            img.set(x, y, shade(kLeaderCloth2, 1 + (x - f.hx) / 6));
    }
    for (int band : {f.hy - 34, f.hy - 22, f.hy - 12}) {
        img.fill_rect(f.hx - 15, band, 31, 3, shade(kLeaderMetal, 1));
        for (int x = f.hx - 12; x <= f.hx + 12; x += 6) img.set(x, band + 1, shade(kLeaderBanner, 0));
    }
    ellipse(img, f.hx, f.hy - 38, 4, 2, shade(kLeaderMetal, 1));
}

void tsar(Figure& f) {  // Russian
    Image& img = f.img;
    torso(f, kLeaderCloth, 48);
    // Steel breastplate, red collar, the blue sash and gold buttons.
    fill_polygon(img, {{f.hx - 20, f.hy + 28}, {f.hx + 20, f.hy + 28}, {f.hx + 24, f.hy + 60},
                       {f.hx + 18, f.hy + 108}, {f.hx - 18, f.hy + 108}, {f.hx - 24, f.hy + 60}},
                 kLeaderMetal, 3, f.hx);
    for (int y = f.hy + 32; y < f.hy + 100; y += 2) img.set(f.hx - 12, y, shade(kLeaderMetal, 1));
    img.line(f.hx, f.hy + 30, f.hx, f.hy + 106, shade(kLeaderMetal, 2));
    img.fill_rect(f.hx - 14, f.hy + 20, 29, 8, shade(kLeaderCloth2, 2));
    for (int k = 0; k < 8; ++k) img.line(f.hx + 30, f.hy + 34 + k, f.hx - 24, f.hy + 100 + k, shade(kLeaderBanner, 1 + k / 3));
    for (int side : {-1, 1}) img.fill_rect(f.hx + side * 34 - 6, f.hy + 26, 12, 4, shade(kLeaderMetal, 2));
    neck(f);
    // Long dark curls.
    long_hair(f, 30);
    head(f);
    hair_cap(f, 14, 12, -6);
    face(f, false, true);
    moustache(f, 1);
}

void feathered_ruler(Figure& f) {  // Aztec
    Image& img = f.img;
    // The fan of long feathers behind the head.
    for (int k = 0; k < 15; ++k) {
        const double a = 3.14159265 * (0.08 + 0.84 * k / 14.0);
        for (int r = 14; r < 46; ++r) {
            const int x = f.hx - int(std::lround(std::cos(a) * r)), y = f.hy - 6 - int(std::lround(std::sin(a) * r * 0.95));
            const int w = r / 12;
            img.fill_rect(x - w, y, 2 * w + 1, 1, r > 41 ? shade(kLeaderBanner, 1) : shade(kLeaderCloth2, 1 + (k % 2) * 2 + r / 20));
        }
    }
    torso(f, kLeaderCloth, 48);
    // The cloak's knot at the shoulder and the jade collar.
    ellipse(img, f.hx + 30, f.hy + 32, 6, 5, shade(kLeaderCloth, 5));
    for (int x = f.hx - 26; x <= f.hx + 26; x += 3) {
        const double u = double(x - f.hx) / 26.0;
        ellipse(img, x, f.hy + 24 + int(std::lround(14 * (1 - u * u))), 1, 1, shade(kLeaderCloth2, 0));
    }
    neck(f);
    head(f);
    hair_cap(f, 13, 6, -12);
    face(f, false, true);
    // The gold band with red and turquoise stones, the ear spools.
    img.fill_rect(f.hx - 15, f.hy - 15, 31, 6, shade(kLeaderMetal, 1));
    for (int x = f.hx - 12; x <= f.hx + 12; x += 6) {
        ellipse(img, x, f.hy - 12, 1, 1, (x / 6) % 2 ? shade(kLeaderBanner, 0) : shade(kLeaderCloth, 0));
    }
    for (int side : {-1, 1}) {
        shaded_ellipse(img, f.hx + side * 13, f.hy + 3, 3, 3, kLeaderMetal, 1);
        img.set(f.hx + side * 13, f.hy + 3, shade(kLeaderCloth, 1));
    }
}

void augustus(Figure& f) {  // Roman
    Image& img = f.img;
    torso(f, kLeaderCloth, 48);
    // The toga's folds and the purple border across the chest.
    for (int k = 0; k < 5; ++k) img.line(f.hx - 40 + k * 14, f.hy + 40, f.hx - 30 + k * 16, kFigureH, shade(kLeaderCloth, 3));
    for (int k = 0; k < 7; ++k) img.line(f.hx - 46 + k, f.hy + 36, f.hx + 34 + k, f.hy + 110, shade(kLeaderBanner, 1 + k / 3));
    neck(f);
    head(f);
    // Short hair combed forward in locks.
    hair_cap(f, 14, 11, -8);
    for (int x = f.hx - 10; x <= f.hx + 10; x += 3) img.line(x, f.hy - 12, x + 1, f.hy - 9, shade(kLeaderHair, 4));
    face(f);
    // The laurel wreath: leaves along a band round the head.
    for (int t = -13; t <= 13; ++t) {
        const int x = f.hx + t, y = f.hy - 12 + (t * t) / 40;
        img.set(x, y, shade(kLeaderCloth2, 3));
        if ((t + 20) % 3 == 0) {
            ellipse(img, x, y - 1, 1, 2, shade(kLeaderCloth2, 1 + (t > 0) * 2));
            img.set(x + 1, y + 1, shade(kLeaderMetal, 1));
        }
    }
    for (int side : {-1, 1})
        for (int k = 0; k < 4; ++k) ellipse(img, f.hx + side * (14 + k / 2), f.hy - 9 + k * 3, 1, 1, shade(kLeaderCloth2, 2));
}

void frankish_emperor(Figure& f) {  // French
    Image& img = f.img;
    torso(f, kLeaderCloth, 50);
    // The ermine collar: white fur with black tails.
    over_shoulders(f, f.hy + 18, 22, 44, 16, [&](int x, int y) {
        const bool tail = (x % 9 == 0) && (y % 7 < 3);
        return tail ? kInk : shade(kLeaderCloth2, 1 + (x - f.hx) / 16);
    });
    // A gold cross on a chain.
    img.line(f.hx - 10, f.hy + 30, f.hx, f.hy + 50, shade(kLeaderMetal, 2));
    img.line(f.hx + 10, f.hy + 30, f.hx, f.hy + 50, shade(kLeaderMetal, 2));
    img.fill_rect(f.hx - 1, f.hy + 50, 3, 10, shade(kLeaderMetal, 1));
    img.fill_rect(f.hx - 4, f.hy + 53, 9, 3, shade(kLeaderMetal, 1));
    neck(f);
    long_hair(f, 24);
    head(f);
    hair_cap(f, 14, 10, -8);
    face(f, false, true);
    full_beard(f, 16);
    moustache(f, 3, 2);
    // The closed crown: a circlet of plates with jewels, an arch and a cross.
    const int cy = f.hy - 14;
    for (int x = f.hx - 15; x <= f.hx + 15; ++x) img.fill_rect(x, cy - 8, 1, 10, shade(kLeaderMetal, 1 + (x - f.hx) / 8 + (x % 8 == 0) * 3));
    for (int k = 0; k < 4; ++k) ellipse(img, f.hx - 11 + k * 7, cy - 3, 1, 2, k % 2 ? shade(kLeaderBanner, 0) : 12);
    for (int t = -14; t <= 14; ++t) img.fill_rect(f.hx + t, cy - 8 - (14 * 14 - t * t) / 24, 1, 2, shade(kLeaderMetal, 2));
    img.fill_rect(f.hx - 1, cy - 24, 3, 8, shade(kLeaderMetal, 0));
    img.fill_rect(f.hx - 3, cy - 22, 7, 2, shade(kLeaderMetal, 0));
}

void chancellor(Figure& f) {  // German
    Image& img = f.img;
    torso(f, kLeaderCloth, 50);
    // High red collar, epaulettes, buttons and the cross of iron.
    img.fill_rect(f.hx - 11, f.hy + 18, 23, 8, 12);
    img.fill_rect(f.hx - 11, f.hy + 25, 23, 1, shade(kLeaderMetal, 2));
    for (int side : {-1, 1}) {
        img.fill_rect(f.hx + side * 36 - 8, f.hy + 26, 16, 5, shade(kLeaderMetal, 1));
        for (int k = 0; k < 8; ++k) img.set(f.hx + side * 36 - 8 + k * 2, f.hy + 31, shade(kLeaderMetal, 3));
    }
    for (int y = f.hy + 34; y < kFigureH; y += 10) img.fill_rect(f.hx - 1, y, 3, 2, shade(kLeaderMetal, 1));
    const int cx = f.hx - 22, cy = f.hy + 56;
    img.fill_rect(cx - 5, cy - 1, 11, 3, kInk);
    img.fill_rect(cx - 1, cy - 5, 3, 11, kInk);
    img.fill_rect(cx - 4, cy, 9, 1, shade(kLeaderBanner, 1));
    img.fill_rect(cx, cy - 4, 1, 9, shade(kLeaderBanner, 1));
    neck(f);
    head(f);
    face(f, false, true);
    // The walrus moustache.
    for (int t = 0; t < 4; ++t) {
        img.line(f.hx, f.hy + 6 + t, f.hx - 10, f.hy + 9 + t, shade(kLeaderHair, 2 + t / 2));
        img.line(f.hx, f.hy + 6 + t, f.hx + 10, f.hy + 9 + t, shade(kLeaderHair, 3 + t / 2));
    }
    for (int side : {-1, 1}) shaded_ellipse(img, f.hx + side * 12, f.hy - 4, 3, 4, kLeaderHair, 2);
    // The spiked helmet: a black dome, gold plate, spike and chin strap.
    for (int y = f.hy - 26; y < f.hy - 8; ++y)
        for (int x = f.hx - 15; x <= f.hx + 15; ++x) {
            const double u = double(x - f.hx) / 15.0, v = double(y - (f.hy - 8)) / 18.0;
            if (u * u + v * v > 1.0) continue;
            img.set(x, y, shade(kLeaderCloth2, 1 + int(std::lround((u * 0.6 + v * 0.4) * 3))));
        }
    img.fill_rect(f.hx - 16, f.hy - 9, 33, 2, shade(kLeaderCloth2, 3));
    img.fill_rect(f.hx - 14, f.hy - 11, 29, 2, shade(kLeaderCloth2, 0));
    fill_polygon(img, {{f.hx - 6, f.hy - 22}, {f.hx + 6, f.hy - 22}, {f.hx + 5, f.hy - 13}, {f.hx, f.hy - 10},
                       {f.hx - 5, f.hy - 13}},
                 kLeaderMetal, 1, f.hx);
    ellipse(img, f.hx, f.hy - 18, 2, 2, shade(kLeaderMetal, 4));
    fill_polygon(img, {{f.hx - 3, f.hy - 26}, {f.hx + 3, f.hy - 26}, {f.hx, f.hy - 40}}, kLeaderMetal, 1, f.hx);
    img.fill_rect(f.hx - 4, f.hy - 27, 9, 2, shade(kLeaderMetal, 2));
    for (int side : {-1, 1}) img.line(f.hx + side * 13, f.hy - 8, f.hx + side * 11, f.hy + 12, shade(kLeaderMetal, 3));
}

void strategos(Figure& f) {  // Greek
    Image& img = f.img;
    torso(f, kLeaderCloth2, 48);
    // The blue cloak pinned at one shoulder and draped across.
    fill_polygon(img, {{f.hx - 50, f.hy + 44}, {f.hx - 30, f.hy + 24}, {f.hx + 46, f.hy + 70},
                       {f.hx + 50, kFigureH}, {f.hx - 50, kFigureH}},
                 kLeaderCloth, 1, f.hx);
    for (int k = 0; k < 4; ++k) img.line(f.hx - 30 + k * 12, f.hy + 60 + k * 4, f.hx - 20 + k * 14, kFigureH, shade(kLeaderCloth, 4));
    shaded_ellipse(img, f.hx - 30, f.hy + 28, 4, 4, kLeaderMetal, 1);
    neck(f);
    head(f);
    hair_cap(f, 14, 10, -8);
    face(f, false, true);
    full_beard(f, 2);
    moustache(f, 2, 2);
    // Curls at the temples.
    for (int side : {-1, 1})
        for (int k = 0; k < 3; ++k) ellipse(img, f.hx + side * 12, f.hy - 6 + k * 4, 2, 2, shade(kLeaderHair, 2 + k));
    // The bronze helmet pushed back: its eye holes and nose guard above the
    // brow, the horsehair crest on top.
    for (int y = f.hy - 32; y < f.hy - 9; ++y)
        for (int x = f.hx - 16; x <= f.hx + 16; ++x) {
            const double u = double(x - f.hx) / 16.0, v = double(y - (f.hy - 12)) / 20.0;
            if (u * u + v * v > 1.0) continue;
            img.set(x, y, shade(kLeaderMetal, 1 + int(std::lround((u * 0.6 + v * 0.3) * 3))));
        }
    for (int side : {-1, 1}) {
        ellipse(img, f.hx + side * 6, f.hy - 14, 3, 2, kInk);
        img.fill_rect(f.hx + side * 13 - 2, f.hy - 14, 5, 8, shade(kLeaderMetal, 3));
    }
    img.fill_rect(f.hx - 1, f.hy - 14, 3, 6, shade(kLeaderMetal, 2));
    // The crest arcs from brow to nape over the helmet's top.
    for (int x = f.hx - 20; x <= f.hx + 20; ++x) {
        const double u = double(x - f.hx) / 20.0;
        const int top = std::max(0, f.hy - 38 - int(std::lround(6 * (1 - u * u))));
        const int bottom = f.hy - 31 + int(std::lround(6 * u * u));
        for (int y = top; y < bottom; ++y)
            img.set(x, y, shade(kLeaderBanner, 1 + ((x + 60) % 4 == 0) + (x - f.hx) / 10));
    }
}

void draw_leader(Figure& f) {
    switch (f.p) {
        case 0: queen(f); break;
        case 1: pharaoh(f); break;
        case 2: emperor_of_india(f); break;
        case 3: zulu_king(f); break;
        case 4: president(f); break;
        case 5: khan(f); break;
        case 6: son_of_heaven(f); break;
        case 7: babylonian_king(f); break;
        case 8: tsar(f); break;
        case 9: feathered_ruler(f); break;
        case 10: augustus(f); break;
        case 11: frankish_emperor(f); break;
        case 12: chancellor(f); break;
        default: strategos(f); break;
    }
}

Image leader_figure(int p, bool speaking) {
    Figure f;
    f.p = p;
    f.speaking = speaking;
    const game::LeaderFace spot = game::kLeaderFaces[p];
    f.hx = spot.x + kFaceW / 2;
    f.hy = spot.y + 25;
    // The banners hang in the alcove either side of the ruler.
    banner(f, 8, kLooks[p].emblem);
    banner(f, kFigureW - 29, kLooks[p].emblem);
    draw_leader(f);
    outline(f.img);
    // The alcove's gilded frame (colours outside the leader's, the same
    // under every palette of the audience and the gallery).
    Image& img = f.img;
    for (int k = 0; k < 4; ++k) {
        const uint8_t c = uint8_t(k == 0 ? 247 : k == 3 ? kInk : 241 + k);
        img.fill_rect(k, k, 1, kFigureH - k, c);
        img.fill_rect(kFigureW - 1 - k, k, 1, kFigureH - k, c);
        img.fill_rect(k, k, kFigureW - 2 * k, 1, c);
    }
    for (int y = 8; y < kFigureH; y += 10) {
        img.set(1, y, 240);
        img.set(kFigureW - 2, y, 240);
    }
    return f.img;
}

// The head and shoulders around the face spot of picture p, halved, for
// the gallery's strip and the new game's rulers: colours 64..143 change
// with the leader shown, so the head takes the nearest colours outside it.
Image small_head(int p, const Image& figure, const Palette& own, const Palette& shown) {
    const game::LeaderFace spot = game::kLeaderFaces[p];
    const int cx = spot.x + kFaceW / 2, top = spot.y + 25 - 40;
    std::array<uint8_t, 256> nearest{};
    for (int c = 0; c < 256; ++c) {
        if (c < 64) {
            nearest[size_t(c)] = uint8_t(c);
            continue;
        }
        int best = 1, best_d = 1 << 30;
        for (int k = 1; k < 256; ++k) {
            if ((k >= 64 && k < 160) || (k >= 192 && k < 240)) continue;
            const Rgb a = own.colours[size_t(c)], b = shown.colours[size_t(k)];
            const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
            const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (d < best_d) {
                best_d = d;
                best = k;
            }
        }
        nearest[size_t(c)] = uint8_t(best);
    }
    Image head(kHeadW, kHeadH, 0);
    for (int y = 0; y < kHeadH; ++y)
        for (int x = 0; x < kHeadW; ++x) {
            // Of each 2 x 2 block, the colour of the upper left unless it
            // is the alcove and another is not.
            const int sx = cx - kHeadW + 2 * x, sy = top + 2 * y;
            uint8_t c = 0;
            for (int k = 0; k < 4 && c == 0; ++k) {
                const int px = sx + (k & 1), py = sy + (k >> 1);
                if (figure.inside(px, py)) c = figure.at(px, py);
            }
            head.set(x, y, c ? nearest[c] : 0);
        }
    return head;
}

// The conquest gallery: a hall with two rows of seven portraits (the heads,
// 27 x 33, are copied whole to ((v mod 7) x 46 + 8, 49 - (v / 7) x 42), so
// each frame is dark inside) and a dark plinth below for the inscription
// (drawn in colours 20 and 23). Colours 64..143 are the leader's, so the
// hall keeps to the others.
Image gallery_picture() {
    Image img(320, 200, 0);
    // Marble wall in courses, warm light from above.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 320; ++x) {
            const int course = y / 12, joint = (y % 12 == 11) || ((x + course * 17) % 40 == 0);
            const int vein = ((x * 3 + y * 7) / 11 + (x / 23)) % 17 == 0;
            img.set(x, y, uint8_t(joint ? 24 : vein ? 26 : 29 - (y / 40)));
        }
    img.fill_rect(0, 0, 320, 3, 246);
    for (int x = 0; x < 320; x += 4) img.set(x, 1, 241);
    // Between the rows a gilded rail; the floor of polished squares.
    img.fill_rect(0, 44, 320, 2, 245);
    img.fill_rect(0, 92, 320, 4, 246);
    img.fill_rect(0, 92, 320, 1, 241);
    for (int y = 96; y < 133; ++y)
        for (int x = 0; x < 320; ++x) {
            const int row = (y - 96) / 6, col = (x + row * 8) / 16;
            img.set(x, y, uint8_t((row + col) % 2 ? 21 : 18));
        }
    // The frames: gold with a dark edge, a small plaque below.
    for (int v = 0; v < 14; ++v) {
        const int nx = (v % 7) * 46 + 8, ny = 49 - (v / 7) * 42;
        img.fill_rect(nx - 4, ny - 4, 35, 41, 244);
        img.frame_rect(nx - 4, ny - 4, 35, 41, 247);
        img.frame_rect(nx - 3, ny - 3, 33, 39, 241);
        for (int k = 0; k < 33; k += 4) {
            img.set(nx - 2 + k, ny - 3, 240);
            img.set(nx - 2 + k, ny + 35, 246);
        }
        img.fill_rect(nx, ny, 27, 33, 0);
        if (v % 7 < 6) {  // a candle in its sconce between the frames
            img.fill_rect(nx + 34, ny + 20, 5, 2, 245);
            img.set(nx + 36, ny + 22, 247);
            img.fill_rect(nx + 36, ny + 14, 1, 6, 31);
            img.set(nx + 36, ny + 12, 14);
            img.set(nx + 36, ny + 13, 14);
        }
    }
    // The dark plinth for the inscription.
    img.fill_rect(0, 133, 320, 67, 16);
    img.fill_rect(0, 133, 320, 2, 246);
    img.fill_rect(0, 135, 320, 1, 17);
    img.frame_rect(6, 140, 308, 54, 18);
    img.frame_rect(8, 142, 304, 50, 17);
    for (int x = 12; x < 308; x += 16) {
        img.set(x, 144, 19);
        img.set(x, 189, 19);
    }
    return img;
}

void add_leader_pictures(const ArtContext& art, DataSet& out, Image& strip) {
    for (int p = 0; p < game::kLeaderPictureCount; ++p) {
        const LeaderLook& look = kLooks[p];
        const Palette pal = leader_palette(art.master, look);
        const Image figure = leader_figure(p, false);
        const Image speaking = leader_figure(p, true);
        const game::LeaderFace spot = game::kLeaderFaces[p];

        Image img(320, 200, 0);
        img.blit(figure, kFigureX, kFigureY);
        img.blit(figure.crop(spot.x, spot.y, kFaceW, kFaceH), 1, kRestFaceY);
        img.blit(speaking.crop(spot.x, spot.y, kFaceW, kFaceH), 1, kSpeakingFaceY);
        draw_text(img, art.small, 2, 2, look.label, kPaper);
        draw_text(img, art.small, 2, 42, "AT REST", 23);
        draw_text(img, art.small, 2, 142, "SPEAKING", 23);

        char name[16];
        std::snprintf(name, sizeof name, "king%02d", p);
        out.add_picture(std::string(name) + ".pic", img, pal);
        out.add_palette(std::string(name) + ".pal", pal);

        strip.blit(small_head(p, figure, pal, art.master), (p % 7) * 28 + 1, (p / 7) * 34);
    }
}

}  // namespace

void draw_rank_figure(Image& target, int tx, int ty, int level) {
    // Drawn apart and cut to its 26 x 31.
    Image img(26, 31, 0);
    const int x = 0, y = 0, cx = x + 13;
    // The mantle by rank: furs, a soldier's red cloak on mail, a prince's
    // blue, a king's red with ermine, an emperor's purple edged in gold.
    static const uint8_t mantle[5] = {85, 91, 1, 91, 94}, mantle_light[5] = {84, 90, 9, 90, 93};
    img.fill_ellipse(cx, y + 31, 12, 8, mantle[level]);
    img.fill_ellipse(cx - 4, y + 29, 5, 4, mantle_light[level]);
    if (level == 1) img.fill_rect(cx - 5, y + 24, 11, 7, 24);
    if (level == 3)
        for (int i = -9; i <= 9; ++i) img.set(cx + i, y + 24 + std::abs(i) / 3, (i % 3) ? kWhite : kInk);
    if (level == 4) img.line(cx - 10, y + 27, cx + 10, y + 27, 88);
    img.fill_rect(cx - 2, y + 20, 5, 4, 82);
    // Head and face.
    img.fill_ellipse(cx, y + 16, 5, 6, 81);
    img.fill_rect(cx + 3, y + 13, 2, 7, 83);
    img.set(cx - 2, y + 15, kInk);
    img.set(cx + 2, y + 15, kInk);
    img.fill_rect(cx - 1, y + 19, 3, 1, 84);
    if (level == 1 || level >= 3) {  // a beard
        img.fill_rect(cx - 4, y + 19, 9, 3, 47);
        img.fill_rect(cx - 2, y + 22, 5, 1, 47);
        img.fill_rect(cx - 1, y + 19, 3, 1, 84);
    }
    switch (level) {
        case 0:  // a headband with feathers
            img.fill_rect(cx - 5, y + 11, 11, 2, 91);
            for (int k = -1; k <= 1; ++k) {
                img.line(cx + k * 3, y + 10, cx + k * 5, y + 2, kWhite);
                img.set(cx + k * 5, y + 2, kInk);
            }
            break;
        case 1:  // a helmet with a nasal and a plume
            img.fill_ellipse(cx, y + 12, 6, 4, 26);
            img.fill_rect(cx - 6, y + 12, 13, 2, 24);
            img.fill_rect(cx, y + 13, 1, 4, 24);
            img.fill_rect(cx - 1, y + 3, 3, 6, 91);
            break;
        case 2:  // a circlet
            img.fill_ellipse(cx, y + 11, 5, 2, 47);
            img.fill_rect(cx - 5, y + 11, 11, 1, 88);
            img.set(cx, y + 10, 91);
            break;
        case 3:  // a crown
            img.fill_rect(cx - 5, y + 8, 11, 4, 88);
            for (int k = -5; k <= 5; k += 5) img.fill_rect(cx + k, y + 6, 1, 2, 88);
            img.set(cx, y + 9, 91);
            img.set(cx - 3, y + 10, 9);
            img.set(cx + 3, y + 10, 9);
            break;
        default:  // a tall imperial crown with its arch and a cross
            img.fill_rect(cx - 5, y + 6, 11, 6, 94);
            img.fill_rect(cx - 6, y + 10, 13, 2, 88);
            img.line(cx - 5, y + 10, cx, y + 4, 88);
            img.line(cx + 5, y + 10, cx, y + 4, 88);
            img.fill_rect(cx, y + 1, 1, 3, 88);
            img.fill_rect(cx - 1, y + 2, 3, 1, 88);
            img.set(cx, y + 11, 91);
            break;
    }
    target.blit(img, tx, ty, 0);
}

void add_leader_art(const ArtContext& art, DataSet& out) {
    Image strip(320, 67, 0);
    add_leader_pictures(art, out, strip);
    out.add_picture("slam1.pic", gallery_picture(), art.master);
    out.add_palette("slam1.pal", art.master);
    out.add_picture("slam2.pic", strip, art.master);
}
