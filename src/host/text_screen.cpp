/*
 * Keeps the cursor and the attribute of write_text_at in file-scope globals, and writes characters
 * and attributes straight into the text region of the PC memory image. Each call that changes what
 * is shown ends with mark_frame_changed. teletype advances the cursor and scrolls at the bottom,
 * and write_text_at uses write_cells and teletype together for each character.
 */
#include "host/text_screen.h"

#include <cstring>

#include "host/frame_changes.h"
#include "host/pc_memory.h"

namespace {

constexpr uint8_t kBlank = 0x20;
constexpr uint8_t kBlankAttribute = 0x07;
constexpr uint8_t kBell = 7, kBackspace = 8, kLineFeed = 10, kCarriageReturn = 13;
// In a write_text_at string, this byte makes the byte after it the new attribute.
constexpr uint8_t kAttributeEscape = 0xFF;
constexpr uint8_t kKeepCursor = 0xFF;

constexpr uint8_t kStartAttribute = 15;

uint8_t g_row = 0, g_column = 0;
uint8_t g_attribute = kStartAttribute;

void blank_row(int row) {
    // A cell is two bytes, character then attribute, so row r starts at byte r x 160.
    uint8_t* cell = text_cells() + row * kTextColumns * 2;
    for (int c = 0; c < kTextColumns; ++c) {
        cell[2 * c] = kBlank;
        cell[2 * c + 1] = kBlankAttribute;
    }
}

void scroll_up() {
    uint8_t* cells = text_cells();
    // Moves rows 1 to 24 up one row (3840 bytes) and then blanks row 24.
    std::memmove(cells, cells + kTextColumns * 2, (kTextRows - 1) * kTextColumns * 2);
    blank_row(kTextRows - 1);
}

}  // namespace

uint8_t* text_cells() {
    return pc_memory() + kPcTextMemory;
}

void clear_text_screen() {
    for (int r = 0; r < kTextRows; ++r) blank_row(r);
    g_row = g_column = 0;
}

void reset_text_screen_state() {
    g_row = g_column = 0;
    g_attribute = kStartAttribute;
}

void set_cursor(uint8_t row, uint8_t column) {
    g_row = row;
    g_column = column;
    mark_frame_changed();
}

void get_cursor(uint8_t* row, uint8_t* column) {
    *row = g_row;
    *column = g_column;
}

void teletype(uint8_t ch) {
    int row = g_row;  // wider than the cursor so that a step past row 255 still scrolls
    switch (ch) {
        case kBell:
            return;
        case kBackspace:
            if (g_column > 0) --g_column;
            break;
        case kLineFeed:
            ++row;
            break;
        case kCarriageReturn:
            g_column = 0;
            break;
        default:
            // A character is stored only while the cursor is on screen, and its cell keeps its
            // attribute. At (24, 79) the character is written, row becomes 25, the screen scrolls
            // and the cursor lands at (24, 0).
            if (row < kTextRows && g_column < kTextColumns)
                text_cells()[(row * kTextColumns + g_column) * 2] = ch;
            if (g_column + 1 >= kTextColumns) {
                g_column = 0;
                ++row;
            } else {
                ++g_column;
            }
            break;
    }
    if (row >= kTextRows) {
        scroll_up();
        row = kTextRows - 1;
    }
    g_row = uint8_t(row);
    mark_frame_changed();
}

void write_cells(uint8_t ch, uint8_t attribute, uint16_t count) {
    uint8_t* cells = text_cells();
    // Fills from the cursor cell onward across following rows and stops after the last cell (index
    // 1999). The cursor does not move.
    for (int i = g_row * kTextColumns + g_column; count > 0 && i < kTextCells; ++i, --count) {
        cells[2 * i] = ch;
        cells[2 * i + 1] = attribute;
    }
    mark_frame_changed();
}

void write_text_at(uint8_t row, uint8_t column, const char* text) {
    // Row and column both 0xFF keep the current cursor.
    if (row != kKeepCursor || column != kKeepCursor) set_cursor(row, column);
    for (auto* p = reinterpret_cast<const uint8_t*>(text); *p; ++p) {
        if (*p == kAttributeEscape) {
            // A trailing escape with no attribute byte after it ends the text.
            if (!p[1]) break;
            g_attribute = *++p;
            continue;
        }
        // The cell first gets a space in the current attribute, then teletype writes the character
        // over it, keeping that attribute.
        write_cells(kBlank, g_attribute, 1);
        teletype(*p);
    }
    mark_frame_changed();
}
