#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sound/fm_chip.h"
#include "sound_fixture.h"

extern "C" {
#include <adplug/nukedopl.h>
}

#include <cstdlib>
#include <memory>

namespace {

using FmChip = SoundTest;

// Counts rising zero crossings of one side (0 left, 1 right).
int rising_crossings(const std::vector<int16_t>& frames, int side) {
    int count = 0;
    for (size_t i = 2 + side; i < frames.size(); i += 2)
        if (frames[i - 2] < 0 && frames[i] >= 0) ++count;
    return count;
}

TEST_F(FmChip, NoteA4SoundsAt440Hz) {
    const uint16_t inst = kInstrumentTable;
    // a pure sine: the modulator silent, the carrier held at full level
    put(inst, {15, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1});
    put(inst + 22, {15, 0, 0, 0, 1, 0, 63, 0, 0, 1, 0, 0, 0, 1});
    put(26862, {252, 0, 245, 63, 57, 250, 0, 0});  // command 37: A4 for 250 ticks
    start();
    play_sound(37, 0);
    sequencer_tick();
    std::vector<int16_t> frames(2 * kFmRate);
    fm_render(kFmRate, frames.data());
    EXPECT_NEAR(rising_crossings(frames, 0), 440, 2);
    EXPECT_NEAR(rising_crossings(frames, 1), 440, 2) << "both sides sound";
}

TEST_F(FmChip, ResetSilencesTheChip) {
    put(kInstrumentTable + 22, {15, 0, 0, 0, 1, 0, 63, 0, 0, 1, 0, 0, 0, 1});
    put(26862, {252, 0, 245, 63, 57, 250, 0, 0});
    start();
    play_sound(37, 0);
    sequencer_tick();
    fm_reset(kFmRate);
    std::vector<int16_t> frames(2 * 4096);
    fm_render(4096, frames.data());
    for (int16_t s : frames) ASSERT_EQ(s, 0);
}

// The chip and a reference chip that always runs, written alike.
class FmRest : public ::testing::Test {
  protected:
    void SetUp() override {
        fm_reset(kFmRate);
        OPL3_Reset(reference.get(), kFmRate);
    }
    void write(uint8_t reg, uint8_t value) {
        fm_write(reg, value);
        OPL3_WriteReg(reference.get(), reg, value);
    }
    // A plain two-operator note on channel 0 with a quick release.
    void note(bool on) {
        static const uint8_t kVoice[][2] = {{0x20, 0x01}, {0x23, 0x01}, {0x40, 0x10}, {0x43, 0x00},
                                            {0x60, 0xF0}, {0x63, 0xF0}, {0x80, 0x7A}, {0x83, 0x7A},
                                            {0xC0, 0x0E}, {0xA0, 0x98}};
        if (on)
            for (const auto& r : kVoice) write(r[0], r[1]);
        write(0xB0, on ? 0x31 : 0x11);
    }
    // Renders n frames from both; returns the largest difference.
    int render_both(uint32_t n, std::vector<int16_t>* ours = nullptr) {
        std::vector<int16_t> a(2 * n), b(2 * n);
        fm_render(n, a.data());
        for (uint32_t i = 0; i < n; ++i) OPL3_Generate(reference.get(), &b[2 * i]);
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        if (ours) *ours = a;
        return worst;
    }
    std::unique_ptr<opl3_chip> reference = std::make_unique<opl3_chip>();
};

TEST_F(FmRest, a_sounding_or_decaying_note_keeps_the_chip_running_sample_for_sample) {
    note(true);
    EXPECT_EQ(render_both(20'000), 0);
    EXPECT_FALSE(fm_resting());
    note(false);
    // The release: identical until every operator has decayed.
    int frames = 0;
    while (!fm_resting() && frames < 5 * int(kFmRate)) {
        ASSERT_EQ(render_both(256), 0) << "at frame " << frames << " of the release";
        frames += 256;
    }
    EXPECT_TRUE(fm_resting()) << "a released note decays within seconds";
}

TEST_F(FmRest, a_decayed_chip_gives_exact_silence_where_the_running_chip_leaves_a_residue) {
    note(true);
    render_both(20'000);
    note(false);
    while (!fm_resting()) render_both(256);
    std::vector<int16_t> ours;
    // The running chip's decayed operators still give -1 on half of their
    // waves: within a step per operator of silence.
    EXPECT_LE(render_both(kFmRate, &ours), 18);
    for (int16_t s : ours) ASSERT_EQ(s, 0);
    EXPECT_TRUE(fm_resting());
}

TEST_F(FmRest, a_register_write_wakes_the_chip_and_the_next_note_sounds) {
    note(true);
    render_both(20'000);
    note(false);
    while (!fm_resting()) render_both(256);
    // From here the reference pauses with the chip: the same state.
    std::vector<int16_t> silence(2 * 1024);
    fm_render(1024, silence.data());
    note(true);
    EXPECT_FALSE(fm_resting());
    std::vector<int16_t> ours;
    EXPECT_EQ(render_both(4096, &ours), 0);
    EXPECT_GT(*std::max_element(ours.begin(), ours.end()), 1000);
}

}  // namespace
