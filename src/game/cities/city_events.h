// The random events of a city, once a turn after the early game: natural
// disasters a missing improvement would have prevented, and unrest whose
// citizens make demands and may take the city over to a happier neighbour.
#pragma once

#include <cstdint>

#include "game/state/game_state.h"

namespace game {

// The terrain of the city square and its eight neighbours: bit t for
// terrain type t.
uint16_t city_terrain_mask(const CityRecord& city);
// Draws random (24) at most `tries` times until it names an improvement the
// city has among its bits 1..20 (improvements 2..21, never the Palace);
// the improvement number, or -1 when none was drawn.
int16_t draw_present_improvement(const CityRecord& city, int16_t tries);

// One random event in `city`.
void city_event(int16_t city);

}  // namespace game
