// The pictures of endings and of space: the archaeologists' ruins, the
// closing picture, the new-city ceremony's walkers, the frames of the
// nuclear blast, and the spaceship's parts, landing and colony.
#include "mkdata/art_endings_and_space.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mkdata/palettes.h"
#include "mkdata/scene_drawing.h"

namespace {

constexpr double kTau = 6.283185307179586;

// Rings every drawn pixel (not 0) of the rectangle with `outline`, as the
// unit pictures are outlined.
void outline_shape(Image& img, int x0, int y0, int w, int h, uint8_t outline) {
    const Image before = img.crop(x0, y0, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (before.at(x, y) != 0) continue;
            bool next_to_shape = false;
            for (const auto& d :
                 {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int nx = x + d.first, ny = y + d.second;
                next_to_shape = next_to_shape || (before.inside(nx, ny) && before.at(nx, ny) != 0);
            }
            if (next_to_shape) img.set(x0 + x, y0 + y, outline);
        }
}

// A filled ellipse lit from the upper left: `ramp` runs from the lit side
// (entry 0) to the shaded one (entry count - 1).
void shaded_ellipse(Image& img, int cx, int cy, int rx, int ry, const uint8_t* ramp, int count) {
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x) {
            const double u = double(x) / std::max(1, rx), v = double(y) / std::max(1, ry);
            if (u * u + v * v > 1) continue;
            const double t = std::clamp((u + v) * 0.5 + 0.5, 0.0, 0.999);
            img.set(cx + x, cy + y, ramp[int(t * count)]);
        }
}

// --- The archaeologists' report ----------------------------------------------------------

// Ruins in the desert at dusk: broken columns, a fallen lintel, the dig's
// trench and tent. The captions are written over the sky.
Image arch_picture() {
    Image img(320, 200, 0);
    fill_gradient(img, 0, 0, 320, 120, 176, 16);  // evening sky, deep blue to haze
    // A low sun behind the ruins, with a warm band along the horizon.
    img.fill_circle(250, 112, 16, 88);
    img.fill_circle(250, 112, 12, 14);
    for (int y = 108; y < 124; ++y)
        for (int x = 0; x < 320; ++x)
            if ((x + 2 * y) % (y < 116 ? 4 : 2) == 0 && img.at(x, y) >= 176) img.set(x, y, 95);
    // Dunes: sand ramp 48..53 darkening towards the viewer's feet.
    for (int x = 0; x < 320; ++x) {
        const int top = ridge(x, 128, 18, 0.012, 61);
        for (int y = top; y < 200; ++y) {
            const double n = value_noise(x * 0.08, y * 0.2, 62);
            img.set(x, y, uint8_t(48 + std::min(5, (y - top) / 14 + int(n * 2.2))));
        }
    }
    // The temple's platform and its columns, some broken off.
    const int base = 150;
    img.fill_rect(40, base, 180, 8, 26);
    img.fill_rect(36, base + 8, 188, 6, 24);
    img.fill_rect(40, base, 180, 1, 29);
    static const int heights[7] = {62, 30, 58, 0, 44, 62, 18};
    for (int c = 0; c < 7; ++c) {
        if (heights[c] == 0) continue;
        const int x = 52 + c * 26, top = base - heights[c];
        img.fill_rect(x, top, 12, heights[c], 27);
        img.fill_rect(x + 8, top, 4, heights[c], 23);  // the shaded side
        for (int f = x + 3; f < x + 8; f += 3) img.line(f, top + 2, f, base - 4, 25);
        if (heights[c] >= 58) {
            img.fill_rect(x - 2, top - 4, 16, 4, 28);  // capital
        } else {
            for (int i = 0; i < 12; i += 2) img.set(x + i, top + (i % 4 == 0 ? 0 : 1) - 1, 0);
            img.line(x, top, x + 11, top + 3, 23);  // the broken top
        }
    }
    // The lintel still standing over the last pair, another fallen in the sand.
    img.fill_rect(48, base - 66, 72, 5, 28);
    img.fill_rect(48, base - 62, 72, 1, 22);
    img.fill_rect(150, base + 20, 60, 7, 26);
    img.fill_rect(150, base + 26, 60, 2, 22);
    for (int i = 0; i < 4; ++i) img.fill_circle(238 + i * 9, base + 30, 4, uint8_t(25 - i));
    // The dig: a trench with a ladder, marker pegs and a string line.
    img.fill_rect(64, 176, 90, 14, 47);
    img.fill_rect(64, 176, 90, 2, 46);
    for (int y = 178; y < 190; y += 3) img.line(70, y, 78, y, 44);
    img.line(70, 172, 70, 190, 44);
    img.line(78, 172, 78, 190, 44);
    for (int x = 60; x <= 160; x += 20) img.line(x, 170, x, 176, 44);
    img.line(60, 171, 160, 171, 31);
    // Finds laid out on a cloth: a pot, a mask of gold, shards.
    img.fill_rect(176, 184, 40, 8, 31);
    img.fill_ellipse(184, 184, 4, 5, 46);
    img.fill_rect(183, 178, 3, 2, 46);
    img.fill_ellipse(198, 187, 4, 3, 88);
    img.set(197, 186, 16);
    img.set(200, 186, 16);
    img.fill_rect(206, 187, 3, 2, 46);
    img.fill_rect(211, 186, 2, 2, 45);
    // The tent, with its shadow side.
    for (int y = 0; y < 34; ++y) {
        img.line(258 - y, 150 + y, 258, 150 + y, 40);
        img.line(259, 150 + y, 259 + y, 150 + y, 43);
    }
    img.fill_rect(252, 170, 7, 14, 47);
    img.line(258, 146, 258, 150, 44);
    // An archaeologist kneeling at the trench's edge with a brush, drawn
    // apart and outlined so that the figure stands out from the sand.
    Image figure(26, 26, 0);
    figure.fill_rect(6, 10, 8, 9, 31);   // shirt, bent over
    figure.fill_rect(6, 17, 8, 2, 47);   // belt
    figure.fill_rect(4, 19, 12, 4, 44);  // legs folded under
    figure.fill_circle(16, 10, 3, 83);   // head
    figure.fill_rect(12, 5, 9, 2, 40);   // hat and brim
    figure.fill_rect(14, 3, 5, 2, 41);
    figure.fill_rect(14, 5, 5, 1, 47);
    figure.line(13, 13, 19, 19, 83);     // arm reaching down
    figure.fill_rect(19, 19, 2, 3, 46);  // the brush
    figure.set(20, 22, 31);
    outline_shape(figure, 0, 0, 26, 26, 16);
    img.blit(figure, 114, 151, 0);
    return img;
}

// --- The closing picture -------------------------------------------------------------------

// The world turning in the night, and the game's name: the last picture of
// a game that was played to its end.
Image closing_picture(const ArtContext& art) {
    Image img(320, 200, 16);
    draw_starfield(img, 0, 0, 320, 200, 41);
    draw_globe(img, 160, 118, 62, 3);
    // A thin bright rim where the sun rises behind the world.
    for (int a = 0; a < 360; ++a) {
        const double t = a * kTau / 360;
        if (std::cos(t) > -0.2) continue;
        const int x = 160 + int(std::lround(64 * std::cos(t)));
        const int y = 118 + int(std::lround(64 * 5 / 6.0 * std::sin(t)));
        img.set(x, y, uint8_t(std::sin(t) < -0.6 ? 15 : 14));
    }
    const BitmapFont big = scale_font(art.book, 3, 3, true);
    draw_text_centred(img, big, 162, 14, "DOMINARA", 92, 3);
    draw_text_centred(img, big, 160, 12, "DOMINARA", 88, 3);
    draw_text_centred(img, art.book, 160, 42, "Your history has been written.", 15);
    draw_text_centred(img, art.book, 160, 52, "Thank you for playing.", 7);
    draw_text_centred(img, art.small, 160, 190, "vorrin - a free game of empires", 7);
    return img;
}

// --- The new-city ceremony -----------------------------------------------------------------

// One walking settler, 15 x 47, facing right, in step 0..3. The figures
// use only colours below 128, which the city view's palette keeps.
struct Walker {
    uint8_t skin, hair, tunic, tunic_shade, legs;
    int height;      // from the feet (row 46) up to the top of the head
    int burden;      // 0 shovel, 1 basket, 2 pack, 3 staff with a pennant
    bool long_robe;  // a dress down to the ankles
};

void draw_walker(Image& img, int x0, const Walker& w, int step) {
    const int feet = 45, top = feet - w.height + 1;
    const int head_r = 3, head_x = x0 + 8, head_y = top + head_r;
    const int shoulder = head_y + head_r + 2, hip = shoulder + w.height * 2 / 5;
    // Legs: stride by step (contact, passing, contact, passing).
    static const int stride[4] = {4, 0, -4, 0};
    const int s = stride[step];
    const int hip_x = x0 + 7;
    const uint8_t back_leg = w.legs, front_leg = uint8_t(w.legs + 1);
    img.line(hip_x, hip, hip_x - s, feet - 1, back_leg);
    img.line(hip_x + 1, hip, hip_x + 1 - s, feet - 1, back_leg);
    img.line(hip_x, hip, hip_x + s, feet - 1, front_leg);
    img.line(hip_x + 1, hip, hip_x + 1 + s, feet - 1, front_leg);
    img.fill_rect(hip_x - s - 1, feet, 3, 1, 47);  // shoes
    img.fill_rect(hip_x + s, feet, 3, 1, 47);
    // Body: tunic or robe, bobbing up on the passing steps.
    const int bob = (step & 1) ? -1 : 0;
    const int body_bottom = w.long_robe ? feet - 3 : hip + 3;
    for (int y = shoulder + bob; y <= body_bottom; ++y) {
        const int flare = w.long_robe ? (y - shoulder) / 6 : (y > hip ? 1 : 0);
        img.line(x0 + 5 - flare, y, x0 + 10 + flare, y, w.tunic);
        img.line(x0 + 9 + flare, y, x0 + 10 + flare, y, w.tunic_shade);
    }
    img.line(x0 + 5, hip + bob, x0 + 10, hip + bob, 44);  // belt
    // Head and hair; the face looks right.
    img.fill_circle(head_x, head_y + bob, head_r, w.skin);
    img.line(head_x - 3, head_y - 3 + bob, head_x + 2, head_y - 3 + bob, w.hair);
    img.line(head_x - 3, head_y - 2 + bob, head_x - 1, head_y - 2 + bob, w.hair);
    img.set(head_x - 3, head_y - 1 + bob, w.hair);
    img.set(head_x + 2, head_y - 1 + bob, 16);  // eye
    // Arms swing against the legs; the burden decides the near arm.
    const int arm_top = shoulder + 1 + bob;
    img.line(x0 + 6, arm_top, x0 + 6 + s / 2, arm_top + 9, w.tunic_shade);
    switch (w.burden) {
        case 0:  // a shovel over the shoulder
            img.line(x0 + 2, arm_top - 6, x0 + 13, arm_top + 6, 46);
            img.fill_rect(x0 + 1, arm_top - 9, 3, 4, 23);
            img.line(x0 + 9, arm_top, x0 + 10, arm_top + 3, w.skin);
            break;
        case 1:  // a basket of seed on the hip
            img.line(x0 + 9, arm_top, x0 + 11, arm_top + 7, w.skin);
            img.fill_rect(x0 + 9, arm_top + 7, 6, 5, 43);
            img.line(x0 + 9, arm_top + 9, x0 + 14, arm_top + 9, 44);
            img.set(x0 + 11, arm_top + 6, 34);
            img.set(x0 + 13, arm_top + 6, 88);
            break;
        case 2:  // a bundle on the back, hands on its strap
            img.fill_rect(x0 + 1, arm_top - 1, 5, 10, 43);
            img.line(x0 + 1, arm_top + 2, x0 + 5, arm_top + 2, 46);
            img.line(x0 + 8, arm_top, x0 + 10, arm_top + 6, w.skin);
            break;
        default:  // a staff with the new city's pennant
            img.line(x0 + 12, top - 4, x0 + 12, feet - 2, 46);
            img.fill_rect(x0 + 13, top - 4, 2, 4, 12);
            img.line(x0 + 9, arm_top + 1, x0 + 11, arm_top + 4, w.skin);
            break;
    }
}

Image settlers_picture() {
    Image img(320, 200, 0);
    static const Walker walkers[4] = {
        {81, 47, 36, 38, 44, 44, 0, false},  // a farmer with his shovel
        {83, 89, 91, 92, 46, 42, 1, true},   // a sower with her basket
        {85, 16, 66, 68, 86, 43, 2, false},  // a carrier with the household
        {82, 46, 45, 44, 46, 36, 3, false},  // a child with the pennant
    };
    for (int k = 0; k < 4; ++k)
        for (int step = 0; step < 4; ++step) {
            const int x0 = (k * 4 + step) * 16;
            draw_walker(img, x0, walkers[k], step);
            outline_shape(img, x0, 0, 15, 47, 16);
        }
    return img;
}

// --- The nuclear blast ---------------------------------------------------------------------

constexpr uint8_t kFire[7] = {15, 14, 88, 89, 90, 91, 92};   // white heat to dull red
constexpr uint8_t kSmoke[7] = {29, 27, 25, 23, 21, 19, 17};  // light to dark grey

// Colour of a point of the cloud: heat 0..1 picks fire (hot) or smoke
// (cooled), light 0..1 the shade within the ramp.
uint8_t cloud_colour(double heat, double light) {
    const int shade = std::clamp(int((1 - light) * 6.99), 0, 6);
    if (heat > 0.66) return kFire[std::min(6, shade / 2)];
    if (heat > 0.33) return kFire[std::min(6, 2 + shade / 2)];
    if (heat > 0.12) return shade < 3 ? kFire[4 + shade / 2] : kSmoke[shade];
    return kSmoke[shade];
}

// Frame f of 28, 44 x 44: the flash (0..3), the fireball rising (4..11),
// the mushroom forming (12..20) and the cloud churning (21..27, shown
// twice: its texture turns once round in those seven frames).
void draw_blast_frame(Image& img, int x0, int y0, int f) {
    const int ground = 40;
    auto put = [&](int x, int y, uint8_t c) {
        if (x >= 0 && y >= 0 && x < 44 && y < 44) img.set(x0 + x, y0 + y, c);
    };
    if (f < 4) {
        const int r = 3 + f * 4;
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const int d2 = x * x + y * y;
                if (d2 > r * r) continue;
                const bool core = d2 < (r * r) / 3;
                const bool ray = (x == 0 || y == 0 || x == y || x == -y) && f > 0;
                put(22 + x, ground - 4 + y, core ? 15 : ray ? 15 : f < 2 ? 14 : 88);
            }
        return;
    }
    // Phase p in 0..1 from the fireball to the settled cloud; the churning
    // turns with the frame, and stops growing from frame 21.
    const int g = std::min(f, 21);
    const double p = (g - 4) / 17.0;
    const double turn = (f >= 21 ? (f - 21) / 7.0 : (f - 4) / 7.0) * kTau;
    const double heat_base = std::clamp(1.0 - p * 1.1, 0.05, 1.0);
    const int cap_y = int(std::lround(ground - 8 - p * 22));
    const int cap_rx = int(std::lround(8 + p * 10)), cap_ry = int(std::lround(7 + p * 3));
    const int stem_w = int(std::lround(2 + p * 3));
    // Dust swept out along the ground.
    const int dust_rx = std::min(21, 6 + (g - 4) * 2);
    for (int y = -3; y <= 2; ++y)
        for (int x = -dust_rx; x <= dust_rx; ++x) {
            const double u = double(x) / dust_rx, v = y / 3.0;
            if (u * u + v * v > 1) continue;
            const double n = 0.5 + 0.5 * std::sin(x * 0.9 + turn) * std::cos(y * 1.3 - turn);
            put(22 + x, ground + y, n > 0.5 ? 46 : 44);
        }
    // The stem, once the ball has lifted off the ground.
    if (p > 0.2)
        for (int y = cap_y; y <= ground; ++y)
            for (int x = -stem_w; x <= stem_w; ++x) {
                const double light = 0.7 - double(x) / (2.0 * stem_w + 1);
                const double heat =
                    heat_base * 0.8 * (1 - double(ground - y) / (ground - cap_y + 1));
                const double swirl = 0.08 * std::sin(y * 0.4 + turn);
                put(22 + x, y, cloud_colour(heat + 0.2, std::clamp(light + swirl, 0.0, 1.0)));
            }
    // The cap (at first the fireball itself): a rolling ring of hot gas.
    for (int y = -cap_ry; y <= cap_ry + 2; ++y)
        for (int x = -cap_rx; x <= cap_rx; ++x) {
            const double u = double(x) / cap_rx, v = double(y) / cap_ry;
            const double edge = 1 + 0.12 * std::sin(std::atan2(v, u) * 7 + turn);
            if (u * u + v * v > edge * edge) continue;
            if (y > cap_ry && std::abs(x) < stem_w) continue;
            const double roll = 0.5 + 0.5 * std::sin(u * 5 - turn) * std::cos(v * 4 + turn * 0.5);
            const double light = std::clamp(0.75 - (u + v) * 0.35 + (roll - 0.5) * 0.5, 0.0, 1.0);
            const double heat =
                heat_base * (1.1 - std::sqrt(u * u + v * v) * 0.6) + (v > 0.3 ? 0.15 : 0);
            put(22 + x, cap_y + y, cloud_colour(heat, light));
        }
    // The ring of condensation around the stem as the cloud settles.
    if (p > 0.55) {
        const int ry = cap_y + cap_ry + 5, rx = cap_rx - 2;
        for (int x = -rx; x <= rx; ++x)
            if (std::abs(x) > stem_w + 1) put(22 + x, ry + (std::abs(x) > rx - 3 ? 1 : 0), 27);
    }
}

