/*
 * Drives the sequencer through the shared sound fixture. Each test writes command bytes into the
 * test block and starts a command with play_sound. It then advances ticks and reads back the
 * shadowed chip registers and the per-channel state. In these sequences a note byte is followed by
 * its length, 0 with a length is a rest, and 0 0 ends the channel. The values from 245 up select a
 * setting, a loop or a patch. The fixture's note table has distinct F-numbers, so sounding_note
 * can recover the note from the registers.
 */
#include <gtest/gtest.h>

#include "sound_fixture.h"

namespace {

// Channel 0 of command 37 starts reading at this address.
constexpr uint16_t kEffect37 = 26862;  // command 37 starts channel 0 here
// Instrument entries are kInstrumentSize bytes apart; the carrier's fields begin 22 bytes after
// the modulator's.
constexpr uint16_t kInstrument3 = kInstrumentTable + 3 * kInstrumentSize;

using Sequencer = SoundTest;

TEST_F(Sequencer, InstrumentVolumeAndNoteReachTheirRegisters) {
    // modulator: ar 12 dr 3 sl 5 rr 6 eg ksr lvl 40 ksl 2 wav 1 mul 4 fb 5 trm vib fm
    put(kInstrument3, {12, 3, 5, 6, 1, 1, 40, 2, 1, 4, 5, 1, 0, 1});
    // carrier: ar 9 dr 8 sl 7 rr 2 no eg/ksr, lvl 63 ksl 1 wav 2 mul 1 fb 5, additive
    put(kInstrument3 + 22, {9, 8, 7, 2, 0, 0, 63, 1, 2, 1, 5, 0, 1, 0});
    // 252 3 selects instrument 3, 245 40 sets volume 40, note 60 plays for 12 ticks, and 0 0 ends.
    put(kEffect37, {252, 3, 245, 40, 60, 12, 0, 0});
    start();
    play_sound(37, 0);
    ticks(1);
    // channel 0: modulator operator offset 0, carrier offset 3
    EXPECT_EQ(reg(0x60), 0xC3);
    EXPECT_EQ(reg(0x80), 0x56);
    EXPECT_EQ(reg(0x20), 0x80 | 0x20 | 0x10 | 4);
    EXPECT_EQ(reg(0xE0), 1);
    // The modulator's stored level 40 is written inverted as attenuation: 63 - 40 = 23, below key
    // scale 2 in the top bits.
    EXPECT_EQ(reg(0x40), (2 << 6) | 23);
    EXPECT_EQ(reg(0x63), 0x98);
    EXPECT_EQ(reg(0x83), 0x72);
    EXPECT_EQ(reg(0x23), 0x40 | 1);
    EXPECT_EQ(reg(0xE3), 2);
    // Register 0xC0 gets feedback 5 in bits 1 to 3. Bit 0 is set because the carrier's last field
    // is 0.
    EXPECT_EQ(reg(0xC0), (5 << 1) | 1);  // the carrier's line is loaded last: additive
    // The carrier's attenuation comes from the channel volume of 245 40, not from the instrument's
    // 63.
    EXPECT_EQ(reg(0x43), (1 << 6) | (63 - 40));
    // note 60: block 5, F-number word 0 (345 = 0x159)
    EXPECT_EQ(reg(0xA0), 0x59);
    // Register 0xB0 packs key-on 0x20, block 5 in bits 2 to 4, and the F-number's high bits. Note
    // 60 = 5 × 12 + 0 is C in block 5.
    EXPECT_EQ(reg(0xB0), 0x20 | (5 << 2) | 1);
}

TEST_F(Sequencer, FineTuneMovesTheFrequency) {
    // 247 takes a signed byte: 0xFE is -2, which lowers 345 to 343 = 0x157.
    put(kEffect37, {247, 0xFE, 245, 63, 60, 12, 0, 0});
    start();
    play_sound(37, 0);
    ticks(1);
    EXPECT_EQ(reg(0xA0), 0x57);  // 345 - 2
}

TEST_F(Sequencer, ReleaseGapKeysOffBeforeTheNextNote) {
    // 251 2 sets a gap of 2, so the note keys off 2 ticks before its 12 end. Then 62 plays for 5
    // ticks.
    put(kEffect37, {251, 2, 245, 50, 60, 12, 62, 5, 0, 0});
    start();
    play_sound(37, 0);
    ticks(1);
    ASSERT_TRUE(keyed_on(0));
    // The note was read on tick 1, so after 10 ticks 2 of its 12 remain.
    ticks(9);
    EXPECT_TRUE(keyed_on(0)) << "after 9 ticks of the note";
    ticks(1);
    EXPECT_FALSE(keyed_on(0)) << "after 10 ticks: 12 - gap 2";
    EXPECT_EQ(sounding_note(0), 60);
    ticks(1);
    EXPECT_EQ(sounding_note(0), 60) << "the next command is read after 12 ticks";
    ticks(1);
    EXPECT_EQ(sounding_note(0), 62);
    EXPECT_TRUE(keyed_on(0));
}

TEST_F(Sequencer, RestKeysOffAndWaits) {
    // Note 60 takes ticks 1 and 2. The rest 0 5 is read on tick 3, and 64 follows 5 ticks later.
    put(kEffect37, {245, 50, 60, 2, 0, 5, 64, 2, 0, 0});
    start();
    play_sound(37, 0);
    ticks(3);
    EXPECT_FALSE(keyed_on(0));
    EXPECT_EQ(state().channels[0].wait, 5);
    ticks(5);
    EXPECT_EQ(sounding_note(0), 64);
    EXPECT_TRUE(keyed_on(0));
}

struct LoopCase {
    const char* name;
    std::vector<int> code;
    std::vector<int> notes;  // the note of each tick, until the channel ends
};

class SequencerLoops : public SoundTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(SequencerLoops, PlayTheirSections) {
    const LoopCase& c = GetParam();
    // The code goes straight into the fixture block; the int values are narrowed to bytes.
    for (size_t i = 0; i < c.code.size(); ++i) block[kEffect37 + i] = uint8_t(c.code[i]);
    start();
    play_sound(37, 0);
    std::vector<int> heard;
    // The loop stops once channel 0's wait reaches zero, that is when the channel ends, or after
    // 64 ticks. The restart case never ends, so it records exactly 64 notes.
    for (int t = 0; t < 64 && state().channels[0].wait != 0; ++t) {
        sequencer_tick();
        if (state().channels[0].wait != 0) heard.push_back(sounding_note(0));
    }
    EXPECT_EQ(heard, c.notes);
}

// In these cases, 255 n closes the inner loop and repeats it n more times, 255 0 marks the next
// inner start, 254 n repeats from the sequence start, and 253 restarts. Trace of the outer case:
// 48 plays twice through 255 1, then 50 plays once. 254 1 then goes back to the start, which
// resets the inner count, giving 48 48 50 again and then 52.
INSTANTIATE_TEST_SUITE_P(
    Loops, SequencerLoops,
    ::testing::Values(LoopCase{"inner_count_3_repeats_three_more_times",
                               {48, 1, 50, 1, 255, 3, 52, 1, 0, 0},
                               {48, 50, 48, 50, 48, 50, 48, 50, 52}},
                      LoopCase{"inner_start_follows_a_finished_loop",
                               {48, 1, 255, 1, 50, 1, 255, 1, 52, 1, 0, 0},
                               {48, 48, 50, 50, 52}},
                      LoopCase{"outer_loop_restarts_the_inner_one",
                               {48, 1, 255, 1, 50, 1, 254, 1, 52, 1, 0, 0},
                               {48, 48, 50, 48, 48, 50, 52}},
                      LoopCase{"zero_count_marks_a_loop_start",
                               {48, 1, 255, 0, 50, 1, 255, 2, 52, 1, 0, 0},
                               {48, 50, 50, 50, 52}},
                      LoopCase{"restart_plays_from_the_start_address",
                               {245, 40, 48, 1, 50, 1, 253, 0},
                               {48, 50, 48, 50, 48, 50, 48, 50, 48, 50, 48, 50, 48, 50, 48, 50,
                                48, 50, 48, 50, 48, 50, 48, 50, 48, 50, 48, 50, 48, 50, 48, 50,
                                48, 50, 48, 50, 48, 50, 48, 50, 48, 50, 48, 50, 48, 50, 48, 50,
                                48, 50, 48, 50, 48, 50, 48, 50, 48, 50, 48, 50, 48, 50, 48, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sequencer, JinglePausesTheMusicAndResumesIt) {
    // The music plays 60 and then 62 for 20 ticks each. The jingle at 80 plays 72 for 3 ticks and
    // ends.
    put(kEffect37, {245, 50, 60, 20, 62, 20, 0, 0});
    put(80, {245, 60, 72, 3, 0, 0});  // jingle index 2
    start();
    play_sound(37, 0);
    ticks(5);
    // Tick 1 set the wait to 20, and four more ticks lowered it to 16.
    ASSERT_EQ(state().channels[0].wait, 16);
    play_sound(33, 0);
    EXPECT_EQ(state().channels[0].wait, 0);
    EXPECT_EQ(reg(0x43) & 0x3F, 63) << "channel 0's carrier silenced";
    // Register 0x55 is channel 8's carrier level: channel 8 uses operator 17, whose fixture offset
    // is 21.
    EXPECT_EQ(reg(0x55) & 0x3F, 63);
    EXPECT_EQ(state().jingle_index, 2);
    ticks(1);
    EXPECT_EQ(sounding_note(8), 72);
    ticks(3);
    EXPECT_EQ(state().channels[8].wait, 0) << "the jingle ended";
    EXPECT_EQ(state().channels[0].wait, 0);
    ticks(1);
    // The paused wait resumes one lower than the 16 it held.
    EXPECT_EQ(state().channels[0].wait, 15) << "the music resumes on the next tick";
    EXPECT_EQ(state().channels[8].program_counter, kSequenceStop);
    ticks(15);
    EXPECT_EQ(sounding_note(0), 62);
    // The volume of 50 is written as attenuation 63 - 50 = 13.
    EXPECT_EQ(reg(0x43) & 0x3F, 63 - 50) << "the next note restores the volume";
}

TEST_F(Sequencer, JingleIndexWrapsAfterSix) {
    start();
    std::vector<uint16_t> starts;
    for (int i = 0; i < 8; ++i) {
        play_sound(33, 0);
        starts.push_back(state().channels[8].start_address);
    }
    // Seven start addresses cycle, so the eighth call returns to 80.
    EXPECT_EQ(starts, (std::vector<uint16_t>{80, 152, 242, 312, 420, 520, 638, 80}));
}

TEST_F(Sequencer, FadeOutLowersEveryVolumeToSilence) {
    // Volume 30 gives the fade 30 steps before silence. The 200-tick note outlasts the whole fade.
    put(kEffect37, {245, 30, 60, 200, 0, 0});
    start();
    play_sound(37, 0);
    ticks(2);
    // Command 1 starts the fade: the volume drops by one each tick, and the level register follows
    // it.
    play_sound(1, 0);
    for (int t = 1; t <= 30; ++t) {
        ticks(1);
        ASSERT_EQ(state().channels[0].volume, 30 - t);
        ASSERT_EQ(reg(0x43) & 0x3F, 63 - (30 - t));
    }
    for (int t = 0; t < 200; ++t) {
        ticks(1);
        ASSERT_EQ(state().channels[0].volume, 0) << "and stays there";
    }
    EXPECT_EQ(state().channels[0].wait, 0) << "the end mark at 24,234 stops the channel";
    EXPECT_FALSE(keyed_on(0));
}

TEST_F(Sequencer, MusicPlayingQuery) {
    put(kEffect37, {245, 30, 60, 20, 0, 0});
    start();
    play_sound(37, 0);
    // Command 2 reports whether music is playing; command 0 stops it.
    EXPECT_NE(play_sound(2, 0), 0);
    play_sound(0, 0);
    EXPECT_EQ(play_sound(2, 0), 0);
}

TEST_F(Sequencer, SilenceClearsTheChip) {
    put(kEffect37, {252, 0, 245, 30, 60, 20, 0, 0});
    start();
    play_sound(37, 0);
    ticks(3);
    play_sound(0, 0);
    // Every level register reads 63, full attenuation, and register 0x01 keeps only bit 0x20, the
    // OPL waveform-select enable.
    for (int r = 0x40; r <= 0x4F; ++r) EXPECT_EQ(reg(r), 63) << r;
    for (int r = 0x60; r <= 0xFF; ++r) ASSERT_EQ(reg(r), 0) << r;
    for (int r = 0x02; r <= 0x3F; ++r) ASSERT_EQ(reg(r), 0) << r;
    EXPECT_EQ(reg(0x01), 0x20);
}

TEST_F(Sequencer, CommandLevelsChooseTheChannels) {
    start();
    for (int level : {0, 1, 2, 3, 6}) {
        play_sound(0, 0);
        play_sound(5, int16_t(level));
        std::vector<int> started;
        for (int c = 0; c < 9; ++c)
            if (state().channels[c].wait != 0) started.push_back(c);
        // command 5: channel 0 from level 3, 1 from 2, 2 from 1, 3 always
        std::vector<int> expected;
        // Channel c starts when level & 3 is at least 3 - c. Level 6 acts as 2 and starts channels
        // 1, 2 and 3. Level 0 starts channel 3 alone.
        for (int c = 0; c < 4; ++c)
            if ((level & 3) >= 3 - c) expected.push_back(c);
        EXPECT_EQ(started, expected) << "level " << level;
    }
}

TEST_F(Sequencer, StartedChannelReadsAtTheNextTick) {
    start();
    play_sound(3, 0);
    const SequencerChannel& ch = state().channels[4];
    // A wait of 1 makes the first command read on the next tick. The pitch offset starts at 64 and
    // the slide period at 255.
    EXPECT_EQ(ch.wait, 1);
    EXPECT_EQ(ch.program_counter, 20088);
    EXPECT_EQ(ch.inner_loop_start, 20088);
    EXPECT_EQ(ch.pitch_offset, 64);
    EXPECT_EQ(ch.volume_slide_period, 255);
    // Command 45 is past the known commands and returns 0.
    EXPECT_EQ(play_sound(45, 0), 0);
}

// Repeated calls of command 35 alternate between two pieces. The second call leaves channel 6 idle
// and starts channels 0 and 4 at new addresses.
TEST_F(Sequencer, PieceCommandAlternates) {
    start();
    play_sound(35, 0);
    EXPECT_EQ(state().channels[6].start_address, 26116);
    EXPECT_EQ(state().channels[0].start_address, 25550);
    play_sound(0, 0);
    play_sound(35, 0);
    EXPECT_EQ(state().channels[0].start_address, 26230);
    EXPECT_EQ(state().channels[4].start_address, 26612);
    EXPECT_EQ(state().channels[6].wait, 0);
}

// Mirrors the driver's random step: subtract 28088 modulo 65536, then rotate right by 3 within 16
// bits. Starting from 1234: 1234 - 28088 wraps to 38682, and the rotation gives 21219 (0x52E3).
uint16_t step_random(uint16_t v) {
    v = uint16_t(v - 28088);
    return uint16_t((v << 13) | (v >> 3));
}

TEST_F(Sequencer, BattlePiecesPatchTwoRandomNotes) {
    start();
    const uint16_t r = step_random(1234);
    // The & 0x0707 mask keeps 0 to 7 in each byte before adding 0x14 and 0x0C. With r = 0x52E3, d
    // = 0x0203 + 0x140C = 0x160F, so the bytes are 15 and 22, and byte 26789 gets their sum, 37.
    const uint16_t d = uint16_t((r & 0x0707) + 0x140C);
    play_sound(39, 0);
    EXPECT_EQ(sound_block()[26769], uint8_t(d));
    EXPECT_EQ(sound_block()[26770], uint8_t(d >> 8));
    EXPECT_EQ(sound_block()[26789], uint8_t(uint8_t(d) + (d >> 8)));
    EXPECT_EQ(state().channels[0].start_address, 26788);
    EXPECT_EQ(state().channels[1].start_address, 26764);

    // The second battle command takes the next step from r, so its patch depends on the first
    // call.
    const uint16_t d2 = uint16_t((step_random(r) & 0x0707) + 0x140C);
    play_sound(38, 0);
    EXPECT_EQ(sound_block()[26781], uint8_t(d2));
    EXPECT_EQ(sound_block()[26782], uint8_t(d2 >> 8));
    EXPECT_EQ(state().channels[1].start_address, 26776);
}

TEST_F(Sequencer, BuildingPieceEchoesAtRandomDelays) {
    start();
    play_sound(44, 0);
    uint16_t r = 1234;
    for (int c = 0; c < 3; ++c) {
        r = step_random(r);
        // Channel c's rest becomes (r & 7) plus 14, 28 or 42. The first step gives r = 21219, so
        // channel 0 rests 3 + 14 = 17 ticks.
        EXPECT_EQ(sound_block()[26875 + 6 * c], (r & 7) + 14 * (c + 1));
        EXPECT_EQ(state().channels[c].start_address, 26874 + 6 * c);
        EXPECT_EQ(state().channels[c].inner_loop_start, 26892);
    }
    EXPECT_EQ(state().channels[3].start_address, 26892);
}

TEST_F(Sequencer, RandomPatchWritesATableByteIntoTheSequence) {
    // 246 with a table of 2 bytes, written 2 bytes further on: the note of the
    // following command becomes 50 or 52.
    put(kEffect37, {245, 40, 246, 2, 50, 52, 0, 0, 1, 0, 0});
    start();
    play_sound(37, 0);
    ticks(1);
    const uint16_t r = step_random(step_random(1234));  // the tick's own step first
    EXPECT_EQ(sounding_note(0), (r & 1) ? 52 : 50);
}

TEST_F(Sequencer, GlideMovesBlockAndFrequencyTogether) {
    put(kEffect37, {245, 40, 250, 100, 59, 30, 0, 0});  // B4: F-number 651 = 0x28B
    start();
    play_sound(37, 0);
    ticks(1);
    // Block bits and F-number are read as one 13-bit value, so a carry from the F-number into the
    // block counts as part of the glide. 250 100 adds 100 per tick.
    const int start_value = ((reg(0xB0) & 0x1F) << 8) | reg(0xA0);
    ticks(4);
    const int value = ((reg(0xB0) & 0x1F) << 8) | reg(0xA0);
    EXPECT_EQ(value, start_value + 400);
    EXPECT_TRUE(keyed_on(0));
}

TEST_F(Sequencer, NoiseVoiceWandersAndAsksForSubTicks) {
    const uint16_t inst = kInstrumentTable + 2 * kInstrumentSize;
    put(inst + 14, {3, 0, 0xFF, 0x00, 0x00, 0x19, 0x10, 0x00});  // 3 ticks, mask 0xFF, base 0x1900
    put(26736, {252, 2, 245, 40, 60, 10, 0, 0});                 // command 40: channel 6
    start();
    play_sound(40, 0);
    // sequencer_tick returns 1 when sub-ticks should start, -1 when they should stop, and 0
    // otherwise.
    EXPECT_EQ(sequencer_tick(), 1) << "a noise note starts the sub-ticks";
    EXPECT_EQ(state().voice_a.channel, 6);
    sequencer_subtick();
    // The random value is masked by 0xFF and added to the instrument's base. The high byte goes to
    // 0xB6 with key-on 0x20.
    const uint16_t v = uint16_t(0x1910 + (0xFF & ~state().random_value));
    EXPECT_EQ(reg(0xA6), v & 0xFF);
    EXPECT_EQ(reg(0xB6), (v >> 8) | 0x20);
    EXPECT_EQ(sequencer_tick(), 0);
    EXPECT_EQ(sequencer_tick(), 0);
    EXPECT_EQ(reg(0xA6), 0) << "the voice fell silent after its 3 ticks";
    EXPECT_EQ(reg(0xB6), 0);
    EXPECT_EQ(sequencer_tick(), -1) << "both voices idle stops the sub-ticks";
    EXPECT_EQ(sequencer_tick(), 0);
}

TEST_F(Sequencer, EndlessCommandLoopIsFatal) {
    // A fine-tune followed by a restart never reaches a note or rest, so reading would loop
    // forever; the driver exits with status 2 instead.
    put(kEffect37, {247, 0, 253, 0});
    start();
    play_sound(37, 0);
    try {
        ticks(1);
        FAIL() << "no fatal error";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.message, "AdLib sequence contains an endless command loop");
    }
}

TEST_F(Sequencer, ProgramCounterLeavingTheBlockStopsTheChannel) {
    // channel 3 of command 44 reads fine-tune commands to the end of the block
    for (uint32_t a = 26892; a + 1 < kSoundBlockSize; a += 2) put(uint16_t(a), {247, 0});
    start();
    play_sound(44, 0);
    ticks(1);
    EXPECT_EQ(state().channels[3].wait, 0);
}

TEST_F(Sequencer, RandomPatchOutsideTheBlockStopsTheChannel) {
    put(80, {245, 40, 246, 1, 60, 0x80, 60, 5, 0, 0});  // writes 128 bytes before 80
    start();
    play_sound(33, 0);
    // This copy shows that no byte of the block changed when the patch target fell outside it.
    const std::vector<uint8_t> before(sound_block(), sound_block() + kSoundBlockSize);
    ticks(1);
    EXPECT_EQ(state().channels[8].wait, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), sound_block()));
}

TEST_F(Sequencer, InstrumentNumberPastTheTableReadsNothingOutside) {
    // Instrument 255 lies past the table, yet the note still keys on.
    put(kEffect37, {252, 255, 245, 40, 60, 10, 0, 0});
    start();
    play_sound(37, 0);
    ticks(1);
    EXPECT_TRUE(keyed_on(0));
}

}  // namespace
