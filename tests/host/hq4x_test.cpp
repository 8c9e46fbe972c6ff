#include "host/hq4x.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/hq4x_oracle.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kOutWidth = kWidth * 4;

using Picture = std::vector<uint32_t>;

const hq4x_oracle::Rules& oracle_rules() {
    static const hq4x_oracle::Rules rules = [] {
        std::ifstream file(VORRIN_SOURCE_DIR "/src/host/hq4x-rules.txt");
        std::stringstream text;
        text << file.rdbuf();
        return hq4x_oracle::parse(text.str());
    }();
    return rules;
}

Picture oracle_scale(const Picture& in, int width = kWidth, int height = kHeight) {
    Picture out(in.size() * 16);
    hq4x_oracle::scale(oracle_rules(), in.data(), width, height, out.data());
    return out;
}

Picture production_scale(const Picture& in, int width = kWidth, int height = kHeight) {
    Picture out(in.size() * 16, 0xDEADBEEF);
    EXPECT_TRUE(hq4x_scale_image(in.data(), width, height, out.data()));
    return out;
}

// Equal pictures, or the first differing output pixel and the count.
testing::AssertionResult same_picture(const Picture& expected, const Picture& actual,
                                      int out_width) {
    if (expected.size() != actual.size()) return testing::AssertionFailure() << "sizes differ";
    std::size_t wrong = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != actual[i] && wrong++ == 0) first = i;
    if (wrong == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong << " pixels differ; first at (" << first % out_width
                                       << ", " << first / out_width << "): expected 0x" << std::hex
                                       << expected[first] << ", got 0x" << actual[first];
}

Picture from_indices(const std::vector<uint8_t>& indices,
                     const std::array<uint32_t, 256>& palette) {
    Picture words(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) words[i] = palette[indices[i]];
    return words;
}

std::array<uint32_t, 256> random_palette(std::mt19937& rng, uint32_t word_mask = 0xFFFFFF) {
    std::array<uint32_t, 256> palette{};
    for (uint32_t& colour : palette) colour = uint32_t(rng()) & word_mask;
    return palette;
}

std::vector<uint8_t> random_indices(std::mt19937& rng, int colours) {
    std::vector<uint8_t> indices(kWidth * kHeight);
    for (uint8_t& index : indices) index = static_cast<uint8_t>(rng() % colours);
    return indices;
}

// Rectangles of random colours over a random background: flat areas, edges
// and corners of every orientation, as in the game's screens.
std::vector<uint8_t> rectangles(std::mt19937& rng, int colours, int count) {
    std::vector<uint8_t> indices(kWidth * kHeight, static_cast<uint8_t>(rng() % colours));
    for (int n = 0; n < count; ++n) {
        const int x0 = static_cast<int>(rng() % kWidth), y0 = static_cast<int>(rng() % kHeight);
        const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 30);
        const auto colour = static_cast<uint8_t>(rng() % colours);
        for (int y = y0; y < std::min(y0 + h, kHeight); ++y)
            for (int x = x0; x < std::min(x0 + w, kWidth); ++x) indices[y * kWidth + x] = colour;
    }
    return indices;
}

// Colour pairs on both sides of each threshold: 0x606060 against partners
// whose table entries are (Y, U, V) levels away from its own.
struct ThresholdCase {
    uint32_t a;
    uint32_t b;
    bool different;
    const char* gaps;
};

constexpr ThresholdCase kThresholdCases[] = {
    {0x606060, 0x8f9190, false, "Y 48"},
    {0x606060, 0x909290, true, "Y 49"},
    {0x606060, 0x606454, false, "U 7"},
    {0x606060, 0x5f5e70, true, "U 8"},
    {0x606060, 0x576560, false, "V 6"},
    {0x606060, 0x566660, true, "V 7"},
    {0x606060, 0x879884, false, "Y 48, U 7, V 6"},
    {0x606060, 0x889984, true, "Y 49, U 7, V 6"},
    {0x606060, 0x8792a0, true, "Y 48, U 8, V 6"},
    {0x606060, 0x869984, true, "Y 48, U 7, V 7"},
    {0x000000, 0x000004, false, "blue 0 and 4: U 2"},
    {0x00606060, 0xFF606060, false, "top byte only"},
    {0x000000, 0xFFFFFF, true, "black and white"},
};

}  // namespace

