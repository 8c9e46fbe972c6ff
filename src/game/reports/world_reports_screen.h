// The world reports over the screen: the wonders, the five best cities,
// the world map, the demographics, the power graph and the historian. Each
// restores the screen as it was when the player presses a key or clicks.
#pragma once

#include <cstdint>

namespace game {

void wonders_report();
void top_cities_report();
// `detailed`: terrain swatches (the form of the keys and menus), else
// ocean and land colours.
void world_map_report(bool detailed);
void demographics_report(int16_t slot);
void power_graph();
// Ranks the civilizations in one of five categories and awards the points
// of the palace silhouettes.
void historian_report();

}  // namespace game
