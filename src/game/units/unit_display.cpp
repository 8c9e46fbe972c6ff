/*
 * Holds the single UnitScreens table that the screens fill in. Each screen_ wrapper forwards to
 * its entry and does nothing when the entry is null. When no screen is installed, screen_in_view
 * returns false and screen_message returns -1.
 */
#include "game/units/unit_display.h"

namespace game {

namespace {

// Every entry starts as nullptr, so the logic runs with no screens until some are installed.
UnitScreens g_screens;

}  // namespace

UnitScreens& unit_screens() {
    return g_screens;
}

void screen_redraw_square(int16_t x, int16_t y) {
    if (g_screens.redraw_square) g_screens.redraw_square(x, y);
}

void screen_ensure_visible(int16_t x, int16_t y) {
    if (g_screens.ensure_visible) g_screens.ensure_visible(x, y);
}

bool screen_in_view(int16_t x, int16_t y) {
    return g_screens.in_view && g_screens.in_view(x, y);
}

void screen_draw_unit(int16_t player, int16_t unit) {
    if (g_screens.draw_unit) g_screens.draw_unit(player, unit);
}

void screen_pause(int16_t ticks) {
    if (g_screens.pause) g_screens.pause(ticks);
}

int16_t screen_message(const char* text, int16_t x, int16_t y, int16_t advisor) {
    return g_screens.message ? g_screens.message(text, x, y, advisor) : -1;
}

void screen_error_note(const char* key) {
    if (g_screens.error_note) g_screens.error_note(key);
}

void screen_help_note(const char* key) {
    if (g_screens.help_note) g_screens.help_note(key);
}

void animate_unit_move(int16_t player, int16_t unit, int16_t direction) {
    if (g_screens.animate_move) g_screens.animate_move(player, unit, direction);
}

}  // namespace game
