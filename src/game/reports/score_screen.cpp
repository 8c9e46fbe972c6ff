/*
 * Composes the score report on page 1 and then shows it all at once. compute_score redraws the
 * whole report in a loop. score_terms passes each citizen icon to place_citizen_icon, which moves
 * the shared icon cursor in rows score_row_step apart. The wonders follow in two columns, then the
 * other terms and the total line. If the total line would fall below its limit, the row step
 * shrinks by one and the report is drawn again. The silent form only computes the terms.
 */
#include "game/reports/score_screen.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/reports/report_screen.h"
#include "game/reports/score.h"
#include "game/state/game_links.h"
#include "game/state/field_text.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"
#include "game/ui/main_screen.h"
#include "game/ui/sprite_sets.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "video/drawing.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace game {

int16_t icon_x = 999;
int16_t icon_y = 26;
int16_t score_row_step = 8;

namespace {

constexpr uint16_t kGameScoredFlag = 0x0100;
constexpr int16_t kIconRowLimit = 160;
constexpr int16_t kWonderRowLimit = 180;
constexpr int16_t kLineLimit = 184;
constexpr int16_t kTotalLimit = 186;
constexpr int16_t kLayoutStart = 26;

std::string number(int32_t value) {
    return std::to_string(value);
}

// Copies page 1, where the report was drawn, onto page 0 in one piece, so the player never sees it
// being built.
void show_composed_page() {
    screen_port.page = 0;
    copy_rect(page_port(1), 0, 0, 320, 200, screen_port, 0, 0);
    wait_for_key_or_click();
    pointer_on();
    redraw_main_screen();
}

}  // namespace

void reset_score_screen() {
    icon_x = 999;
    icon_y = kLayoutStart;
    score_row_step = 8;
}

void place_citizen_icon(int16_t icon) {
    icon_x = static_cast<int16_t>(icon_x + 8);
    // Because icon_x starts at 999, the first icon always opens a new row. A row starts at x 16 or
    // 20, depending on bit 3 of its y. For example, y 34 gives (34>>1)&4 = 0, so x 16; y 42 gives
    // 21&4 = 4, so x 20.
    if (icon_x > 292) {
        icon_y = static_cast<int16_t>(icon_y + score_row_step);
        icon_x = static_cast<int16_t>(16 + ((icon_y >> 1) & 4));
    }
    // Icons below row 160 still move the cursor but are not drawn, so the text below keeps its
    // position relative to the icon rows.
    if (icon_y <= kIconRowLimit && icon >= 0 && icon < 9 && citizen_icons[icon] != 0)
        draw_sprite(screen_port, icon_x, icon_y, citizen_icons[icon]);
}

int16_t compute_score(int16_t slot, int16_t display) {
    if (display == 0) return score_terms(slot).total;

    const std::string adjective =
        field_text(game_state.people_adjectives[slot], sizeof game_state.people_adjectives[0]);
    screen_port.page = 1;
    ScoreTerms terms;
    for (;;) {
        report_header("DOMINARA SCORE", 3);
        game_state.score_tally[0] = 0;
        // Once the scored flag is set, the report shows only the notice and returns 0 without
        // computing any terms; the tally entry just cleared stays 0.
        if (game_state.game_flags & kGameScoredFlag) {
            draw_centred_text("SCORING COMPLETED", 160, 100, 15);
            show_composed_page();
            return 0;
        }
        icon_x = 999;
        icon_y = kLayoutStart;
        terms = score_terms(slot, place_citizen_icon);
        std::string text = adjective + " Citizens (" + number(terms.citizens) + ")";
        draw_shadow_text(text.c_str(), 16, kLayoutStart, 15);

        // Wonders start 16 below the last icon row. x starts at 999, so the first wonder wraps to
        // x 16 on a new row and the second goes to 168 on that row. Every third wonder wraps
        // again, giving two per row.
        int16_t y = static_cast<int16_t>(icon_y + 16);
        const int16_t achievements_y = y;
        int16_t x = 999;
        for (int16_t w = 1; w <= kWonderCount; ++w) {
            if (!wonder_held_by(w, slot)) continue;
            x = static_cast<int16_t>(x + 152);
            if (x > 300) {
                // The gap between wonder rows is the row step plus 2, clamped to 8..99, so wonder
                // rows never come closer than 8 pixels.
                y = static_cast<int16_t>(y + std::clamp<int16_t>(static_cast<int16_t>(score_row_step + 2), 8, 99));
                x = 16;
            }
            if (y < kWonderRowLimit) {
                draw_improvement_icon(static_cast<int16_t>(w + 24), x, static_cast<int16_t>(y - 2));
                draw_text_transparent(kImprovements[w + 24].name, static_cast<int16_t>(x + 20), y, 11);
            }
        }
        text = adjective + " Achievements (" + number(terms.wonders) + ")";
        draw_shadow_text(text.c_str(), 16, achievements_y, 15);
        y = static_cast<int16_t>(y + 10);

        if (terms.spaceship_shown) {
            text = "SpaceShip: (" + number(terms.spaceship) + (terms.spaceship_arrived ? "" : " possible") + ")";
            if (y < kLineLimit) draw_shadow_text(text.c_str(), 16, y, 15);
        }
        // The position moves down even when no spaceship line is drawn, so the next lines always
        // leave that gap.
        y = static_cast<int16_t>(y + 10);

        text.clear();
        if (terms.pollution != 0) text += "Pollution: (" + number(terms.pollution) + ")   ";
        if (terms.peace != 0) text += "Peace: (+" + number(terms.peace) + ") ";
        if (terms.future_tech != 0) text += "Future Tech: (+" + number(terms.future_tech) + ")";
        if (!text.empty() && y < kLineLimit) {
            draw_text_transparent(text.c_str(), 16, y, 15);
            y = static_cast<int16_t>(y + 10);
        }

        // When the conquest bonus replaced the total, only the bonus is printed; its value is the
        // total in that case.
        text = terms.bonus_used ? "Bonus Score: " + number(terms.bonus) : "Total Score: " + number(terms.total);
        if (y < kTotalLimit) {
            draw_text_transparent(text.c_str(), 16, y, 15);
            break;
        }
        // The total line did not fit, so both icon rows and wonder rows are packed tighter on the
        // next pass. Because score_row_step is shared, the smaller step carries over to later
        // reports until reset_score_screen.
        score_row_step = static_cast<int16_t>(score_row_step - 1);
        // Undoes the pointer_off of report_header, which hides the pointer again on the next pass.
        pointer_on();
    }
    // Draws a bar 250 pixels wide and fills it to a quarter of a positive total, capped at the
    // full width. For example, a total of 400 fills 100 pixels, and 1000 or more fills it all.
    fill_rect(screen_port, 35, 192, 250, 7, 8);
    if (terms.total > 0)
        fill_rect(screen_port, 35, 192, std::clamp<int16_t>(static_cast<int16_t>(terms.total / 4), 0, 250), 7, 11);
    show_composed_page();
    return terms.total;
}

}  // namespace game
