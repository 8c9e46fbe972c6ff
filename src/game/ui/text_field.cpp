#include "game/ui/text_field.h"

#include <cstring>

#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "host/input.h"
#include "host/timing.h"
#include "video/fonts.h"

namespace game {

namespace {

constexpr int16_t kCellWidth = 7;
constexpr int16_t kBlinkTicks = 10;
constexpr uint16_t kKeyLeft = 0x4B00;
constexpr uint16_t kKeyRight = 0x4D00;
constexpr uint16_t kKeyInsert = 0x5200;
constexpr uint16_t kKeyDelete = 0x5300;

// Pixel offset of cell `cell` when the text is set in the font's own
// widths (a fixed 7-pixel cell per letter spreads narrow letters apart).
int16_t cell_offset(const char* buffer, int16_t cell) {
    int16_t offset = 0;
    for (int16_t i = 0; i < cell; ++i)
        offset = int16_t(offset + char_width(screen_port.font, uint8_t(buffer[i])));
    return offset;
}

void draw_field(const char* buffer, int16_t x, int16_t y, int16_t width, int16_t cursor,
                bool cursor_lit) {
    pointer_off();
    fill_box(x, y, int16_t(x + width * kCellWidth), int16_t(y + 10), 15);
    draw_frame(int16_t(x - 1), int16_t(y - 1), int16_t(width * kCellWidth + 3), 13, 0);
    if (cursor_lit) {
        int16_t cx = int16_t(x + 1 + cell_offset(buffer, cursor));
        int16_t cw = char_width(screen_port.font, uint8_t(buffer[cursor]));
        if (buffer[cursor] == ' ' || cw <= 0) cw = kCellWidth - 1;
        fill_box(int16_t(cx - 1), int16_t(y + 1), int16_t(cx + cw - 1), int16_t(y + 9), 11);
    }
    draw_text_transparent(buffer, int16_t(x + 1), int16_t(y + 2), 0);
    pointer_on();
}

}  // namespace

int16_t text_field(char* buffer, int16_t x, int16_t y, int16_t width) {
    if (width <= 0) return 0;
    size_t length = std::strlen(buffer);
    if (length > size_t(width)) length = size_t(width);
    for (size_t i = length; i < size_t(width); ++i) buffer[i] = ' ';
    buffer[width] = '\0';

    int16_t cursor = 0;
    bool first_character = true;
    // Set once a letter went into the last cell: further letters are
    // refused instead of overwriting it, so a long name is cut, not garbled.
    bool full = false;
    bool lit = true;
    int16_t ticks = 0;
    int16_t result = 1;
    flush_input();
    draw_field(buffer, x, y, width, cursor, lit);
    for (;;) {
        poll_mouse();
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
            std::memmove(buffer + cursor + 1, buffer + cursor, size_t(width - cursor - 1));
            buffer[cursor] = ' ';
        } else if (key == kKeyDelete) {
            std::memmove(buffer + cursor, buffer + cursor + 1, size_t(width - cursor - 1));
            buffer[width - 1] = ' ';
        } else if (key == 8 && full) {
            // After the last cell was filled the cursor stands past the
            // text: Backspace takes that last letter.
            buffer[width - 1] = ' ';
        } else if (key == 8) {
            if (cursor > 0) {
                --cursor;
                std::memmove(buffer + cursor, buffer + cursor + 1, size_t(width - cursor - 1));
                buffer[width - 1] = ' ';
            }
        } else if (key >= 32 && key <= 127) {
            if (full) continue;
            if (first_character) std::memset(buffer, ' ', size_t(width));
            first_character = false;
            buffer[cursor] = char(key);
            if (cursor < width - 1)
                ++cursor;
            else
                full = true;
        } else {
            continue;
        }
        if (key < 32 || key > 127) full = false;
        lit = true;
        ticks = 0;
        draw_field(buffer, x, y, width, cursor, lit);
    }
    int16_t end = width;
    while (end > 0 && buffer[end - 1] == ' ') --end;
    buffer[end] = '\0';
    return result;
}

}  // namespace game
