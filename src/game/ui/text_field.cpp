/*
 * Runs a modal one-line editor over a caller's buffer: the text is padded with spaces to width for
 * editing, redrawn after each handled key and every ten idle ticks to blink the cursor cell, and
 * trimmed of trailing spaces at the end. Enter or a mouse button returns 1, Escape returns 0, and
 * either way the edited text stays in the buffer.
 */
#include "game/ui/text_field.h"

#include <cstring>

#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "host/input.h"
#include "host/timing.h"

namespace game {

namespace {

constexpr int16_t kCellWidth = 7;
constexpr int16_t kBlinkTicks = 10;
constexpr uint16_t kKeyLeft = 0x4B00;
constexpr uint16_t kKeyRight = 0x4D00;
constexpr uint16_t kKeyInsert = 0x5200;
constexpr uint16_t kKeyDelete = 0x5300;

void draw_field(const char* buffer, int16_t x, int16_t y, int16_t width, int16_t cursor,
                bool cursor_lit) {
    pointer_off();
    fill_box(x, y, int16_t(x + width * kCellWidth), int16_t(y + 10), 15);
    draw_frame(int16_t(x - 1), int16_t(y - 1), int16_t(width * kCellWidth + 3), 13, 0);
    if (cursor_lit) {
        int16_t cx = int16_t(x + cursor * kCellWidth);
        fill_box(cx, int16_t(y + 1), int16_t(cx + kCellWidth - 1), int16_t(y + 9), 11);
    }
    char cell[2] = {0, 0};
    for (int16_t i = 0; i < width; ++i) {
        cell[0] = buffer[i];
        if (cell[0] != ' ')
            draw_text_transparent(cell, int16_t(x + 1 + i * kCellWidth), int16_t(y + 2), 0);
    }
    pointer_on();
}

}  // namespace

int16_t text_field(char* buffer, int16_t x, int16_t y, int16_t width) {
    if (width <= 0) return 0;
    size_t length = std::strlen(buffer);
    if (length > size_t(width)) length = size_t(width);
    // Text is padded with spaces or cut at width, so the buffer must hold width + 1 bytes.
    for (size_t i = length; i < size_t(width); ++i) buffer[i] = ' ';
    buffer[width] = '\0';

    int16_t cursor = 0;
    // The first printable key blanks the whole old text, so typing replaces the given text instead
    // of editing it.
    bool first_character = true;
    bool lit = true;
    int16_t ticks = 0;
    int16_t result = 1;
    flush_input();
    draw_field(buffer, x, y, width, cursor, lit);
    for (;;) {
        poll_mouse();
        // Either of the two lowest mouse button bits accepts the field like Enter.
        if (game_mouse.buttons & 3) {
            flush_input();
            break;
        }
        if (!key_available()) {
            wait_ticks(1);
            if (++ticks >= kBlinkTicks) {
                ticks = 0;
                lit = !lit;
                draw_field(buffer, x, y, width, cursor, lit);
            }
            continue;
        }
        uint16_t key = read_game_key();
        if (key == 13) break;
        if (key == 27) {
            result = 0;
            break;
        }
        if (key == kKeyLeft) {
            if (cursor > 0) --cursor;
        } else if (key == kKeyRight) {
            if (cursor < width - 1) ++cursor;
        } else if (key == kKeyInsert) {
            // Insert opens a blank at the cursor and pushes the rest right, dropping the last
            // character.
            std::memmove(buffer + cursor + 1, buffer + cursor, size_t(width - cursor - 1));
            buffer[cursor] = ' ';
        } else if (key == kKeyDelete) {
            std::memmove(buffer + cursor, buffer + cursor + 1, size_t(width - cursor - 1));
            buffer[width - 1] = ' ';
        } else if (key == 8) {
            // Backspace steps left and then deletes like Delete; at cell 0 it does nothing.
            if (cursor > 0) {
                --cursor;
                std::memmove(buffer + cursor, buffer + cursor + 1, size_t(width - cursor - 1));
                buffer[width - 1] = ' ';
            }
        } else if (key >= 32 && key <= 127) {
            if (first_character) std::memset(buffer, ' ', size_t(width));
            first_character = false;
            buffer[cursor] = char(key);
            // On the last cell the cursor stays put, so further typing overwrites that character.
            if (cursor < width - 1) ++cursor;
        } else {
            // Other keys neither change the field nor restart the blink.
            continue;
        }
        lit = true;
        ticks = 0;
        draw_field(buffer, x, y, width, cursor, lit);
    }
    // Trailing spaces are removed, even ones the player typed, so an all-space field becomes
    // empty.
    int16_t end = width;
    while (end > 0 && buffer[end - 1] == ' ') --end;
    buffer[end] = '\0';
    return result;
}

}  // namespace game
