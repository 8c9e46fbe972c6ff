/*
 * Returns the audience answer, the open flag and the audience screen to their start values.
 */
#include "game/diplomacy/diplomacy_session.h"

#include "game/diplomacy/audience.h"
#include "game/diplomacy/audience_screen.h"

namespace game {

void reset_diplomacy_session() {
    audience_answer = kAudienceUnanswered;
    audience_open = false;
    reset_audience_screen();
}

}  // namespace game
