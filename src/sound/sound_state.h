// The AdLib driver's state, shared by the driver's commands and the
// sequencer that plays them. Internal to src/sound.
#pragma once

#include <array>
#include <cstdint>

inline constexpr uint32_t kSoundBlockSize = 29'699;
inline constexpr int kSequencerChannels = 9;
inline constexpr uint16_t kSequenceStop = 24'234;  // an end-of-sequence every fade jumps to
inline constexpr uint16_t kInstrumentTable = 26'970;
inline constexpr uint16_t kInstrumentSize = 44;
inline constexpr uint16_t kNoteTable = 29'608;
inline constexpr uint16_t kDeepTremolo = 29'632;
inline constexpr uint16_t kDeepVibrato = 29'634;
inline constexpr uint16_t kNoteSelect = 29'636;
inline constexpr uint16_t kChannelOperators = 29'638;
inline constexpr uint16_t kOperatorOffsets = 29'656;

// One sequencer channel (the driver's 30-byte channel record).
struct SequencerChannel {
    uint8_t wait = 0;  // ticks until the next command read; 0 = idle
    int8_t glide = 0;
    int8_t volume_slide_step = 0;
    int8_t pitch_slide_step = 0;
    uint8_t note = 0;
    uint8_t instrument = 0;
    int8_t volume_offset = 0;
    uint8_t release_gap = 0;
    uint8_t key_off_countdown = 0;
    uint8_t volume_slide_countdown = 0;
    uint8_t volume_slide_period = 0;
    uint8_t pitch_slide_countdown = 0;
    uint8_t pitch_slide_period = 0;
    uint8_t pitch_offset = 0;
    uint16_t section_start = 0;
    uint16_t program_counter = 0;
    uint16_t inner_loop_start = 0;
    uint16_t outer_loop_start = 0;
    uint16_t inner_loop_counter = 0;
    uint16_t outer_loop_counter = 0;
    uint16_t start_address = 0;
    int8_t fine_tune = 0;
    uint8_t volume = 0;
};

// The noise parameters of the instrument a channel plays.
struct ChannelNoise {
    uint8_t duration = 0;
    uint16_t mask = 0;
    uint16_t base = 0;
    uint16_t step = 0;
};

// A noise voice: a channel whose pitch wanders at random every sub-tick.
struct NoiseVoice {
    uint8_t channel = 0;
    uint8_t countdown = 0;  // non-zero while sounding
    uint16_t mask = 0;
    uint16_t base = 0;
    uint16_t step = 0;
};

struct SoundDriverState {
    bool active = false;          // the AdLib driver was started
    bool chip_connected = false;  // register writes reach the FM chip
    std::array<uint8_t, kSoundBlockSize> block{};
    std::array<SequencerChannel, kSequencerChannels> channels{};
    std::array<ChannelNoise, kSequencerChannels> channel_noise{};
    NoiseVoice voice_a;
    NoiseVoice voice_b;
    bool next_voice_b = false;  // the toggle choosing the next noise voice
    int16_t noise_marker = 0;   // 1 after a noise note started, -1 after both fell idle
    int16_t pending_result = 0;
    uint16_t random_value = 1234;
    uint16_t position = 0;                 // ticks since the last command
    uint16_t inactive_ticks = 0;           // the same count, kept for any driver
    std::array<uint8_t, 256> registers{};  // the last value written to each chip register
    bool paused = false;                   // a jingle holds the music
    std::array<uint8_t, 8> saved_waits{};
    uint8_t jingle_index = 1;
    bool piece_toggle = false;  // command 35's alternation
};

SoundDriverState& sound_driver_state();

// Writes a chip register and its shadow.
void write_register(uint8_t reg, uint8_t value);
uint16_t next_random();
void start_channel(int channel, uint16_t address);
// Stops every channel and both noise voices and clears the chip's registers.
void silence_channels();