TEST(Hq4xTable, EntriesFollowTheFormulaWithTruncation) {
    struct Case {
        uint32_t colour;
        uint32_t entry;
    };
    // Grey 128 gives Y 127 (127.99... truncated); red's U of -43.1 and
    // blue's V of -20.7 truncate towards zero.
    constexpr Case kCases[] = {
        {0x000000, 0x008080}, {0xFFFFFF, 0xFF8080}, {0x808080, 0x7F8080}, {0xFF0000, 0x4C55FF},
        {0x00FF00, 0x952C16}, {0x0000FF, 0x1DFF6C}, {0x000004, 0x008280}, {0x123456, 0x2D966D},
    };
    const uint32_t* table = hq4x_yuv_table();
    for (const Case& c : kCases) {
        EXPECT_EQ(table[c.colour], c.entry) << std::hex << c.colour;
        EXPECT_EQ(hq4x_yuv(c.colour), c.entry) << std::hex << c.colour;
    }
    EXPECT_EQ(hq4x_yuv_table(), table) << "built once";
    // Every blue level under a grid of red and green levels, and a spread
    // of all colours.
    for (uint32_t rg = 0; rg < 0x10000; rg += 0x0F0F)
        for (uint32_t b = 0; b < 256; ++b)
            ASSERT_EQ(table[rg << 8 | b], hq4x_oracle::yuv_of(rg << 8 | b)) << std::hex << rg << b;
    for (uint32_t colour = 0; colour < (1u << 24); colour += 4093)
        ASSERT_EQ(table[colour], hq4x_oracle::yuv_of(colour)) << std::hex << colour;
}

TEST(Hq4xScale, ThresholdsDecideWhatCountsAsDifferent) {
    for (const ThresholdCase& c : kThresholdCases) {
        SCOPED_TRACE(c.gaps);
        EXPECT_EQ(hq4x_oracle::different(c.a, c.b), c.different);
        // Both colours side by side and in a checker: every pixel compares
        // them one way or the other.
        const Picture pair = {c.a, c.b, c.a, c.b, c.a, c.b};
        EXPECT_TRUE(same_picture(oracle_scale(pair, 3, 2), production_scale(pair, 3, 2), 12));
    }
    std::mt19937 rng(11);
    std::array<uint32_t, 256> palette{};
    int n = 0;
    for (const ThresholdCase& c : kThresholdCases) palette[n++] = c.a, palette[n++] = c.b;
    const Picture mixed = from_indices(random_indices(rng, n), palette);
    EXPECT_TRUE(same_picture(oracle_scale(mixed), production_scale(mixed), kOutWidth));
}

