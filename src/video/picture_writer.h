// Writing pictures in the packed format the reader takes: the 0x90 run
// coding, then greedy LZW with codes of 9 to 11 bits, least significant
// bit first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The run coding done before the LZW stage: a 0x90 byte becomes 0x90, 0;
// a run of any other byte b is written, while more than 3 remain, as
// b, 0x90, min(remaining, 255), and the last 3 or fewer literally.
void run_length_code(std::span<const uint8_t> bytes, std::vector<uint8_t>& out);

// The LZW stage. The first byte fed writes the largest code width (11) and
// starts the dictionary; `finish` writes the last code and pads the last
// byte with zero bits.
class PackedEncoder {
  public:
    explicit PackedEncoder(std::vector<uint8_t>& out, uint8_t largest_width = 11);
    void put(uint8_t b);
    void finish();

  private:
    void reset_dictionary();
    void emit(uint16_t code);
    uint16_t find(uint16_t prefix, uint8_t b) const;
    void add(uint16_t prefix, uint8_t b, uint16_t code);

    static constexpr size_t kSlots = 8192;
    std::vector<uint8_t>& out_;
    uint8_t largest_width_;
    bool started_ = false;
    uint16_t current_ = 0;
    uint8_t width_ = 9;
    uint16_t next_free_ = 257;
    uint32_t bits_ = 0;
    uint8_t bit_count_ = 0;
    std::vector<uint32_t> keys_;  // (prefix << 8 | byte) + 1; 0 = empty
    std::vector<uint16_t> codes_;
};

// A palette for an "M0" chunk: colours first .. first + count - 1, 6-bit components.
struct PictureGraphicsPalette {
    uint8_t first = 0;
    uint16_t count = 0;  // 1 to 256
    const uint8_t* rgb = nullptr;
};

// A whole "X0" picture file of an indexed image (row-major, width x height
// bytes), with an "M0" chunk first when a palette is given. Without a
// palette the bytes are exactly what the game's packed writer produces.
std::vector<uint8_t> encode_picture(const uint8_t* pixels, uint16_t width, uint16_t height,
                                    const PictureGraphicsPalette* palette = nullptr);
