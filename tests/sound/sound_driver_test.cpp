/*
 * Tests the driver's entry points around the sequencer. They cover which file name selects the
 * AdLib path, the fatal exits for a wrong data size and undeclared slots, and the tick count
 * reported by sound_position. They also check that an inactive driver leaves the register shadow
 * at zero and that a failed audio device still leaves the sequencer running. The fixture supplies
 * the block and the fake stream; the last test starts the driver by hand so that the audio device
 * can fail.
 */
#include <gtest/gtest.h>

#include "sound_fixture.h"

namespace {

using SoundDriver = SoundTest;

TEST_F(SoundDriver, OnlyTheAdlibFileNameActivatesIt) {
    // Only the AdLib name activates the driver, and the lowercase name passes, so the name check
    // ignores case.
    start("NSOUND.DML");
    EXPECT_FALSE(sound_driver_active());
    reset_sound_driver();
    start("asound.dml");
    EXPECT_TRUE(sound_driver_active());
}

TEST_F(SoundDriver, WrongDataSizeIsFatal) {
    try {
        start_sound_driver("ASOUND.DML", kDataSegment, 30000);
        FAIL() << "no fatal error";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.message, "Unsupported AdLib driver data size: 30000");
    }
}

TEST_F(SoundDriver, SlotsMustBeDeclared) {
    // This clears the slots the fixture declared, so play_sound finds none and exits.
    reset_driver_slots();
    try {
        play_sound(3, 0);
        FAIL() << "no fatal error";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 2);
    }
}

TEST_F(SoundDriver, SilentDriverCountsTicksSinceTheLastCommand) {
    start("NSOUND.DML");
    // With the silent driver, each tick adds one to the position, any play_sound resets it to 0,
    // and stop_sound keeps it.
    sound_reset();
    for (int i = 0; i < 60; ++i) EXPECT_EQ(sequencer_tick(), 0);
    EXPECT_EQ(sound_position(), 60);
    EXPECT_EQ(play_sound(3, 3), 0);
    EXPECT_EQ(sound_position(), 0);
    for (int i = 0; i < 6; ++i) sequencer_tick();
    EXPECT_EQ(sound_position(), 6);
    stop_sound();
    EXPECT_EQ(sound_position(), 6);
}

TEST_F(SoundDriver, AdlibPositionCountsTicksAndSurvivesStop) {
    start();
    play_sound(3, 0);
    for (int i = 0; i < 7; ++i) sequencer_tick();
    EXPECT_EQ(sound_position(), 7);
    stop_sound();
    sound_reset();
    EXPECT_EQ(sound_position(), 7);
    // Only a new command resets the count; stop_sound and sound_reset kept it at 7.
    play_sound(0, 0);
    EXPECT_EQ(sound_position(), 0);
}

TEST_F(SoundDriver, InactiveDriverLeavesTheChipAlone) {
    start("NSOUND.DML");
    play_sound(3, 3);
    sequencer_tick();
    sequencer_subtick();
    for (int r = 0; r < 256; ++r) ASSERT_EQ(sound_registers()[r], 0);
}

}  // namespace

namespace {

TEST_F(SoundDriver, WithoutAnAudioDeviceTheSequencerRunsOnTheShadow) {
    put(26862, {245, 40, 60, 12, 0, 0});
    // start() is not used here, so the block is copied by hand and no fake stream is installed.
    std::memcpy(far_pointer(kDataSegment, 0), block.data(), block.size());
    // An unknown SDL audio driver makes opening the device fail. The variable is set back to
    // "dummy" for later tests.
    setenv("SDL_AUDIO_DRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    start_sound_driver("ASOUND.DML", kDataSegment, kAdlibDataSize);
    const std::string err = testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIO_DRIVER", "dummy", 1);
    // rfind at position 0 returning 0 means the message begins with this prefix.
    EXPECT_EQ(err.rfind("vorrin: no sound: ", 0), 0u) << err;
    EXPECT_TRUE(sound_driver_active());
    EXPECT_FALSE(state().chip_connected);
    play_sound(37, 0);
    sequencer_tick();
    EXPECT_TRUE(keyed_on(0));
}

}  // namespace
