// Keyed text files: named sections of sentences ("*TAXES") looked up through
// the small hash index at the start of each file, the placeholders they
// carry ("$US", ...) and the breaking of the message buffer into lines.
#pragma once

#include <cstdint>

namespace game {

inline constexpr int kSubstitutionCount = 5;
inline constexpr int kSubstitutionLength = 21;

// The values of "$US", "$THEM", "$BUCKS", "$RPLC1" and "$RPLC2", in that
// order. They keep their values until changed.
extern char substitution_values[kSubstitutionCount][kSubstitutionLength + 1];
// Sets value `index` (0..4), cut to 21 characters.
void set_substitution_value(int index, const char* text);

// Hash of a key: sum of character code x position (from 0), low 8 bits.
uint8_t key_hash(const char* key);

// Appends the text of `key` from the keyed text file `file` to the message
// buffer, each line followed by a space. Returns the number of lines
// (at least 1), or -1 when the key is not in the file.
int16_t read_keyed_text(const char* file, const char* key);
// Forgets the index entries learnt during this run (the files are never
// written; found offsets are kept in memory).
void clear_keyed_text_cache();
// The offset learnt for `slot` of `file` during this run, or -1.
int32_t keyed_text_cached_offset(const char* file, uint8_t slot);

// Replaces the five placeholders in the message buffer by their values in
// one left-to-right pass; inserted values are not scanned again.
void substitute_values();
// Breaks the message buffer into lines of about `width` characters; "^"
// forces a line break.
void wrap_text(int16_t width);
// read_keyed_text ("king.txt", key), substitute_values, wrap_text (80).
int16_t king_text(const char* key);

// Plain text files read line by line (credits, story texts): one open stream
// at a time.
bool open_text_file(const char* name);
void close_text_file();
// One line of the open text file, without its line end, cut to `size` - 1
// characters; following blank lines and white space are skipped. Returns 1,
// 0 for an empty line, -1 at the end of the file or with no file open.
int16_t read_line(char* buffer, uint16_t size);

}  // namespace game
