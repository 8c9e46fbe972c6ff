// Civil war: a computer civilization that lost its capital splits, and a new
// civilization takes a free slot with half the wealth, all the knowledge and
// a share of the cities and their units.
#pragma once

#include <cstdint>

namespace game {

// 1 when the civilization split, 0 when it did not.
int16_t civil_war(int16_t old);
// The city changes hands without a fight: owner, the square's occupant and
// the receiver's citizens.
void transfer_city(int16_t city, int16_t from, int16_t to);

}  // namespace game
