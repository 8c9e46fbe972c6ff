// The byte-code interpreter of the AdLib driver: nine channels stepping
// through their sequences once per tick, two noise voices and the events
// that turn notes into FM register writes.
#include "sound/sequencer.h"

#include "host/process.h"
#include "sound/fm_chip.h"
#include "sound/sound_state.h"

namespace {

// The single driver state: block, channels, noise voices and register shadow, reached from other
// files through sound_driver_state.
SoundDriverState g_state;

// Command bytes from 243 up; any lower first byte is a note, read together with its wait byte.
enum Opcode : uint8_t {
    kPitchSlide = 243,
    kPitchOffset = 244,
    kVolume = 245,
    kRandomPatch = 246,
    kFineTune = 247,
    kVolumeSlide = 248,
    kVolumeOffset = 249,
    kGlide = 250,
    kReleaseGap = 251,
    kInstrument = 252,
    kRestart = 253,
    kOuterLoop = 254,
    kInnerLoop = 255,
};

// Commands read in one call without reaching a note before read_commands gives up with a fatal
// error.
constexpr uint32_t kEndlessLoopLimit = 65'536;

bool in_block(uint32_t address, uint32_t length) {
    return address + length <= kSoundBlockSize;
}

// A table byte of the block; reads past its end give 0.
uint8_t table_byte(uint32_t address) {
    return address < kSoundBlockSize ? g_state.block[address] : 0;
}

uint16_t table_word(uint32_t address) {
    return uint16_t(table_byte(address) | (table_byte(address + 1) << 8));
}

uint8_t operator_offset(uint8_t op) {
    return table_byte(kOperatorOffsets + op);
}
uint8_t modulator_offset(int c) {
    return operator_offset(table_byte(kChannelOperators + 2 * c));
}
uint8_t carrier_offset(int c) {
    return operator_offset(table_byte(kChannelOperators + 2 * c + 1));
}

// Clears only the key-on bit of the shadowed B0 value, so block and F-number stay as they were.
void key_off(int c) {
    write_register(uint8_t(0xB0 + c), g_state.registers[0xB0 + c] & ~0x20);
}

// Event 0: one operator's parameters into its registers.
void load_operator(int c, uint8_t off, uint32_t params) {
    auto p = [params](int i) { return table_byte(params + i); };
    // Full attenuation first, so the parameter writes below are not heard; the real level is
    // written last.
    write_register(uint8_t(0x40 + off), 63);
    write_register(
        0xBD, uint8_t((g_state.registers[0xBD] & 0x3F) | (table_byte(kDeepTremolo) ? 0x80 : 0) |
                      (table_byte(kDeepVibrato) ? 0x40 : 0)));
    write_register(0x08, table_byte(kNoteSelect) ? 0x40 : 0);
    // Feedback from parameter 10 goes in bits 1 to 3; bit 0 is set when parameter 13 is zero.
    write_register(uint8_t(0xC0 + c), uint8_t(((p(10) & 7) << 1) | (p(13) ? 0 : 1)));
    write_register(uint8_t(0x60 + off), uint8_t((p(0) << 4) | (p(1) & 0x0F)));
    write_register(uint8_t(0x80 + off), uint8_t((p(2) << 4) | (p(3) & 0x0F)));
    write_register(uint8_t(0x20 + off),
                   uint8_t((p(11) ? 0x80 : 0) | (p(12) ? 0x40 : 0) | (p(4) ? 0x20 : 0) |
                           (p(5) ? 0x10 : 0) | (p(9) & 0x0F)));
    write_register(uint8_t(0xE0 + off), p(8));
    // Parameter 6 is inverted into attenuation and parameter 7 gives the key-scale bits: 50 and 1
    // give 0x40 | 13 = 0x4D.
    write_register(uint8_t(0x40 + off), uint8_t((p(7) << 6) | ((63 - p(6)) & 0x3F)));
}

// Records are 44 bytes: modulator parameters at byte 0, carrier at byte 22, and the noise settings
// in bytes 14 to 21, which load_operator never reads. Instrument 3 starts at 26970 + 132 = 27102.
void set_instrument(int c, uint8_t instrument) {
    key_off(c);
    const uint32_t base = kInstrumentTable + uint32_t(kInstrumentSize) * instrument;
    load_operator(c, modulator_offset(c), base);
    load_operator(c, carrier_offset(c), base + 22);
    ChannelNoise& noise = g_state.channel_noise[c];
    noise.duration = table_byte(base + 14);
    noise.mask = table_word(base + 16);
    noise.base = table_word(base + 18);
    noise.step = table_word(base + 20);
}

// Event 1.
void update_volume(int c) {
    const SequencerChannel& ch = g_state.channels[c];
    // Volume plus the signed offset, clamped to 0..63 and inverted into the carrier's attenuation
    // with its key-scale bits kept: 60 + 10 clamps to 63, giving attenuation 0.
    int level = ch.volume + ch.volume_offset;
    if (level < 0) level = 0;
    if (level > 63) level = 63;
    const uint8_t reg = uint8_t(0x40 + carrier_offset(c));
    write_register(reg, uint8_t((g_state.registers[reg] & 0xC0) | (63 - level)));
}

void start_noise(int c) {
    NoiseVoice& a = g_state.voice_a;
    NoiseVoice& b = g_state.voice_b;
    // Voice b is taken when it already plays this channel, or when the toggle asks for b and voice
    // a is not on it; the toggle then points at the other voice.
    const bool use_b = b.channel == c || (g_state.next_voice_b && a.channel != c);
    NoiseVoice& voice = use_b ? b : a;
    g_state.next_voice_b = !use_b;
    if (a.countdown != 0) key_off(voice.channel);
    const ChannelNoise& noise = g_state.channel_noise[c];
    voice.channel = uint8_t(c);
    voice.countdown = noise.duration;
    voice.mask = noise.mask;
    voice.base = noise.base;
    voice.step = noise.step;
    // Set only on the change, so pending_result carries 1 to a single tick's return however many
    // noise notes start in a row.
    if (g_state.noise_marker != 1) g_state.noise_marker = g_state.pending_result = 1;
}

// Event 2.
void note_on(int c) {
    update_volume(c);
    const SequencerChannel& ch = g_state.channels[c];
    if (g_state.channel_noise[c].duration != 0) {
        start_noise(c);
        return;
    }
    // The semitone picks the table F-number, fine tune shifts it, and the octave is note / 12:
    // note 50 reads entry 2 with block 4.
    const uint16_t f = uint16_t(table_word(kNoteTable + 2 * (ch.note % 12)) + ch.fine_tune);
    write_register(uint8_t(0xA0 + c), uint8_t(f));
    write_register(uint8_t(0xB0 + c), uint8_t((g_state.registers[0xB0 + c] & 0x20) |
                                              ((ch.note / 12) << 2) | ((f >> 8) & 0x03)));
    write_register(uint8_t(0xB0 + c), g_state.registers[0xB0 + c] | 0x20);
}

// Event 4: the block and F-number move by g as one 13-bit value.
void glide(int c, int8_t g) {
    const uint8_t a0 = g_state.registers[0xA0 + c];
    const uint8_t b0 = g_state.registers[0xB0 + c];
    // Bits 0 to 4 of B0 above A0 form one 13-bit value, so an F-number carry reaches the block: A0
    // 0xFF, B0 0x21 and g 1 give 0x200, written as A0 0x00 and B0 0x22.
    const int value = (((b0 & 0x1F) << 8) | a0) + g;
    write_register(uint8_t(0xA0 + c), uint8_t(a0 + g));
    write_register(uint8_t(0xB0 + c), uint8_t((b0 & 0x20) | ((value >> 8) & 0x1F)));
}

// A sequence that points outside the block ends there, silently.
void stop_channel(int c) {
    g_state.channels[c].wait = 0;
    key_off(c);
}

// Loops: opcode 255 (inner) and 254 (outer) share this walk.
uint16_t run_loop(uint16_t& counter, uint16_t& start, int8_t count, uint16_t next,
                  bool* both_zero) {
    *both_zero = false;
    // A running counter counts down and jumps back to start until it reaches 0, then start moves
    // past the loop. An idle counter loads count and jumps back at once, so count 3 runs the body
    // four times; -1 widens to 65535.
    if (counter != 0) {
        --counter;
        if (counter != 0) return start;
        start = next;
        return next;
    }
    if (count != 0) {
        counter = uint16_t(int16_t(count));
        return start;
    }
    *both_zero = true;
    start = next;
    return next;
}

// Reads commands until a note, or stops the channel at an address outside the block.
void read_commands(int c) {
    SequencerChannel& ch = g_state.channels[c];
    bool volume_pending = false;
    for (uint32_t executed = 0;; ++executed) {
        if (executed == kEndlessLoopLimit)
            fatal_error("AdLib sequence contains an endless command loop");
        const uint16_t pc = ch.program_counter;
        if (!in_block(pc, 2)) return stop_channel(c);
        const uint8_t op = g_state.block[pc];
        const uint8_t arg = g_state.block[pc + 1];
        const uint16_t next = uint16_t(pc + 2);
        if (op < kPitchSlide) {
            // Volume-related commands read in this pass are written here, so a rest applies them
            // too.
            if (volume_pending) update_volume(c);
            ch.note = op;
            ch.wait = arg;
            ch.program_counter = next;
            if (ch.note != 0 && ch.wait != 0) {
                // Release comes release_gap ticks before the next read: wait 10 with gap 3
                // releases after 7 ticks.
                ch.key_off_countdown = uint8_t(ch.wait - ch.release_gap);
                note_on(c);
            } else {
                key_off(c);
            }
            return;
        }
        ch.program_counter = next;
        switch (op) {
            case kPitchSlide:
            case kVolumeSlide: {
                if (!in_block(pc, 3)) return stop_channel(c);
                const int8_t step = int8_t(g_state.block[pc + 2]);
                if (op == kPitchSlide) {
                    ch.pitch_slide_period = arg;
                    ch.pitch_slide_step = step;
                    ch.pitch_slide_countdown = 1;
                } else {
                    ch.volume_slide_period = arg;
                    ch.volume_slide_step = step;
                    ch.volume_slide_countdown = 1;
                }
                ch.program_counter = uint16_t(pc + 3);
                break;
            }
            case kPitchOffset:
                ch.pitch_offset = arg;
                volume_pending = true;
                break;
            case kVolume:
                ch.volume = arg;
                volume_pending = true;
                break;
            case kRandomPatch: {
                // n candidate bytes sit at pc + 2, then a signed displacement, then the next
                // command. The candidate picked by the random value masked with n - 1 is written
                // at that displacement from the next command, so the sequence rewrites itself.
                // With pc 100 and n 4: candidates 102 to 105, displacement at 106, next command at
                // 107, target 107 + d.
                const uint32_t n = arg;
                if (!in_block(pc, n + 3)) return stop_channel(c);
                const uint16_t r = next_random();
                const uint32_t entry = pc + 2 + uint16_t(r & uint16_t(n - 1));
                if (!in_block(entry, 1)) return stop_channel(c);
                const uint8_t value = g_state.block[entry];
                const int8_t d = int8_t(g_state.block[pc + 2 + n]);
                const uint16_t target = uint16_t(pc + n + 3 + d);
                if (!in_block(target, 1)) return stop_channel(c);
                g_state.block[target] = value;
                ch.program_counter = uint16_t(pc + n + 3);
                break;
            }
            case kFineTune:
                ch.fine_tune = int8_t(arg);
                break;
            case kVolumeOffset:
                // The arithmetic shift halves the signed argument: 0xF6 (-10) gives -5.
                ch.volume_offset = int8_t(int8_t(arg) >> 1);
                volume_pending = true;
                break;
            case kGlide:
                ch.glide = int8_t(arg);
                break;
            case kReleaseGap:
                ch.release_gap = arg;
                break;
            case kInstrument:
                ch.instrument = arg;
                set_instrument(c, arg);
                break;
            case kRestart:
                // Back to the first address with modifiers cleared and pitch offset 64; reading
                // continues in this same pass, still counting toward the endless-loop limit.
                ch.section_start = ch.program_counter = ch.inner_loop_start = ch.outer_loop_start =
                    ch.start_address;
                ch.fine_tune = 0;
                ch.volume = 0;
                ch.pitch_slide_countdown = ch.volume_slide_countdown = 0;
                ch.volume_offset = 0;
                ch.release_gap = 0;
                ch.pitch_slide_step = ch.volume_slide_step = 0;
                ch.glide = 0;
                ch.inner_loop_counter = ch.outer_loop_counter = 0;
                ch.pitch_offset = 64;
                break;
            case kOuterLoop: {
                bool both_zero;
                ch.program_counter = run_loop(ch.outer_loop_counter, ch.outer_loop_start,
                                              int8_t(arg), next, &both_zero);
                // The inner loop's start always follows to where reading continues; a zero-count
                // outer loop also clears the inner counter.
                if (both_zero) ch.inner_loop_counter = 0;
                ch.inner_loop_start = ch.program_counter;
                break;
            }
            case kInnerLoop: {
                bool both_zero;
                ch.program_counter = run_loop(ch.inner_loop_counter, ch.inner_loop_start,
                                              int8_t(arg), next, &both_zero);
                break;
            }
        }
    }
}

void step_channel(int c) {
    SequencerChannel& ch = g_state.channels[c];
    if (ch.wait == 0) return;
    if (ch.key_off_countdown != 0 && --ch.key_off_countdown == 0) key_off(c);
    if (--ch.wait == 0) read_commands(c);
    if (ch.glide != 0) glide(c, ch.glide);

    bool volume_update = false;
    // The volume slide steps when its countdown reaches 0 and reloads from its period; reaching 0
    // or 63 ends it and drops the offset, so 62 + 3 holds at 63.
    if (ch.volume_slide_countdown != 0) {
        if (--ch.volume_slide_countdown == 0) {
            ch.volume_slide_countdown = ch.volume_slide_period;
            if (ch.volume_slide_step != 0) {
                const int volume = ch.volume + ch.volume_slide_step;
                if (volume <= 0 || volume >= 63) {
                    ch.volume = volume <= 0 ? 0 : 63;
                    ch.volume_slide_countdown = 0;
                    ch.volume_offset = 0;
                } else {
                    ch.volume = uint8_t(volume);
                }
                volume_update = true;
            }
        }
    } else if (ch.pitch_slide_countdown != 0) {
        // With only a pitch slide running, the volume countdown is armed at 255 so later ticks
        // take the first branch, and the pitch slide still steps below.
        ch.volume_slide_countdown = 255;
    } else {
        return;
    }
    if (--ch.pitch_slide_countdown == 0) {
        ch.pitch_slide_countdown = ch.pitch_slide_period;
        if (ch.pitch_slide_step != 0) {
            ch.pitch_offset = uint8_t(ch.pitch_offset + ch.pitch_slide_step);
            volume_update = true;
        }
    }
    if (volume_update) update_volume(c);
}

void silence_noise_channel(uint8_t channel) {
    write_register(uint8_t(0xA0 + channel), 0);
    write_register(uint8_t(0xB0 + channel), 0);
}

void sound_noise(const NoiseVoice& voice, uint16_t wander) {
    // Pitch is the base plus the masked random wander; the low byte goes to A0, the high byte to
    // B0 with key-on set.
    const uint16_t v = uint16_t(wander + voice.base);
    write_register(uint8_t(0xA0 + voice.channel), uint8_t(v));
    write_register(uint8_t(0xB0 + voice.channel), uint8_t((v >> 8) | 0x20));
}

}  // namespace

