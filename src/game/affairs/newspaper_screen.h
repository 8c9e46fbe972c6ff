// The front page of a newspaper named after one of the human player's
// cities, printing the news the caller left in the message buffer.
#pragma once

#include <cstdint>

namespace game {

// The 20 x 9 torn-edge sprite (segment) cut at start-up.
extern uint16_t newspaper_edge_sprite;

// city: a city index; -1 the human player's Palace city, else the first of
// its cities; -2 the Palace city in the compact mode (the screen is neither
// saved nor restored, no lower edge, no key wait: the page stays).
void newspaper(int16_t city);

}  // namespace game
