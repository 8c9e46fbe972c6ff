/*
 * Keeps the game's mouse state and the pointer's nesting counter, and reads keys through the host
 * input layer. The pointer is hidden only when the counter falls from 1 and shown only when it
 * rises to 1, so matched off and on calls nest. read_game_key folds the other cursor codes into
 * plain scan codes and keeps keypad digits whole. Any other key comes back as its character, or as
 * its scan code alone.
 */
#include "game/ui/ui_input.h"

#include "host/input.h"
#include "host/timing.h"
#include "video/mouse_pointer.h"

namespace game {

GameMouse game_mouse;
bool mouse_in_use = false;

namespace {

int16_t g_pointer_counter = 0;

// Alternative codes of the cursor keys and what they fold into.
struct KeyFold {
    uint16_t from;
    uint16_t to;
};
constexpr KeyFold kKeyFolds[] = {{0x475C, 0x4700}, {0x487E, 0x4800}, {0x4B7C, 0x4B00},
                                 {0x4B43, 0x4B00}, {0x4D46, 0x4D00}, {0x5060, 0x5000}};

// The keypad digits come back whole.
constexpr uint16_t kKeypadDigits[] = {0x4737, 0x4838, 0x4939, 0x4B34,
                                      0x4D36, 0x4F31, 0x5032, 0x5133};

}  // namespace

void poll_mouse() {
    if (!mouse_in_use) {
        game_mouse = GameMouse{0, 0, 0};
        return;
    }
    uint16_t presses = read_mouse_presses();
    // Presses reported since the last read are ORed with the buttons held now.
    game_mouse.buttons = uint16_t(presses | mouse_buttons());
    mouse_position(&game_mouse.x, &game_mouse.y);
}

void pointer_off() {
    if (mouse_present() && g_pointer_counter == 1) hide_pointer();
    --g_pointer_counter;
}

void pointer_on() {
    ++g_pointer_counter;
    if (mouse_present() && g_pointer_counter == 1) show_pointer();
}

int16_t pointer_counter() {
    return g_pointer_counter;
}
void reset_pointer_counter() {
    g_pointer_counter = 0;
}

void flush_input() {
    while (key_available()) read_game_key();
    do {
        poll_mouse();
    } while (game_mouse.buttons & 3);
}

uint16_t read_game_key() {
    uint16_t key = read_key();
    for (const KeyFold& fold : kKeyFolds)
        if (key == fold.from) return fold.to;
    for (uint16_t digit : kKeypadDigits)
        if (key == digit) return key;
    // A key with a character returns only that character, so 0x1E61 gives 0x61; a key whose low
    // byte is 0 returns its scan code times 256.
    uint8_t ch = uint8_t(key);
    if (ch != 0) return ch;
    return uint16_t(key & 0xFF00);
}

void wait_ticks(int16_t n) {
    take_vblank_count();
    // Spins until the retrace count reaches n, so n of 0 or less returns after the first read.
    while (int16_t(read_vblank_count()) < n) {
    }
}

int16_t wait_for_key_or_click() {
    flush_input();
    for (;;) {
        poll_mouse();
        if (game_mouse.buttons & 3) return game_mouse.y;
        if (key_available()) {
            uint8_t ch = read_char();
            // A zero character marks an extended key, and the second read returns its scan code.
            if (ch != 0) return ch;
            return read_char();
        }
    }
}

}  // namespace game
