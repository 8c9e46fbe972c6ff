// Keyed text files ("king.txt" and the others): the hash index at the
// start of the file and the sections it points to. The keys looked up are
// the first key lines of the file itself (so that the index is followed to
// real sections) and one that is not there; each twice, the second time
// through the offsets learnt. Then the file read as a plain text file, line
// by line, as the credits and the stories are.
#include <cstring>
#include <string>
#include <vector>

#include "dos/conventional_memory.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "game/ui/keyed_text.h"
#include "game/ui/message_buffer.h"

namespace fuzz {

namespace {

constexpr const char* kFile = "king.txt";
constexpr size_t kKeysLookedUp = 4;
constexpr size_t kLongestKey = 40;

std::vector<std::string> keys_of(Input input) {
    std::vector<std::string> keys;
    for (size_t at = 0; at < input.size() && keys.size() < kKeysLookedUp; ++at) {
        if (input[at] != '*' || (at > 0 && input[at - 1] != '\n')) continue;
        std::string key;
        for (size_t i = at; i < input.size() && key.size() < kLongestKey; ++i) {
            const char c = static_cast<char>(input[i]);
            if (c == '\r' || c == '\n' || c == '\0') break;
            key += c;
        }
        keys.push_back(key);
    }
    keys.emplace_back("*NOTAKEY");
    return keys;
}

void read_texts(Input input) {
    write_scratch_file(kFile, input);
    game::clear_keyed_text_cache();
    const std::vector<std::string> keys = keys_of(input);
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& key : keys) {
            game::message_buffer[0] = '\0';
            game::king_text(key.c_str());
        }
    }
    if (game::open_text_file(kFile)) {
        char line[81];
        while (game::read_line(line, sizeof line) >= 0) {
        }
        game::close_text_file();
    }
}

}  // namespace

void feed_keyed_text(const uint8_t* data, size_t size) {
    static const bool started = [] {
        init_conventional_memory();
        use_scratch_directories();
        const char* values[] = {"Babylonians", "Zulus with a long name", "1234567890123456789012",
                                "$US$THEM", "$RPLC2"};
        for (int i = 0; i < game::kSubstitutionCount; ++i) game::set_substitution_value(i, values[i]);
        return true;
    }();
    (void)started;
    run_guarded(read_texts, Input(data, size));
}

}  // namespace fuzz
