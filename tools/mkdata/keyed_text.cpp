/*
 * Builds the game's text files. Keyed files get a 528-byte index of 16-bit offsets placed by
 * key_hash, followed by the key and text lines; plain files are just the validated lines.
 * content_lines reads and checks one source. new_sections keeps only the sections whose keys are
 * not yet known, and build_keyed_text merges several sources that way before checking key counts
 * and text sizes and laying out the index and the body.
 */
#include "mkdata/keyed_text.h"

#include <algorithm>
#include <array>
#include <set>

#include "mkdata/source_error.h"

uint8_t key_hash(const std::string& key) {
    unsigned sum = 0;
    // The first character has weight 0, so the leading '*' does not count. For "*AB" the sum is
    // 65*1 + 66*2 = 197. The hash uses the key as written, without upper-casing.
    for (size_t i = 0; i < key.size(); ++i) sum += static_cast<unsigned char>(key[i]) * unsigned(i);
    return uint8_t(sum & 0xFF);
}

namespace {

constexpr size_t kIndexBytes = 528;
constexpr uint16_t kEmptySlot = 0x3030;  // the two characters "00"
// The text lines under one key must stay below half this size, counting one extra byte per line.
constexpr size_t kMessageBuffer = 6144;

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

void check_line(const std::filesystem::path& source, int line_no, const std::string& line) {
    if (line.empty()) source_error(source, line_no, "blank line (the game skips it)");
    if (line[0] == ' ' || line[0] == '\t')
        source_error(source, line_no, "indented line (the game drops the indentation)");
    for (char c : line)
        if (c < 0x20 || c > 0x7E) source_error(source, line_no, "only plain ASCII text is allowed");
}

// Source lines starting with "//" are comments of the source file only.
std::vector<std::pair<int, std::string>> content_lines(const std::filesystem::path& source) {
    // Each kept line carries its 1-based source line number for error messages. Lines starting
    // with "//" are skipped before validation, so they may hold any characters.
    std::vector<std::pair<int, std::string>> out;
    const std::vector<std::string> lines = split_lines(read_source_file(source));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("//", 0) == 0) continue;
        check_line(source, int(i) + 1, lines[i]);
        out.emplace_back(int(i) + 1, lines[i]);
    }
    return out;
}

// The key sections of `source` whose keys are not in `have`.
std::vector<std::pair<int, std::string>> new_sections(const std::filesystem::path& source,
                                                      const std::set<std::string>& have) {
    // A section is a run of consecutive key lines followed by the text they share. keep is reset
    // only at the first key of a run, so the text is kept if any key of the run is new, but only
    // the new keys are copied. With have = {"*A"}, the lines "*A", "*B", "x" give "*B", "x".
    // Reading stops at "*END", and keys are compared upper-cased.
    std::vector<std::pair<int, std::string>> lines = content_lines(source);
    if (lines.empty() || lines[0].second[0] != '*')
        source_error(source, 1, "must start with a key line");
    std::vector<std::pair<int, std::string>> out;
    bool keep = false;
    bool in_keys = false;
    for (auto& l : lines) {
        if (l.second[0] == '*') {
            if (l.second == "*END") break;
            if (!in_keys) keep = false;
            in_keys = true;
            if (!have.count(upper(l.second))) {
                keep = true;
                out.push_back(l);
            }
        } else {
            in_keys = false;
            if (keep) out.push_back(l);
        }
    }
    return out;
}

}  // namespace

std::vector<uint8_t> build_keyed_text(const std::vector<std::filesystem::path>& sources,
                                      const std::vector<std::string>& required) {
    std::vector<std::pair<int, std::string>> lines;
    std::set<std::string> have;
    for (const auto& s : sources) {
        for (auto& l : new_sections(s, have)) lines.push_back(l);
        // Keys are recorded only after a whole source is read. Because of that, a key repeated
        // inside one source passes new_sections and is reported by the duplicate check below.
        for (const auto& l : lines)
            if (l.second[0] == '*') have.insert(upper(l.second));
    }
    const std::filesystem::path& source = sources.front();
    // An end key line follows a final text line, so the last key's text is closed.
    if (lines.back().second[0] != '*') lines.emplace_back(0, "*END");

    // Texts: every key must have at least one line and fit the message buffer.
    std::set<std::string> keys;
    size_t text_bytes = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& [line_no, l] = lines[i];
        if (l[0] == '*') {
            if (i + 1 == lines.size() && lines[i - 1].second[0] == '*')
                source_error(source, lines[i - 1].first, "the last key has no text");
            if (!keys.insert(upper(l)).second && l != "*END")
                source_error(source, line_no, "key " + l + " appears twice");
            // text_bytes restarts at each key line, so the limit applies to the text under each
            // run of keys. Each line counts its length plus one, and for example 3072 bytes of
            // text fails.
            text_bytes = 0;
        } else {
            text_bytes += l.size() + 1;
            if (text_bytes >= kMessageBuffer / 2)
                source_error(source, line_no, "text too long for the message buffer");
        }
    }
    for (const std::string& k : required)
        if (!keys.count(upper(k))) source_error(source, 0, "missing key " + k);
    // The count includes the appended *END, which also takes an index slot.
    if (keys.size() > 200) source_error(source, 0, "too many keys for the 256-slot index");

    // Lay out the body; a key line must never start at offset 0x3030, which
    // reads as an empty slot: a trailing space on the line before moves it.
    std::vector<uint8_t> out(kIndexBytes, '0');
    // The index consists of 8 rows of 64 slot bytes, each ending in CR LF. It starts filled with
    // '0' characters, so every unused slot reads as kEmptySlot.
    for (int row = 0; row < 8; ++row) {
        out[size_t(row) * 66 + 64] = '\r';
        out[size_t(row) * 66 + 65] = '\n';
    }
    std::array<bool, 256> used{};
    for (auto& [line_no, l] : lines) {
        if (l[0] == '*' && out.size() == kEmptySlot) {
            // The space goes just before the previous line's CR LF, which moves the key line one
            // byte later.
            out.insert(out.end() - 2, ' ');
        }
        if (l[0] == '*') {
            // Linear probing that wraps from 255 to 0.
            unsigned h = key_hash(l);
            while (used[h]) h = (h + 1) & 0xFF;
            used[h] = true;
            // Slot h is skipped past the 2 bytes of CR LF for each full row of 32 slots. For h =
            // 33 this gives 2*(33+1) = 68, which is row 1 at byte 2.
            const size_t at = 2 * (h + h / 32);
            // Stored low byte first. The offset counts from the start of the file, index included,
            // so the first key sits at 528.
            out[at] = uint8_t(out.size() & 0xFF);
            out[at + 1] = uint8_t(out.size() >> 8);
        }
        out.insert(out.end(), l.begin(), l.end());
        out.push_back('\r');
        out.push_back('\n');
    }
    if (out.size() >= 0x10000) source_error(source, 0, "file too large (offsets are 16-bit)");
    return out;
}

std::vector<uint8_t> build_plain_text(const std::filesystem::path& source, size_t min_lines,
                                      size_t max_length) {
    std::vector<uint8_t> out;
    size_t count = 0;
    // Comment lines do not count toward min_lines. max_length is measured without the CR LF.
    for (const auto& [line_no, l] : content_lines(source)) {
        if (l.size() > max_length)
            source_error(source, line_no, "line longer than " + std::to_string(max_length));
        out.insert(out.end(), l.begin(), l.end());
        out.push_back('\r');
        out.push_back('\n');
        ++count;
    }
    if (count < min_lines)
        source_error(source, 0, "needs at least " + std::to_string(min_lines) + " lines");
    return out;
}
