// A city changing hands without a battle: incited by a diplomat, or
// defecting from disorder to the civilization whose city its people admire.
#pragma once

#include <cstdint>

namespace game {

// The city the people of `city` admire most: walking the city records from
// 0 up to this city (or the first free record), the city c with the
// highest (happy - unhappy) x 32 / distance above 4, the first on ties;
// -1 when none. Every city walked is evaluated in survey mode.
int16_t most_admired_city(int16_t city);

// The city goes over to `taker` with the units of its owner standing in it
// and beside it. `taker` -1: to the owner of the most admired city, when
// that is another civilization (otherwise nothing happens).
void city_revolts(int16_t city, int16_t taker);

}  // namespace game