Image nuke_picture() {
    Image img(320, 200, 0);
    for (int f = 0; f < 28; ++f) draw_blast_frame(img, 1 + 45 * (f % 7), 1 + 45 * (f / 7), f);
    return img;
}

// --- The spaceship's parts -----------------------------------------------------------------

// Cycled colours while the spaceship is shown: 192..207 blue, 208..223
// violet, 224..239 gold, 144..159 amber, 128..129 a blinking light.
constexpr uint8_t kCycleBlue = 192, kCycleViolet = 208, kCycleGold = 224, kCycleAmber = 144;
constexpr uint8_t kBlink = 128;

// A truss cell, 16 x 16: girders along the edges and braces by variant.
void draw_truss(Image& img, int x, int y, int variant) {
    img.frame_rect(x, y, 16, 16, 24);
    img.frame_rect(x + 1, y + 1, 14, 14, 20);
    if (variant == 0) {
        img.line(x + 2, y + 2, x + 13, y + 13, 26);
        img.line(x + 13, y + 2, x + 2, y + 13, 22);
    } else if (variant == 1) {
        img.fill_rect(x + 1, y + 6, 14, 4, 22);
        img.fill_rect(x + 1, y + 7, 14, 1, 28);
        for (int i = 3; i < 14; i += 4) img.line(x + i, y + 2, x + i + 2, y + 6, 26);
    } else {
        img.fill_rect(x + 6, y + 1, 4, 14, 22);
        img.fill_rect(x + 7, y + 1, 1, 14, 28);
        for (int i = 3; i < 14; i += 4) img.line(x + 2, y + i, x + 6, y + i + 2, 26);
    }
    for (const auto& c : {std::pair{1, 1}, std::pair{13, 1}, std::pair{1, 13}, std::pair{13, 13}})
        img.fill_rect(x + c.first, y + c.second, 2, 2, 29);
}