// Every pattern, and every outcome of each of its neighbour tests, on the
// centre pixel of 3 x 3 pictures. The colours that count as the same as the
// centre (grey 128) are not all the same as each other (greys 88 and 168
// are 80 levels apart), and some that count as different are close to each
// other or to a "same" one, so each test can come out either way.
TEST(Hq4xScale, EveryPatternAndTestOutcomeMatchesTheRules) {
    constexpr uint32_t kSame[] = {0x808080, 0x585858, 0xA8A8A8, 0x808083};
    constexpr uint32_t kDifferent[] = {0x000000, 0x000004, 0xFFFFFF, 0xFF0000, 0xC8C8C8, 0x383838};
    constexpr int kNeighbourOfBit[8] = {1, 2, 3, 4, 6, 7, 8, 9};
    std::mt19937 rng(5);
    std::set<std::pair<int, int>> seen;  // (pattern, rule pixel * 2 + outcome)
    for (int pattern = 0; pattern < 256; ++pattern) {
        for (int trial = 0; trial < 40; ++trial) {
            Picture in(9);
            in[4] = kSame[0];
            for (int bit = 0; bit < 8; ++bit) {
                const uint32_t colour =
                    (pattern >> bit) & 1 ? kDifferent[rng() % 6] : kSame[rng() % 4];
                in[kNeighbourOfBit[bit] - 1] = colour;
            }
            const std::array<uint32_t, 10> w = hq4x_oracle::neighbours(in.data(), 3, 3, 1, 1);
            ASSERT_EQ(hq4x_oracle::pattern_of(w), pattern);
            for (int pixel = 0; pixel < 16; ++pixel) {
                const hq4x_oracle::Rule& rule = oracle_rules()[pattern][pixel];
                if (rule.test_a != 0)
                    seen.insert({pattern, pixel * 2 + hq4x_oracle::different(w[rule.test_a],
                                                                             w[rule.test_b])});
            }
            ASSERT_TRUE(same_picture(oracle_scale(in, 3, 3), production_scale(in, 3, 3), 12))
                << "pattern " << pattern;
        }
        for (int pixel = 0; pixel < 16; ++pixel) {
            if (oracle_rules()[pattern][pixel].test_a == 0) continue;
            EXPECT_TRUE(seen.count({pattern, pixel * 2}) && seen.count({pattern, pixel * 2 + 1}))
                << "pattern " << pattern << " pixel " << pixel << ": both outcomes";
        }
    }
}

TEST(Hq4xScale, RandomFramesMatchTheRules) {
    struct Case {
        const char* name;
        int colours;
        uint32_t word_mask;
        bool rectangles;
    };
    constexpr Case kCases[] = {
        {"4 random colours", 4, 0xFFFFFF, false},
        {"16 random colours", 16, 0xFFFFFF, false},
        {"256 random words, top byte too", 256, 0xFFFFFFFF, false},
        {"rectangles of 8 colours", 8, 0xFFFFFF, true},
    };
    std::mt19937 rng(1);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::array<uint32_t, 256> palette = random_palette(rng, c.word_mask);
        const std::vector<uint8_t> indices =
            c.rectangles ? rectangles(rng, c.colours, 300) : random_indices(rng, c.colours);
        const Picture in = from_indices(indices, palette);
        EXPECT_TRUE(same_picture(oracle_scale(in), production_scale(in), kOutWidth));
    }
}

// Colours a few levels apart around a few bases: many neighbours sit on
// either side of the thresholds.
TEST(Hq4xScale, NearEqualColoursMatchTheRules) {
    std::mt19937 rng(3);
    std::array<uint32_t, 256> palette{};
    for (int i = 0; i < 256; ++i) {
        const uint32_t base = (i / 64) * 0x303030 + 0x202020;
        const uint32_t r = uint32_t(rng() % 24), g = uint32_t(rng() % 24), b = uint32_t(rng() % 24);
        palette[i] = base + (r << 16) + (g << 8) + b;
    }
    const Picture in = from_indices(rectangles(rng, 256, 2000), palette);
    EXPECT_TRUE(same_picture(oracle_scale(in), production_scale(in), kOutWidth));
}

TEST(Hq4xScale, FlatFrameStaysFlat) {
    for (uint32_t colour : {0x000000u, 0x3A7FC2u, 0xFFFFFFu, 0x80123456u}) {
        const Picture in(kWidth * kHeight, colour);
        Picture out(in.size() * 16);
        ASSERT_TRUE(hq4x_scale(in.data(), out.data()));
        EXPECT_TRUE(same_picture(Picture(out.size(), colour), out, kOutWidth))
            << std::hex << colour;
    }
}

// Black beside blue 4 is not an edge: the pixel left of the boundary takes
// the flat layout, whose right column mixes in a quarter or an eighth of its
// neighbour (blue 1), instead of an edge layout.
TEST(Hq4xScale, SlightlyDifferentColoursAreNotAnEdge) {
    Picture in(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = kWidth / 2; x < kWidth; ++x) in[y * kWidth + x] = 0x000004;
    const Picture out = production_scale(in);
    const int bx = (kWidth / 2 - 1) * 4, by = 50 * 4;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(out[(by + row) * kOutWidth + bx + column], column == 3 ? 1u : 0u)
                << row << ", " << column;
        }
    }
    EXPECT_TRUE(same_picture(oracle_scale(in), out, kOutWidth));
}

