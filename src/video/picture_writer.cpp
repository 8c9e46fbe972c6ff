/*
 * Builds packed pictures in two stages. Bytes are first run-length coded with the 0x90 escape,
 * then LZW-coded into variable-width codes, least significant bit first, in the form
 * picture_reader decodes. PackedEncoder keeps its dictionary in an open-addressed hash table, and
 * finish must follow the last put to flush the pending string and bits. encode_picture assembles a
 * whole file in memory from an optional palette and an image.
 */
#include "video/picture_writer.h"

#include "dos/conventional_memory.h"

void run_length_code(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) {
    size_t i = 0;
    while (i < bytes.size()) {
        uint8_t b = bytes[i];
        size_t run = 1;
        while (i + run < bytes.size() && bytes[i + run] == b) ++run;
        i += run;
        // Each 0x90 becomes 90 00, one byte at a time, even within a run.
        if (b == 0x90) {
            for (size_t k = 0; k < run; ++k) {
                out.push_back(0x90);
                out.push_back(0);
            }
            continue;
        }
        // Runs over three become b 90 m with m up to 255: ten 07s give 07 90 0A, and 300 give 07
        // 90 FF 07 90 2D.
        while (run > 3) {
            size_t m = run < 255 ? run : 255;
            out.push_back(b);
            out.push_back(0x90);
            out.push_back(uint8_t(m));
            run -= m;
        }
        for (size_t k = 0; k < run; ++k) out.push_back(b);
    }
}

PackedEncoder::PackedEncoder(std::vector<uint8_t>& out, uint8_t largest_width)
    : out_(out), largest_width_(largest_width), keys_(kSlots), codes_(kSlots) {}

void PackedEncoder::reset_dictionary() {
    width_ = 9;
    next_free_ = 257;
    std::fill(keys_.begin(), keys_.end(), 0);
}

uint16_t PackedEncoder::find(uint16_t prefix, uint8_t b) const {
    // Adding 1 keeps every key non-zero, so 0 can mark an empty slot. find returns 0 when the pair
    // is absent, and 0 is never a dictionary code.
    uint32_t key = ((uint32_t(prefix) << 8) | b) + 1;
    for (size_t slot = (key * 2654435761u) >> 19;; slot = (slot + 1) & (kSlots - 1)) {
        if (keys_[slot] == 0) return 0;
        if (keys_[slot] == key) return codes_[slot];
    }
}

void PackedEncoder::add(uint16_t prefix, uint8_t b, uint16_t code) {
    uint32_t key = ((uint32_t(prefix) << 8) | b) + 1;
    size_t slot = (key * 2654435761u) >> 19;
    while (keys_[slot] != 0) slot = (slot + 1) & (kSlots - 1);
    keys_[slot] = key;
    codes_[slot] = code;
}

void PackedEncoder::emit(uint16_t code) {
    bits_ |= uint32_t(code) << bit_count_;
    bit_count_ += width_;
    while (bit_count_ >= 8) {
        out_.push_back(uint8_t(bits_));
        bits_ >>= 8;
        bit_count_ -= 8;
    }
}

void PackedEncoder::put(uint8_t b) {
    if (!started_) {
        started_ = true;
        // The first byte writes the largest-width byte the reader expects after the height. It
        // also starts a fresh dictionary, including after an earlier finish.
        out_.push_back(largest_width_);
        current_ = b;
        reset_dictionary();
        return;
    }
    if (uint16_t code = find(current_, b)) {
        current_ = code;
        return;
    }
    emit(current_);
    add(current_, b, next_free_);
    ++next_free_;
    current_ = b;
    // The width grows after code 2^width is assigned, which matches the decoder adding entries one
    // code later. Past the largest width the dictionary restarts.
    if (next_free_ > (1u << width_)) {
        if (++width_ > largest_width_) reset_dictionary();
    }
}

void PackedEncoder::finish() {
    if (!started_) return;
    emit(current_);
    // The last partial byte is written with its unused high bits zero.
    if (bit_count_ > 0) out_.push_back(uint8_t(bits_));
    bits_ = 0;
    bit_count_ = 0;
    started_ = false;
}

std::vector<uint8_t> encode_picture(const uint8_t* pixels, uint16_t width, uint16_t height,
                                    const PictureGraphicsPalette* palette) {
    std::vector<uint8_t> file;
    auto put_word = [&](uint16_t w) {
        file.push_back(uint8_t(w));
        file.push_back(uint8_t(w >> 8));
    };
    if (palette && palette->count > 0) {
        uint16_t count = palette->count;
        uint16_t length = uint16_t(2 + 3 * count);
        uint16_t padded = uint16_t((length + 1) & ~1);
        file.push_back('M');
        file.push_back('0');
        put_word(padded);
        file.push_back(palette->first);
        // last wraps in 8 bits: first 0 with 256 colours gives 255. Each colour keeps only its low
        // 6 bits.
        file.push_back(uint8_t(palette->first + count - 1));
        for (uint32_t i = 0; i < 3u * count; ++i) file.push_back(palette->rgb[i] & 63);
        if (padded != length) file.push_back(0);
    }
    size_t chunk = file.size();
    file.push_back('X');
    file.push_back('0');
    put_word(0);
    put_word(width);
    put_word(height);
    std::vector<uint8_t> coded;
    run_length_code({pixels, size_t(width) * height}, coded);
    PackedEncoder encoder(file);
    for (uint8_t b : coded) encoder.put(b);
    encoder.finish();
    // The "X0" length counts everything after the identifier and the length word.
    write_word(file.data() + chunk + 2, uint16_t(file.size() - chunk - 4));
    return file;
}
