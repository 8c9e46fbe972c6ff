// The closing sequence of a finished game: the power graph, the replay
// (unless the player retired), and, for a game not yet scored, the score,
// the comparison with the famous rulers and the hall of fame.
#pragma once

namespace game {

void end_of_game();

}  // namespace game
