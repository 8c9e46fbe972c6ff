/*
 * Returns the state layer to a new session: clears the game state, sets every transient global
 * back to its start value and resets the colour switches.
 */
#include "game/state/state_session.h"

#include <cstring>

#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"

namespace game {

void reset_state_session() {
    clear_game_state();
    last_found_owner = 0;
    last_distance = 0;
    acting_player = 0;
    resume_kind = 0;
    load_marker = 0;
    conquest_won = false;
    std::memset(sea_links, 0, sizeof sea_links);
    full_colour = true;
    reset_colour_switches();
}

}  // namespace game
