// The shared text buffer in which screens build their messages before the
// message box shows them. Every append is bounded: text that does not fit is
// cut, and the buffer always stays zero-terminated.
#pragma once

#include <cstdint>

namespace game {

inline constexpr int kMessageBufferSize = 6144;

extern char message_buffer[kMessageBufferSize];

// Empties the buffer.
void clear_message();
// Appends text, cut to the room left.
void append_message(const char* text);
// Appends one character when there is room.
void append_message_char(char ch);
// Appends a signed 16-bit number in decimal.
void append_message_number(int16_t value);
// Length of the text in the buffer.
uint16_t message_length();

}  // namespace game
