// The leaders' traits as this session plays them: the nation table's own
// until the player scrambles them (Alt-R). Never saved.
#pragma once

#include <cstdint>

#include "game/state/rule_tables.h"

namespace game {

struct LeaderTraits {
    int8_t aggression;
    int8_t expansion;
    int8_t civility;
};
// The traits of nation n (0..15) in play.
extern LeaderTraits leader_traits[kNationCount];
// Set once the traits no longer are the nation table's.
extern bool leader_traits_changed;
// Back to the nation table's traits.
void reset_leader_traits();

}  // namespace game
