/*
 * Measures distances on a map that wraps east to west. An x difference folds to the shorter way
 * round, then the larger difference counts in full and the smaller by half. The look-ups scan the
 * city or unit tables for the nearest live record and leave the winning distance in
 * `last_distance` for the caller to read straight after.
 */
#include <algorithm>

#include "game/state/game_state.h"
#include "game/state/game_utilities.h"

namespace game {

namespace {

// This is the starting best distance. A record wins only if it is strictly nearer, so with no live
// record the result is -1 and `last_distance` is 999.
constexpr int16_t kNoDistance = 999;

int16_t abs16(int16_t value) {
    return value < 0 ? int16_t(-value) : value;
}

int16_t wrapped_dx(int16_t x1, int16_t x2) {
    int16_t dx = abs16(int16_t(x1 - x2));
    // The difference folds across the seam: with width 80, x1 = 2 and x2 = 77 give dx 75, which
    // becomes 5.
    return dx > kMapWidth / 2 ? int16_t(kMapWidth - dx) : dx;
}

}  // namespace

int16_t distance_of(int16_t dx, int16_t dy) {
    int16_t a = abs16(dx), b = abs16(dy);
    // For example, dx 3 and dy -7 give 7 + 3 / 2 = 8.
    return int16_t(std::max(a, b) + std::min(a, b) / 2);
}

int16_t distance(int16_t x1, int16_t x2, int16_t y1, int16_t y2) {
    return distance_of(wrapped_dx(x1, x2), int16_t(y1 - y2));
}

int16_t weighted_distance(int16_t dx, int16_t dy) {
    int16_t a = abs16(dx);
    if (a > kMapWidth / 2) a = int16_t(kMapWidth - a);
    int16_t b = abs16(dy);
    // The longer axis counts twice: dx 3 and dy 7 give 3 + 14 = 17. Only dx is folded across the
    // seam.
    return int16_t(std::min(a, b) + 2 * std::max(a, b));
}

int16_t wrap_x(int16_t x) {
    if (x < 0) return int16_t(x + kMapWidth);
    if (x < kMapWidth) return x;
    // Only one width of overshoot is corrected, so x must lie in -80..159.
    return int16_t(x - kMapWidth);
}

int16_t nearest_city(int16_t x, int16_t y) {
    int16_t best = -1, best_distance = kNoDistance;
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& city = game_state.cities[i];
        if (city.status == -1) continue;
        int16_t d = distance(city.x, x, city.y, y);
        // The strict comparison keeps the lowest index on ties.
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    last_distance = best_distance;
    return best;
}

int16_t nearest_unit(int16_t slot, int16_t except, int16_t x, int16_t y) {
    int16_t best = -1, best_distance = kNoDistance;
    for (int16_t i = 0; i < kUnitsPerSlot; ++i) {
        // `slot & 7` keeps the index within the eight slots, and `except` skips one unit.
        const UnitRecord& unit = game_state.units[slot & 7][i];
        if (unit.type == -1 || i == except) continue;
        int16_t d = distance(unit.x, x, unit.y, y);
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    last_distance = best_distance;
    return best;
}

int16_t city_index_at(int16_t x, int16_t y) {
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& city = game_state.cities[i];
        if (city.status != -1 && city.x == x && city.y == y) return i;
    }
    return -1;
}

}  // namespace game