SoundDriverState& sound_driver_state() {
    return g_state;
}

void write_register(uint8_t reg, uint8_t value) {
    // The shadow always updates, so read-modify-write callers work without audio; only a connected
    // chip receives the write.
    g_state.registers[reg] = value;
    if (g_state.chip_connected) fm_write(reg, value);
}

uint16_t next_random() {
    // Subtract, then rotate right by 3 in 16 bits; ticks, sub-ticks and commands all draw from
    // this one sequence.
    const uint16_t v = uint16_t(g_state.random_value - 28088);
    g_state.random_value = uint16_t((v << 13) | (v >> 3));
    return g_state.random_value;
}

void start_channel(int c, uint16_t address) {
    SequencerChannel& ch = g_state.channels[c];
    ch.section_start = ch.program_counter = ch.inner_loop_start = ch.outer_loop_start =
        ch.start_address = address;
    ch.volume_slide_period = 255;
    ch.volume_offset = 0;
    ch.volume_slide_countdown = 0;
    ch.fine_tune = 0;
    // Wait 1 reads the first command on the next step. Glide, release gap and volume are not set
    // here and carry over from the channel's previous sequence.
    ch.wait = 1;
    ch.inner_loop_counter = 0;
    ch.pitch_offset = 64;
}

void silence_channels() {
    for (SequencerChannel& ch : g_state.channels) {
        ch.wait = 0;
        ch.glide = 0;
        ch.volume_slide_step = 0;
        ch.pitch_slide_step = 0;
    }
    for (NoiseVoice* voice : {&g_state.voice_a, &g_state.voice_b}) {
        voice->countdown = 0;
        voice->base = 0;
    }
    // Operator levels 0x40 to 0x4F go to full attenuation before the other ranges are zeroed top
    // down; 0x01 then gets 0x20, the OPL2 waveform-select enable.
    for (int reg = 0x4F; reg >= 0x40; --reg) write_register(uint8_t(reg), 63);
    for (int reg = 0xFF; reg >= 0x60; --reg) write_register(uint8_t(reg), 0);
    for (int reg = 0x3F; reg >= 0x01; --reg) write_register(uint8_t(reg), 0);
    write_register(0x01, 0x20);
}