Image docker_picture(const ArtContext& art) {
    Image img(320, 200, 0);
    // Structure, three variants of one girder cell.
    for (int v = 0; v < 3; ++v) draw_truss(img, 16 * v, 16, v);
    // Propulsion, 32 x 16: the motor's body and its bell facing aft
    // (right), the exhaust glowing in the amber cycle.
    {
        const int x = 256, y = 48;
        img.fill_rect(x + 1, y + 3, 14, 10, 23);
        img.fill_rect(x + 1, y + 3, 14, 2, 27);
        img.fill_rect(x + 1, y + 11, 14, 2, 19);
        for (int i = x + 3; i < x + 15; i += 4) img.line(i, y + 3, i, y + 12, 20);
        for (int i = 0; i < 8; ++i)
            img.line(x + 15 + i, y + 5 - i / 2, x + 15 + i, y + 10 + i / 2, uint8_t(25 - i / 3));
        for (int i = 0; i < 8; ++i)
            img.line(x + 23 + i, y + 3 + i / 3, x + 23 + i, y + 12 - i / 3,
                     uint8_t(kCycleAmber + (i * 2) % 16));
    }
    // Fuel, 16 x 16: a rounded tank with bands and a blinking valve light.
    {
        const int x = 0, y = 80;
        static const uint8_t tank[5] = {29, 27, 25, 22, 19};
        shaded_ellipse(img, x + 8, y + 8, 7, 7, tank, 5);
        img.fill_rect(x + 2, y + 5, 12, 1, 88);
        img.fill_rect(x + 2, y + 10, 12, 1, 88);
        img.set(x + 8, y + 2, kBlink);
        img.set(x + 8, y + 13, 20);
    }
    // Picture 5, 32 x 32: the docking frame that holds a heavy ship
    // together, a ring of clamps with violet guide lights.
    {
        const int cx = 192 + 16, cy = 96 + 16;
        for (int y = -15; y <= 15; ++y)
            for (int x = -15; x <= 15; ++x) {
                const int d2 = x * x + y * y;
                if (d2 > 225 || d2 < 81) continue;
                img.set(cx + x, cy + y, uint8_t(d2 > 196 ? 20 : d2 > 144 ? 25 : 22));
            }
        for (int k = 0; k < 8; ++k) {
            const double t = k * kTau / 8;
            const int px = cx + int(std::lround(12 * std::cos(t))),
                      py = cy + int(std::lround(12 * std::sin(t)));
            img.fill_rect(px - 1, py - 1, 3, 3, 29);
            img.set(px, py, uint8_t(kCycleViolet + k * 2));
        }
        img.line(cx - 15, cy, cx + 15, cy, 19);
        img.line(cx, cy - 15, cx, cy + 15, 19);
    }
    // Habitation, 32 x 32: a drum with rows of lit windows.
    {
        const int x = 224, y = 96;
        static const uint8_t hull[6] = {30, 28, 26, 24, 22, 20};
        shaded_ellipse(img, x + 16, y + 16, 15, 14, hull, 6);
        img.fill_rect(x + 1, y + 14, 30, 4, 21);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 5; ++col)
                img.fill_rect(x + 5 + col * 5, y + 6 + row * 8 + (row == 1 ? 0 : 0), 3, 2,
                              uint8_t(kCycleBlue + (row * 5 + col * 3) % 16));
        img.set(x + 16, y + 2, kBlink);
    }
    // Life support, 32 x 32: a glass dome over green beds and water.
    {
        const int x = 288, y = 96;
        img.fill_rect(x + 1, y + 22, 30, 9, 22);
        img.fill_rect(x + 1, y + 22, 30, 1, 27);
        for (int yy = 0; yy < 21; ++yy)
            for (int xx = -14; xx <= 14; ++xx) {
                const double u = xx / 14.0, v = (21 - yy) / 21.0;
                if (u * u + v * v > 1) continue;
                img.set(x + 16 + xx, y + 1 + yy, uint8_t((xx + yy) % 7 == 0 ? 63 : 62));
            }
        for (int i = 0; i < 6; ++i) {
            const int px = x + 6 + i * 4;
            img.fill_circle(px, y + 16 - (i % 2) * 3, 2, uint8_t(33 + i % 3));
            img.line(px, y + 18 - (i % 2) * 3, px, y + 21, 37);
        }
        img.fill_rect(x + 5, y + 25, 22, 2, uint8_t(kCycleBlue + 8));
        for (int i = 0; i < 4; ++i) img.set(x + 6 + i * 7, y + 29, uint8_t(kCycleViolet + i * 4));
    }
    // Solar panel, 32 x 32: two wings of cells on a mast.
    {
        const int x = 0, y = 96;
        img.fill_rect(x + 15, y + 1, 2, 30, 25);
        for (int wing = 0; wing < 2; ++wing) {
            const int wx = x + 1 + wing * 17;
            img.fill_rect(wx, y + 3, 14, 26, 16);
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 3; ++c)
                    img.fill_rect(wx + 1 + c * 4 + (c > 0 ? 1 : 0), y + 4 + r * 4, 3, 3,
                                  uint8_t(kCycleBlue + ((r + c + wing) * 2) % 16));
        }
        img.set(x + 15, y + 1, kBlink);
    }
    // Support, 32 x 32 (its picture is not drawn by the game): a strut
    // cross with a gold collar, for completeness of the sheet.
    {
        const int x = 256, y = 96;
        img.fill_rect(x + 13, y + 1, 6, 30, 22);
        img.fill_rect(x + 1, y + 13, 30, 6, 24);
        img.fill_circle(x + 16, y + 16, 6, uint8_t(kCycleGold + 4));
        img.fill_circle(x + 16, y + 16, 3, 20);
    }
    // Labels under the pieces on the sheet (outside every cut rectangle).
    draw_text(img, art.small, 0, 34, "STRUCTURE", 7);
    draw_text(img, art.small, 256, 66, "PROPULSION", 7);
    draw_text(img, art.small, 0, 72, "FUEL", 7);
    draw_text(img, art.small, 192, 130, "DOCK", 7);
    draw_text(img, art.small, 224, 130, "HAB", 7);
    draw_text(img, art.small, 288, 130, "LIFE", 7);
    draw_text(img, art.small, 0, 130, "SOLAR", 7);
    draw_text(img, art.small, 256, 130, "SUPP", 7);
    return img;
}

