/*
 * Shows a person's production menu and the two advisors' suggestions, all through the game's
 * message box. The menu sits at a fixed place, with its preselected line set through
 * `dialog_default` before the box opens. Each advisor's note is read from "produce.txt" under the
 * item's name and wrapped into a narrow box under its heading.
 */
#include "game/cities/production_screen.h"

#include <cstring>

#include "game/cities/city_economy.h"
#include "game/ui/keyed_text.h"
#include "game/ui/message_box.h"
#include "game/state/game_links.h"
#include "game/state/game_utilities.h"

namespace game {

namespace {

constexpr int16_t kMenuX = 80, kMenuY = 8;
constexpr int16_t kAdvisorY = 80;
constexpr int16_t kMilitaryAdvisorX = 8, kDomesticAdvisorX = 164;
constexpr int16_t kAdviceWidth = 18;

// Shows nothing for kNoChoice or for an item with no entry in the file. The key is "*" followed by
// the item's name, cut so that both fit the 32-byte buffer.
void advise(const char* heading, int16_t item, int16_t x) {
    if (item == kNoChoice) return;
    message_text()[0] = 0;
    append_text(heading);
    char key[32] = "*";
    std::strncat(key, production_name(item), sizeof key - 2);
    if (read_keyed_text("produce.txt", key) < 0) return;
    wrap_text(kAdviceWidth);
    message_box(message_text(), x, kAdvisorY);
}

}  // namespace

int16_t production_menu_screen(const char* text, int16_t preselect) {
    dialog_default = preselect;
    return message_box(text, kMenuX, kMenuY);
}

int16_t choice_box_screen(const char* text, int16_t x, int16_t y) {
    return message_box(text, x, y);
}

void production_advice_screen(int16_t best_unit, int16_t best_other) {
    advise("Military Advisor:\n", best_unit, kMilitaryAdvisorX);
    advise("Domestic Advisor:\n", best_other, kDomesticAdvisorX);
}

}  // namespace game
