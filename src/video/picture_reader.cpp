/*
 * Decodes a picture stream into chunks and rows for a sink, and reports damage as a text rather
 * than failing. ByteReader serves bytes from a 512-byte buffer that it refills from the source.
 * StreamDecoder turns those bits into LZW strings and undoes the 0x90 run coding.
 * read_chunks_and_image walks the chunk list and hands the sink one reused row buffer per row. Any
 * damage, including data that ends mid-picture, is thrown as Damaged and caught only in
 * read_picture, so rows already delivered stay with the sink.
 */
#include "video/picture_reader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dos/conventional_memory.h"

size_t MemoryPictureSource::read(uint8_t* out, size_t size) {
    size_t n = std::min(size, bytes_.size() - position_);
    std::memcpy(out, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

namespace {

struct Damaged {
    const char* message;
};

constexpr const char* kEndsEarly = "the picture data ends early";

// The 512-byte read buffer, refilled from the source when used up.
class ByteReader {
  public:
    explicit ByteReader(PictureSource& source) : source_(source) {}

    bool at_end() {
        if (position_ < size_) return false;
        refill();
        return size_ == 0;
    }
    uint8_t byte() {
        if (position_ >= size_) {
            refill();
            if (size_ == 0) throw Damaged{kEndsEarly};
        }
        return buffer_[position_++];
    }
    uint16_t word() {
        // Using two statements fixes the order so that the low byte is read first.
        uint8_t low = byte();
        return uint16_t(low | (byte() << 8));
    }
    void bytes(uint8_t* out, size_t n) {
        for (size_t i = 0; i < n; ++i) out[i] = byte();
    }
    void skip(size_t n) {
        for (size_t i = 0; i < n; ++i) byte();
    }

  private:
    void refill() {
        position_ = 0;
        size_ = source_.read(buffer_, sizeof buffer_);
    }

    PictureSource& source_;
    uint8_t buffer_[512];
    size_t position_ = 0, size_ = 0;
};

// LZW codes, least significant bit first, and the 0x90 run coding on top.
class StreamDecoder {
  public:
    StreamDecoder(ByteReader& in, uint8_t largest_width)
        : in_(in), largest_width_(std::min<uint8_t>(largest_width, 11)) {
        reset_dictionary();
    }

    uint8_t next_byte() {
        if (run_ > 0) {
            --run_;
            return last_;
        }
        uint8_t b = lzw_byte();
        if (b == 0x90) {
            uint8_t n = lzw_byte();
            if (n == 0) {
                last_ = 0x90;
                return last_;
            }
            // The escape repeats the previous byte. For 07 90 05, the 07 comes out once as a
            // literal, then this call and run_ = 3 give four more, five in all. 90 00 is a literal
            // 0x90.
            run_ = n - 2;
            return last_;
        }
        last_ = b;
        return b;
    }

  private:
    void reset_dictionary() {
        width_ = 9;
        // Counting starts at 256 while PackedEncoder assigns codes from 257. A decoder adds each
        // entry one code later than the encoder, so that encoder never refers to entry 256 and all
        // later codes line up.
        next_free_ = 256;
    }

    uint16_t read_code() {
        while (bit_count_ < width_) {
            bits_ |= uint32_t(in_.byte()) << bit_count_;
            bit_count_ += 8;
        }
        // Bits are taken least significant first: with 9-bit codes, the bytes 41 03 give 0x141.
        uint16_t code = uint16_t(bits_ & ((1u << width_) - 1));
        bits_ >>= width_;
        bit_count_ -= width_;
        return code;
    }

    uint8_t lzw_byte() {
        if (stack_size_ == 0) fill_stack();
        return stack_[--stack_size_];
    }

    void push(uint8_t b) {
        // A chain longer than the stack also counts as an undefined code.
        if (stack_size_ == sizeof stack_) throw Damaged{"a picture code is undefined"};
        stack_[stack_size_++] = b;
    }

    // Reads one code and pushes its string, last byte first.
    void fill_stack() {
        uint16_t code = read_code();
        // A code may equal next_free_ only when the encoder used the entry it was still adding.
        // That code spells the previous string plus the previous string's first byte.
        if (code > next_free_ || (code == next_free_ && !have_previous_))
            throw Damaged{"a picture code is undefined"};
        uint16_t walk = code;
        if (code == next_free_) {
            push(first_of_previous_);
            walk = previous_;
        }
        while (walk >= 256) {
            push(suffix_[walk]);
            walk = prefix_[walk];
        }
        push(uint8_t(walk));
        uint8_t first = uint8_t(walk);
        if (next_free_ < 2048) {
            prefix_[next_free_] = previous_;
            suffix_[next_free_] = first;
        }
        previous_ = code;
        first_of_previous_ = first;
        have_previous_ = true;
        ++next_free_;
        // The width grows once the next code would not fit in it. At the largest width the
        // dictionary restarts at 9 bits instead.
        if (next_free_ > (1u << width_) - 1) {
            if (width_ + 1 > largest_width_)
                reset_dictionary();
            else
                ++width_;
        }
    }

    ByteReader& in_;
    uint8_t largest_width_;
    uint8_t width_ = 9;
    uint16_t next_free_ = 256;
    uint32_t bits_ = 0;
    uint8_t bit_count_ = 0;
    uint16_t prefix_[2048] = {};
    uint8_t suffix_[2048] = {};
    uint8_t stack_[4096];
    size_t stack_size_ = 0;
    uint16_t previous_ = 0;
    uint8_t first_of_previous_ = 0;
    bool have_previous_ = false;
    uint8_t last_ = 0;
    int run_ = 0;
};

void read_chunks_and_image(ByteReader& in, PictureSink& sink) {
    uint8_t id[2];
    for (;;) {
        if (in.at_end()) return;  // a chunk list without an image: a palette file
        in.bytes(id, 2);
        if (id[0] == 'X') break;
        uint16_t length = in.word();
        // Chunk bodies are padded to an even length, and the padding byte is skipped, not stored.
        uint32_t padded = (uint32_t(length) + 1) & ~1u;
        std::span<uint8_t> buffer = sink.chunk_buffer();
        // Four bytes of identifier and length plus the body must fit: a full palette has length
        // 770 and needs exactly kPaletteChunkSize, 774.
        if (4 + size_t(length) > buffer.size()) {
            if (id[0] == 'M' && id[1] == '0') throw Damaged{"a picture palette chunk is too long"};
            in.skip(padded);
            continue;
        }
        buffer[0] = id[0];
        buffer[1] = id[1];
        write_word(buffer.data() + 2, length);
        in.bytes(buffer.data() + 4, length);
        in.skip(padded - length);
        sink.chunk_stored(buffer.data());
    }
    // An odd second byte, as in "X1", packs two pixels per byte, low nibble first. "X0" has one
    // pixel per byte.
    bool four_bit = id[1] & 1;
    in.word();  // the chunk length, not needed
    uint16_t width = in.word();
    uint16_t height = in.word();
    // An empty image ends reading without calling begin_image.
    if (width == 0 || height == 0) return;
    uint8_t largest_width = in.byte();
    const char* error = nullptr;
    if (!sink.begin_image(width, height, &error)) {
        if (error) throw Damaged{error};
        return;
    }
    StreamDecoder decoder(in, largest_width);
    uint32_t bytes_per_row = four_bit ? (uint32_t(width) + 1) / 2 : width;
    // The size is even and at least width + 1: width 5 gives 6 bytes, holding the sixth nibble of
    // a four-bit row and the spare byte write_pixel_row reads. The buffer is not cleared between
    // rows.
    std::vector<uint8_t> row((uint32_t(width) | 1) + 1, 0);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t i = 0; i < bytes_per_row; ++i) {
            uint8_t b = decoder.next_byte();
            if (four_bit) {
                row[2 * i] = b & 15;
                row[2 * i + 1] = b >> 4;
            } else {
                row[i] = b;
            }
        }
        sink.row(uint16_t(y), row.data());
    }
}

}  // namespace

const char* read_picture(PictureSource& source, PictureSink& sink) {
    ByteReader in(source);
    try {
        read_chunks_and_image(in, sink);
    } catch (const Damaged& damaged) {
        return damaged.message;
    }
    return nullptr;
}