// --- The landing -----------------------------------------------------------------------------

constexpr uint8_t kSpaceBlack = 236;  // the arrival screen's background
constexpr uint8_t kCaptionShadow = 56, kCaptionFace = 60;
constexpr int kAlienSky = 160;     // 160..175 the new world's sky, violet to rose
constexpr int kAlienLand = 176;    // 176..191 its ground, ochre to shadow
constexpr int kRingedWorld = 192;  // 192..199 the great planet in its sky

Palette planet_palette(const Palette& master) {
    Palette p = master;
    p.colours[kSpaceBlack] = {0, 0, 4};
    p.colours[kCaptionShadow] = {8, 8, 8};
    p.colours[kCaptionFace] = {63, 63, 63};
    put_ramp(p, kAlienSky, 16, {4, 2, 14}, {52, 30, 36});
    put_ramp(p, kAlienLand, 16, {50, 36, 20}, {10, 6, 10});
    put_ramp(p, kRingedWorld, 8, {58, 54, 40}, {18, 14, 20});
    return p;
}

// The new world as the ship arrives. The screen shows rows 24..43 as a
// band at the top, rows 44..79 behind the captions and rows 68..199 as the
// scene the ship flies over (the game rearranges the rows).
Image planet1_picture() {
    Image img(320, 200, kSpaceBlack);
    ArtRandom rnd(77);
    for (int i = 0; i < 160; ++i) {
        const int x = rnd.below(320), y = 24 + rnd.below(64);
        img.set(x, y, uint8_t(rnd.below(4) == 0 ? 15 : rnd.below(2) ? 7 : 8));
    }
    // The sky of the new world from row 80 down, stars fading into the dusk.
    fill_gradient(img, 0, 80, 320, 70, kAlienSky, 16);
    for (int i = 0; i < 60; ++i) img.set(rnd.below(320), 80 + rnd.below(30), 15);
    // A great ringed planet low in the sky, and a small moon.
    const int pcx = 70, pcy = 112;
    for (int y = -22; y <= 22; ++y)
        for (int x = -26; x <= 26; ++x) {
            const double u = x / 26.0, v = y / 22.0;
            if (u * u + v * v > 1) continue;
            const double band = 0.5 + 0.5 * std::sin(v * 9 + value_noise(x * 0.2, y * 0.1, 5) * 2);
            const int shade = std::clamp(int((u * 0.6 + v * 0.4 + 0.9) * 3 + band * 1.5), 0, 7);
            img.set(pcx + x, pcy + y, uint8_t(kRingedWorld + shade));
        }
    for (int a = 0; a < 720; ++a) {
        const double t = a * kTau / 720;
        const int x = pcx + int(std::lround(44 * std::cos(t))),
                  y = pcy + int(std::lround(8 * std::sin(t) - 6 * std::cos(t)));
        const bool behind = std::sin(t) < 0 && std::abs(x - pcx) < 26;
        if (!behind) img.set(x, y, uint8_t(kRingedWorld + 1 + (a / 40) % 3));
    }
    img.fill_circle(262, 96, 6, 31);
    img.fill_circle(264, 95, 5, uint8_t(kAlienSky + 12));
    // Mesas and spires; the plain where the colony will stand.
    for (int x = 0; x < 320; ++x) {
        const int far = ridge(x, 156, 30, 0.02, 91);
        for (int y = far; y < 200; ++y)
            img.set(x, y, uint8_t(kAlienLand + 9 + std::min(3, (y - far) / 6)));
        const int near = ridge(x, 182, 20, 0.035, 92);
        for (int y = near; y < 200; ++y) {
            const double n = value_noise(x * 0.15, y * 0.3, 93);
            img.set(x, y, uint8_t(kAlienLand + std::min(8, (y - near) / 3 + int(n * 3))));
        }
    }
    for (int i = 0; i < 7; ++i) {  // crystal spires
        const int x = 20 + i * 45 + rnd.below(20), h = 10 + rnd.below(18),
                  base = 190 - rnd.below(8);
        for (int k = 0; k < h; ++k) {
            const int half = (h - k) / 5;
            img.line(x - half, base - k, x + half, base - k, uint8_t(k % 4 == 0 ? 93 : 94));
        }
    }
    return img;
}

