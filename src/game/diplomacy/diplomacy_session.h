// The diplomacy's transient values back to their start (see flow/session.h).
#pragma once

namespace game {

void reset_diplomacy_session();

}  // namespace game
