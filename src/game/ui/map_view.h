// The map view of the main screen: where it stands on the screen, which
// square is in its top-left corner, and the city names waiting to be drawn
// over it. The main screen and the square drawing both work in it.
#pragma once

#include <cstdint>

namespace game {

inline constexpr int16_t kMapViewX = 80, kMapViewY = 8;
inline constexpr int16_t kMapViewColumns = 15, kMapViewRows = 12;
inline constexpr int16_t kSquareSize = 16;
inline constexpr int16_t kLastViewY = 38;
inline constexpr int kCityLabelCount = 32;

struct CityLabel {
    int16_t x, y, city;
};

// The map square in the view's top-left corner.
extern int16_t view_x, view_y;
// Cities drawn into the view, named once the view is complete.
extern CityLabel city_labels[kCityLabelCount];
extern int16_t city_label_count;
// Squares without irrigation, mines, cities, labels and units.
extern bool terrain_only_view;

}  // namespace game