// The ship's frames, 49 x 49: it flies to the right, bobbing gently, its
// motor flickering; the game shows frames 0..22 in turn, so the bob runs
// once round in 23 frames.
Image planet2_picture() {
    Image img(320, 200, 0);
    for (int f = 0; f < 24; ++f) {
        const int x0 = (f % 6) * 50 + 1, y0 = (f / 6) * 50 + 1;
        const int bob = int(std::lround(2 * std::sin(f * kTau / 23)));
        const int cy = y0 + 24 + bob;
        // The flame, longer and shorter by turns.
        const int flame = 6 + (f * 5) % 4;
        for (int i = 0; i < flame; ++i) {
            const int half = std::max(0, 3 - i / 3);
            img.line(x0 + 9 - i, cy - half, x0 + 9 - i, cy + half,
                     uint8_t(i < 2   ? 15
                             : i < 4 ? 14
                             : i < 6 ? 88
                                     : 90));
        }
        // Hull: a long body with a pointed nose and swept fins.
        for (int i = 0; i < 30; ++i) {
            const int half = i < 22 ? 4 : std::max(0, 4 - (i - 22) / 2);
            img.line(x0 + 10 + i, cy - half, x0 + 10 + i, cy + half, 26);
            img.set(x0 + 10 + i, cy - half, 29);
            img.line(x0 + 10 + i, cy + 2, x0 + 10 + i, cy + half, 22);
        }
        for (int i = 0; i < 8; ++i) {  // swept fins
            img.line(x0 + 10 + i, cy - 5 - (7 - i), x0 + 10 + i, cy - 5, 23);
            img.line(x0 + 10 + i, cy + 5, x0 + 10 + i, cy + 5 + (7 - i), 20);
        }
        for (int w = 0; w < 4; ++w) img.set(x0 + 20 + w * 4, cy - 1, 70);
        img.fill_rect(x0 + 33, cy - 2, 3, 2, 72);                 // the bridge's window
        img.set(x0 + 10, cy - 13, uint8_t(f % 4 < 2 ? 12 : 92));  // navigation lights
        img.set(x0 + 10, cy + 13, uint8_t(f % 4 < 2 ? 10 : 39));
        outline_shape(img, x0, y0, 49, 49, 16);
    }
    return img;
}

