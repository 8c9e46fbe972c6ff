#include "game/flow/startup_values.h"

int16_t main_menu_choice = -2;
bool earth_map = false;
WorldParameters world_parameters;
int16_t disk_groups = 8;
char sound_driver_letter = 'N';
uint16_t pointer_sprite = 0;
StartupStage startup_stage = StartupStage::start_screen;