// A white pixel on black: a rounded 4 x 4 shape, and the neighbouring blocks
// keep their far rows and columns black.
TEST(Hq4xScale, SingleWhitePixelOnBlack) {
    constexpr int kX = 100, kY = 60;
    Picture in(kWidth * kHeight);
    in[kY * kWidth + kX] = 0xFFFFFF;
    const Picture out = production_scale(in);
    constexpr uint32_t kGrey = 0x7F7F7F;  // (2 x 255 + 0 + 0) >> 2
    constexpr uint32_t kWhite = 0xFFFFFF;
    constexpr uint32_t kShape[4][4] = {
        {kGrey, kWhite, kWhite, kGrey},
        {kWhite, kWhite, kWhite, kWhite},
        {kWhite, kWhite, kWhite, kWhite},
        {kGrey, kWhite, kWhite, kGrey},
    };
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(out[(kY * 4 + row) * kOutWidth + kX * 4 + column], kShape[row][column])
                << row << ", " << column;
    for (int y = 0; y < kHeight * 4; ++y) {
        for (int x = 0; x < kOutWidth; ++x) {
            const int dx = x - kX * 4, dy = y - kY * 4;
            const bool near = dx >= -3 && dx < 7 && dy >= -3 && dy < 7;
            if (!near) {
                ASSERT_EQ(out[y * kOutWidth + x], 0u) << x << ", " << y;
            }
        }
    }
    EXPECT_TRUE(same_picture(oracle_scale(in), out, kOutWidth));
}

// Outside the frame the nearest row or column repeats: a white top row on
// black is an edge only downwards, so its blocks' top rows stay white; the
// frame's corners and edges scale without reading outside it (the sanitizers
// watch the reads).
TEST(Hq4xScale, FrameEdgesRepeatTheNearestRowAndColumn) {
    Picture top(kWidth * kHeight);
    for (int x = 0; x < kWidth; ++x) top[x] = 0xFFFFFF;
    const Picture out = production_scale(top);
    for (int x = 0; x < kOutWidth; ++x) ASSERT_EQ(out[x], 0xFFFFFFu) << x;
    EXPECT_TRUE(same_picture(oracle_scale(top), out, kOutWidth));

    std::mt19937 rng(9);
    const std::array<uint32_t, 256> palette = random_palette(rng);
    Picture border(kWidth * kHeight, palette[0]);
    for (int x = 0; x < kWidth; ++x) {
        border[x] = palette[1 + x % 3];
        border[(kHeight - 1) * kWidth + x] = palette[4 + x % 2];
    }
    for (int y = 0; y < kHeight; ++y) {
        border[y * kWidth] = palette[6 + y % 3];
        border[y * kWidth + kWidth - 1] = palette[9 + y % 2];
    }
    border[0] = palette[11];
    border[kWidth * kHeight - 1] = palette[12];
    EXPECT_TRUE(same_picture(oracle_scale(border), production_scale(border), kOutWidth));

    for (const auto& [w, h] : {std::pair{1, 1}, {1, 5}, {5, 1}, {2, 2}, {7, 3}}) {
        Picture small(static_cast<std::size_t>(w * h));
        for (uint32_t& colour : small) colour = palette[rng() % 4];
        EXPECT_TRUE(same_picture(oracle_scale(small, w, h), production_scale(small, w, h), w * 4))
            << w << " x " << h;
    }
    Picture unused(16);
    EXPECT_FALSE(hq4x_scale_image(top.data(), 0, 5, unused.data()));
}

TEST(Hq4xScale, AvailableOnlyForTheHq4xFilter) {
    EXPECT_EQ(hq4x_available(GraphicsFilter::hq4x), 4);
    EXPECT_EQ(hq4x_available(GraphicsFilter::nearest), 0);
    EXPECT_EQ(hq4x_available(GraphicsFilter::sharp), 0);
    EXPECT_EQ(hq4x_available(GraphicsFilter::bilinear), 0);
}
