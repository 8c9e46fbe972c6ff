// Saved games made straight from the game state for the end-to-end tests,
// and the keys that load them through the title's Load.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "e2e_driver.h"
#include "game/flow/startup_values.h"

namespace game {

std::function<bool()> at_stage(StartupStage stage);

// A fresh headless world from `seed` made all grassland on one landmass of
// 4000 squares, every square known and seen by every civilization, without
// huts.
void start_fixture_world(uint16_t seed);
// Slot `slot` plays nation `slot` with its leader, adjective and plural,
// in Despotism.
void name_fixture_civilization(int16_t slot);
// `start_fixture_world`, then a game at `turn` and `year` on `difficulty`
// with civilizations 1 to `civilizations` in play and named, the human
// player in slot 1, every rule on, and neither sound nor instant advice.
void start_fixture_game(uint16_t seed, int16_t civilizations, int16_t turn, int16_t year,
                        int16_t difficulty);
// Writes the game state and the map page as the first save slot in `dir`.
void write_fixture_save(const std::string& dir);
// From the start screen to the loaded game of the first save slot: no
// audio, the keyboard (and the mouse with `mouse`), Load on the title, the
// drive and the slot.
std::vector<E2eStep> load_fixture_steps(bool mouse = false);

}  // namespace game
