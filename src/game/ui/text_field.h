// The one-line text field the player types names into.
#pragma once

#include <cstdint>

namespace game {

// Edits `buffer` (room for `width` + 1 characters) in a white field of
// `width` character cells at (x, y). Returns 1 for Enter or a click, 0 for
// Escape; the buffer keeps what was typed, without trailing spaces.
int16_t text_field(char* buffer, int16_t x, int16_t y, int16_t width);

}  // namespace game
