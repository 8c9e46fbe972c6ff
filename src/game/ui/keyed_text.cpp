/*
 * Looks up named sections in keyed text files through a 256-slot hash index at the head of each
 * file and appends the section's lines to the message buffer. Collisions are resolved by linear
 * probing; a key the index misses is found by a plain scan, and its offset is cached per file for
 * the rest of the run. substitute_values and wrap_text then rework the buffer in place, and
 * king_text chains all three. A separate single stream reads plain files line by line.
 */
#include "game/ui/keyed_text.h"

#include <array>
#include <cstring>
#include <map>
#include <string>

#include "game/ui/message_buffer.h"
#include "game/ui/text_stream.h"
#include "host/process.h"

namespace game {

char substitution_values[kSubstitutionCount][kSubstitutionLength + 1];

namespace {

constexpr const char* kPlaceholders[kSubstitutionCount] = {"$US", "$THEM", "$BUCKS", "$RPLC1",
                                                           "$RPLC2"};

// Offsets below this point into the index itself, so they are never taken as text positions.
constexpr uint16_t kIndexEnd = 512;     // where a plain scan starts
constexpr uint16_t kEmptySlot = 12336;  // the two characters "00"
constexpr int kSlotCount = 256;
constexpr uint16_t kLineSize = 256;

// Slot values learnt during this run, per file name; -1 = use the file's.
using SlotCache = std::array<int32_t, kSlotCount>;
// Keyed by upper-cased file name, so "king.txt" and "KING.TXT" share one cache.
std::map<std::string, SlotCache> g_cache;

TextStream g_text_file;

std::string cache_name(const char* file) {
    std::string name(file);
    for (char& ch : name)
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    return name;
}

SlotCache& cache_of(const char* file) {
    auto [it, inserted] = g_cache.try_emplace(cache_name(file));
    // A new entry starts at -1 in every slot, so every lookup reads the file's own index until an
    // offset is learnt.
    if (inserted) it->second.fill(-1);
    return it->second;
}

// Byte offset of slot h in the index: 64 characters and a line end per 32
// slots.
uint16_t slot_offset(int h) {
    // Slot 33 is at 2 * (33 + 1) = 68: slots 0..31 fill 64 bytes, plus a 2-byte line end.
    return uint16_t(2 * (h + h / 32));
}

bool slot_holds_offset(uint16_t value) {
    // A value below 512 or the "00" of an unused slot ends the probe sequence.
    return value >= kIndexEnd && value != kEmptySlot;
}

bool equal_ignoring_case(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char x = (*a >= 'A' && *a <= 'Z') ? char(*a - 'A' + 'a') : *a;
        char y = (*b >= 'A' && *b <= 'Z') ? char(*b - 'A' + 'a') : *b;
        if (x != y) return false;
        if (x == '\0') return true;
    }
}

// One line; an empty line (which the scan leaves in place) is stepped over
// so that a damaged file cannot stall the reader.
int16_t next_line(TextStream& stream, char* line) {
    int16_t result = stream.scan_line(line, kLineSize);
    if (result == 0) stream.skip_byte();
    return result;
}

// Appends the text that follows a found key line.
int16_t append_text(TextStream& stream) {
    char line[kLineSize];
    int16_t result;
    do {
        // Skips the found key line and any further '*' lines right after it; the text then runs to
        // the next '*' line or the end of the file.
        result = next_line(stream, line);
    } while (result >= 0 && line[0] == '*');
    int16_t count = 0;
    while (result >= 0 && line[0] != '*') {
        if (result > 0) {
            append_message(line);
            append_message(" ");
            ++count;
        }
        result = next_line(stream, line);
    }
    // Empty lines are not counted, and a section with no text still reports 1.
    return count > 0 ? count : 1;
}

}  // namespace

void set_substitution_value(int index, const char* text) {
    if (index < 0 || index >= kSubstitutionCount) return;
    std::strncpy(substitution_values[index], text, kSubstitutionLength);
    substitution_values[index][kSubstitutionLength] = '\0';
}

uint8_t key_hash(const char* key) {
    uint16_t sum = 0;
    for (uint16_t position = 0; key[position] != '\0'; ++position)
        sum = uint16_t(sum + uint8_t(key[position]) * position);
    return uint8_t(sum);
}

