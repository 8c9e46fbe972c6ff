/*
 * Defines the start-up values with the same start values that reset_flow_session restores.
 */
#include "game/flow/startup_values.h"

namespace game {

int16_t main_menu_choice = -2;
bool earth_map = false;
WorldParameters world_parameters;
char sound_driver_letter = 'N';
uint16_t pointer_sprite = 0;
StartupStage startup_stage = StartupStage::start_screen;

}  // namespace game
