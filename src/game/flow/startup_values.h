// Values the start-up sequence sets for the rest of the run (never saved).
#pragma once

#include <cstdint>

#include "game/world/world_generation.h"

namespace game {

// -2 while the title runs, -1 after it; then 0 new game, 1 load, 2 Earth,
// 3 customise, 4 hall of fame.
extern int16_t main_menu_choice;
// The Earth map was chosen: start squares come from the nation table.
extern bool earth_map;
extern WorldParameters world_parameters;
// "N" (no audio) or "A": the first letter of the sound driver's name.
extern char sound_driver_letter;
// Sprite of the pointer shape.
extern uint16_t pointer_sprite;

// How far the start-up has come (for the host's window title and the
// tests): set as each screen begins.
enum class StartupStage : uint8_t {
    start_screen,
    title,
    main_menu,
    world,
    difficulty,
    competition,
    tribe,
    tribe_name,
    leader_name,
    introduction,
    playing,
    shut_down,
};
extern StartupStage startup_stage;

}  // namespace game