// --- The colony under the stars ----------------------------------------------------------

// Colour cycles of the screen: 16..31 stars, 32..34 beacons, 35..40 the
// domes' glow, 41..47 the aurora, 48..53 the runway lights, 54..63 the lake.
constexpr int kTwinkle = 16, kBeacon = 32, kGlow = 35, kAurora = 41, kRunway = 48, kLake = 54;
constexpr int kNightSky = 128;   // 128..143 the night sky
constexpr int kNightLand = 144;  // 144..159 the land by night
constexpr int kDomeGrey = 160;   // 160..167 the colony's domes

Palette colony_palette(const Palette& master) {
    Palette p = master;
    // Twinkle: dark, rising to white and back, so each star flickers in turn.
    for (int i = 0; i < 16; ++i) {
        const int v = i < 8 ? 14 + i * 6 : 14 + (15 - i) * 6;
        p.colours[size_t(kTwinkle + i)] = {uint8_t(v), uint8_t(v), uint8_t(std::min(63, v + 6))};
    }
    p.colours[kBeacon] = {63, 10, 6};
    p.colours[kBeacon + 1] = {20, 4, 4};
    p.colours[kBeacon + 2] = {20, 4, 4};
    put_ramp(p, kGlow, 3, {24, 16, 6}, {63, 52, 28});
    put_ramp(p, kGlow + 3, 3, {63, 52, 28}, {24, 16, 6});
    put_ramp(p, kAurora, 4, {4, 20, 14}, {20, 60, 36});
    put_ramp(p, kAurora + 4, 3, {16, 48, 40}, {6, 16, 20});
    p.colours[kRunway] = {63, 63, 40};
    for (int i = 1; i < 6; ++i)
        p.colours[size_t(kRunway + i)] = {uint8_t(18 - i * 2), uint8_t(16 - i * 2), 8};
    put_ramp(p, kLake, 5, {6, 12, 30}, {24, 36, 56});
    put_ramp(p, kLake + 5, 5, {24, 36, 56}, {6, 12, 30});
    put_ramp(p, kNightSky, 16, {1, 1, 6}, {12, 8, 22});
    put_ramp(p, kNightLand, 16, {14, 12, 20}, {3, 3, 6});
    put_ramp(p, kDomeGrey, 8, {50, 52, 58}, {14, 15, 22});
    return p;
}

