/*
 * Draws the shared message buffer wrapped on screen and uses it for notes, refusal explanations
 * and help pages. Each entry point clears the buffer, fills it from a keyed text file, draws it
 * over a saved screen and restores the screen after a key or click.
 */
#include "game/ui/notes.h"

#include <cstring>

#include "game/ui/keyed_text.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "game/state/game_state.h"
#include "video/drawing.h"
#include "video/fonts.h"

namespace game {

namespace {

// Lines starting below this y are not drawn but still advance y.
constexpr int16_t kLowestLine = 192;

void draw_segment(const char* start, size_t length, int16_t x, int16_t y, uint8_t colour) {
    char line[256];
    if (length > sizeof line - 1) length = sizeof line - 1;
    std::memcpy(line, start, length);
    line[length] = '\0';
    draw_text_transparent(line, x, y, colour);
}

// The panel of a note or an error with the message buffer in it.
void show_panel(int16_t lines, uint8_t fill, uint8_t frame) {
    pointer_off();
    save_screen();
    // Six pixels per reported line plus ten: five lines give a panel 40 high.
    int16_t height = int16_t(6 * lines + 10);
    fill_rect(screen_port, 56, 16, 208, height, fill);
    draw_frame(56, 16, 208, height, frame);
    set_font(2);
    draw_centred_text("--- Dominara Note ---", 160, 19, 0);
    draw_wrapped_text(32, 64, 25, 15);
    set_font(1);
    wait_for_key_or_click();
    restore_screen();
    pointer_on();
}

}  // namespace

int16_t draw_wrapped_text(int16_t width_in_chars, int16_t x, int16_t y, uint8_t colour) {
    const int16_t line_height = int16_t(font_height(screen_port.font));
    const int32_t limit = 8 * int32_t(width_in_chars);
    const char* text = message_buffer;
    size_t start = 0;
    long brk = -1;  // last space, line feed or "^" of the current line
    int32_t width = 0;
    size_t i = start;
    while (text[i] != '\0') {
        char ch = text[i];
        width += char_width(screen_port.font, uint8_t(ch));
        if (ch == ' ' || ch == '\n' || ch == '^') brk = long(i);
        if (ch == '\n' || ch == '^' || width > limit) {
            // A word longer than the line breaks before the current
            // character instead of at a break point of an earlier line.
            bool at_break = brk >= long(start);
            // If the limit is passed with no break point on this line and i equals start, the
            // segment takes that one character, so every line advances.
            size_t end = at_break ? size_t(brk) : (i > start ? i : i + 1);
            if (y <= kLowestLine) draw_segment(text + start, end - start, x, y, colour);
            y = int16_t(y + line_height);
            width = 0;
            size_t next = at_break ? end + 1 : end;
            // After "^" one more character is skipped too, unless the text ends there.
            if (ch == '^' && text[next] != '\0') ++next;
            start = next;
            brk = -1;
            i = start;
            continue;
        }
        ++i;
    }
    // A last line with no break after it is drawn here.
    if (width > 0 && y <= kLowestLine) {
        draw_segment(text + start, i - start, x, y, colour);
        y = int16_t(y + line_height);
    }
    return y;
}

void show_note(const char* key) {
    // Shows nothing unless Instant Advice is on and the year is negative.
    if ((game_state.game_options & kOptionInstantAdvice) == 0 || game_state.year >= 0) return;
    clear_message();
    int16_t lines = read_keyed_text("help.txt", key);
    substitute_values();
    show_panel(lines, 2, 10);
}

void show_error(const char* key) {
    if (acting_player != game_state.human_player) return;
    clear_message();
    int16_t lines = read_keyed_text("error.txt", key);
    substitute_values();
    show_panel(lines, 4, 12);
}

void show_help_topic(const char* name) {
    char key[64] = "*";
    // The cap leaves room for the leading "*" and the terminator; only ASCII lowercase letters are
    // then raised.
    std::strncat(key, name, sizeof key - 2);
    for (char* p = key; *p != '\0'; ++p)
        if (*p >= 'a' && *p <= 'z') *p = char(*p - 'a' + 'A');
    clear_message();
    // When the topic is not found nothing is drawn, yet the help request is still cleared.
    if (read_keyed_text("help.txt", key) >= 0) {
        pointer_off();
        save_screen();
        fill_rect(screen_port, 0, 0, 320, 200, 2);
        draw_centred_text(key, 160, 192, 0);
        draw_wrapped_text(32, 32, 32, 15);
        wait_for_key_or_click();
        restore_screen();
        pointer_on();
    }
    dialog_help_requested = false;
}

}  // namespace game
