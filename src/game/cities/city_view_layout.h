// The layout of a city's view picture: a staggered grid of houses, streets,
// improvements and wonders built from the city record alone and from a
// generator of its own seeded with the city's name, so that a city looks the
// same until it changes and the game's shared generator is never touched.
#pragma once

#include <cstdint>

namespace game {

inline constexpr int16_t kViewColumns = 19, kViewRows = 12;

// Cell codes: -1 empty, -2 street, 0..9 a house of that type, 15 covered by
// a neighbouring building, improvement i is i + 14, wonder w is w + 64.
inline constexpr int8_t kCellEmpty = -1, kCellStreet = -2, kCellCovered = 15;
inline constexpr int8_t kImprovementCellBase = 14, kWonderCellBase = 64;

// The C library's generator and the game's `random` (n) over it, with a
// seed of their own.
struct ViewRandom {
    uint32_t seed;
    int16_t next(int16_t n);
};

struct CityViewLayout {
    int8_t cells[kViewRows][kViewColumns];
    int16_t street_row;  // the second street row (the Aqueduct's)

    // Cells outside the grid read as empty; writes outside are lost.
    int8_t at(int16_t c, int16_t r) const;
    void set(int16_t c, int16_t r, int8_t code);
};

// Sum of the character codes of the city's name.
uint16_t city_view_seed(int16_t city);
// Steps 2..7 of the picture: houses, streets, the Great Wall's corner,
// wonders, improvements, the Hydro Plant and the Aqueduct.
void build_city_view_layout(int16_t city, CityViewLayout& layout);
// Streets with no house or building among their eight neighbours go.
void prune_lonely_streets(CityViewLayout& layout);
// The street piece of a street cell: bit k when the neighbour in direction
// 2k + 1 (north, east, south, west of the staggered grid) is a street.
int16_t street_mask(const CityViewLayout& layout, int16_t c, int16_t r);

// Wonders drawn at fixed places instead of in the grid.
bool is_fixed_wonder(int16_t wonder);

}  // namespace game
