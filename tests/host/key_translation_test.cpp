/*
 * Checks that translate_key turns an SDL scan code plus modifier mask into a 16-bit BIOS key word,
 * scan code in the high byte and character in the low byte. A result of 0 means the combination
 * gives no key. Each case runs as its own test, named by its name field.
 */
#include <SDL3/SDL_keycode.h>
#include <SDL3/SDL_scancode.h>
#include <gtest/gtest.h>

#include "host/key_translation.h"

namespace {

// One table row: the test name, the physical key, the modifier mask held and the expected word.
struct KeyCase {
    // Used as the generated test's name, so it must be unique and contain only letters, digits and
    // underscores.
    const char* name;
    SDL_Scancode key;
    SDL_Keymod modifiers;
    uint16_t code;
};

class KeyTranslationTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslationTest, gives_the_bios_code) {
    const KeyCase& c = GetParam();
    // On failure the actual word is printed in hex to match the table's literals.
    EXPECT_EQ(translate_key(c.key, c.modifiers), c.code)
        << std::hex << "got 0x" << translate_key(c.key, c.modifiers);
}

// Left and right variants of each modifier appear in the table, so both sides of shift, control
// and alt are exercised.
constexpr SDL_Keymod kNone = SDL_KMOD_NONE, kShift = SDL_KMOD_LSHIFT, kRShift = SDL_KMOD_RSHIFT,
                     kCtrl = SDL_KMOD_LCTRL, kRCtrl = SDL_KMOD_RCTRL, kAlt = SDL_KMOD_LALT,
                     kRAlt = SDL_KMOD_RALT, kCaps = SDL_KMOD_CAPS;

