// Lays the compiled music out as the AdLib driver's data block: sequences at
// their entry points, the instrument table, the note and operator tables.
#include "music_block.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "music_entry_points.h"
#include "music_notation.h"

namespace {

// These are byte offsets within the music block. At kSequenceStop, lay_out writes two zero bytes
// itself.
constexpr size_t kSequenceStop = 24'234;
constexpr size_t kInstrumentTable = 26'970;
constexpr size_t kInstrumentSize = 44;
constexpr size_t kNoteTable = 29'608;
constexpr size_t kChannelOperators = 29'638;
constexpr size_t kOperatorOffsets = 29'656;

// F-numbers of C to B in the octave of block 4 at the chip's 49,716 Hz
// (A = 440 Hz gives 580).
constexpr uint16_t kNoteFrequencies[12] = {345, 365, 387, 410, 435, 460,
                                           488, 517, 547, 580, 614, 651};
// The chip's operator register offsets, and per channel its two operators.
constexpr uint8_t kOperatorRegisters[18] = {0,  1,  2,  3,  4,  5,  8,  9,  10,
                                            11, 12, 13, 16, 17, 18, 19, 20, 21};

void check_pieces(const MusicSource& source) {
    // Every sequence of one named piece must last as many ticks as the first one seen. Sequences
    // that run on, and those without a piece, are exempt. For example, a part of 95 ticks in a
    // piece whose first part has 96 is rejected.
    std::map<std::string, const MusicSequence*> first;
    for (const MusicSequence& s : source.sequences) {
        if (s.piece.empty() || s.runs_on) continue;
        auto [it, added] = first.emplace(s.piece, &s);
        if (!added && it->second->ticks != s.ticks)
            throw MusicError(s.where + ": " + s.label + " lasts " + std::to_string(s.ticks) +
                             " ticks, " + it->second->label + " of piece " + s.piece + " lasts " +
                             std::to_string(it->second->ticks));
    }
}

std::vector<uint8_t> lay_out(const MusicSource& source) {
    // The block starts zero-filled. Each sequence is copied to its entry point's address. The
    // sequence must fit that entry's room, and a sequence that runs on must fill its room exactly.
    // The "stop" entry is refused as a target because lay_out writes it itself. Every other entry
    // point must be written exactly once.
    std::vector<uint8_t> block(kMusicBlockSize, 0);
    std::map<std::string, MusicEntryPoint> points;
    for (const MusicEntryPoint& p : music_entry_points()) points[p.label] = p;
    std::map<std::string, const MusicSequence*> placed;
    for (const MusicSequence& s : source.sequences) {
        auto found = points.find(s.label);
        if (found == points.end() || s.label == "stop")
            throw MusicError(s.where + ": no entry point " + s.label);
        if (!placed.emplace(s.label, &s).second)
            throw MusicError(s.where + ": entry point " + s.label + " written twice");
        const MusicEntryPoint& p = found->second;
        if (s.code.size() > p.room)
            throw MusicError(s.where + ": " + s.label + " needs " + std::to_string(s.code.size()) +
                             " bytes, room for " + std::to_string(p.room));
        if (s.runs_on && s.code.size() != p.room)
            throw MusicError(s.where + ": " + s.label + " runs on but does not fill its " +
                             std::to_string(p.room) + " bytes");
        std::copy(s.code.begin(), s.code.end(), block.begin() + p.address);
    }
    for (const auto& [label, p] : points)
        if (label != "stop" && !placed.count(label))
            throw MusicError("music: nothing written for entry point " + label);
    block[kSequenceStop] = 0;  // a rest of no length: the end
    block[kSequenceStop + 1] = 0;

    for (const MusicInstrument& inst : source.instruments)
        std::copy(inst.bytes.begin(), inst.bytes.end(),
                  block.begin() + kInstrumentTable + kInstrumentSize * inst.number);
    for (int n = 0; n < 12; ++n) {
        // The F-numbers are stored low byte first.
        block[kNoteTable + 2 * n] = uint8_t(kNoteFrequencies[n]);
        block[kNoteTable + 2 * n + 1] = uint8_t(kNoteFrequencies[n] >> 8);
    }
    for (int c = 0; c < 9; ++c) {
        // Channel c uses operator indices 6*(c/3) + c%3 and that value + 3. For example, channel 4
        // gets 7 and 10, which the offset table maps to registers 9 and 12.
        block[kChannelOperators + 2 * c] = uint8_t(6 * (c / 3) + c % 3);
        block[kChannelOperators + 2 * c + 1] = uint8_t(6 * (c / 3) + c % 3 + 3);
    }
    for (int k = 0; k < 18; ++k) block[kOperatorOffsets + k] = kOperatorRegisters[k];
    return block;
}

}  // namespace

std::vector<uint8_t> build_music_block(const std::filesystem::path& assets_dir) {
    try {
        const MusicSource source = compile_music(assets_dir / "music");
        check_pieces(source);
        return lay_out(source);
    } catch (const MusicError& e) {
        // A MusicError is reported here and ends the process with status 1 instead of reaching the
        // caller. Other exceptions propagate.
        std::fprintf(stderr, "vorrin-tool mkdata: %s\n", e.what());
        std::exit(1);
    }
}
