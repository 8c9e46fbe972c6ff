/*
 * Checks that hq4x_scale_indexed, which takes a 320 x 200 frame of palette indices and a 256-word
 * palette, writes the same output as the whole-frame hq4x_scale run on the palette-expanded words.
 * The fixture builds a seeded palette and a frame of rectangles, and present() runs the indexed
 * scaler and compares its result against scale_words. Between presentations the indexed scaler
 * keeps state, and tests reuse one output buffer so that only changed blocks need rescaling.
 * hq4x_reset is called in SetUp and again whenever the buffer's contents or the whole frame are
 * replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

#include "host/hq4x.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// Each input pixel becomes a 4 x 4 block: 320 x 200 x 16 = 1,024,000 output words.
constexpr std::size_t kOutSize = kWidth * kHeight * 16;

using Indices = std::vector<uint8_t>;
using Palette = std::array<uint32_t, 256>;
using Picture = std::vector<uint32_t>;

Picture scale_words(const Indices& indices, const Palette& palette) {
    Picture in(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) in[i] = palette[indices[i]];
    Picture out(kOutSize);
    EXPECT_TRUE(hq4x_scale(in.data(), out.data()));
    return out;
}

testing::AssertionResult same_picture(const Picture& expected, const Picture& actual) {
    std::size_t wrong = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != actual[i] && wrong++ == 0) first = i;
    if (wrong == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << wrong << " pixels differ; first at (" << first % (kWidth * 4) << ", "
           << first / (kWidth * 4) << "): expected 0x" << std::hex << expected[first] << ", got 0x"
           << actual[first];
}

class Hq4xIndexed : public testing::Test {
  public:
    void SetUp() override {
        hq4x_reset();
        // A fixed seed gives every run the same palette, frame and later changes, so failures
        // reproduce.
        rng_.seed(21);
        // Masked to 24 bits here; the first test later fills in the top bytes as well.
        for (uint32_t& colour : palette_) colour = rng_() & 0xFFFFFF;
        // A game-like screen: a background, rectangles of a dozen colours.
        indices_.assign(kWidth * kHeight, 0);
        // Two hundred rectangles 1..30 wide and 1..20 tall in colours 0..11, clipped by fill at
        // the right and bottom.
        for (int n = 0; n < 200; ++n)
            fill(random_x(), random_y(), 1 + int(rng_() % 30), 1 + int(rng_() % 20),
                 static_cast<uint8_t>(rng_() % 12));
    }

    int random_x() { return static_cast<int>(rng_() % kWidth); }
    int random_y() { return static_cast<int>(rng_() % kHeight); }

    // Clips only at the right and bottom edges; callers pass non-negative x0 and y0.
    void fill(int x0, int y0, int w, int h, uint8_t index) {
        for (int y = y0; y < std::min(y0 + h, kHeight); ++y)
            for (int x = x0; x < std::min(x0 + w, kWidth); ++x) indices_[y * kWidth + x] = index;
    }

    // Scales the current frame the presentation way into `out` and checks
    // it against the whole-frame scaler.
    void present(Picture& out) {
        // On failure ASSERT_TRUE returns from present, skipping a comparison that would mean
        // nothing if the scaler returned false.
        ASSERT_TRUE(hq4x_scale_indexed(indices_.data(), palette_.data(), out.data()));
        EXPECT_TRUE(same_picture(scale_words(indices_, palette_), out));
    }

    std::mt19937 rng_;
    Palette palette_{};
    Indices indices_;
};

}  // namespace

TEST_F(Hq4xIndexed, FirstFrameEqualsTheWordScaler) {
    // Prefilled with 0xDEADBEEF, so any word the scaler leaves unwritten shows up as a mismatch.
    Picture out(kOutSize, 0xDEADBEEF);
    present(out);
    // Full 32-bit words and indices over all 256 entries, then a reset: the next presentation must
    // rescale the whole frame into a buffer that still holds the previous output.
    for (uint32_t& colour : palette_) colour = uint32_t(rng_());  // top bytes too
    for (uint8_t& index : indices_) index = static_cast<uint8_t>(rng_());
    hq4x_reset();
    present(out);
}

// Each step changes the frame as the game does between two presentations;
// the output buffer is kept, so only the changed blocks are rescaled.
TEST_F(Hq4xIndexed, ChangedFramesEqualTheWordScaler) {
    struct Step {
        const char* name;
        std::function<void(Hq4xIndexed&)> change;
    };
    // Steps run in order and accumulate: each changes the frame left by the one before, and out
    // still holds the previous presentation.
    const Step kSteps[] = {
        {"nothing", [](Hq4xIndexed&) {}},
        {"pointer drawn", [](Hq4xIndexed& t) { t.fill(100, 80, 16, 16, 15); }},
        {"pointer moved",
         [](Hq4xIndexed& t) {
             t.fill(100, 80, 16, 16, 3);
             t.fill(103, 82, 16, 16, 15);
         }},
        {"corner pixels",
         [](Hq4xIndexed& t) {
             t.indices_[0] = 7;
             t.indices_[kWidth - 1] = 8;
             t.indices_[(kHeight - 1) * kWidth] = 9;
             t.indices_[kWidth * kHeight - 1] = 10;
         }},
        {"edge rows and columns",
         [](Hq4xIndexed& t) {
             t.fill(0, 0, kWidth, 1, 5);
             t.fill(0, kHeight - 1, kWidth, 1, 6);
             t.fill(0, 0, 1, kHeight, 7);
             t.fill(kWidth - 1, 0, 1, kHeight, 8);
         }},
        {"a used colour changes", [](Hq4xIndexed& t) { t.palette_[3] = 0x20C040; }},
        {"a colour becomes another's word", [](Hq4xIndexed& t) { t.palette_[4] = t.palette_[5]; }},
        {"a colour moves just past a threshold",
         [](Hq4xIndexed& t) {
             // 0x8f9190 is 48 Y levels from 0x606060, still not different; the next step's
             // 0x909290 is 49 levels away and different, so comparisons between the overlapping
             // squares flip with no index changing.
             t.palette_[6] = 0x606060;
             t.palette_[7] = 0x8f9190;
             t.fill(40, 40, 30, 30, 6);
             t.fill(55, 55, 30, 30, 7);
         }},
        {"... and back inside it", [](Hq4xIndexed& t) { t.palette_[7] = 0x909290; }},
        {"same word under another index",
         [](Hq4xIndexed& t) {
             t.palette_[20] = t.palette_[1];
             for (uint8_t& index : t.indices_)
                 if (index == 1) index = 20;
         }},
        {"an unused colour changes", [](Hq4xIndexed& t) { t.palette_[200] = 0x123456; }},
        {"colour cycling of four entries",
         [](Hq4xIndexed& t) {
             // Rotates entries 8..11 one place left: 9, 10, 11 move down and 8 goes to 11.
             std::rotate(t.palette_.begin() + 8, t.palette_.begin() + 9, t.palette_.begin() + 12);
         }},
        {"a fade step of the whole palette",
         [](Hq4xIndexed& t) {
             // Halves each channel; the 0x7F7F7F mask drops bits shifted in from the channel above
             // and clears the top byte.
             for (uint32_t& colour : t.palette_) colour = (colour >> 1) & 0x7F7F7F;
         }},
        {"scattered pixels",
         [](Hq4xIndexed& t) {
             for (int n = 0; n < 500; ++n)
                 t.indices_[t.rng_() % t.indices_.size()] = static_cast<uint8_t>(t.rng_() % 12);
         }},
        {"a whole new frame",
         [](Hq4xIndexed& t) {
             for (uint8_t& index : t.indices_) index = static_cast<uint8_t>(t.rng_() % 5);
         }},
    };
    Picture out(kOutSize);
    present(out);
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.change(*this);
        present(out);
    }
}

// 0x606060 and partners on both sides of the Y, U and V thresholds, side
// by side in every combination.
TEST_F(Hq4xIndexed, ColoursAtTheThresholdsEqualTheWordScaler) {
    constexpr uint32_t kColours[] = {0x606060, 0x8f9190, 0x909290, 0x606454, 0x5f5e70, 0x576560,
                                     0x566660, 0x879884, 0x889984, 0x8792a0, 0x869984};
    std::copy(std::begin(kColours), std::end(kColours), palette_.begin());
    // Only indices 0..10 occur, so every pixel and neighbour takes one of the eleven threshold
    // colours.
    for (uint8_t& index : indices_) index = static_cast<uint8_t>(rng_() % std::size(kColours));
    Picture out(kOutSize);
    present(out);
}

TEST_F(Hq4xIndexed, AnotherBufferIsFilledWhole) {
    Picture first(kOutSize);
    present(first);
    fill(10, 10, 5, 5, 11);
    // This buffer never held output, so the scaler must write all of it, not only blocks around
    // the 5 x 5 change.
    Picture second(kOutSize, 0xDEADBEEF);
    present(second);
}

TEST_F(Hq4xIndexed, ResetRescalesEverything) {
    Picture out(kOutSize);
    present(out);
    // With out overwritten, only the reset forces a full rescale; otherwise unchanged blocks would
    // keep 0xDEADBEEF.
    std::fill(out.begin(), out.end(), 0xDEADBEEF);
    hq4x_reset();
    present(out);
}
