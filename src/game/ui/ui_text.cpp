/*
 * Holds the screen's drawing port and draws text through it. Each routine writes the port's text
 * colour or flags before drawing. draw_text_transparent always sets text_flags back to 1, whatever
 * its value was before. The text colour stays at the last colour used.
 */
#include "game/ui/ui_text.h"

#include <cstring>

#include "video/fonts.h"

namespace game {

DrawPort screen_port = page_port(0);

void reset_screen_port() {
    screen_port = page_port(0);
}

void set_font(uint16_t font) {
    screen_port.font = font;
}

void draw_text_in_colour(const char* text, int16_t x, int16_t y, uint8_t colour) {
    screen_port.text_colour = colour;
    draw_text(screen_port, x, y, text);
}

void draw_text_transparent(const char* text, int16_t x, int16_t y, uint8_t colour) {
    screen_port.text_flags = 0;
    draw_text_in_colour(text, x, y, colour);
    screen_port.text_flags = 1;
}

void draw_shadow_text(const char* text, int16_t x, int16_t y, uint8_t colour) {
    // The shadow is drawn first so that the coloured text lands on top of it.
    draw_text_transparent(text, x, int16_t(y + 1), 0);
    draw_text_transparent(text, x, y, colour);
}

void draw_centred_text(const char* text, int16_t x, int16_t y, uint8_t colour) {
    // The width is halved with integer division, so a 15-pixel text centred on x 100 starts at 93.
    draw_text_transparent(text, int16_t(x - text_width(text) / 2), y, colour);
}

int16_t text_width(const char* text) {
    int16_t width = 0;
    for (const char* p = text; *p != '\0'; ++p)
        width = int16_t(width + char_width(screen_port.font, uint8_t(*p)));
    return width;
}

void fit_text(const char* text, int16_t width, char* out, uint16_t size) {
    if (size == 0) return;
    // strncpy leaves the copy unterminated when the text has size - 1 characters or more, so the
    // last byte is set to null explicitly.
    std::strncpy(out, text, size - 1);
    out[size - 1] = '\0';
    size_t length = std::strlen(out);
    while (length > 0 && text_width(out) > width) {
        // Each pass drops one character and puts a dot just before the new end: "Babylon" becomes
        // "Babyl.", then "Baby.", then "Bab." until it fits.
        if (length >= 3 && out[length - 3] != ' ') out[length - 2] = '.';
        out[--length] = '\0';
    }
}

}  // namespace game
