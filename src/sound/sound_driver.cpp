/*
 * Carries the driver slot calls into the shared sound state. start_sound_driver must run first,
 * and only for the AdLib driver does it copy the music block from conventional memory, reset the
 * FM chip, open audio and mark the state active; for any other driver the slot calls only zero or
 * report a tick count. play_sound runs a command, either through a routine below or by starting
 * the command table's channels, and every command zeroes the position counter that sound_position
 * reports.
 */
#include "sound/sound_driver.h"

#include <strings.h>

#include <cstring>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "host/process.h"
#include "host/timing.h"
#include "sound/audio_output.h"
#include "sound/fm_chip.h"
#include "sound/sequencer.h"
#include "sound/sound_command_table.h"
#include "sound/sound_state.h"

namespace {

constexpr uint16_t kSlotReset = 100;
constexpr uint16_t kSlotPlay = 101;
constexpr uint16_t kSlotStop = 102;
constexpr uint16_t kSlotPosition = 105;

// The command table's commands, by what they do.
enum : int {
    kSilence = 0,
    kFadeOut = 1,
    kIsPlaying = 2,
    kJingle = 33,
    kAlternatingPiece = 35,
    kBattleWon = 38,
    kBattleLost = 39,
    kNewBuilding = 44,
    kLastCommand = 44,
};

// Commands 38 and 39: two random notes patched into the piece.
void play_battle_piece(bool lost) {
    SoundDriverState& s = sound_driver_state();
    // Each byte gets a random 0 to 7: the low byte 12 to 19, the high byte 20 to 27. With 3 and 5
    // they are 15 and 25, and their sum 40 lands at 26789, the second byte of the sequence channel
    // 0 starts at 26788 for command 39.
    const uint16_t d = uint16_t((next_random() & 0x0707) + 0x140C);
    const uint16_t at = lost ? 26769 : 26781;
    s.block[at] = uint8_t(d);
    s.block[at + 1] = uint8_t(d >> 8);
    s.block[26789] = uint8_t(uint8_t(d) + uint8_t(d >> 8));
    start_channel(1, lost ? 26764 : 26776);
}

// Command 44: three echoes of the building piece at random delays.
void play_building_piece() {
    SoundDriverState& s = sound_driver_state();
    for (int c = 0; c < 3; ++c) {
        const uint16_t start = uint16_t(26874 + 6 * c);
        // The second byte of each start gets a random 0 to 7 plus 14, 28 or 42 by channel, so
        // channel 1 gets 28 to 35.
        s.block[start + 1] = uint8_t((next_random() & 7) + 14 * (c + 1));
        start_channel(c, start);
    }
    // Set after start_channel, so the three channels' inner loops jump to the address channel 3
    // starts at.
    for (int c = 0; c < 3; ++c) s.channels[c].inner_loop_start = 26892;
    start_channel(3, 26892);
}

void play_jingle() {
    SoundDriverState& s = sound_driver_state();
    for (int c = 0; c < 8; ++c) {
        // Saved and zeroed waits idle channels 0 to 7; sequencer_tick restores them when channel 8
        // ends.
        s.saved_waits[c] = s.channels[c].wait;
        s.channels[c].wait = 0;
    }
    // The carriers' level registers of the nine channels; 0x3F is silence.
    static constexpr uint8_t kCarrierLevels[] = {0x43, 0x44, 0x45, 0x4B, 0x4C,
                                                 0x4D, 0x53, 0x54, 0x55};
    for (uint8_t reg : kCarrierLevels) write_register(reg, s.registers[reg] | 0x3F);
    // Cycles 0..6 and is advanced before use, so from the initial 1 the first jingle is index 2.
    s.jingle_index = s.jingle_index >= 6 ? 0 : uint8_t(s.jingle_index + 1);
    s.paused = true;
    start_channel(8, kJingleStarts[s.jingle_index]);
}

void play_alternating_piece() {
    SoundDriverState& s = sound_driver_state();
    // Flipped before use: the first call plays piece one on channels 0 to 6.
    s.piece_toggle = !s.piece_toggle;
    if (s.piece_toggle)
        for (int c = 0; c < 7; ++c) start_channel(c, kPieceOneStarts[c]);
    else
        for (int c = 0; c < 5; ++c) start_channel(c, kPieceTwoStarts[c]);
}

int16_t run_command(int command, int level) {
    SoundDriverState& s = sound_driver_state();
    s.position = 0;
    if (command < 0 || command > kLastCommand) return 0;
    switch (command) {
        case kSilence:
            silence_channels();
            return 0;
        case kFadeOut:
            // Each channel's next read lands on the stop sequence, while a -1 volume step each
            // tick lowers it until reaching 0 ends the slide.
            for (SequencerChannel& ch : s.channels) {
                ch.program_counter = kSequenceStop;
                ch.volume_slide_step = -1;
                ch.volume_slide_countdown = 1;
                ch.volume_slide_period = 1;
            }
            return 0;
        case kIsPlaying:
            for (const SequencerChannel& ch : s.channels)
                if (ch.wait != 0) return 1;
            return 0;
        case kJingle:
            play_jingle();
            return 0;
        case kAlternatingPiece:
            play_alternating_piece();
            return 0;
        case kBattleLost:
            start_channel(0, 26788);
            play_battle_piece(true);
            return 0;
        case kBattleWon:
            play_battle_piece(false);
            return 0;
        case kNewBuilding:
            play_building_piece();
            return 0;
    }
    const SoundCommand& entry = kSoundCommands[command];
    // Only the low two bits of level count: level 6 gives 2, starting entries with minimum 0 to 2;
    // empty entries start nothing.
    for (int i = 0; i < entry.count; ++i)
        if (entry.channels[i].min_level <= (level & 3))
            start_channel(entry.channels[i].channel, entry.channels[i].start);
    return 0;
}

// Command 0 without touching the position counter.
void silence_keeping_position() {
    SoundDriverState& s = sound_driver_state();
    // run_command zeroes position, so it is saved around the call.
    const uint16_t position = s.position;
    run_command(kSilence, 0);
    s.position = position;
}

}  // namespace