Image spacest_picture(const ArtContext& art) {
    Image img(320, 200, 0);
    fill_gradient(img, 0, 0, 320, 130, kNightSky, 16);
    ArtRandom rnd(303);
    for (int i = 0; i < 220; ++i) {
        const int x = rnd.below(320), y = rnd.below(120);
        img.set(x, y, uint8_t(kTwinkle + rnd.below(16)));
        if (rnd.below(12) == 0) {  // a bright star with short rays
            const uint8_t c = uint8_t(kTwinkle + rnd.below(16));
            img.set(x - 1, y, c);
            img.set(x + 1, y, c);
            img.set(x, y - 1, c);
            img.set(x, y + 1, c);
        }
    }
    // The aurora: curtains that slowly change along the cycle.
    for (int x = 0; x < 320; ++x) {
        const int top = 20 + int(14 * std::sin(x * 0.025) + 6 * std::sin(x * 0.07 + 1));
        const int len = 18 + int(10 * value_noise(x * 0.05, 0, 7));
        for (int k = 0; k < len; k += (k < len / 2 ? 1 : 2))
            img.set(x, top + k, uint8_t(kAurora + (x / 6 + k / 4) % 7));
    }
    // Hills of the new world and a lake reflecting the sky.
    for (int x = 0; x < 320; ++x) {
        const int top = ridge(x, 132, 26, 0.018, 404);
        for (int y = top; y < 200; ++y)
            img.set(x, y, uint8_t(kNightLand + std::min(15, (y - top) / 5)));
    }
    for (int y = 176; y < 194; ++y) {
        const int half = 50 - std::abs(y - 184) * 3;
        for (int x = 200 - half; x < 200 + half; ++x)
            img.set(x, y, uint8_t(kLake + (x / 4 + y) % 10));
    }
    // The landed ship on its pad, and the runway lights leading to it.
    img.fill_rect(230, 150, 70, 4, 19);
    for (int i = 0; i < 12; ++i) img.set(20 + i * 18, 166 - i, uint8_t(kRunway + i % 6));
    for (int i = 0; i < 20; ++i) {
        const int half = std::max(1, 5 - std::abs(i - 10) / 2);
        img.line(255 + i, 148 - half * 2, 255 + i, 149, uint8_t(kDomeGrey + 1 + i / 7));
    }
    img.line(265, 118, 265, 136, 21);  // the ship stands upright, nose to the stars
    for (int y = 118; y < 148; ++y) {
        const int half = y < 126 ? (y - 118) / 2 : 4;
        img.line(265 - half, y, 265 + half, y, uint8_t(kDomeGrey + (y < 126 ? 0 : 2)));
        img.set(265 + half, y, uint8_t(kDomeGrey + 5));
    }
    img.set(265, 117, kBeacon);
    // Domes of the colony with glowing windows and blinking beacons.
    static const int domes[5][3] = {
        {60, 160, 18}, {100, 166, 12}, {130, 158, 22}, {170, 168, 10}, {36, 170, 9}};
    for (int d = 0; d < 5; ++d) {
        const int cx = domes[d][0], base = domes[d][1], r = domes[d][2];
        for (int y = 0; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const double u = double(x) / r, v = double(y) / r;
                if (u * u + v * v > 1) continue;
                img.set(cx + x, base - y,
                        uint8_t(kDomeGrey + std::clamp(int((u - v + 1.2) * 3), 0, 7)));
            }
        for (int w = -r + 4; w < r - 3; w += 5)
            img.fill_rect(cx + w, base - r / 3, 2, 2,
                          uint8_t(kGlow + (w + d) % 6 + (w + d < 0 ? 6 : 0)));
        img.set(cx, base - r - 1, uint8_t(kBeacon + d % 3));
    }
    // Tubes joining the domes.
    img.fill_rect(78, 160, 12, 3, uint8_t(kDomeGrey + 4));
    img.fill_rect(112, 163, 8, 3, uint8_t(kDomeGrey + 4));
    img.fill_rect(152, 164, 10, 3, uint8_t(kDomeGrey + 4));
    const BitmapFont big = scale_font(art.book, 2, 2, true);
    draw_text_centred(img, big, 161, 95, "A NEW WORLD", kNightSky, 2);
    draw_text_centred(img, big, 160, 94, "A NEW WORLD", 15, 2);
    return img;
}

}  // namespace

void add_endings_and_space_art(const ArtContext& art, DataSet& out) {
    out.add_picture_with_palette("arch.pic", arch_picture(), art.master);
    out.add_picture_with_palette("adscreen.pic", closing_picture(art), art.master);
    out.add_picture("settlers.pic", settlers_picture(), art.master);
    out.add_picture("nuke1.pic", nuke_picture(), art.master);
    out.add_picture("docker.pic", docker_picture(art), art.master);
    const Palette planet = planet_palette(art.master);
    out.add_picture_with_palette("planet1.pic", planet1_picture(), planet);
    out.add_picture("planet2.pic", planet2_picture(), planet);
    out.add_picture_with_palette("spacest.pic", spacest_picture(art), colony_palette(art.master));
}
