// Turns the rules text into 256 block functions at compile time: each output
// pixel becomes a fixed weighted sum with its test resolved to one bit.
#include "host/hq4x_blocks.h"

#include <utility>

#include "host/hq4x_rules.h"
#include "host/hq4x_rules_text.h"

namespace {

constexpr Hq4xRuleTable kRules = read_hq4x_rules(kHq4xRulesText);

constexpr Hq4xPatternTests tests_of(const Hq4xPatternRules& rules) {
    Hq4xPatternTests tests;
    for (const Hq4xPixelRule& pixel : rules.pixel) {
        if (pixel.test_a == 0) continue;
        bool known = false;
        for (int k = 0; k < tests.count; ++k)
            known = known || (tests.a[k] == pixel.test_a && tests.b[k] == pixel.test_b);
        if (known) continue;
        tests.a[tests.count] = pixel.test_a;
        tests.b[tests.count] = pixel.test_b;
        ++tests.count;
    }
    return tests;
}

constexpr std::array<Hq4xPatternTests, 256> all_tests() {
    std::array<Hq4xPatternTests, 256> tests{};
    for (int p = 0; p < 256; ++p) tests[p] = tests_of(kRules[p]);
    return tests;
}

constexpr std::array<Hq4xPatternTests, 256> kTests = all_tests();

constexpr int test_slot(const Hq4xPatternTests& tests, uint8_t a, uint8_t b) {
    for (int k = 0; k < tests.count; ++k)
        if (tests.a[k] == a && tests.b[k] == b) return k;
    return -1;
}

constexpr uint32_t kEvenBytes = 0x00FF00FF;

// The neighbours in local copies (the output never aliases them), each also
// split into its even bytes and its odd bytes, one channel per 16-bit lane:
// a lane holds 8 x 255 without a carry into the next one.
struct Lanes {
    uint32_t word[10];
    uint32_t even[10];
    uint32_t odd[10];
};

// The weighted sum of each channel, shifted by 3.
template <Hq4xMix M>
[[gnu::always_inline]] inline uint32_t mix(const Lanes& l) {
    if constexpr (M.weight[0] == 8) {
        return l.word[M.neighbour[0]];
    } else {
        uint32_t even = 0;
        uint32_t odd = 0;
        for (int i = 0; i < 3; ++i) {
            if (M.weight[i] == 0) continue;
            even += M.weight[i] * l.even[M.neighbour[i]];
            odd += M.weight[i] * l.odd[M.neighbour[i]];
        }
        return ((even >> 3) & kEvenBytes) | ((odd << 5) & ~kEvenBytes);
    }
}

template <std::size_t P, std::size_t I>
[[gnu::always_inline]] inline void write_pixel(const Lanes& l, unsigned tests, uint32_t* out,
                                               std::ptrdiff_t pitch) {
    constexpr Hq4xPixelRule rule = kRules[P].pixel[I];
    uint32_t& pixel = out[static_cast<std::ptrdiff_t>(I / 4) * pitch + I % 4];
    if constexpr (rule.test_a == 0) {
        pixel = mix<rule.if_different>(l);
    } else {
        constexpr int slot = test_slot(kTests[P], rule.test_a, rule.test_b);
        static_assert(slot >= 0);
        pixel = (tests >> slot) & 1 ? mix<rule.if_different>(l) : mix<rule.otherwise>(l);
    }
}

template <std::size_t P>
void scale_block(const uint32_t* w, unsigned tests, uint32_t* out, std::ptrdiff_t pitch) {
    Lanes l;
    for (int k = 1; k < 10; ++k) {
        l.word[k] = w[k];
        l.even[k] = w[k] & kEvenBytes;
        l.odd[k] = (w[k] >> 8) & kEvenBytes;
    }
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (write_pixel<P, I>(l, tests, out, pitch), ...);
    }
    (std::make_index_sequence<16>{});
}

template <std::size_t... P>
constexpr std::array<Hq4xBlockFn, 256> block_functions(std::index_sequence<P...>) {
    return {&scale_block<P>...};
}

}  // namespace

const std::array<Hq4xBlockFn, 256> kHq4xBlockFns = block_functions(std::make_index_sequence<256>{});
const std::array<Hq4xPatternTests, 256> kHq4xPatternTests = kTests;
