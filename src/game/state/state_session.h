// The state layer's part of a session: a new game's state before set-up and
// every transient value of the layer (never saved) at its start value.
#pragma once

namespace game {

void reset_state_session();

// The resets of files whose transient values are private to them.
void reset_colour_switches();  // game_settings.cpp

}  // namespace game
