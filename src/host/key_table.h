// The key translation data: SDL physical keys to IBM PC BIOS key codes.
#pragma once

#include <SDL3/SDL_scancode.h>

#include <cstdint>
#include <span>

// Navigation and function keys: a scan code for each modifier; 0 drops the
// key under that modifier.
struct NavigationKey {
    SDL_Scancode key;
    uint8_t none, shift, control, alt;
};

// Keys that type a character: PC scan code, plain and shifted ASCII.
struct CharacterKey {
    SDL_Scancode key;
    uint8_t scan;
    uint8_t plain;
    uint8_t shifted;
};

// Main-row keys 1 to 9, 0, minus and equals, which give 0x7800 to 0x8300
// with alt, in this order.
inline constexpr uint8_t kFirstAltRowScan = 0x78;

std::span<const NavigationKey> navigation_keys();
std::span<const CharacterKey> character_keys();
std::span<const SDL_Scancode> alt_row_keys();
