// What every report screen shares: the header with its title, nation and
// date, the pages of a report longer than the screen, the close, the
// player's key or click, and the small pictures reports draw.
#pragma once

#include <cstdint>

namespace game {

// Hides the pointer and saves the screen (when `save`; a following page
// only draws), fills it with `colour` and draws the title,
// "Empire/Kingdom/Republic of the <plural>" and the ruler's title, name
// and the date.
void report_header(const char* title, uint8_t colour, bool save = true);
// Waits for a key or a click, restores the saved screen, shows the pointer.
void report_close();

// Lines of a report from `top` in steps the caller gives: a line that
// would start below `bottom` first waits for a key or a click and draws
// the header again on a new page.
struct ReportPager {
    const char* title;
    uint8_t colour;
    int16_t top;
    int16_t bottom;
    int16_t y;
    int16_t pages = 1;
    ReportPager(const char* title_, uint8_t colour_, int16_t top_, int16_t bottom_)
        : title(title_), colour(colour_), top(top_), bottom(bottom_), y(top_) {}
    // The y of the next line (after a new page when needed).
    int16_t line();
    void advance(int16_t step) { y = int16_t(y + step); }
    // Forces a new page (used when a second column of lines starts).
    void new_page();
};

// A key (with the cursor keys as scan code x 256) or a click.
struct ReportInput {
    uint16_t key = 0;
    uint16_t buttons = 0;
    int16_t x = 0;
    int16_t y = 0;
};
// Waits until no button is held, then for a key or a click.
ReportInput wait_report_input();

// An advisor's portrait (40 x 60 at (map_x, 140) of the map page) at
// (278, 2).
void draw_advisor_portrait(int16_t map_x);

}  // namespace game
