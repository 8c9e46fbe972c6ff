#include "game/affairs/affairs_session.h"

#include "game/affairs/newspaper_screen.h"

namespace game {

void reset_affairs_session() {
    newspaper_edge_sprite = 0;
}

}  // namespace game
