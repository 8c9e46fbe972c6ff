// The hq4x rule table in the compact form the scaler compiles into code, and
// the compile-time reader that builds it from the rules text
// (src/host/hq4x-rules.txt; its header explains the notation).
//
// Every mix of the text is a weighted sum on each 8-bit channel; all of them
// are written here in eighths, which gives the same result as the text's own
// weights: (3a + b) >> 2 == (6a + 2b) >> 3, (2a + b + c) >> 2 == (4a + 2b + 2c)
// >> 3, (a + b) >> 1 == (4a + 4b) >> 3, and a copy is 8a >> 3.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// One output pixel: (weight[0] w[neighbour[0]] + weight[1] w[neighbour[1]] +
// weight[2] w[neighbour[2]]) >> 3 per channel. Neighbours are 1 to 9 (5 is
// the source pixel); unused terms have weight 0. The weights add up to 8.
struct Hq4xMix {
    std::array<uint8_t, 3> neighbour{5, 5, 5};
    std::array<uint8_t, 3> weight{8, 0, 0};
};

// The rule of one output pixel: a single mix (test_a == 0), or a choice
// between two mixes by whether neighbours test_a and test_b are different.
struct Hq4xPixelRule {
    uint8_t test_a = 0;
    uint8_t test_b = 0;
    Hq4xMix if_different;  // the mix when there is no test
    Hq4xMix otherwise;
};

// The 16 output pixels of one pattern, index row * 4 + column.
struct Hq4xPatternRules {
    std::array<Hq4xPixelRule, 16> pixel{};
};

using Hq4xRuleTable = std::array<Hq4xPatternRules, 256>;

namespace hq4x_rules_reader {

// A damaged rules text stops the compilation at the throw below.
class Reader {
  public:
    constexpr explicit Reader(std::string_view text) : text_(text) {}

    constexpr Hq4xRuleTable read_table() {
        Hq4xRuleTable table{};
        std::array<bool, 256> seen{};
        int patterns = 0;
        while (skip_blank_and_comment_lines()) {
            const int pattern = read_number();
            if (pattern > 255 || seen[pattern]) fail("pattern number out of range or repeated");
            seen[pattern] = true;
            ++patterns;
            std::array<bool, 16> have{};
            for (int n = 0; n < 16; ++n) {
                skip_spaces();
                const int row = read_digit(), column = read_digit();
                if (row > 3 || column > 3 || have[row * 4 + column]) fail("bad pixel position");
                have[row * 4 + column] = true;
                expect('=');
                table[pattern].pixel[row * 4 + column] = read_pixel_rule();
            }
            skip_spaces();
            if (pos_ < text_.size() && text_[pos_] != '\n') fail("text after the 16th pixel");
        }
        if (patterns != 256) fail("not every pattern has a line");
        return table;
    }

  private:
    // (The test keeps the function usable in constant expressions.)
    static constexpr void fail(const char* what) {
        if (what != nullptr) throw what;
    }

    constexpr bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    constexpr void skip_spaces() {
        while (at(' ') || at('\t') || at('\r')) ++pos_;
    }

    // Moves to the start of the next rule line; false at the end.
    constexpr bool skip_blank_and_comment_lines() {
        for (;;) {
            skip_spaces();
            if (pos_ >= text_.size()) return false;
            if (at('\n')) {
                ++pos_;
            } else if (at('#')) {
                while (pos_ < text_.size() && !at('\n')) ++pos_;
            } else {
                return true;
            }
        }
    }

    constexpr void expect(char c) {
        if (!at(c)) fail("unexpected character");
        ++pos_;
    }

    constexpr bool accept(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    constexpr int read_digit() {
        if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9') fail("digit expected");
        return text_[pos_++] - '0';
    }

    constexpr int read_number() {
        int value = read_digit();
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9' && value < 1000)
            value = value * 10 + read_digit();
        return value;
    }

    constexpr uint8_t read_neighbour() {
        expect('w');
        const int n = read_digit();
        if (n < 1) fail("neighbour w1 to w9 expected");
        return static_cast<uint8_t>(n);
    }

    constexpr Hq4xPixelRule read_pixel_rule() {
        Hq4xPixelRule rule;
        if (accept("diff(")) {
            rule.test_a = read_neighbour();
            expect(',');
            rule.test_b = read_neighbour();
            expect(')');
            expect('?');
            rule.if_different = read_mix();
            expect(':');
            rule.otherwise = read_mix();
        } else {
            rule.if_different = rule.otherwise = read_mix();
        }
        return rule;
    }

    // copy(a) or In(a, b[, c]) with the weights in eighths.
    constexpr Hq4xMix read_mix() {
        struct Kind {
            std::string_view name;
            std::array<uint8_t, 3> weight;
        };
        constexpr Kind kKinds[] = {
            {"copy(", {8, 0, 0}}, {"I1(", {6, 2, 0}}, {"I2(", {4, 2, 2}}, {"I3(", {7, 1, 0}},
            {"I5(", {4, 4, 0}},   {"I6(", {5, 2, 1}}, {"I7(", {6, 1, 1}}, {"I8(", {5, 3, 0}},
        };
        for (const Kind& kind : kKinds) {
            if (!accept(kind.name)) continue;
            Hq4xMix mix;
            mix.weight = kind.weight;
            for (std::size_t i = 0; i < 3 && kind.weight[i] != 0; ++i) {
                if (i > 0) expect(',');
                mix.neighbour[i] = read_neighbour();
            }
            expect(')');
            return mix;
        }
        fail("unknown mix");
        return {};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace hq4x_rules_reader

consteval Hq4xRuleTable read_hq4x_rules(std::string_view text) {
    return hq4x_rules_reader::Reader(text).read_table();
}
