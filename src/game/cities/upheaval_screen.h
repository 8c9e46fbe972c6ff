// The screens of huts, diplomats, caravans, nuclear attacks and revolts:
// the mission menus, the nuclear blast over the map, a foreign city shown
// for viewing, and the ceremony of a newly founded city.
#pragma once

#include <cstdint>

namespace game {

// Installs the game's own screens into `upheaval_screens()`.
void install_upheaval_screens();

// The blast: 35 frames of "nuke1.pic" over the square, the screen put back.
void nuclear_blast(int16_t x, int16_t y);
// The new-city ceremony: four settlers walk over "hill.pic" under the
// caption until a key; then the city's view unless a key was pressed.
void new_city_ceremony(int16_t city);

}  // namespace game
