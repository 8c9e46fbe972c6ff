// The score report: the citizens as icons, the wonders, the spaceship and
// the other terms, over the report's header, fitted to the screen.
#pragma once

#include <cstdint>

namespace game {

// Layout of the report's citizen icons: the last icon placed, and the
// distance between rows of icons and of wonders. The row step starts at 8
// and only ever shrinks, each time a report does not fit.
extern int16_t icon_x;
extern int16_t icon_y;
extern int16_t score_row_step;

// The slot's score (and `final_score`, `citizens_score`,
// `achievements_score`). display 0: silent; 1: the report is shown until a
// key or a click, then the main screen is redrawn. A game already scored
// shows "SCORING COMPLETED" and returns 0.
int16_t compute_score(int16_t slot, int16_t display);
// The layout step of one citizen icon of the report.
void place_citizen_icon(int16_t icon);

void reset_score_screen();

}  // namespace game
