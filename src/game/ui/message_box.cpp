/*
 * Lays out and runs text boxes: every entry point ends in run_box, which splits the text into
 * lines and options, sizes and draws the box, then waits in choose for a mouse or key choice and
 * flashes it. The dialog_* globals are settings a caller sets just before a box; run_box ends with
 * reset_dialog_settings, so most of them last for one box. The wrappers differ in what they keep:
 * message_box flushes pending input, the saved forms restore the screen, and the lower form
 * restores the bottom 72 rows. link_message_box_to_game hands the entry points to the game through
 * game_links.
 */
#include "game/ui/message_box.h"

#include <algorithm>
#include <cstring>

#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "host/input.h"
#include "video/drawing.h"
#include "video/fonts.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace game {

// Option highlighted first, clamped to the options; -1 starts at the first.
int16_t dialog_default = -1;
// 0 to 6 indexes the headings and draws an advisor panel for boxes at even y; -1 for none.
int16_t dialog_advisor = -1;
// Bit n disables option n, which is drawn in colour 3 and cannot be chosen; options from 32 on are
// never disabled.
uint32_t dialog_disabled_mask = 0;
// Bit n puts ^ in place of the first character of option n.
uint32_t dialog_checked_mask = 0;
bool dialog_message_only = false;
// Also stops the box from choosing; reset_dialog_settings leaves it set.
bool dialog_ok_button = false;
bool dialog_help_available = false;
// The box is drawn and run_box returns -1 without waiting.
bool dialog_return_at_once = false;
// Called on every turn of the choice loop.
void (*dialog_idle)() = nullptr;
// Cleared when a box opens; the right button or Alt+H sets it.
bool dialog_help_requested = false;
// Forces a line height of 8.
bool leader_portrait_shown = false;
uint16_t advisor_icons[3];

