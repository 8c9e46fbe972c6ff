// What a diplomat pays: the distance to a civilization's capital that sets
// the prices, the price of inciting a city and of bribing a lone unit, and
// the bribe itself. Prices are computed in 32 bits and never wrap: a price
// is never negative, and one above the treasury cannot be paid.
#pragma once

#include <cstdint>

namespace game {

// `CityRecord::status`: a diplomat already stole an advance here.
inline constexpr uint8_t kCityTechnologyStolen = 0x20;

// The distance from (x, y) to the player's nearest city with a Palace, at
// most 16 (also when the player has no capital).
int16_t capital_distance(int16_t player, int16_t x, int16_t y);
// The gold the dissidents of `city` ask, halved for a city in disorder; -1
// when the city cannot be incited (its owner's capital, a free record).
int32_t incite_price(int16_t city);
// The gold the owner's unit asks to desert; -1 for a free record.
int32_t bribe_price(int16_t owner, int16_t unit);
// The player's treasury holds the price.
bool can_pay(int16_t player, int32_t price);
// Takes the price from the player's treasury (the caller checked it).
void pay(int16_t player, int32_t price);

// The briber offers to buy the owner's unit when it stands alone. A
// computer briber pays only up to half its treasury; the human player is
// asked. Nothing happens when the briber's unit table is full.
void bribe_unit(int16_t owner, int16_t unit, int16_t briber);

}  // namespace game
