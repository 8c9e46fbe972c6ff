/*
 * Resets the session state of civilization affairs: the newspaper's edge sprite goes back to 0,
 * and the spaceship's masks and screen state are cleared.
 */
#include "game/affairs/affairs_session.h"

#include "game/affairs/newspaper_screen.h"
#include "game/affairs/spaceship.h"
#include "game/affairs/spaceship_screen.h"

namespace game {

void reset_affairs_session() {
    newspaper_edge_sprite = 0;
    clear_spaceship_masks();
    reset_spaceship_screen();
}

}  // namespace game
