/*
 * Holds the single upheaval screen and seam tables, each a function-local static made on first
 * call so every caller shares one, plus lookups on game_state: a city's trimmed name and whether
 * the city table or a player's unit table has a free record.
 */
#include "game/units/upheaval_links.h"

#include "game/state/game_state.h"

namespace game {

UpheavalScreens& upheaval_screens() {
    static UpheavalScreens screens;
    return screens;
}

UpheavalSeams& upheaval_seams() {
    static UpheavalSeams seams;
    return seams;
}

std::string city_label(int16_t city) {
    if (city < 0 || city >= kCityCount) return std::string();
    const uint8_t index = game_state.cities[city].name_index;
    if (index == kNoneByte) return std::string();
    const char* name = game_state.city_names[index];
    // Reads up to kCityNameSize characters or the first NUL, then drops trailing spaces, so "Rome
    // " gives "Rome"; a bad index or unnamed city gives an empty string.
    size_t n = 0;
    while (n < kCityNameSize && name[n]) ++n;
    while (n > 0 && name[n - 1] == ' ') --n;
    return std::string(name, n);
}

bool city_table_has_room() {
    for (const CityRecord& city : game_state.cities)
        if (city.status == -1) return true;
    return false;
}

bool unit_table_has_room(int16_t player) {
    if (player < 0 || player >= kSlotCount) return false;
    // Only records 0..kScratchUnit-1 are scanned, so the scratch record never counts as free; type
    // -1 marks a free record.
    for (int16_t i = 0; i < kScratchUnit; ++i)
        if (game_state.units[player][i].type == -1) return true;
    return false;
}

}  // namespace game
