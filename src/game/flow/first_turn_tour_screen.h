// The tour of the main screen on the first turn at the easiest level: the
// squares around the human player's first unit and the parts of the screen,
// each labelled with a pointer line.
#pragma once

namespace game {

// Draws the labels over the main screen as it stands and waits for a key or
// a click; the caller redraws afterwards. Nothing happens without a first
// unit.
void first_turn_tour();

}  // namespace game
