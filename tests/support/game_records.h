// Unit and city records placed straight into the game state for tests: on
// their square and counted, without sight, notes or screens; advances
// granted and a map of one terrain.
#pragma once

#include <cstdint>

#include "game/state/game_state.h"

namespace game {

// The first free record of the player: the unit with full moves (fuel for
// an air unit), no orders, seen by its owner. Returns its index.
int16_t add_unit_record(int16_t player, int8_t type, int16_t x, int16_t y, uint8_t flags = 0);
// The first free city record: size, owner, Militia in production, the name
// of its index; the square gets the city and a road.
int16_t add_city_record(int16_t owner, int16_t x, int16_t y, uint8_t size);
// City record `index` of `owner` on (x, y) building Militia, with no trade
// routes or stored defenders; the square gets its city mark and the owner's
// city count rises.
CityRecord& place_city(int16_t index, int16_t owner, int16_t x, int16_t y, int16_t size);
// Sets the advance bit and counts it.
void grant_advance(int16_t owner, int16_t advance);
// Every square of the map becomes `terrain`.
void fill_map_with(int16_t terrain);
// A cleared game on a map of grassland, one landmass, all of it seen: the
// person in slot 1 at the first level, every slot a despotism of its own
// nation with taxes and science at 4, in `turn` and `year`.
void set_up_grassland_game(int16_t turn, int16_t year);
// Slot s's leader, people and adjective become "Leader<s>", "People<s>"
// and "Adj<s>".
void name_every_civilization();

}  // namespace game
