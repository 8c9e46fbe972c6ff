// The text of a fixed-size name field of the game state, which need not
// end within the field.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace game {

inline std::string field_text(const char* field, size_t size) {
    return std::string(field, strnlen(field, size));
}

}  // namespace game
