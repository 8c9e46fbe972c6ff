/*
 * Holds the session's leader traits; reset_leader_traits copies them from kNations and clears
 * leader_traits_changed.
 */
#include "game/state/leader_traits.h"

namespace game {

LeaderTraits leader_traits[kNationCount];
bool leader_traits_changed = false;

void reset_leader_traits() {
    for (int n = 0; n < kNationCount; ++n)
        leader_traits[n] = {kNations[n].aggression, kNations[n].expansion, kNations[n].civility};
    leader_traits_changed = false;
}

}  // namespace game