int16_t sequencer_tick() {
    SoundDriverState& s = g_state;
    ++s.inactive_ticks;
    if (!s.active) return 0;

    SequencerChannel& jingle = s.channels[8];
    // Jingle over: channels 0 to 7 resume the waits play_jingle saved, and channel 8 points at the
    // stop sequence.
    if (s.paused && jingle.wait == 0) {
        for (int c = 0; c < 8; ++c) s.channels[c].wait = s.saved_waits[c];
        jingle.program_counter = kSequenceStop;
        s.paused = false;
    }
    next_random();
    ++s.position;
    for (int c = 0; c < kSequencerChannels; ++c) step_channel(c);

    NoiseVoice& a = s.voice_a;
    NoiseVoice& b = s.voice_b;
    if (a.countdown != 0) {
        a.base = uint16_t(a.base + a.step);
        // When voice a ends, its channel is cleared unless voice b still sounds on that channel.
        if (--a.countdown == 0 && (b.countdown == 0 || b.channel != a.channel))
            silence_noise_channel(a.channel);
    } else if (b.countdown == 0) {
        // Both voices idle: the marker turns -1 once and this tick returns -1, stopping the
        // sub-ticks.
        if (s.noise_marker != -1) s.noise_marker = s.pending_result = -1;
        const int16_t result = s.pending_result;
        s.pending_result = 0;
        return result;
    }
    if (b.countdown != 0) {
        b.base = uint16_t(b.base + b.step);
        if (--b.countdown == 0 && (a.countdown != 0 || a.channel != b.channel))
            silence_noise_channel(b.channel);
    }
    const int16_t result = s.pending_result;
    s.pending_result = 0;
    return result;
}

void sequencer_subtick() {
    if (!g_state.active) return;
    // One random value per sub-tick: voice a wanders by the mask bits clear in it and voice b by
    // those set, so equal masks never share a wander bit.
    const uint16_t r = next_random();
    if (g_state.voice_a.countdown != 0)
        sound_noise(g_state.voice_a, uint16_t(g_state.voice_a.mask & ~r));
    if (g_state.voice_b.countdown != 0)
        sound_noise(g_state.voice_b, uint16_t(g_state.voice_b.mask & r));
}
