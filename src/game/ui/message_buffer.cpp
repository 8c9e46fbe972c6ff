/*
 * Holds one zero-terminated buffer; each append extends it from its current end and cuts what does
 * not fit, so the terminator always fits.
 */
#include "game/ui/message_buffer.h"

#include <cstdio>
#include <cstring>

namespace game {

char message_buffer[kMessageBufferSize];

void clear_message() {
    message_buffer[0] = '\0';
}

uint16_t message_length() {
    return uint16_t(strnlen(message_buffer, kMessageBufferSize - 1));
}

void append_message(const char* text) {
    size_t length = message_length();
    // Room leaves space for the terminator; with a full buffer it is 0 and only the terminator is
    // rewritten.
    size_t room = kMessageBufferSize - 1 - length;
    size_t count = strnlen(text, room);
    std::memcpy(message_buffer + length, text, count);
    message_buffer[length + count] = '\0';
}

void append_message_char(char ch) {
    const char text[2] = {ch, '\0'};
    append_message(text);
}

void append_message_number(int16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", int(value));
    append_message(text);
}

}  // namespace game
