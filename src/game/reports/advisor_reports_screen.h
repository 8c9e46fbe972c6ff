// The six advisors' reports over the screen: each restores the screen as it
// was when the player presses a key or clicks. Callers pass the human
// player as slot.
#pragma once

#include <cstdint>

namespace game {

void city_status_report(int16_t slot);
// The military status, then the losses.
void military_report(int16_t slot);
void military_losses_report(int16_t slot);
// The civilizations in the game; a digit or an INFO button opens the
// detail page of one the player has an embassy with.
void intelligence_report();
void intelligence_detail(int16_t civ);
void attitude_report(int16_t slot);
void trade_report(int16_t slot);
void science_report(int16_t slot);

}  // namespace game
