/*
 * Storage for the map view's corner, city labels and terrain-only switch.
 */
#include "game/ui/map_view.h"

namespace game {

int16_t view_x = 0, view_y = 0;
CityLabel city_labels[kCityLabelCount];
int16_t city_label_count = 0;
bool terrain_only_view = false;

}  // namespace game
