/*
 * Returns the score figures, the score screen's layout, the replay and its screen, and the hall of
 * fame to their start values.
 */
#include "game/reports/reports_session.h"

#include "game/reports/hall_of_fame.h"
#include "game/reports/replay.h"
#include "game/reports/replay_screen.h"
#include "game/reports/score.h"
#include "game/reports/score_screen.h"

namespace game {

void reset_reports_session() {
    final_score = 0;
    citizens_score = 0;
    achievements_score = 0;
    reset_score_screen();
    reset_replay();
    reset_replay_screen();
    clear_hall_of_fame();
}

}  // namespace game
