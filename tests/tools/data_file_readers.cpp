#include "data_file_readers.h"

#include <algorithm>
#include <fstream>

std::vector<uint8_t> read_file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

std::vector<uint8_t> decode_stream(const std::vector<uint8_t>& s, size_t pixels,
                                   std::string& error) {
    std::vector<uint8_t> out;
    if (s.empty()) {
        error = "empty stream";
        return out;
    }
    const int max_width = std::min<int>(std::max<int>(s[0], 9), 11);
    size_t bitpos = 8;
    auto read_code = [&](int width, bool& ok) {
        unsigned v = 0;
        for (int i = 0; i < width; ++i, ++bitpos) {
            const size_t byte = bitpos / 8;
            if (byte >= s.size()) {
                ok = false;
                return 0u;
            }
            v |= unsigned((s[byte] >> (bitpos % 8)) & 1) << i;
        }
        return v;
    };
    std::vector<uint16_t> prefix(4096);
    std::vector<uint8_t> suffix(4096);
    int width = 9, next = 256;
    int prev = -1;
    std::vector<uint8_t> lzw;
    // Run-length state.
    int last = -1;
    bool escape = false;
    while (out.size() < pixels) {
        bool ok = true;
        const unsigned code = read_code(width, ok);
        if (!ok) {
            error = "stream ends early";
            return out;
        }
        if (int(code) > next || (int(code) == next && prev < 0)) {
            error = "code " + std::to_string(code) + " beyond the dictionary";
            return out;
        }
        std::vector<uint8_t> str;
        int c = int(code) == next ? prev : int(code);
        while (c > 255) {
            str.push_back(suffix[size_t(c)]);
            c = prefix[size_t(c)];
        }
        str.push_back(uint8_t(c));
        std::reverse(str.begin(), str.end());
        if (int(code) == next) str.push_back(str[0]);
        // Every code adds (previous code, first byte of this string).
        prefix[size_t(next)] = uint16_t(prev < 0 ? 0 : prev);
        suffix[size_t(next)] = str[0];
        ++next;
        prev = int(code);
        if (next > (1 << width) - 1) {
            if (++width > max_width) {
                width = 9;
                next = 256;
            }
        }
        for (uint8_t b : str) {
            if (out.size() >= pixels) break;
            if (escape) {
                escape = false;
                if (b == 0) {
                    out.push_back(0x90);
                    last = 0x90;
                } else {
                    for (int k = 1; k < b && out.size() < pixels; ++k) out.push_back(uint8_t(last));
                }
            } else if (b == 0x90) {
                escape = true;
            } else {
                out.push_back(b);
                last = b;
            }
        }
    }
    return out;
}

std::optional<DecodedPicture> decode_picture(const std::vector<uint8_t>& f, std::string& error) {
    DecodedPicture p;
    size_t at = 0;
    auto word = [&](size_t i) { return unsigned(f[i]) | unsigned(f[i + 1]) << 8; };
    while (true) {
        if (at + 4 > f.size()) {
            error = "chunk list ends without an image chunk";
            return std::nullopt;
        }
        if (at % 2) {
            error = "chunk at an odd offset";
            return std::nullopt;
        }
        const char id0 = char(f[at]), id1 = char(f[at + 1]);
        const unsigned len = word(at + 2);
        if (id0 == 'X') {
            if (id1 != '0') {
                error = "not an X0 image";
                return std::nullopt;
            }
            if (at + 8 > f.size()) {
                error = "image chunk cut short";
                return std::nullopt;
            }
            p.width = int(word(at + 4));
            p.height = int(word(at + 6));
            if (p.width == 0 || p.height == 0) return p;
            const std::vector<uint8_t> stream(f.begin() + long(at + 8), f.end());
            p.pixels = decode_stream(stream, size_t(p.width) * size_t(p.height), error);
            if (!error.empty()) return std::nullopt;
            return p;
        }
        if (at + 4 + len > f.size() || len % 2) {
            error = "bad chunk length";
            return std::nullopt;
        }
        if (id0 == 'M' && id1 == '0') {
            p.has_palette = true;
            p.first = f[at + 4];
            p.last = f[at + 5];
            if (p.last < p.first || len != 2 + 3u * unsigned(p.last - p.first + 1)) {
                error = "bad palette chunk";
                return std::nullopt;
            }
            p.palette.assign(f.begin() + long(at + 6), f.begin() + long(at + 4 + len));
        }
        at += 4 + len;
    }
}

uint8_t keyed_text_hash(const std::string& key) {
    unsigned sum = 0;
    for (size_t i = 0; i < key.size(); ++i) sum += static_cast<unsigned char>(key[i]) * unsigned(i);
    return uint8_t(sum);
}

namespace {

std::string line_at(const std::vector<uint8_t>& f, size_t& at) {
    std::string l;
    while (at < f.size() && f[at] != '\n') l += char(f[at++]);
    if (at < f.size()) ++at;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    return l;
}

bool same_key(std::string a, std::string b) {
    for (auto* s : {&a, &b})
        for (char& c : *s)
            if (c >= 'a' && c <= 'z') c = char(c - 32);
    return a == b;
}

}  // namespace

std::optional<std::vector<std::string>> look_up_key(const std::vector<uint8_t>& f,
                                                    const std::string& key) {
    if (f.size() < 528) return std::nullopt;
    unsigned h = keyed_text_hash(key);
    for (int probes = 0; probes < 256; ++probes, h = (h + 1) & 0xFF) {
        const size_t slot = 2 * (h + h / 32);
        const unsigned v = unsigned(f[slot]) | unsigned(f[slot + 1]) << 8;
        if (v < 512 || v == 0x3030) return std::nullopt;  // the game would scan
        size_t at = v;
        if (!same_key(line_at(f, at), key)) continue;
        while (at < f.size() && f[at] == '*') line_at(f, at);
        std::vector<std::string> text;
        while (at < f.size() && f[at] != '*') text.push_back(line_at(f, at));
        return text;
    }
    return std::nullopt;
}
