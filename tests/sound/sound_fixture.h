// A small AdLib data block built in the test, loaded as the driver's data
// segment, with the driver started on a fake audio stream.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "host/audio_stream.h"
#include "sound/audio_output.h"
#include "sound/sequencer.h"
#include "sound/sound_driver.h"
#include "sound/sound_state.h"
#include "support/program_exit.h"

// Records what the audio output queues; reports a settable queue size.
class FakeAudioStream : public AudioStream {
  public:
    // queued_bytes returns this value, so a test can pretend the device holds any amount.
    uint32_t queued = 0;
    std::vector<uint32_t> puts;  // byte counts, in order
    std::vector<int16_t> samples;

    uint32_t queued_bytes() override { return queued; }
    // Each byte count is recorded, and the data is read as bytes / 2 16-bit samples.
    void put(const void* data, uint32_t bytes) override {
        puts.push_back(bytes);
        const int16_t* s = static_cast<const int16_t*>(data);
        samples.insert(samples.end(), s, s + bytes / 2);
    }
    uint32_t total_bytes() const {
        uint32_t total = 0;
        for (uint32_t b : puts) total += b;
        return total;
    }
};

// The block is copied to offset 0 of this segment in conventional memory.
inline constexpr uint16_t kDataSegment = 0x2000;
// The F-numbers of the test block: distinct, so a note can be read back.
inline constexpr uint16_t kTestNotes[12] = {345, 365, 387, 410, 435, 460,
                                            488, 517, 547, 580, 614, 651};

// Every sound test starts from a zeroed block with a readable note table and an OPL operator map.
// It writes sequences with put, then loads the block with start. Edits made after start do not
// reach the driver unless start runs again.
class SoundTest : public ::testing::Test {
  protected:
    std::vector<uint8_t> block = std::vector<uint8_t>(kSoundBlockSize, 0);
    FakeAudioStream* stream = nullptr;

    void SetUp() override {
        catch_program_exits();
        init_conventional_memory();
        reset_driver_slots();
        // These slots are the ones play_sound requires; without them it exits with status 2.
        mark_slots(100, 6);
        reset_sound_driver();
        reset_audio_output();
        for (int n = 0; n < 12; ++n) {
            block[kNoteTable + 2 * n] = uint8_t(kTestNotes[n]);
            block[kNoteTable + 2 * n + 1] = uint8_t(kTestNotes[n] >> 8);
        }
        // The OPL operator register offsets skip 6, 7, 14 and 15.
        static const uint8_t offsets[18] = {0,  1,  2,  3,  4,  5,  8,  9,  10,
                                            11, 12, 13, 16, 17, 18, 19, 20, 21};
        // Channel c uses operator 6 × (c / 3) + c % 3 as modulator and that plus 3 as carrier. For
        // example, channel 4 uses operators 7 and 10.
        for (int c = 0; c < 9; ++c) {
            block[kChannelOperators + 2 * c] = uint8_t(6 * (c / 3) + c % 3);
            block[kChannelOperators + 2 * c + 1] = uint8_t(6 * (c / 3) + c % 3 + 3);
        }
        for (int k = 0; k < 18; ++k) block[kOperatorOffsets + k] = offsets[k];
    }
    void TearDown() override {
        reset_sound_driver();
        reset_audio_output();
    }

    void put(uint16_t address, std::initializer_list<int> bytes) {
        for (int b : bytes) block[address++] = uint8_t(b);
    }
    void start(const char* name = "ASOUND.DML") {
        std::memcpy(far_pointer(kDataSegment, 0), block.data(), block.size());
        auto fake = std::make_unique<FakeAudioStream>();
        stream = fake.get();
        // The audio output takes ownership; stream keeps a raw pointer so tests can inspect what
        // was queued.
        use_audio_stream(std::move(fake));
        start_sound_driver(name, kDataSegment, kAdlibDataSize);
    }
    static SoundDriverState& state() { return sound_driver_state(); }
    static uint8_t reg(int r) { return sound_registers()[r]; }
    static bool keyed_on(int c) { return reg(0xB0 + c) & 0x20; }
    // The note a channel's frequency registers hold.
    static int sounding_note(int c) {
        // The 10-bit F-number is the low byte from 0xA0 plus two bits of 0xB0. The block in bits 2
        // to 4 gives note block × 12 + index. For example, 0x59 with 0x35 is 345 in block 5, which
        // is note 60. Any F-number not in the table, such as one after fine-tune or glide, gives
        // -1.
        const int f = reg(0xA0 + c) | ((reg(0xB0 + c) & 3) << 8);
        for (int n = 0; n < 12; ++n)
            if (kTestNotes[n] == f) return ((reg(0xB0 + c) >> 2) & 7) * 12 + n;
        return -1;
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) sequencer_tick();
    }
};
