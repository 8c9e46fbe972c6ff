#include <gtest/gtest.h>

#include <vector>

#include "sound/fm_chip.h"
#include "sound_fixture.h"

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

}  // namespace
