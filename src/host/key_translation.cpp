/*
 * Turns an SDL physical key and its modifier mask into a 16-bit BIOS code (scan code high, ASCII
 * low), where 0 means the key is dropped. The tables are searched in order: navigation keys, then
 * the main-row keys under alt, then character keys. A key found in an earlier table never reaches
 * a later one.
 */
#include "host/key_translation.h"

#include <SDL3/SDL_keycode.h>

#include "host/key_table.h"

namespace {

constexpr uint16_t kDropped = 0;
constexpr uint8_t kControlReturn = 0x0A;
constexpr uint8_t kControlBackspace = 0x7F;
constexpr uint16_t kShiftTab = 0x0F00;

uint16_t code(uint8_t scan, uint8_t ascii) {
    return uint16_t(scan << 8 | ascii);
}

bool is_letter(const CharacterKey& k) {
    return k.plain >= 'a' && k.plain <= 'z';
}

// The first matching modifier wins: alt, control, shift, none.
uint16_t translate_navigation(const NavigationKey& k, bool shift, bool control, bool alt) {
    uint8_t scan = alt ? k.alt : control ? k.control : shift ? k.shift : k.none;
    return scan ? code(scan, 0) : kDropped;
}

uint16_t translate_character(const CharacterKey& k, bool shift, bool control, bool alt, bool caps) {
    if (alt) return code(k.scan, 0);
    if (control) {
        // Control with a letter gives its control character: 'c' becomes 3.
        if (is_letter(k)) return code(k.scan, uint8_t(k.plain - 'a' + 1));
        if (k.key == SDL_SCANCODE_RETURN) return code(k.scan, kControlReturn);
        if (k.key == SDL_SCANCODE_BACKSPACE) return code(k.scan, kControlBackspace);
        return kDropped;
    }
    if (shift && k.key == SDL_SCANCODE_TAB) return kShiftTab;
    // Caps lock flips shift only for letters, so shift with caps lock on 'a' types the plain 'a'.
    bool shifted = shift != (caps && is_letter(k));
    return code(k.scan, shifted ? k.shifted : k.plain);
}

}  // namespace

uint16_t translate_key(uint32_t scancode, uint16_t modifiers) {
    const bool shift = modifiers & SDL_KMOD_SHIFT;
    const bool control = modifiers & SDL_KMOD_CTRL;
    const bool alt = modifiers & SDL_KMOD_ALT;
    const bool caps = modifiers & SDL_KMOD_CAPS;
    for (const NavigationKey& k : navigation_keys())
        if (k.key == scancode) return translate_navigation(k, shift, control, alt);
    if (alt) {
        uint8_t scan = kFirstAltRowScan;
        for (SDL_Scancode k : alt_row_keys()) {
            // The scan code counts up along the table: the third key gives 0x7A00.
            if (k == scancode) return code(scan, 0);
            ++scan;
        }
    }
    for (const CharacterKey& k : character_keys())
        if (k.key == scancode) return translate_character(k, shift, control, alt, caps);
    return kDropped;
}
