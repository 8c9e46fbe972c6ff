// The music notation under assets/music: instruments, macros and channel
// sequences, compiled into the AdLib driver's byte code.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

struct MusicInstrument {
    std::string name;
    int number = 0;
    std::array<uint8_t, 44> bytes{};
};

struct MusicSequence {
    std::string label;     // the entry point it starts at, e.g. "3/0"
    std::string where;     // file and line, for messages
    std::string piece;     // channels of one piece must last equally long
    bool runs_on = false;  // ends without an end mark, in the next sequence
    std::vector<uint8_t> code;
    uint32_t ticks = 0;  // one pass, loops played out
};

struct MusicSource {
    std::vector<MusicInstrument> instruments;
    std::vector<MusicSequence> sequences;
};

struct MusicError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Compiles every "*.txt" file of `dir`, in name order; throws MusicError.
MusicSource compile_music(const std::filesystem::path& dir);
// Compiles one source text (for tests); `name` is used in messages.
MusicSource compile_music_text(const std::string& text, const std::string& name);
