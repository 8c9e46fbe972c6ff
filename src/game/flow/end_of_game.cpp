/*
 * Runs the closing screens once a game has ended: the power graph, the replay offer unless the
 * player retired, and, for a game not yet scored, the score and the hall of fame. The pointer is
 * hidden throughout.
 */
#include "game/flow/end_of_game.h"

#include "game/flow/game_turn.h"
#include "game/flow/turn_links.h"
#include "game/reports/hall_of_fame.h"
#include "game/reports/hall_of_fame_screen.h"
#include "game/reports/replay_screen.h"
#include "game/reports/score_screen.h"
#include "game/state/game_state.h"
#include "game/ui/ui_input.h"

namespace game {

namespace {

constexpr int16_t kEndRetire = 2;

}  // namespace

void end_of_game() {
    if (turn_seams().power_graph) turn_seams().power_graph();
    if (game_end_code != kEndRetire) replay_offer();
    pointer_off();
    if (!(game_state.game_flags & kGameScored)) {
        const int16_t score = compute_score(game_state.human_player, 1);
        // palace_progress 10 gives 4 here, and 0 gives -1.
        fame_screen(static_cast<int16_t>(game_state.palace_progress / 2 - 1), score);
        load_hall_of_fame();
        enter_hall_of_fame();
        save_hall_of_fame();
    }
    pointer_on();
}

}  // namespace game
