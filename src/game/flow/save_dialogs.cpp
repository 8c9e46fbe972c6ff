// The screens around saving and loading: the drive question, the progress
// and report boxes, and the red panel of a failed save.
#include <cstring>

#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/notes.h"
#include "game/flow/save_game.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"

namespace game {

namespace {

// Colour index used to blank the whole screen and the areas the drive question redraws.
constexpr uint8_t kWhite = 15;
constexpr uint8_t kReportRed = 12;
constexpr uint16_t kReturn = 13;
constexpr uint16_t kEscape = 27;

// Turns a width and height into the inclusive corners fill_box takes: (64, 127, 192, 34) fills x
// 64..255 and y 127..160.
void fill_rect(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour) {
    fill_box(x, y, int16_t(x + w - 1), int16_t(y + h - 1), colour);
}

// The two dialog flags are set before message_box is called, so the box is drawn with them in
// force.
void show_message_only(const char* text, int16_t x, int16_t y, bool at_once) {
    dialog_message_only = true;
    dialog_return_at_once = at_once;
    message_box(text, x, y);
}

void fill_report_panel() {
    fill_rect(64, 127, 192, 34, kReportRed);
}

}  // namespace

// Each pass rebuilds and redraws the whole question. A letter A..F (either case) picks the drive
// and asks again, Return accepts the current drive, Escape gives -1, and any other key just
// redraws.
int16_t choose_drive() {
    fill_rect(0, 0, 320, 200, kWhite);
    if (!loading_flag) draw_stone_border();
    for (;;) {
        clear_message();
        append_message(loading_flag
                           ? "  Which drive contains your\n    saved game files?\n\n            "
                           : "  Which drive contains your\n     Save Game disk?\n\n            ");
        // The last appended character (a space) becomes the drive letter: drive_index 2 shows "C".
        message_buffer[message_length() - 1] = char('A' + drive_index);
        append_message(":\n\n    Press drive letter and\nReturn when disk is inserted.\n");
        append_message("    Press Escape to cancel.\n");
        draw_wrapped_text(80, 80, 72, 0);
        uint16_t key = read_game_key();
        // Blanks the lines holding the letter before the next pass draws them again.
        fill_rect(80, 88, 160, 24, kWhite);
        uint8_t ch = uint8_t(key);
        if (ch >= 'a' && ch <= 'f') ch = uint8_t(ch - 'a' + 'A');
        if (ch >= 'A' && ch <= 'F') {
            drive_index = int16_t(ch - 'A');
        } else if (key == kReturn) {
            fill_rect(8, 8, 304, 184, kWhite);
            return drive_index;
        } else if (key == kEscape) {
            return -1;
        }
    }
}

// choose_load_slot, message_box and message_box_saved stay empty here, so save_game.cpp skips
// those screens or treats them as no choice.
SaveScreens game_save_screens() {
    SaveScreens screens;
    screens.choose_drive = choose_drive;
    screens.pointer_off = pointer_off;
    screens.pointer_on = pointer_on;
    screens.save_screen = save_screen;
    screens.restore_screen = restore_screen;
    screens.message_only = show_message_only;
    screens.fill_report_panel = fill_report_panel;
    return screens;
}

}  // namespace game
