// The production menu of a person's city, its advisors and the BUY and SELL
// questions, on the game's message box.
#pragma once

#include <cstdint>

namespace game {

int16_t production_menu_screen(const char* text, int16_t preselect);
int16_t choice_box_screen(const char* text, int16_t x, int16_t y);
void production_advice_screen(int16_t best_unit, int16_t best_other);

}  // namespace game