namespace {

// Text past 64 lines is dropped, a line is cut to 159 characters, and only the first 32 options
// have hot keys.
constexpr int kMaxLines = 64;
constexpr int kLineLength = 160;
constexpr int kHotKeyCount = 32;
constexpr int16_t kScreenBottom = 199, kScreenRight = 319;
constexpr int16_t kPanelTextBottom = 192;
constexpr int16_t kTextTop = 5;  // first row at y + 5
constexpr uint16_t kHelpFont = 2;
constexpr uint8_t kHelpColour = 10;
constexpr const char* kHelpNote = "(HELP AVAILABLE)";

constexpr uint16_t kKeyReturn = 0x0D;
constexpr uint16_t kKeyEscape = 0x1B;
constexpr uint16_t kKeySpace = 0x20;
// Extended keys carry their code in the high byte with a zero low byte.
constexpr uint16_t kKeyUp = 0x4800;
constexpr uint16_t kKeyDown = 0x5000;
constexpr uint16_t kKeyAltH = 0x2300;
constexpr uint16_t kKeyAltV = 0x2F00;

// The first three get " report:" appended and a sprite from advisor_icons; the others a 40-by-60
// picture from page 2.
constexpr const char* kAdvisorHeadings[7] = {"Spies",
                                             "Diplomats",
                                             "Travelers",
                                             "Defense Minister:",
                                             "Domestic Advisor:",
                                             "Foreign Minister:",
                                             "Science Advisor:"};

struct BoxLine {
    char text[kLineLength];
    int16_t option;  // option index, -1 for a plain line
};

// run_box keeps one static Box and resets it for each call.
struct Box {
    BoxLine lines[kMaxLines];
    int16_t line_count = 0;
    int16_t option_count = 0;
    int16_t option_line[kMaxLines];
    char hot_keys[kHotKeyCount];
    int16_t x = 0, y = 0;
    int16_t line_height = 8;
    int16_t text_width = 0;  // widest line
    int16_t width = 0, height = 0;
    // "(HELP AVAILABLE)": its own row under the last line, or the right end
    // of the title line when the screen ends below the box.
    int16_t note_x = 0, note_y = 0, note_width = 0, note_height = 0;
    uint8_t box_colour = 7;
    uint8_t title_colour = 15;
};

bool is_disabled(int16_t option) {
    return option >= 0 && option < 32 && (dialog_disabled_mask >> option) & 1;
}

// Splits the text into the lines that fit below y.
void parse_text(Box& box, const char* text) {
    uint16_t height = font_height(screen_port.font);
    box.line_height = int16_t(height == 9 || height == 0 || leader_portrait_shown ? 8 : height);
    // A box with its own panel keeps the panel's frame on the screen (rows
    // down to y 192); a box without one (odd y) shows every line whose row
    // ends on the screen: the limit of the panel cut the fourth line of the
    // questions drawn at y 161 although it fits.
    const int16_t bottom = (box.y & 1) == 0 ? kPanelTextBottom : kScreenBottom + 1 - kTextTop;
    // At y 161 with 8-pixel lines: (195 - 161) / 8 = 4 lines without a panel, (192 - 161) / 8 = 3
    // with one.
    int16_t limit = std::clamp<int16_t>(int16_t((bottom - box.y) / box.line_height), 0, kMaxLines);
    const char* p = text;
    while (*p != '\0' && box.line_count < limit) {
        const char* end = std::strchr(p, '\n');
        size_t length = end ? size_t(end - p) : std::strlen(p);
        BoxLine& line = box.lines[box.line_count];
        size_t kept = std::min(length, size_t(kLineLength - 1));
        std::memcpy(line.text, p, kept);
        line.text[kept] = '\0';
        line.option = -1;
        if (end && (p[0] == ' ' || p[0] == '_')) {
            line.option = box.option_count;
            box.option_line[box.option_count] = box.line_count;
            if (box.option_count < kHotKeyCount) box.hot_keys[box.option_count] = p[1];
            if (box.option_count < 32 && (dialog_checked_mask >> box.option_count) & 1)
                line.text[0] = '^';
            ++box.option_count;
        }
        ++box.line_count;
        // A last line without a newline ends the loop, since p then points at the terminator.
        p = end ? end + 1 : p + length;
    }
}

int16_t row_y(const Box& box, int16_t line) {
    return int16_t(box.y + 5 + line * box.line_height);
}

// The heading goes 4 pixels above the box with an underline in colour 11; the picture sits in the
// 42-pixel margin draw_box adds on the left.
void draw_heading(const Box& box) {
    char heading[32];
    std::strcpy(heading, kAdvisorHeadings[dialog_advisor]);
    if (dialog_advisor <= 2) std::strcat(heading, " report:");
    int16_t hx = int16_t(box.x + 5), hy = int16_t(box.y - 4);
    draw_text_transparent(heading, hx, hy, 15);
    int16_t under = int16_t(hy + font_height(screen_port.font));
    draw_screen_line(hx, under, int16_t(hx + text_width(heading) - 1), under, 11);
    if (dialog_advisor <= 2) {
        draw_sprite(screen_port, int16_t(box.x - 41), int16_t(box.y - 7),
                    advisor_icons[dialog_advisor]);
    } else {
        DrawPort map = page_port(2);
        // Advisor 3 takes x 160, advisor 6 x 280.
        copy_rect(map, int16_t(40 + 40 * dialog_advisor), 140, 40, 60, screen_port,
                  int16_t(box.x - 41), int16_t(box.y - 7));
    }
}

void draw_ok_button(const Box& box) {
    int16_t bx = int16_t(box.x + box.width - 22), by = int16_t(box.y + box.height - 11);
    fill_box(bx, by, int16_t(bx + 18), int16_t(by + 9), 7);
    draw_bevel(bx, by, 18, 9, 15, 8);
    draw_centred_text("OK", int16_t(bx + 10), int16_t(by + 2), 0);
}

// Places the help note so that it covers no line: a row of its own under
// the options, or beside the title when that row would leave the screen.
void place_help_note(Box& box) {
    uint16_t font = screen_port.font;
    set_font(kHelpFont);
    box.note_width = int16_t(text_width(kHelpNote) + 2);
    set_font(font);
    box.note_height = int16_t(font_height(kHelpFont) + 1);
    int16_t below = int16_t(row_y(box, box.line_count));
    // The own row fits when its last pixel row is at most 198; a box with no lines always takes
    // it.
    if (below + box.note_height - 1 <= kScreenBottom - 1 || box.line_count == 0) {
        box.width = std::max<int16_t>(box.width, int16_t(box.note_width + 8));
        box.height = int16_t(box.height + box.note_height);
        box.note_y = below;
    } else {
        int16_t title = text_width(box.lines[0].text);
        box.width = std::max<int16_t>(box.width, int16_t(5 + title + 6 + box.note_width + 3));
        box.note_y = int16_t(row_y(box, 0) + 1);
    }
    // Right-aligned inside the box, but never past the screen's right edge.
    box.note_x = std::min<int16_t>(int16_t(box.x + box.width - box.note_width - 2),
                                   int16_t(kScreenRight + 1 - box.note_width));
}

// The note on a dark plate, readable over any box or background.
void draw_help_note(const Box& box) {
    uint16_t font = screen_port.font;
    fill_box(box.note_x, box.note_y, int16_t(box.note_x + box.note_width - 1),
             int16_t(box.note_y + box.note_height - 1), 0);
    set_font(kHelpFont);
    draw_text_transparent(kHelpNote, int16_t(box.note_x + 1), int16_t(box.note_y + 1), kHelpColour);
    set_font(font);
}

// Width is the widest line plus 8, height the lines times line height plus 6, before the help
// note. Boxes at odd y get no panel and take their colour from the pixel at their top-left corner;
// a colour 15 background makes plain lines colour 3.
void draw_box(Box& box) {
    for (int16_t i = 0; i < box.line_count; ++i)
        box.text_width = std::max(box.text_width, text_width(box.lines[i].text));
    box.width = int16_t(box.text_width + 8);
    box.height = int16_t(box.line_count * box.line_height + 6);
    if (dialog_help_available) place_help_note(box);
    bool even = (box.y & 1) == 0;
    box.box_colour = even ? 7 : get_pixel(0, box.x, box.y);
    box.title_colour = box.box_colour == 15 ? 3 : 15;
    pointer_off();
    if (even) {
        // An advisor panel reaches 42 pixels left and 8 up and is at least 61 pixels tall.
        if (dialog_advisor >= 0 && dialog_advisor <= 6) {
            draw_panel(int16_t(box.x - 42), int16_t(box.y - 8), int16_t(box.width + 42),
                       std::max<int16_t>(int16_t(box.height + 8), 61), 7);
            draw_heading(box);
        } else {
            draw_panel(box.x, box.y, box.width, box.height, 7);
        }
    }
    for (int16_t i = 0; i < box.line_count; ++i) {
        const BoxLine& line = box.lines[i];
        uint8_t colour = line.option < 0 ? box.title_colour : is_disabled(line.option) ? 3 : 0;
        draw_text_transparent(line.text, int16_t(box.x + 5), row_y(box, i), colour);
    }
    if (dialog_help_available) draw_help_note(box);
    if (dialog_ok_button) draw_ok_button(box);
    pointer_on();
}

// Shows or hides the highlight of `option`: inside its row the box colour
// becomes 11, and the colour 3 of a disabled option's text becomes 22 (8 in
// the box at y 139) so that it stays readable; hiding swaps back.
void highlight(const Box& box, int16_t option, bool on) {
    if (option < 0 || option >= box.option_count) return;
    int16_t top = row_y(box, box.option_line[option]);
    int16_t hx = int16_t(box.x + 3);
    uint16_t w = uint16_t(box.text_width + 5), h = uint16_t(box.line_height);
    uint8_t grey = box.y == 139 ? 8 : 22;
    bool second_pair = (box.y & 1) == 0;
    pointer_off();
    if (on) {
        replace_colour(screen_port, hx, top, w, h, box.box_colour, 11);
        if (second_pair) replace_colour(screen_port, hx, top, w, h, 3, grey);
    } else {
        replace_colour(screen_port, hx, top, w, h, 11, box.box_colour);
        if (second_pair) replace_colour(screen_port, hx, top, w, h, grey, 3);
    }
    pointer_on();
}

// The option under the pointer, or -1.
int16_t option_at(const Box& box, int16_t px, int16_t py) {
    // The pointer may stand up to width + 1 right of x; rows map to lines by line height, and
    // plain lines give -1.
    if (px < box.x || px > box.x + box.width + 1) return -1;
    int16_t dy = int16_t(py - (box.y + 5));
    if (dy < 0) return -1;
    int16_t line = int16_t(dy / box.line_height);
    if (line >= box.line_count) return -1;
    return box.lines[line].option;
}

void toggle_sound() {
    game_state.game_options ^= kOptionSound;
    // Turning sound off calls play_sound(0, 0) when that link is set.
    if ((game_state.game_options & kOptionSound) == 0 && game_links().play_sound)
        game_links().play_sound(0, 0);
}

// The choice loop; returns the chosen option or -1.
int16_t choose(Box& box) {
    // Without options, with message_only or with an OK button, any click or any key but Alt+V
    // closes the box with -1; Alt+H also requests help.
    bool choosing = box.option_count > 0 && !dialog_message_only && !dialog_ok_button;
    int16_t selected = 0;
    if (choosing) {
        selected = std::clamp<int16_t>(dialog_default < 0 ? 0 : dialog_default, 0,
                                       int16_t(box.option_count - 1));
        highlight(box, selected, true);
    }
    auto select = [&](int16_t option) {
        if (option == selected || !choosing) return;
        highlight(box, selected, false);
        selected = option;
        highlight(box, selected, true);
    };
    for (;;) {
        if (dialog_idle) dialog_idle();
        poll_mouse();
        // While a button is held the highlight follows the enabled option under the pointer; on
        // release over an enabled option the highlighted one is returned, elsewhere -1.
        if (game_mouse.buttons & 3) {
            do {
                if (game_mouse.buttons & 2) dialog_help_requested = true;
                int16_t option = option_at(box, game_mouse.x, game_mouse.y);
                if (option >= 0 && !is_disabled(option)) select(option);
                poll_mouse();
            } while (game_mouse.buttons & 3);
            int16_t option = option_at(box, game_mouse.x, game_mouse.y);
            if (!choosing || option < 0 || is_disabled(option)) return -1;
            return selected;
        }
        // Without a key the loop keeps polling, calling dialog_idle each time.
        if (!key_available()) continue;
        uint16_t key = read_game_key();
        if (!choosing) {
            if (key == kKeyAltV) {
                toggle_sound();
                continue;
            }
            if (key == kKeyAltH) dialog_help_requested = true;
            return -1;
        }
        switch (key) {
            case kKeyReturn:
            case kKeySpace:
                if (!is_disabled(selected)) return selected;
                break;
            case kKeyEscape:
                return -1;
            case kKeyAltH:
                dialog_help_requested = true;
                // Returns the highlighted option even when it is disabled.
                return selected;
            case kKeyAltV:
                toggle_sound();
                break;
            case kKeyUp:
                select(std::max<int16_t>(int16_t(selected - 1), 0));
                break;
            case kKeyDown:
                select(std::min<int16_t>(int16_t(selected + 1), int16_t(box.option_count - 1)));
                break;
            default:
                // Hot keys are searched only after the highlighted option, without wrapping, and
                // compared on their low five bits, so a and A match.
                for (int16_t i = int16_t(selected + 1);
                     i < std::min<int16_t>(box.option_count, kHotKeyCount); ++i) {
                    if ((box.hot_keys[i] & 0x1F) == (key & 0x1F)) {
                        select(i);
                        break;
                    }
                }
                break;
        }
    }
}

int16_t run_box(const char* text, int16_t x, int16_t y) {
    static Box box;
    box = Box{};
    box.x = x;
    box.y = y;
    dialog_help_requested = false;
    parse_text(box, text);
    draw_box(box);
    int16_t result = -1;
    if (!dialog_return_at_once) {
        result = choose(box);
        if (result >= 0) {
            // The chosen line shows in colour 11 on a black bar: drawn
            // over the highlight bar, which is colour 11 itself, the text
            // would vanish.
            const BoxLine& line = box.lines[box.option_line[result]];
            int16_t top = row_y(box, box.option_line[result]);
            pointer_off();
            fill_box(int16_t(box.x + 3), top, int16_t(box.x + 3 + box.text_width + 4),
                     int16_t(top + box.line_height - 1), 0);
            draw_text_transparent(line.text, int16_t(box.x + 5), top, 11);
            pointer_on();
            wait_ticks(20);
        }
    }
    reset_dialog_settings();
    return result;
}

}  // namespace