// The table shows the rules: keypad digits act as cursor keys (keypad 4 equals left, 0x4B00),
// shift leaves cursor keys alone, and control gives its own codes, such as 0x7300 for left. F1 is
// 0x3B00, shift turns it into 0x5400, and F11, F12 and keypad 5 give 0. Caps lock affects only
// letters, and with shift it cancels back to lower case. Control letters carry their alphabet
// position (C gives 0x03, Z gives 0x1A), while alt gives a low byte of 0. Lone modifiers, print
// screen and the non-US backslash give 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslationTest,
    ::testing::Values(KeyCase{"left", SDL_SCANCODE_LEFT, kNone, 0x4B00},
                      KeyCase{"keypad_4", SDL_SCANCODE_KP_4, kNone, 0x4B00},
                      KeyCase{"shift_left", SDL_SCANCODE_LEFT, kShift, 0x4B00},
                      KeyCase{"control_left", SDL_SCANCODE_LEFT, kCtrl, 0x7300},
                      KeyCase{"alt_control_left", SDL_SCANCODE_LEFT, SDL_Keymod(kAlt | kCtrl), 0},
                      KeyCase{"control_home", SDL_SCANCODE_HOME, kRCtrl, 0x7700},
                      KeyCase{"control_keypad_9", SDL_SCANCODE_KP_9, kCtrl, 0x8400},
                      KeyCase{"control_page_down", SDL_SCANCODE_PAGEDOWN, kCtrl, 0x7600},
                      KeyCase{"control_up", SDL_SCANCODE_UP, kCtrl, 0},
                      KeyCase{"alt_up", SDL_SCANCODE_UP, kAlt, 0},
                      KeyCase{"keypad_2", SDL_SCANCODE_KP_2, kNone, 0x5000},
                      KeyCase{"keypad_period", SDL_SCANCODE_KP_PERIOD, kNone, 0x5300},
                      KeyCase{"insert", SDL_SCANCODE_INSERT, kShift, 0x5200},
                      KeyCase{"keypad_5", SDL_SCANCODE_KP_5, kNone, 0},
                      KeyCase{"f1", SDL_SCANCODE_F1, kNone, 0x3B00},
                      KeyCase{"shift_f1", SDL_SCANCODE_F1, kShift, 0x5400},
                      KeyCase{"control_f10", SDL_SCANCODE_F10, kCtrl, 0x6700},
                      KeyCase{"alt_f10", SDL_SCANCODE_F10, kRAlt, 0x7100},
                      KeyCase{"f11", SDL_SCANCODE_F11, kNone, 0},
                      KeyCase{"f12", SDL_SCANCODE_F12, kNone, 0},
                      KeyCase{"a", SDL_SCANCODE_A, kNone, 0x1E61},
                      KeyCase{"shift_a", SDL_SCANCODE_A, kShift, 0x1E41},
                      KeyCase{"caps_a", SDL_SCANCODE_A, kCaps, 0x1E41},
                      KeyCase{"caps_shift_a", SDL_SCANCODE_A, SDL_Keymod(kCaps | kRShift), 0x1E61},
                      KeyCase{"caps_1", SDL_SCANCODE_1, kCaps, 0x0231},
                      KeyCase{"shift_1", SDL_SCANCODE_1, kShift, 0x0221},
                      KeyCase{"shift_6", SDL_SCANCODE_6, kShift, 0x075E},
                      KeyCase{"control_c", SDL_SCANCODE_C, kCtrl, 0x2E03},
                      KeyCase{"control_z", SDL_SCANCODE_Z, kRCtrl, 0x2C1A},
                      KeyCase{"control_1", SDL_SCANCODE_1, kCtrl, 0},
                      KeyCase{"control_return", SDL_SCANCODE_RETURN, kCtrl, 0x1C0A},
                      KeyCase{"control_backspace", SDL_SCANCODE_BACKSPACE, kCtrl, 0x0E7F},
                      KeyCase{"control_keypad_enter", SDL_SCANCODE_KP_ENTER, kCtrl, 0},
                      KeyCase{"alt_x", SDL_SCANCODE_X, kAlt, 0x2D00},
                      KeyCase{"alt_2", SDL_SCANCODE_2, kAlt, 0x7900},
                      KeyCase{"alt_1", SDL_SCANCODE_1, kAlt, 0x7800},
                      KeyCase{"alt_equals", SDL_SCANCODE_EQUALS, kRAlt, 0x8300},
                      KeyCase{"alt_escape", SDL_SCANCODE_ESCAPE, kAlt, 0x0100},
                      KeyCase{"escape", SDL_SCANCODE_ESCAPE, kNone, 0x011B},
                      KeyCase{"tab", SDL_SCANCODE_TAB, kNone, 0x0F09},
                      KeyCase{"shift_tab", SDL_SCANCODE_TAB, kShift, 0x0F00},
                      KeyCase{"caps_tab", SDL_SCANCODE_TAB, kCaps, 0x0F09},
                      KeyCase{"return", SDL_SCANCODE_RETURN, kNone, 0x1C0D},
                      KeyCase{"keypad_enter", SDL_SCANCODE_KP_ENTER, kShift, 0x1C0D},
                      KeyCase{"backslash", SDL_SCANCODE_BACKSLASH, kShift, 0x2B7C},
                      KeyCase{"grave", SDL_SCANCODE_GRAVE, kShift, 0x297E},
                      KeyCase{"apostrophe", SDL_SCANCODE_APOSTROPHE, kShift, 0x2822},
                      KeyCase{"caps_semicolon", SDL_SCANCODE_SEMICOLON, kCaps, 0x273B},
                      KeyCase{"slash", SDL_SCANCODE_SLASH, kShift, 0x353F},
                      KeyCase{"keypad_divide", SDL_SCANCODE_KP_DIVIDE, kShift, 0x352F},
                      KeyCase{"keypad_multiply", SDL_SCANCODE_KP_MULTIPLY, kNone, 0x372A},
                      KeyCase{"keypad_minus", SDL_SCANCODE_KP_MINUS, kShift, 0x4A2D},
                      KeyCase{"keypad_plus", SDL_SCANCODE_KP_PLUS, kNone, 0x4E2B},
                      KeyCase{"space", SDL_SCANCODE_SPACE, kShift, 0x3920},
                      KeyCase{"p", SDL_SCANCODE_P, kNone, 0x1970},
                      KeyCase{"m", SDL_SCANCODE_M, kShift, 0x324D},
                      KeyCase{"right_bracket", SDL_SCANCODE_RIGHTBRACKET, kShift, 0x1B7D},
                      KeyCase{"left_shift_alone", SDL_SCANCODE_LSHIFT, kShift, 0},
                      KeyCase{"print_screen", SDL_SCANCODE_PRINTSCREEN, kNone, 0},
                      KeyCase{"non_us_backslash", SDL_SCANCODE_NONUSBACKSLASH, kNone, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
