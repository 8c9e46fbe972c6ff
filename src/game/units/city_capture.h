// A city changing hands: by conquest or without fighting (revolt, civil
// war), with the plunder, the buildings lost, the lost size and the advance
// the taker carries off.
#pragma once

#include <cstdint>

namespace game {

enum CaptureMode : int16_t {
    kCaptureConquest = 0,
    kCaptureWithoutFighting = 1,
};

// Hands the city to `taker`. `taker_unit` is the unit that walked in (-1
// for a change of hands without a unit): a barbarian unit of attack below
// 3 destroys the city instead.
void capture_city(int16_t taker, int16_t city, int16_t mode, int16_t taker_unit = -1);
// The plunder of taking `city`: its owner's treasury x the city's size /
// (the owner's citizens + 1), computed in 32 bits and held to 0..treasury.
int16_t city_plunder(int16_t city);
// The owner's city (other than `lost`) with the smallest sum of distances
// to its other cities; -1 when none.
int16_t most_central_city(int16_t owner, int16_t lost);
// The taker picks one advance the loser knows and it does not.
void take_advance(int16_t taker, int16_t loser);

}  // namespace game