void start_sound_driver(const char* file_name, uint16_t data_segment, uint16_t data_size) {
    if (strcasecmp(file_name, "ASOUND.DML") != 0) return;
    if (data_size != kAdlibDataSize)
        fatal_error("Unsupported AdLib driver data size: %u", unsigned(data_size));
    // The block is read from linear address segment * 16 and must end inside conventional memory.
    if (uint32_t(data_segment) * 16 + kSoundBlockSize > kConventionalMemorySize)
        fatal_error("AdLib driver data lies outside conventional memory");
    SoundDriverState& s = sound_driver_state();
    // Everything is cleared, random seed and jingle index included, before the block is copied; a
    // failed open leaves register writes reaching only the shadow.
    s = SoundDriverState{};
    std::memcpy(s.block.data(), far_pointer(data_segment, 0), kSoundBlockSize);
    s.active = true;
    fm_reset(kFmRate);
    s.chip_connected = open_audio();
}

void sound_reset() {
    check_slot(kSlotReset);
    SoundDriverState& s = sound_driver_state();
    s.inactive_ticks = 0;
    if (s.active) silence_keeping_position();
}

int16_t play_sound(int16_t command, int16_t level) {
    check_slot(kSlotPlay);
    SoundDriverState& s = sound_driver_state();
    s.inactive_ticks = 0;
    if (!s.active) return 0;
    return run_command(command, level);
}

void stop_sound() {
    check_slot(kSlotStop);
    SoundDriverState& s = sound_driver_state();
    if (!s.active) return;
    silence_keeping_position();
    // A 1 or -1 that no tick has returned yet is dropped.
    s.pending_result = 0;
}

uint16_t sound_position() {
    check_slot(kSlotPosition);
    idle_service();
    const SoundDriverState& s = sound_driver_state();
    // Ticks since the last command, or, for an inactive driver, ticks since the last reset or play
    // call.
    return s.active ? s.position : s.inactive_ticks;
}

bool sound_driver_active() {
    return sound_driver_state().active;
}

const uint8_t* sound_registers() {
    return sound_driver_state().registers.data();
}
uint8_t* sound_block() {
    return sound_driver_state().block.data();
}
void reset_sound_driver() {
    sound_driver_state() = SoundDriverState{};
}
