// What the player changes from a city's screen, as rules apart from the
// drawing: the specialists' jobs, the worked squares, waking the units in
// the city, and the figures the screen shows beside the evaluation's.
#pragma once

#include <cstdint>

namespace game {

// The population figure of the city title, in ten thousands.
int16_t population_figure(int16_t size);

// The production cannot complete: an improvement the city has, a space
// part after the launch, a wonder already built, or a unit when the owner
// has 127 units or more.
bool production_blocked(int16_t city);

// Rows of shield icons the production box holds.
int16_t shield_rows_needed(int16_t cost, int16_t stock);
// Dots of the pollution bar (may be negative: none).
int16_t pollution_dots(int16_t city);

enum class CityChange : int16_t {
    done,       // changed; the screen evaluates again
    unchanged,  // nothing changed; the screen stays
    closes,     // the screen closes
};

// The city must have this many citizens for taxmen or scientists.
inline constexpr int16_t kSpecialistMinimumSize = 5;
// Specialist `slot` of `current_city` moves on: entertainer to taxman to
// scientist to entertainer. A slot beyond the specialists closes the
// screen; a city below size 5 shows the five-population message and closes.
CityChange cycle_specialist(int16_t city, int16_t slot);

// The city's own square among the city squares.
inline constexpr int16_t kCityCentreSquare = 20;
// City square `index` (0..19; 20 is the city itself) taken or released.
CityChange toggle_city_square(int16_t city, int16_t index);

// Wakes a unit of the city's owner: sentry and fortification cleared, moves
// restored when it was sentried or fortified, its go-to target forgotten.
void wake_city_unit(int16_t owner, int16_t unit);

}  // namespace game
