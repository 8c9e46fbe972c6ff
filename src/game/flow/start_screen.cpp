/*
 * Shows the first text screen in video mode 3. Rows 1 to 10 come from the first ten lines of
 * "intro.txt". The eleventh line is read and dropped, and the twelfth becomes the audio question.
 * The player's answers to the audio question and then the input question set sound_driver_letter
 * and mouse_in_use. A missing file leaves every line empty, so the two questions still appear with
 * their choices.
 */
#include "game/flow/start_screen.h"

#include <cstdio>
#include <cstring>

#include "game/flow/startup_values.h"
#include "game/ui/text_stream.h"
#include "game/ui/ui_input.h"
#include "host/input.h"
#include "host/video.h"

namespace game {

namespace {

// Holds an 80-character line plus its terminator, because scan_line stores at most size - 1
// characters.
constexpr uint16_t kLineSize = 81;
constexpr uint8_t kChoiceColumn = 27;
constexpr const char* kPromptPrefix = "  ";

// Blanks each row from first to last inclusive, writing 80 spaces with attribute 0x07.
void clear_rows(uint8_t first, uint8_t last) {
    for (uint8_t row = first; row <= last; ++row) {
        set_cursor(row, 0);
        write_cells(' ', 0x07, 80);
    }
}

// Reads one line as the "%[^\n]\n" scan does; an empty line reads as empty.
bool next_line(TextStream& stream, char* line) {
    // The line is emptied first, so a failed or closed read leaves an empty string for the caller
    // to draw.
    line[0] = '\0';
    if (!stream.is_open()) return false;
    int16_t result = stream.scan_line(line, kLineSize);
    // For an empty line, scan_line pushes the newline back and returns 0. Without skip_byte, every
    // later read would stop at that same newline and return empty again.
    if (result == 0) stream.skip_byte();
    return result >= 0;
}

// Waits for "1" or "2"; other keys are ignored.
char ask_digit() {
    for (;;) {
        // Only the low byte of read_key is compared, so the loop keeps reading until it gets the
        // character '1' or '2'.
        char ch = char(read_key() & 0xFF);
        if (ch == '1' || ch == '2') return ch;
    }
}

}  // namespace

void show_start_screen() {
    startup_stage = StartupStage::start_screen;
    set_video_mode(3);
    TextStream stream;
    stream.open("intro.txt");
    char line[kLineSize];
    for (uint8_t row = 1; row <= 10; ++row) {
        // The result is ignored; at end of file or with no file, line is simply empty.
        next_line(stream, line);
        // The version digit of the third line; a shorter line is left alone.
        if (row == 3 && std::strlen(line) > 55) {
            line[54] = '5';
            line[55] = ' ';
        }
        write_text_at(row, 0, line);
    }
    next_line(stream, line);
    clear_rows(11, 24);
    next_line(stream, line);
    // Sized for the two-space prefix, 80 characters and the terminator. snprintf still truncates
    // anything longer.
    char prompt[kLineSize + 4];
    std::snprintf(prompt, sizeof prompt, "%s%s", kPromptPrefix, line);
    write_text_at(13, 0, prompt);
    write_text_at(14, kChoiceColumn, "1) No audio");
    write_text_at(15, kChoiceColumn, "2) AdLib");
    // Any answer other than '1' can only be '2', which selects 'A'.
    sound_driver_letter = ask_digit() == '1' ? 'N' : 'A';

    clear_rows(13, 15);
    write_text_at(13, kChoiceColumn, "1. Mouse and Keyboard");
    write_text_at(14, kChoiceColumn, "2. Keyboard only");
    mouse_in_use = ask_digit() == '1';
}

}  // namespace game
