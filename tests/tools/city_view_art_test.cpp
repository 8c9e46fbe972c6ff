// The city view's sheets in the generated data set: every piece the game
// cuts carries a drawing, and the animations move.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data_file_readers.h"
#include "game/cities/city_view_layout.h"
#include "game/ui/sprite_sets.h"

namespace {

const std::filesystem::path kData = VORRIN_DATA_DIR;

// A failed decode is recorded as a non-fatal failure and gives an empty picture, so drawn counts 0
// in it and the checks that follow fail instead of reading bad data.
DecodedPicture sheet(const std::string& name) {
    std::string error;
    auto p = decode_picture(read_file_bytes(kData / name), error);
    EXPECT_TRUE(p.has_value()) << name << ": " << error;
    return p.value_or(DecodedPicture{});
}

// Pixels other than the transparent colour 0 inside the rectangle.
int drawn(const DecodedPicture& p, int x, int y, int w, int h) {
    // The loops stop at the picture's edge, so only the part of a rectangle inside it counts; e.g.
    // x 310 with width 20 on a 320-wide sheet counts columns 310 to 319.
    int n = 0;
    for (int j = y; j < y + h && j < p.height; ++j)
        for (int i = x; i < x + w && i < p.width; ++i) n += p.pixels[size_t(j) * size_t(p.width) + size_t(i)] != 0;
    return n;
}

int drawn(const DecodedPicture& p, const game::SheetRect& r) {
    return drawn(p, r.x, r.y, r.width, r.height);
}

// Unlike drawn, this does not clip, so the rectangle must lie inside the picture.
std::vector<uint8_t> cut(const DecodedPicture& p, int x, int y, int w, int h) {
    std::vector<uint8_t> out;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) out.push_back(p.pixels[size_t(j) * size_t(p.width) + size_t(i)]);
    return out;
}

}  // namespace

TEST(CityViewArt, EveryPieceTheViewCutsIsDrawn) {
    const DecodedPicture houses = sheet("citypix1.pic");
    for (int16_t s = 0; s < 5; ++s)
        for (int16_t v = 0; v < 4; ++v) EXPECT_GT(drawn(houses, game::house_piece_rect(s, v)), 60) << s << "/" << v;
    for (int16_t m = 0; m < 16; ++m)
        for (bool automobile : {false, true})
            EXPECT_GT(drawn(houses, game::street_piece_rect(m, automobile)), 12) << m << " " << automobile;
    for (int16_t k = 0; k < 5; ++k)
        EXPECT_GT(drawn(houses, game::view_piece_rect(static_cast<game::ViewPiece>(k))), 80) << k;
    for (const char* name : {"citypix2.pic", "citypix3.pic"}) {
        const DecodedPicture p = sheet(name);
        for (int16_t i = 2; i <= 24; ++i) EXPECT_GT(drawn(p, game::improvement_piece_rect(i)), 200) << name << " " << i;
    }
    const DecodedPicture wonders = sheet("wonders.pic"), fixed = sheet("wonders2.pic");
    for (int16_t w = 1; w <= 21; ++w) {
        // Fixed wonders are cut from wonders2.pic and the others from wonders.pic; more than an
        // eighth of each rectangle must be drawn, e.g. more than 150 pixels for 40 by 30.
        const game::SheetRect r = game::wonder_picture_rect(w);
        EXPECT_GT(drawn(game::is_fixed_wonder(w) ? fixed : wonders, r), r.width * r.height / 8) << w;
    }
    const DecodedPicture pop = sheet("pop.pic");
    for (int16_t i = 0; i < 9; ++i)
        for (bool industrial : {false, true}) EXPECT_GT(drawn(pop, game::view_citizen_rect(i, industrial)), 200) << i;
}

TEST(CityViewArt, TheHillIsPaintedEverywhereAndCarriesTheCycledWater) {
    const DecodedPicture hill = sheet("hill.pic");
    ASSERT_EQ(hill.width, 320);
    ASSERT_EQ(hill.height, 200);
    // All 64,000 pixels must be non-zero, so the hill has no transparent gap.
    EXPECT_EQ(drawn(hill, 0, 0, 320, 200), 320 * 200);
    int cycled = 0;
    // Colours 64 to 79 are counted as cycled water; more than 320 such pixels are required.
    for (uint8_t c : hill.pixels) cycled += c >= 64 && c <= 79;
    EXPECT_GT(cycled, 320);
}

TEST(CityViewArt, EveryAnimationFrameIsDrawnAndTheFiguresMove) {
    struct Sheet {
        const char* name;
        int x0, y0, step_x, step_y, w, h;
    };
    // Each sheet holds ten frames in rows of four: frame i sits in column i % 4 and row i / 4,
    // stepped from x0, y0; e.g. riot.pic frame 5 is at 79 + 1 = 80, 64 + 1 = 65.
    const Sheet sheets[] = {{"riot.pic", 1, 1, 79, 64, 78, 63},     {"riot2.pic", 1, 1, 75, 66, 74, 65},
                            {"love1.pic", 1, 1, 79, 66, 78, 65},    {"love2.pic", 1, 1, 79, 66, 78, 65},
                            {"invaders.pic", 0, 2, 79, 61, 78, 60}, {"invader2.pic", 0, 2, 79, 61, 78, 60},
                            {"invader3.pic", 1, 1, 79, 66, 78, 65}};
    for (const Sheet& s : sheets) {
        const DecodedPicture p = sheet(s.name);
        std::vector<std::vector<uint8_t>> frames;
        for (int i = 0; i < 10; ++i) {
            const int x = s.step_x * (i % 4) + s.x0, y = s.step_y * (i / 4) + s.y0;
            EXPECT_GT(drawn(p, x, y, s.w, s.h), 150) << s.name << " frame " << i;
            frames.push_back(cut(p, x, y, s.w, s.h));
        }
        // Each frame is compared with the next one and frame 9 with frame 0, so no two
        // neighbouring frames in the loop may be identical.
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(frames[size_t(i)] != frames[size_t((i + 1) % 10)]) << s.name << " frames " << i << " and next are the same";
    }
}
