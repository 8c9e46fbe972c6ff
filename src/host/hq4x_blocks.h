// The hq4x rules compiled into code: one function per neighbour pattern that
// writes the 4 x 4 output block of one source pixel, and the difference test
// shared by the scaling paths.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// w[1] to w[9]: the neighbour words, w[5] the source pixel (w[0] unused).
// tests: bit k set when the pattern's k-th neighbour test finds its two
// neighbours different. out: the block's top-left pixel; pitch: words a row.
using Hq4xBlockFn = void (*)(const uint32_t* w, unsigned tests, uint32_t* out,
                             std::ptrdiff_t pitch);

// The distinct neighbour pairs whose difference one pattern's rules test.
struct Hq4xPatternTests {
    uint8_t count = 0;
    std::array<uint8_t, 16> a{};
    std::array<uint8_t, 16> b{};
};

extern const std::array<Hq4xBlockFn, 256> kHq4xBlockFns;
extern const std::array<Hq4xPatternTests, 256> kHq4xPatternTests;

// The pattern bit of each neighbour: bit 0 for w1, ... bit 3 for w4, bit 4
// for w6, ... bit 7 for w9.
inline constexpr std::array<uint8_t, 8> kHq4xPatternNeighbours = {1, 2, 3, 4, 6, 7, 8, 9};

// Two colour-table entries are far enough apart to count as different
// colours: more than 48 levels of Y, 7 of U or 6 of V.
inline bool hq4x_yuv_differ(uint32_t a, uint32_t b) {
    const auto field = [](uint32_t v, uint32_t mask) { return static_cast<int32_t>(v & mask); };
    return std::abs(field(a, 0xFF0000) - field(b, 0xFF0000)) > 0x300000 ||
           std::abs(field(a, 0x00FF00) - field(b, 0x00FF00)) > 0x000700 ||
           std::abs(field(a, 0x0000FF) - field(b, 0x0000FF)) > 0x000006;
}

// Fills the 4 x 4 block with one colour (every rule of a block whose nine
// neighbours are all the same word gives that word).
inline void hq4x_fill_block(uint32_t colour, uint32_t* out, std::ptrdiff_t pitch) {
    for (int row = 0; row < 4; ++row, out += pitch) out[0] = out[1] = out[2] = out[3] = colour;
}
