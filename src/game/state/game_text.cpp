// Text builders: each appends to the message buffer, never past its end.
#include <cstdio>
#include <cstring>

#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"

namespace game {

namespace {

// Text is appended at the current terminator and clipped to leave one byte for the zero. A buffer
// with no zero before size-1 counts as full, and a zero size writes nothing.
void append_bytes(const char* text, size_t length) {
    char* buffer = message_text();
    size_t size = message_text_size();
    if (size == 0) return;
    size_t used = strnlen(buffer, size - 1);
    size_t room = size - 1 - used;
    if (length > room) length = room;
    std::memcpy(buffer + used, text, length);
    buffer[used + length] = 0;
}

}  // namespace

void append_text(const char* text) {
    append_bytes(text, std::strlen(text));
}

void append_number(int16_t value) {
    char digits[8];
    // Eight bytes hold any int16 with its sign and zero, for example -32768.
    std::snprintf(digits, sizeof digits, "%d", value);
    append_text(digits);
}

void append_population(int32_t n) {
    // Sizes of a whole empire run past a word: the text is built in 32 bits.
    char text[24];
    // Here n counts tens of thousands. 1234 prints "12,34" then "0,000", giving 12,340,000, and 7
    // gives 70,000.
    if (n >= 100)
        std::snprintf(text, sizeof text, "%ld,%02ld", long(n / 100), long(n % 100));
    else
        std::snprintf(text, sizeof text, "%ld", long(n % 100));
    append_text(text);
    append_text("0,000");
}

int32_t citizen_sum(int16_t slot) {
    int32_t total = 0;
    for (const CityRecord& city : game_state.cities) {
        if (city.status == -1 || city.owner != slot) continue;
        // A city of size s counts 1+2+...+s, so size 4 adds 10.
        total += int32_t(city.size) * (city.size + 1) / 2;
    }
    return total;
}

int16_t citizen_total(int16_t slot) {
    const int32_t total = citizen_sum(slot);
    append_population(total);
    // The returned value is cut to 16 bits, while the text keeps the full 32-bit sum.
    return int16_t(total);
}

void append_date() {
    int16_t year = game_state.year;
    // BC years are stored negative: -4000 prints "4000 BC".
    append_number(year < 0 ? int16_t(-year) : year);
    append_text(year < 0 ? " BC" : " AD");
}

void append_city_name(int16_t city) {
    if (city < 0 || city >= kCityCount) {
        append_text("NONE");
        return;
    }
    // `name_index` selects the row of `city_names`, and `strnlen` stops at the 13-byte field even
    // without a zero.
    const char* name = game_state.city_names[game_state.cities[city].name_index];
    append_bytes(name, strnlen(name, kCityNameSize));
}

}  // namespace game
