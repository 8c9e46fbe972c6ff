/*
 * Tests the music block compiled from the asset directory and the text notation that feeds it. The
 * block is compiled once and shared. Some checks read fixed byte offsets: stop marks, the first
 * instrument command, the operator maps, the note table and the slots that random patches
 * overwrite. The notation tests compare the compiled bytes and tick count of a small source and
 * expect MusicError for malformed text. The sequencer tests copy the block into the sound fixture,
 * then check that commands 5 to 44 end at every level and that the title music is loud but not
 * clipped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mkdata/music_block.h"
#include "mkdata/music_entry_points.h"
#include "mkdata/music_notation.h"
#include "sound/fm_chip.h"
#include "sound_fixture.h"

namespace {

// The function-local static compiles the block on the first call only. Tests that need it copy it
// into the fixture's own block, so this shared copy is never changed.
const std::vector<uint8_t>& compiled_block() {
    static const std::vector<uint8_t> block = build_music_block(VORRIN_SOURCE_DIR "/assets");
    return block;
}

TEST(MusicBlock, EverySequenceStartsAtItsEntryPoint) {
    const std::vector<uint8_t>& block = compiled_block();
    ASSERT_EQ(block.size(), kMusicBlockSize);
    EXPECT_EQ(block[24234], 0);
    EXPECT_EQ(block[24235], 0) << "the stop mark ends a sequence";
    // The first command of the title's channel 0 selects an instrument.
    EXPECT_EQ(block[19112], 252);
    // Operator maps and note table: channel 4's carrier is operator 10 at
    // register offset 12; C is F-number 345.
    EXPECT_EQ(block[29639 + 8], 10);
    EXPECT_EQ(block[29656 + 10], 12);
    // The note table stores little-endian words: 345 is 0x159, so byte 29608 holds 0x59 and byte
    // 29609 holds 0x01.
    EXPECT_EQ(block[29608] | (block[29609] << 8), 345);
}

TEST(MusicBlock, RandomPatchesLandOnANoteLengthAndANotePitch) {
    const std::vector<uint8_t>& block = compiled_block();
    // Bytes 4 and 6 after each of these starts are overwritten by random patches. Both must stay
    // below 243 so that they still read as a length and a note, not as a command byte.
    for (int first : {26764, 26776}) {
        EXPECT_LT(block[first + 4], 243) << first << ": byte 5 is a note's length";
        EXPECT_LT(block[first + 6], 243) << first << ": byte 6 is a note";
    }
    EXPECT_EQ(block[26788], 245) << "command 39 patches channel 0's volume";
    // Three six-byte pieces start at 26874, 26880 and 26886. Each holds a rest whose length byte
    // follows it and is patched later, then 255 at offset 2.
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(block[26874 + 6 * c], 0) << "a rest whose length is patched";
        EXPECT_EQ(block[26876 + 6 * c], 255) << "then the jump to 26,892";
    }
}

TEST(MusicNotation, CompilesNotesLoopsAndSettings) {
    const MusicSource source = compile_music_text(
        "instrument lead 3 mod 15 2 6 4 0 0 38 1 0 1 6 0 0 1 car 15 3 7 5 0 0 63 0 0 1 6 0 0 1 "
        "end\n"
        "define two  c4:2 d4 end\n"
        "seq 37/0  i:lead v:40 gap:1 unit:3 [ $two ]3 r:100 e4:1 restart end\n",
        "test");
    ASSERT_EQ(source.sequences.size(), 1u);
    // Traced: 252 3 picks instrument 3. 245 40 sets volume 40. 251 1 sets gap 1. With unit 3, c4:2
    // becomes note 48 for 6 ticks, and d4 keeps that length, giving 50 6. The loop "]3" is stored
    // as 255 2. The rest r:100 (300 ticks) does not fit one byte, so it splits into 0 255 and 0
    // 45. Then e4:1 gives 52 3, and restart gives 253 0.
    const std::vector<uint8_t> expected = {252, 3, 245, 40,  251, 1,  48, 6, 50,  6,
                                           255, 2, 0,   255, 0,   45, 52, 3, 253, 0};
    EXPECT_EQ(source.sequences[0].code, expected);
    // 36 ticks come from three passes of two 6-tick notes, 300 from the split rest, and 3 from e4.
    EXPECT_EQ(source.sequences[0].ticks, 3u * 12 + 300 + 3);
}

TEST(MusicNotation, RejectsMistakes) {
    // Each text holds one mistake: a note out of range, an unclosed loop, a loop holding no note,
    // an unknown instrument, a length too large, and crossed brackets.
    for (const char* text :
         {"seq 37/0 c9 end", "seq 37/0 [ r:1 end", "seq 37/0 [ v:3 ]2 end", "seq 37/0 i:none end",
          "seq 37/0 c4:300 end", "seq 37/0 { [ c4 } ] end"}) {
        EXPECT_THROW(compile_music_text(text, "test"), MusicError) << text;
    }
}

// Every piece but the two that repeat (title and story) comes to its end,
// without an endless command loop, at every level.
class EveryCommand : public SoundTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryCommand, PlaysToItsEnd) {
    // The compiled block replaces the fixture's small test block before start() copies it into the
    // data segment.
    block = compiled_block();
    start();
    for (int level = 0; level < 4; ++level) {
        // Command 0 silences whatever the previous level left playing.
        play_sound(0, 0);
        play_sound(int16_t(GetParam()), int16_t(level));
        int ticks = 0;
        // Command 2 returns non-zero while music plays. The loop gives up after 3600 ticks, about
        // a minute at 60 ticks a second.
        while (play_sound(2, 0) != 0 && ticks < 60 * 60) {
            sequencer_tick();
            sequencer_subtick();
            ++ticks;
        }
        EXPECT_LT(ticks, 60 * 60) << "level " << level;
    }
}

// The range is half-open, so it covers commands 5 through 44.
INSTANTIATE_TEST_SUITE_P(Commands, EveryCommand, ::testing::Range(5, 45));

// Plays the title music of the compiled block through the sequencer and
// the chip for four seconds.
class TitleMusic : public SoundTest {};

TEST_F(TitleMusic, SoundsWithoutClipping) {
    block = compiled_block();
    start();
    play_sound(3, 3);
    std::vector<int16_t> samples;
    int16_t frames[2 * 1024];
    // 60.07 ticks a second: 49,716 x 7 / (6 x 70.086) frames per tick.
    double due = 0;
    for (int tick = 0; tick < 240; ++tick) {
        sequencer_tick();
        // 49716 × 7 / (6 × 70.086) is about 827.6 frames per tick. The fraction stays in due, so
        // the total does not drift over 240 ticks, about four seconds.
        due += 49'716.0 * 7 / (6 * 70.086);
        // Truncation renders 827 or 828 frames per tick, which fits the 1024-frame buffer.
        const uint32_t n = uint32_t(due);
        due -= n;
        fm_render(n, frames);
        samples.insert(samples.end(), frames, frames + 2 * n);
    }
    double energy = 0;
    int peak = 0;
    for (int16_t s : samples) {
        energy += double(s) * s;
        peak = std::max(peak, std::abs(int(s)));
    }
    // The RMS is taken over both sides' samples together.
    const double rms = std::sqrt(energy / double(samples.size()));
    EXPECT_GT(rms, 1000) << "audible";
    EXPECT_LT(peak, 32000) << "not clipped";
}

}  // namespace
