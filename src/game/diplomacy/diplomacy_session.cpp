#include "game/diplomacy/diplomacy_session.h"

#include "game/diplomacy/audience.h"

namespace game {

void reset_diplomacy_session() {
    audience_answer = kAudienceUnanswered;
    audience_open = false;
}

}  // namespace game
