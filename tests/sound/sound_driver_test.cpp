#include <gtest/gtest.h>

#include "sound_fixture.h"

namespace {

using SoundDriver = SoundTest;

TEST_F(SoundDriver, OnlyTheAdlibFileNameActivatesIt) {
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
