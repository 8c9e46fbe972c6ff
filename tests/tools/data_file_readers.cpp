/*
 * Reads the generated data files back for the tests. decode_picture first walks the chunk headers
 * itself, then runs the game's read_picture with a sink that copies the palette chunk and each row
 * into a DecodedPicture. look_up_key hashes a key and probes the file's index slot by slot, then
 * reads the lines stored after the key it finds.
 */
#include "data_file_readers.h"

#include "video/picture_reader.h"

#include <algorithm>
#include <array>
#include <fstream>

std::vector<uint8_t> read_file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

namespace {

// Collects what the game's picture reader finds: the palette chunk and the
// decoded rows.
class CollectingSink : public PictureSink {
  public:
    explicit CollectingSink(DecodedPicture& out) : out_(out) {}
    std::span<uint8_t> chunk_buffer() override { return buffer_; }
    void chunk_stored(const uint8_t* chunk) override {
        // Bytes 2 and 3 hold a little-endian length counted from byte 4, bytes 4 and 5 the first
        // and last colour, and the triples follow.
        if (chunk[0] != 'M' || chunk[1] != '0') return;
        const unsigned length = unsigned(chunk[2]) | unsigned(chunk[3]) << 8;
        out_.has_palette = true;
        out_.first = chunk[4];
        out_.last = chunk[5];
        out_.palette.assign(chunk + 6, chunk + 4 + length);
        // The palette is trimmed or zero-padded to three bytes per colour, e.g. colours 0 to 255
        // give 768 bytes.
        out_.palette.resize(size_t(out_.last - out_.first + 1) * 3);
    }
    bool begin_image(uint16_t width, uint16_t height, const char**) override {
        out_.width = width;
        out_.height = height;
        out_.pixels.assign(size_t(width) * height, 0);
        return true;
    }
    void row(uint16_t y, const uint8_t* pixels) override {
        std::copy(pixels, pixels + out_.width,
                  out_.pixels.begin() + long(size_t(y) * size_t(out_.width)));
    }

  private:
    DecodedPicture& out_;
    std::array<uint8_t, kPaletteChunkSize> buffer_{};
};

}  // namespace

std::optional<DecodedPicture> decode_picture(const std::vector<uint8_t>& f, std::string& error) {
    // Chunks at even offsets, as the game's files are read in 16-bit units.
    size_t at = 0;
    // The walk stops at an 'X' chunk or when fewer than four bytes remain; each step skips a
    // 4-byte header plus the little-endian length.
    while (at + 4 <= f.size() && f[at] != 'X') {
        const size_t length = size_t(f[at + 2]) | size_t(f[at + 3]) << 8;
        if (length % 2) {
            error = "odd chunk length";
            return std::nullopt;
        }
        at += 4 + length;
    }
    DecodedPicture p;
    CollectingSink sink(p);
    MemoryPictureSource source(f);
    if (const char* damage = read_picture(source, sink)) {
        error = damage;
        return std::nullopt;
    }
    return p;
}

// Each byte is multiplied by its position, so the first character adds nothing, and the low eight
// bits are kept; e.g. "AB" gives 65 * 0 + 66 * 1 = 66.
uint8_t keyed_text_hash(const std::string& key) {
    unsigned sum = 0;
    for (size_t i = 0; i < key.size(); ++i) sum += static_cast<unsigned char>(key[i]) * unsigned(i);
    return uint8_t(sum);
}

namespace {

// Moves at past the newline; a trailing carriage return is dropped, and at the end of the file the
// remaining bytes form the last line.
std::string line_at(const std::vector<uint8_t>& f, size_t& at) {
    std::string l;
    while (at < f.size() && f[at] != '\n') l += char(f[at++]);
    if (at < f.size()) ++at;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    return l;
}

// Letters a to z are raised to upper case in the copies passed by value, so the comparison ignores
// ASCII case.
bool same_key(std::string a, std::string b) {
    for (auto* s : {&a, &b})
        for (char& c : *s)
            if (c >= 'a' && c <= 'z') c = char(c - 32);
    return a == b;
}

}  // namespace

std::optional<std::vector<std::string>> look_up_key(const std::vector<uint8_t>& f,
                                                    const std::string& key) {
    // The highest slot the probe can read, for h 255, starts at 2 * (255 + 7) = 524.
    if (f.size() < 528) return std::nullopt;
    unsigned h = keyed_text_hash(key);
    for (int probes = 0; probes < 256; ++probes, h = (h + 1) & 0xFF) {
        // Every 32 hash values one slot is skipped: h 31 uses offset 62 and h 32 uses 2 * 33 = 66.
        const size_t slot = 2 * (h + h / 32);
        const unsigned v = unsigned(f[slot]) | unsigned(f[slot + 1]) << 8;
        if (v < 512 || v == 0x3030) return std::nullopt;  // the game would scan
        // Any other value is taken as the offset of a key line; if that key differs, probing moves
        // to the next hash, wrapping at 256.
        size_t at = v;
        if (!same_key(line_at(f, at), key)) continue;
        while (at < f.size() && f[at] == '*') line_at(f, at);
        std::vector<std::string> text;
        while (at < f.size() && f[at] != '*') text.push_back(line_at(f, at));
        return text;
    }
    return std::nullopt;
}
