/*
 * Checks the DAC palette effects through the shared video fixture: stepped fades driven by
 * fade_step until fade_running goes false, fades that apply at once when the timer service is off,
 * and colour cycles advanced by colour_cycle_step. Each test starts from an all-black DAC and
 * reads entries back as three bytes apiece.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/video.h"
#include "video/palette_effects.h"
#include "video_test_support.h"

namespace {

class PaletteEffectsTest : public VideoTest {
  protected:
    void SetUp() override {
        VideoTest::SetUp();
        // 768 bytes are 256 entries of three bytes, so every entry starts black.
        std::vector<uint8_t> zero(768, 0);
        set_dac_range(0, 256, zero.data());
    }
    static std::vector<uint8_t> dac(uint16_t first, uint16_t count) {
        std::vector<uint8_t> out(3 * count);
        get_dac_range(first, count, out.data());
        return out;
    }
    static void set_colour(uint8_t i, uint8_t v) {
        uint8_t rgb[3] = {v, v, v};
        set_dac_range(i, 1, rgb);
    }
};

TEST_F(PaletteEffectsTest, a_one_unit_fade_takes_six_steps_and_ends_on_the_target) {
    std::vector<uint8_t> start(768, 63), target(768, 0);
    set_dac_range(0, 256, start.data());
    target[0] = 40;
    start_fade_steps(1, target.data());
    std::vector<std::vector<uint8_t>> seen;
    // Stepping until the fade reports it is done counts the steps; a one-unit fade takes six, and
    // the last two snapshots both equal the target.
    while (fade_running()) {
        fade_step();
        seen.push_back(dac(0, 256));
    }
    ASSERT_EQ(seen.size(), 6u);
    // Weight 13107 first: 63 * 52428 / 65536 = 50.4 -> 50.
    EXPECT_EQ(seen[0][3], 50);
    EXPECT_EQ(seen[4], target);
    EXPECT_EQ(seen[5], target);
}

TEST_F(PaletteEffectsTest, blending_rounds_halves_up) {
    // After two steps of a 2-unit fade (11 intervals: step 5957) the weight
    // is 11914; the fourth palette uses 4 x 5957 = 23828.
    std::vector<uint8_t> start(768, 63), target(768, 0);
    set_dac_range(0, 256, start.data());
    start_fade_steps(2, target.data());
    for (int i = 0; i < 4; ++i) fade_step();
    // Only the start colour counts because the target is zero: 63 * 41707 + 32768 = 2660309, which
    // shifts down to 40; the added 32768 is what makes a fraction of one half or more round up.
    EXPECT_EQ(dac(0, 1)[0], uint8_t((63u * (65535 - 23828) + 32768) >> 16));
}

TEST_F(PaletteEffectsTest, a_fade_with_the_timer_service_off_applies_at_once) {
    std::vector<uint8_t> chunk(6 + 768, 21);
    // With the timer service off the palette reaches the DAC at once, entry 255 included, and no
    // fade is left running.
    fade_to_palette(3, chunk.data());
    EXPECT_EQ(dac(255, 1), (std::vector<uint8_t>{21, 21, 21}));
    EXPECT_FALSE(fade_running());
    fade_to_colour(1, 1, 2, 3);
    EXPECT_EQ(dac(7, 1), (std::vector<uint8_t>{1, 2, 3}));
    fade_to_colour(0x100, 9, 9, 9);  // duration & 0xFF = 0: nothing
    EXPECT_EQ(dac(7, 1), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(PaletteEffectsTest, a_forward_cycle_rotates_towards_higher_entries) {
    set_colour(10, 1);  // A
    set_colour(11, 2);  // B
    set_colour(12, 3);  // C
    // Cycle 1 at speed 2 over entries 10 to 12: the first step leaves the DAC as it was and the
    // second rotates it, so at this speed colours move every second step.
    define_colour_cycle(1, 2, 10, 12);
    start_colour_cycle(1);
    colour_cycle_step();
    EXPECT_EQ(dac(10, 3), (std::vector<uint8_t>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
    colour_cycle_step();
    EXPECT_EQ(dac(10, 3), (std::vector<uint8_t>{3, 3, 3, 1, 1, 1, 2, 2, 2}));
    colour_cycle_step();
    colour_cycle_step();
    EXPECT_EQ(dac(10, 3), (std::vector<uint8_t>{2, 2, 2, 3, 3, 3, 1, 1, 1}));
}

TEST_F(PaletteEffectsTest, a_backward_cycle_rotates_towards_lower_entries) {
    set_colour(0, 1);
    set_colour(1, 2);
    set_colour(2, 3);
    define_colour_cycle(8, 1, 0, 2);
    // A negative number runs cycle 8 the other way: one step moves each colour one entry lower,
    // and entry 0's colour wraps to entry 2.
    start_colour_cycle(-8);
    colour_cycle_step();
    EXPECT_EQ(dac(0, 3), (std::vector<uint8_t>{2, 2, 2, 3, 3, 3, 1, 1, 1}));
}

TEST_F(PaletteEffectsTest, cycles_use_at_most_sixteen_colours) {
    for (int i = 0; i < 20; ++i) set_colour(uint8_t(i), uint8_t(i + 1));
    // Only entries 0 to 15 rotate, so a forward step wraps entry 15 into entry 0 and entries 16 to
    // 19 keep their colours.
    define_colour_cycle(2, 1, 0, 19);
    start_colour_cycle(2);
    colour_cycle_step();
    EXPECT_EQ(dac(0, 1)[0], 16);   // the 16th colour moved to entry 0
    EXPECT_EQ(dac(16, 1)[0], 17);  // entry 16 is not part of the cycle
}

TEST_F(PaletteEffectsTest, stopped_and_undefined_cycles_leave_the_dac_alone) {
    set_colour(0, 1);
    set_colour(1, 2);
    define_colour_cycle(3, 1, 5, 5);  // last = first: nothing
    define_colour_cycle(9, 1, 0, 1);  // no cycle 9
    define_colour_cycle(3, 1, 0, 1);
    start_colour_cycle(3);
    colour_cycle_step();
    // The step before stopping swapped entries 0 and 1; the step after must leave that swap as it
    // is.
    stop_colour_cycle(3);
    colour_cycle_step();
    EXPECT_EQ(dac(0, 2), (std::vector<uint8_t>{2, 2, 2, 1, 1, 1}));
    define_colour_cycle(4, 0, 0, 1);
    start_colour_cycle(4);  // speed 0 stays stopped
    colour_cycle_step();
    EXPECT_EQ(dac(0, 2), (std::vector<uint8_t>{2, 2, 2, 1, 1, 1}));
}

}  // namespace
