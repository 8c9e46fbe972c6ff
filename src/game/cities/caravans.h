// A caravan stepping into a city: it walks in, opens a trade route, or
// helps build the wonder of one of its civilization's cities.
#pragma once

#include <cstdint>

namespace game {

// The caravan's answers to "Will you?".
enum CaravanChoice : int16_t {
    kCaravanKeepMoving = 0,
    kCaravanTradeRoute = 1,
    kCaravanHelpWonder = 2,
};

// The caravan `unit` of `player` steps into `city` (its own or a foreign
// one). True when the caravan was used up; false when it walks in.
bool caravan_enters_city(int16_t player, int16_t unit, int16_t city);

}  // namespace game
