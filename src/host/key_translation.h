// The BIOS key code of an SDL key press.
#pragma once

#include <cstdint>

// Translates an SDL scancode and modifier state to a BIOS key code; 0 when
// the key is dropped.
uint16_t translate_key(uint32_t scancode, uint16_t modifiers);
