// The replay log of the saved game: short records of what happened, each
// stamped with the turn.
#pragma once

#include <cstdint>

namespace game {

// Appends a record of `kind` with `count` (0..4) data bytes b1.. in order.
// A record that would end past byte 4095 of the log is dropped.
void add_replay_event(int16_t kind, int16_t count, int16_t b1, int16_t b2, int16_t b3, int16_t b4);

}  // namespace game
