// The screens of moving and fighting units on the main map: installs the
// game's drawing, notes and message boxes behind `unit_screens()`.
#pragma once

namespace game {

void install_unit_screens();

}  // namespace game
