// One session of the game from its start: every layer's transient values at
// their start values and the game state of a new game before set-up. The
// game's start runs it; so does every test fixture, so that tests run in
// one process see what a fresh process sees.
#pragma once

namespace game {

void reset_session();

// The sequence's own part: the start-up values, the end of the game and the
// transient state of saving and loading.
void reset_flow_session();

}  // namespace game
