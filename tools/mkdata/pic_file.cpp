#include "mkdata/pic_file.h"

#include <algorithm>

namespace {

constexpr uint8_t kRunEscape = 0x90;
constexpr int kLargestCodeWidth = 11;
constexpr int kFirstFreeCode = 257;
constexpr int kCodeLimit = 1 << kLargestCodeWidth;

void put_word(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

// Greedy LZW with variable code width, packed least significant bit first:
// the same stream the game's packed writer produces.
class PackedWriter {
public:
    explicit PackedWriter(std::vector<uint8_t>& out) : out_(out), child_(size_t(kCodeLimit) * 256) {}

    void write(uint8_t b) {
        if (!started_) {
            started_ = true;
            out_.push_back(kLargestCodeWidth);
            reset();
            current_ = b;
            return;
        }
        const uint16_t next = child_[size_t(current_) * 256 + b];
        if (next != 0) {
            current_ = next;
            return;
        }
        emit(current_);
        child_[size_t(current_) * 256 + b] = uint16_t(next_code_);
        added_.push_back(uint32_t(current_) * 256 + b);
        ++next_code_;
        current_ = b;
        if (next_code_ > (1 << width_)) ++width_;
        if (width_ > kLargestCodeWidth) reset();
    }

    void close() {
        if (!started_) return;
        emit(current_);
        if (bit_count_ > 0) out_.push_back(uint8_t(bits_ & 0xFF));
    }

private:
    void reset() {
        for (uint32_t i : added_) child_[i] = 0;
        added_.clear();
        width_ = 9;
        next_code_ = kFirstFreeCode;
    }

    void emit(unsigned code) {
        bits_ |= uint32_t(code) << bit_count_;
        bit_count_ += width_;
        while (bit_count_ >= 8) {
            out_.push_back(uint8_t(bits_ & 0xFF));
            bits_ >>= 8;
            bit_count_ -= 8;
        }
    }

    std::vector<uint8_t>& out_;
    std::vector<uint16_t> child_;  // (prefix code, byte) -> code, 0 = absent
    std::vector<uint32_t> added_;
    bool started_ = false;
    unsigned current_ = 0;
    int width_ = 9;
    int next_code_ = kFirstFreeCode;
    uint32_t bits_ = 0;
    int bit_count_ = 0;
};

void put_palette_chunk(std::vector<uint8_t>& out, const Palette& palette) {
    out.push_back('M');
    out.push_back('0');
    put_word(out, 2 + 3 * 256);
    out.push_back(0);
    out.push_back(255);
    for (const Rgb& c : palette.colours) {
        out.push_back(c.r);
        out.push_back(c.g);
        out.push_back(c.b);
    }
}

}  // namespace

std::vector<uint8_t> run_length_code(const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out;
    out.reserve(pixels.size() / 2);
    size_t i = 0;
    while (i < pixels.size()) {
        const uint8_t b = pixels[i];
        size_t n = 1;
        while (i + n < pixels.size() && pixels[i + n] == b) ++n;
        i += n;
        if (b == kRunEscape) {
            for (size_t k = 0; k < n; ++k) {
                out.push_back(kRunEscape);
                out.push_back(0);
            }
            continue;
        }
        while (n > 3) {
            const size_t m = std::min<size_t>(n, 255);
            out.push_back(b);
            out.push_back(kRunEscape);
            out.push_back(uint8_t(m));
            n -= m;
        }
        for (size_t k = 0; k < n; ++k) out.push_back(b);
    }
    return out;
}

std::vector<uint8_t> pack_image_chunk(const Image& image) {
    std::vector<uint8_t> out = {'X', '0', 0, 0};
    put_word(out, unsigned(image.width));
    put_word(out, unsigned(image.height));
    if (image.width > 0 && image.height > 0) {
        PackedWriter writer(out);
        for (uint8_t b : run_length_code(image.pixels)) writer.write(b);
        writer.close();
    }
    const size_t body = out.size() - 4;
    out[2] = uint8_t(body & 0xFF);
    out[3] = uint8_t((body >> 8) & 0xFF);
    return out;
}

std::vector<uint8_t> encode_pic(const Image& image, const Palette* palette) {
    std::vector<uint8_t> out;
    if (palette) put_palette_chunk(out, *palette);
    const std::vector<uint8_t> chunk = pack_image_chunk(image);
    out.insert(out.end(), chunk.begin(), chunk.end());
    return out;
}

std::vector<uint8_t> encode_pal(const Palette& palette) { return encode_pic(Image(), &palette); }
