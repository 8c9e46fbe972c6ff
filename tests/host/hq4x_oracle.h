// A plain, pixel-by-pixel evaluation of the hq4x rules text: the reference
// the scaler is tested and measured against. It reads the text at run time,
// computes every colour conversion from the formula (or from a given table)
// and evaluates each output pixel's rule as written.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace hq4x_oracle {

// Y << 16 | (U + 128) << 8 | (V + 128) of a 24-bit colour, in double
// precision, each component truncated towards zero.
inline uint32_t yuv_of(uint32_t colour) {
    // Only the low 24 bits are read; the top byte plays no part in the conversion.
    const double r = (colour >> 16) & 0xFF;
    const double g = (colour >> 8) & 0xFF;
    const double b = colour & 0xFF;
    // Grey 0x808080 gives y just under 128 in double arithmetic, which truncates to 127.
    const int y = static_cast<int>(0.299 * r + 0.587 * g + 0.114 * b);
    const int u = static_cast<int>(-0.169 * r - 0.331 * g + 0.5 * b);
    const int v = static_cast<int>(0.5 * r - 0.419 * g - 0.081 * b);
    // u and v can be negative; adding 0x8080 offsets both by 128 so that each fits a byte. For red
    // 0xFF0000: y 76, u -43, v 127, giving 0x4C55FF.
    return static_cast<uint32_t>(y * 65536 + u * 256 + v + 0x8080);
}

struct FormulaYuv {
    // Masking the top byte maps words that differ only there to the same entry.
    uint32_t operator()(uint32_t colour) const { return yuv_of(colour & 0xFFFFFF); }
};

// Two words are different colours unless they are equal or their entries
// are within 0x300000 (Y), 0x700 (U) and 6 (V) of each other.
template <typename Yuv = FormulaYuv>
bool different(uint32_t a, uint32_t b, const Yuv& yuv = Yuv{}) {
    // Equal words return before any conversion; words differing only in the top byte still convert
    // and show no gap.
    if (a == b) return false;
    const int64_t ya = yuv(a);
    const int64_t yb = yuv(b);
    // Fields are compared in place, so the limits are scaled: 0x300000 is 48 Y levels and 0x700 is
    // 7 U levels. A gap equal to a limit is still "same": Y 48 is not different, Y 49 is.
    const auto gap = [&](int64_t mask) { return std::llabs((ya & mask) - (yb & mask)); };
    return gap(0xFF0000) > 0x300000 || gap(0x00FF00) > 0x700 || gap(0x0000FF) > 6;
}

enum class Kind { copy, i1, i2, i3, i5, i6, i7, i8 };

struct Mix {
    Kind kind = Kind::copy;
    // Neighbour numbers index the array built by neighbours: 5 is the centre, 1..3 the row above,
    // 7..9 the row below; the default copies the centre.
    std::array<int, 3> w{5, 5, 5};  // neighbour numbers 1..9
};

struct Rule {
    // A test_a of 0 marks an unconditional rule whose only mix is first.
    int test_a = 0;  // 0: no test, `first` applies
    int test_b = 0;
    Mix first;   // when test_a and test_b are different (or no test)
    Mix second;  // when they are not
};

using Rules = std::array<std::array<Rule, 16>, 256>;

inline Mix parse_mix(const std::string& text) {
    // Accepts a name and one to three wN arguments with no spaces, e.g. "I2(w5,w4,w2)".
    static const std::regex form(R"(^(copy|I[1235678])\(w([1-9])(?:,w([1-9]))?(?:,w([1-9]))?\)$)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) throw std::runtime_error("bad mix: " + text);
    const std::string name = m[1];
    Mix mix;
    int arity = 2;
    if (name == "copy") mix.kind = Kind::copy, arity = 1;
    if (name == "I1") mix.kind = Kind::i1;
    if (name == "I2") mix.kind = Kind::i2, arity = 3;
    if (name == "I3") mix.kind = Kind::i3;
    if (name == "I5") mix.kind = Kind::i5;
    if (name == "I6") mix.kind = Kind::i6, arity = 3;
    if (name == "I7") mix.kind = Kind::i7, arity = 3;
    if (name == "I8") mix.kind = Kind::i8;
    for (int i = 0; i < 3; ++i) {
        // Comparing matched with i < arity makes both missing and surplus arguments throw.
        if (m[2 + i].matched != (i < arity)) throw std::runtime_error("bad arity: " + text);
        if (i < arity) mix.w[i] = std::stoi(m[2 + i]);
    }
    return mix;
}

inline Rules parse(const std::string& text) {
    static const std::regex entry(R"(^([0-3])([0-3])=(.*)$)");
    // The first branch stops at the first ':', so only the second may contain a colon.
    static const std::regex test(R"(^diff\(w([1-9]),w([1-9])\)\?([^:]*):(.*)$)");
    Rules rules{};
    std::array<bool, 256> seen{};
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::string token;
        // Blank lines and lines whose first token starts with '#' are skipped; otherwise the first
        // token is the pattern number.
        if (!(tokens >> token) || token[0] == '#') continue;
        const int pattern = std::stoi(token);
        if (pattern < 0 || pattern > 255 || seen[pattern])
            throw std::runtime_error("bad pattern line: " + line);
        seen[pattern] = true;
        std::array<bool, 16> have{};
        while (tokens >> token) {
            std::smatch m;
            if (!std::regex_match(token, m, entry)) throw std::runtime_error("bad entry: " + token);
            // Row times 4 plus column: the entry "21=..." sets output pixel 9.
            const int pixel = std::stoi(m[1]) * 4 + std::stoi(m[2]);
            if (have[pixel]) throw std::runtime_error("repeated pixel: " + token);
            have[pixel] = true;
            const std::string body = m[3];
            Rule& rule = rules[pattern][pixel];
            std::smatch t;
            if (std::regex_match(body, t, test)) {
                rule.test_a = std::stoi(t[1]);
                rule.test_b = std::stoi(t[2]);
                rule.first = parse_mix(t[3]);
                rule.second = parse_mix(t[4]);
            } else {
                rule.first = parse_mix(body);
            }
        }
        // Each pattern line must define all 16 output pixels exactly once, and the text all 256
        // patterns exactly once.
        if (std::count(have.begin(), have.end(), true) != 16)
            throw std::runtime_error("incomplete line: " + line);
    }
    if (std::count(seen.begin(), seen.end(), true) != 256)
        throw std::runtime_error("not all 256 patterns");
    return rules;
}

