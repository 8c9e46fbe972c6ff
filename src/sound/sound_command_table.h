// The AdLib driver's command table: for each music or effect command, the
// channels it starts, where their sequences begin in the music block, and
// the lowest sound level at which each channel plays.
#pragma once

#include <cstdint>

struct SoundCommandChannel {
    uint8_t channel;
    uint16_t start;
    uint8_t min_level;
};

struct SoundCommand {
    uint8_t count;
    SoundCommandChannel channels[9];
};

inline constexpr int kSoundCommandCount = 45;  // commands 0 to 44

// Entries for commands without a table entry (0, 1, 2, 33, 35, 38, 39, 44)
// are empty.
extern const SoundCommand kSoundCommands[kSoundCommandCount];

// Command 33: the jingle addresses, chosen by the jingle index.
inline constexpr uint16_t kJingleStarts[7] = {520, 638, 80, 152, 242, 312, 420};

// Command 35: the two pieces it alternates between (channels 0 up).
inline constexpr uint16_t kPieceOneStarts[7] = {25550, 25670, 25760, 25844, 25922, 26000, 26116};
inline constexpr uint16_t kPieceTwoStarts[5] = {26230, 26354, 26444, 26532, 26612};