// Leaves dialog_ok_button, dialog_help_requested and leader_portrait_shown as they are.
void reset_dialog_settings() {
    dialog_default = -1;
    dialog_advisor = -1;
    dialog_disabled_mask = 0;
    dialog_checked_mask = 0;
    dialog_message_only = false;
    dialog_help_available = false;
    dialog_return_at_once = false;
    dialog_idle = nullptr;
}

// Pending input is flushed first so an earlier key press does not answer the box.
int16_t message_box(const char* text, int16_t x, int16_t y) {
    flush_input();
    return run_box(text, x, y);
}

// Keeps input already waiting, which choose may read at once.
int16_t message_box_keep_input(const char* text, int16_t x, int16_t y) {
    return run_box(text, x, y);
}

// The screen is saved before and restored after, so the box leaves no trace.
int16_t message_box_saved(const char* text, int16_t x, int16_t y) {
    pointer_off();
    save_screen();
    pointer_on();
    int16_t result = message_box(text, x, y);
    pointer_off();
    restore_screen();
    pointer_on();
    return result;
}

int16_t advisor_box_saved(const char* text, int16_t advisor, int16_t x, int16_t y) {
    dialog_advisor = advisor;
    return message_box_saved(text, x, y);
}

// A box at x 20 moves to x 36; rows 128 to 199 of page 0 are kept on page 1 and copied back
// afterwards.
int16_t message_box_lower(const char* text, int16_t x, int16_t y) {
    if (x == 20) x = 36;
    pointer_off();
    copy_rect(page_port(0), 0, 128, 320, 72, page_port(1), 0, 128);
    pointer_on();
    int16_t result = message_box(text, x, y);
    pointer_off();
    copy_rect(page_port(1), 0, 128, 320, 72, page_port(0), 0, 128);
    pointer_on();
    return result;
}

void link_message_box_to_game() {
    GameLinks& links = game_links();
    links.message_box = message_box;
    links.message_box_saved = message_box_saved;
    links.message_buffer = message_buffer;
    links.message_buffer_size = kMessageBufferSize;
}

}  // namespace game