// Each mix's weights add up to the divisor applied by the shift, so a result never exceeds its
// largest input and stays within a byte; the shift truncates downwards.
inline uint32_t mix_channel(Kind kind, uint32_t a, uint32_t b, uint32_t c) {
    switch (kind) {
        case Kind::copy:
            return a;
        case Kind::i1:
            return (3 * a + b) >> 2;
        case Kind::i2:
            return (2 * a + b + c) >> 2;
        case Kind::i3:
            return (7 * a + b) >> 3;
        case Kind::i5:
            return (a + b) >> 1;
        case Kind::i6:
            return (5 * a + 2 * b + c) >> 3;
        case Kind::i7:
            return (6 * a + b + c) >> 3;
        case Kind::i8:
            return (5 * a + 3 * b) >> 3;
    }
    return 0;
}

// Each of the four bytes of the word separately.
inline uint32_t mix_words(const Mix& mix, const std::array<uint32_t, 10>& w) {
    uint32_t result = 0;
    // Each byte is mixed separately, so no carry crosses channels; the top byte is mixed like the
    // others.
    for (int shift = 0; shift < 32; shift += 8) {
        const auto channel = [&](int k) { return (w[mix.w[k]] >> shift) & 0xFF; };
        result |= mix_channel(mix.kind, channel(0), channel(1), channel(2)) << shift;
    }
    return result;
}

// w[1..9] of pixel (x, y); outside the picture the nearest row or column
// repeats.
inline std::array<uint32_t, 10> neighbours(const uint32_t* in, int width, int height, int x,
                                           int y) {
    std::array<uint32_t, 10> w{};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // Clamping repeats the edge row or column; in a 1 x 1 picture all nine neighbours are
            // the one pixel.
            const int sx = std::clamp(x + dx, 0, width - 1);
            const int sy = std::clamp(y + dy, 0, height - 1);
            // Index 5 + dy * 3 + dx: the upper-left neighbour (dx -1, dy -1) is w[1].
            w[5 + dy * 3 + dx] = in[sy * width + sx];
        }
    }
    return w;
}

template <typename Yuv = FormulaYuv>
int pattern_of(const std::array<uint32_t, 10>& w, const Yuv& yuv = Yuv{}) {
    // Bits skip the centre, w5. If only the right neighbour w6 differs, bit 4 is set and the
    // pattern is 16.
    static constexpr int kBitNeighbour[8] = {1, 2, 3, 4, 6, 7, 8, 9};
    int pattern = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (different(w[5], w[kBitNeighbour[bit]], yuv)) pattern |= 1 << bit;
    return pattern;
}

template <typename Yuv = FormulaYuv>
void scale(const Rules& rules, const uint32_t* in, int width, int height, uint32_t* out,
           const Yuv& yuv = Yuv{}) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<uint32_t, 10> w = neighbours(in, width, height, x, y);
            const std::array<Rule, 16>& block = rules[pattern_of(w, yuv)];
            for (int pixel = 0; pixel < 16; ++pixel) {
                const Rule& rule = block[pixel];
                // A tested rule takes its first mix when the two named neighbours are different,
                // and second otherwise.
                const bool first =
                    rule.test_a == 0 || different(w[rule.test_a], w[rule.test_b], yuv);
                const int ox = x * 4 + pixel % 4;
                const int oy = y * 4 + pixel / 4;
                // Output rows are width * 4 words long; the block for (x, y) starts at (x * 4, y *
                // 4).
                out[oy * width * 4 + ox] = mix_words(first ? rule.first : rule.second, w);
            }
        }
    }
}

}  // namespace hq4x_oracle
