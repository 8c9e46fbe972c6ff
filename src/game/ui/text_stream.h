// A text file of the game opened for reading, with the line scan the keyed
// texts and plain text files use.
#pragma once

#include <cstdint>

namespace game {

class TextStream {
  public:
    TextStream() = default;
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;
    ~TextStream() { close(); }

    // Opens the file's reading path (save directory first, then game
    // directory). False when it cannot be opened.
    bool open(const char* name);
    void close();
    bool is_open() const { return stream_ != nullptr; }

    bool seek(uint32_t offset);
    int32_t tell();
    // The little-endian word at `offset`, or 0 when the file is shorter.
    uint16_t read_word(uint32_t offset);
    // One line as the "%[^\n]\n" scan reads it: characters up to the line
    // feed (carriage returns dropped, cut to `size` - 1), then all following
    // white space skipped. 1 for a line, 0 for an empty line (the line feed
    // is left in place), -1 at the end of the file.
    int16_t scan_line(char* buffer, uint16_t size);
    // Steps over one byte (an empty line's line feed).
    void skip_byte();

  private:
    void* stream_ = nullptr;
};

}  // namespace game
