// The civilization affairs' part of a session: the newspaper's edge sprite.
#pragma once

namespace game {

void reset_affairs_session();

}  // namespace game
