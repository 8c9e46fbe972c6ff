// The audience screen: the leader's portrait before the chamber of its
// government (or a text header without the Animations option), the
// conversation in a box below it, and the emissary's questions over the map.
#pragma once

namespace game {

// Points the audiences at the game's own screens (start-up calls it once).
void install_audience_screens();

}  // namespace game
