/*
 * Announces the human player's new government. A compact newspaper headline goes on the top half,
 * and below it the four advisor portraits are copied from the map page with their titles. The
 * screen is saved before the headline and restored after a key or click, because the compact
 * newspaper neither saves nor restores it.
 */
#include "game/affairs/cabinet_screen.h"

#include <cstring>

#include "game/affairs/advances.h"
#include "game/affairs/newspaper_screen.h"
#include "game/ui/disk_check.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "video/pages.h"
#include "video/picture_files.h"

namespace game {

namespace {

constexpr int16_t kAnarchyGovernment = 0;

constexpr const char* kAdvisorTitles[4] = {
    "Defense Minister:", "Domestic Advisor:", "Foreign Minister:", "Science Advisor:"};

}  // namespace

void cabinet_announcement() {
    int16_t human = game_state.human_player;
    int16_t government = game_state.government[human];
    // Anarchy and any index outside the six governments show nothing, which also keeps the lookup
    // into kGovernments in range.
    if (government == kAnarchyGovernment || government < 0 || government >= 6) return;
    clear_message();
    append_message(game_state.people_adjectives[human]);
    append_message(" government\nchanged to ");
    append_message(kGovernments[government].name);
    append_message("!\n");
    save_screen();
    // With -2, the newspaper draws only the top half and returns at once without a key wait, so
    // the cabinet below shares the same page.
    newspaper(-2);

    pointer_off();
    fill_box(0, 100, 319, 199, 15);
    set_font(6);
    draw_centred_text("New Cabinet:", 160, 102, 0);
    set_font(2);
    for (int16_t i = 0; i < 4; ++i) {
        // Portrait i is the 40 x 60 block at x 160+40i, y 140 of the map page, placed at x 20+80i,
        // y 118; for example, i = 2 copies from x 240 to x 180.
        copy_rect(page_port(kMapPage), int16_t(160 + 40 * i), 140, 40, 60, screen_port,
                  int16_t(20 + 80 * i), 118);
        char title[20];
        std::strcpy(title, kAdvisorTitles[i]);
        // The trailing colon is dropped, so "Science Advisor:" prints as "Science Advisor". The
        // titles alternate between y 180 and y 186.
        title[std::strlen(title) - 1] = '\0';
        draw_centred_text(title, int16_t(40 + 80 * i), int16_t(i % 2 == 0 ? 180 : 186), 0);
    }
    set_font(1);
    pointer_on();
    wait_for_key_or_click();
    restore_screen();
}

}  // namespace game