void clear_keyed_text_cache() {
    g_cache.clear();
}

int32_t keyed_text_cached_offset(const char* file, uint8_t slot) {
    return cache_of(file)[slot];
}

int16_t read_keyed_text(const char* file, const char* key) {
    SlotCache& cache = cache_of(file);
    TextStream stream;
    if (!stream.open(file)) {
        log_warning("keyed text file %s cannot be opened", file);
        return -1;
    }
    char line[kLineSize];
    int h = key_hash(key);
    bool found = false;
    int probes = 0;
    for (; probes < kSlotCount; ++probes, h = (h + 1) & 0xFF) {
        // An offset learnt earlier in the run takes the place of the file's own index word.
        uint16_t value = cache[h] >= 0 ? uint16_t(cache[h]) : stream.read_word(slot_offset(h));
        if (!slot_holds_offset(value)) break;
        // A slot's line must match the whole key, ignoring case; otherwise probing moves on to the
        // next slot, wrapping past 255.
        if (stream.seek(value) && next_line(stream, line) > 0 && equal_ignoring_case(line, key)) {
            found = true;
            break;
        }
    }
    if (!found) {
        // Plain scan from inside the last index line, whose remainder never
        // equals a key.
        bool slot_free = probes < kSlotCount;
        stream.seek(kIndexEnd);
        for (;;) {
            int32_t start = stream.tell();
            int16_t result = next_line(stream, line);
            // The key is absent: the message buffer is left untouched.
            if (result < 0) return -1;
            if (result > 0 && equal_ignoring_case(line, key)) {
                // The start must fit 16 bits and pass the same test the probe applies, or the
                // stored offset would end later probes.
                if (slot_free && start >= 0 && start <= 0xFFFF &&
                    slot_holds_offset(uint16_t(start)))
                    cache[h] = start;
                break;
            }
        }
    }
    return append_text(stream);
}

void substitute_values() {
    // Output beyond the buffer's last byte is dropped; the result is copied back over the message
    // buffer.
    static char result[kMessageBufferSize];
    size_t out = 0;
    const size_t last = kMessageBufferSize - 1;
    for (const char* p = message_buffer; *p != '\0' && out < last;) {
        int which = -1;
        if (*p == '$') {
            // Placeholders are tried in table order and the first match wins; a '$' that matches
            // none is copied as is.
            for (int i = 0; i < kSubstitutionCount && which < 0; ++i)
                if (std::strncmp(p, kPlaceholders[i], std::strlen(kPlaceholders[i])) == 0)
                    which = i;
        }
        if (which < 0) {
            result[out++] = *p++;
            continue;
        }
        for (const char* v = substitution_values[which]; *v != '\0' && out < last; ++v)
            result[out++] = *v;
        p += std::strlen(kPlaceholders[which]);
    }
    result[out] = '\0';
    std::memcpy(message_buffer, result, out + 1);
}

void wrap_text(int16_t width) {
    int16_t column = 0;
    char* p = message_buffer;
    for (; *p != '\0'; ++p) {
        if (*p == '^') {
            *p = ' ';
            // A forced break; a "^" at the very end keeps the terminator.
            if (p[1] != '\0') {
                *++p = '\n';
                column = 0;
            } else {
                ++column;
            }
            continue;
        }
        if (*p == '\n') {
            column = 0;
            continue;
        }
        ++column;
        // Breaks only at a space past the width whose next character is not a space, so a word
        // longer than the width overruns the line.
        if (column > width && *p == ' ' && p[1] != ' ') {
            *p = '\n';
            column = 0;
        }
    }
    // A last line with content gets its own line end.
    if (column > 0) append_message("\n");
}

int16_t king_text(const char* key) {
    int16_t count = read_keyed_text("king.txt", key);
    substitute_values();
    wrap_text(80);
    return count;
}

bool open_text_file(const char* name) {
    // Closing first keeps to one open stream and lets a failed open leave none open.
    g_text_file.close();
    return g_text_file.open(name);
}

void close_text_file() {
    g_text_file.close();
}

int16_t read_line(char* buffer, uint16_t size) {
    if (!g_text_file.is_open()) {
        // The buffer is emptied for callers that ignore the -1.
        if (size > 0) buffer[0] = '\0';
        return -1;
    }
    return g_text_file.scan_line(buffer, size);
}

}  // namespace game
