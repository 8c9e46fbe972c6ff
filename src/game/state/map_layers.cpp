/*
 * Keeps each layer of the world map as single bytes of the map page, at fixed row or column
 * offsets from the square, and touches the page only through map_page_pixel and
 * set_map_page_pixel. Improvements are split into two nibbles, with a copy at column x + 80 of
 * what the human player last saw. city_at and unit_at read the occupancy byte before scanning
 * game_state, and leave the owner in last_found_owner. Special resources and huts are not stored
 * but computed for each 4 x 4 block from game_state.world_seed.
 */
#include "game/state/map_layers.h"

#include <initializer_list>

#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"

namespace game {

uint8_t sea_links[kBlockColumns * kBlockRows];

namespace {

// Offsets from a square to its layers. The 80 x 50 map fills the 320 x 200 page as four bands of
// 80 columns by four bands of 50 rows.
constexpr int16_t kLandmassRow = 50;
constexpr int16_t kImprovementLowRow = 100;
constexpr int16_t kImprovementHighRow = 150;
constexpr int16_t kKnownColumn = 80;
constexpr int16_t kOccupancyColumn = 160;
constexpr int16_t kKnownMapColumn = 240;

// Improvement bits stored as two nibbles at column `column`.
int16_t improvement_nibbles(int16_t column, int16_t y) {
    // The low row gives bits 0..3 and the high row bits 4..7: low 9 and high 2 give 9 + 32 = 41,
    // that is city, road and fortress.
    return int16_t(map_page_pixel(column, int16_t(y + kImprovementLowRow)) +
                   16 * map_page_pixel(column, int16_t(y + kImprovementHighRow)));
}

uint8_t occupancy(int16_t x, int16_t y) {
    return map_page_pixel(int16_t(x + kOccupancyColumn), y);
}

void set_occupancy(int16_t x, int16_t y, uint8_t value) {
    set_map_page_pixel(int16_t(x + kOccupancyColumn), y, value);
}

// The special-resource and hut pattern: one square of each 4 x 4 block,
// picked by the block's position and the world seed. 16-bit arithmetic; the
// moduli are powers of two, so the wrap does not change them.
bool matches_block_pattern(int16_t x, int16_t y, uint16_t extra, uint16_t modulus) {
    // Worked case: x = 5, y = 6 sits at place 1 * 4 + 2 = 6 of block (1, 1), whose pick is 13 + 11
    // + seed + extra. With seed 14 and extra 0, 38 % 16 = 6, so the square matches. With modulus
    // 32, a block whose pick % 32 is 16..31 has no matching square.
    uint16_t in_block = uint16_t((x % 4) * 4 + (y % 4));
    uint16_t pick = uint16_t((x / 4) * 13 + (y / 4) * 11 + uint16_t(game_state.world_seed) + extra);
    return in_block == pick % modulus;
}

}  // namespace

bool is_on_map(int16_t x, int16_t y) {
    return x >= 0 && x < kMapWidth && y >= 0 && y < kMapHeight;
}

// An out-of-range index returns false with sx and sy untouched; otherwise both are written even
// when the row is off the map. C++ % keeps the sign, hence the correction: x = 0 with dx = -2
// gives -2, then 78.
bool offset_square(int16_t x, int16_t y, int16_t index, int16_t& sx, int16_t& sy) {
    if (index < 0 || index >= kSquareOffsetCount) return false;
    int16_t wx = int16_t((x + kSquareOffsets[index].dx) % kMapWidth);
    if (wx < 0) wx = int16_t(wx + kMapWidth);
    sx = wx;
    sy = int16_t(y + kSquareOffsets[index].dy);
    return sy >= 0 && sy < kMapHeight;
}

uint8_t terrain_code_at(int16_t x, int16_t y) {
    return map_page_pixel(x, y);
}

void set_terrain_code(int16_t x, int16_t y, uint8_t code) {
    set_map_page_pixel(x, y, code & 15);
}

// Code 1 gives pixel_terrain[1] = 10, Ocean; codes 0, 4, 5 and 8 give -1.
int16_t terrain_at(int16_t x, int16_t y) {
    uint8_t code = terrain_code_at(x, y);
    return code < 16 ? pixel_terrain[code] : -1;
}

int16_t improvements_at(int16_t x, int16_t y) {
    return improvement_nibbles(x, y);
}

int16_t known_improvements_at(int16_t x, int16_t y) {
    return improvement_nibbles(int16_t(x + kKnownColumn), y);
}

// Bits 0 clears both nibbles. A value up to 15 is ORed into the low nibble only; any larger value
// puts only value >> 4 into the high nibble, so 0x11 adds railroad alone.
void add_improvements(int16_t bits, int16_t x, int16_t y) {
    int16_t low_row = int16_t(y + kImprovementLowRow);
    int16_t high_row = int16_t(y + kImprovementHighRow);
    uint16_t value = uint16_t(bits);
    if (value == 0) {
        set_map_page_pixel(x, low_row, 0);
        set_map_page_pixel(x, high_row, 0);
    } else if (value <= 15) {
        set_map_page_pixel(x, low_row, uint8_t((map_page_pixel(x, low_row) | value) & 15));
    } else {
        set_map_page_pixel(x, high_row, uint8_t((map_page_pixel(x, high_row) | (value >> 4)) & 15));
    }
    // Only the human player's own work reaches the known copy at once; changes by other slots stay
    // out of it until copy_known_improvements runs for that square.
    if (acting_player == game_state.human_player) copy_known_improvements(x, y);
}

void remove_improvements(int16_t bits, int16_t x, int16_t y) {
    int16_t low_row = int16_t(y + kImprovementLowRow);
    int16_t high_row = int16_t(y + kImprovementHighRow);
    uint16_t value = uint16_t(bits);
    set_map_page_pixel(x, low_row, uint8_t(map_page_pixel(x, low_row) & ~(value & 15)));
    set_map_page_pixel(x, high_row, uint8_t(map_page_pixel(x, high_row) & ~(value >> 4)));
}

void copy_known_improvements(int16_t x, int16_t y) {
    for (int16_t row : {kImprovementLowRow, kImprovementHighRow})
        set_map_page_pixel(int16_t(x + kKnownColumn), int16_t(y + row),
                           map_page_pixel(x, int16_t(y + row)));
}

int16_t landmass_at(int16_t x, int16_t y) {
    return map_page_pixel(x, int16_t(y + kLandmassRow));
}

void set_landmass(int16_t x, int16_t y, uint8_t body) {
    set_map_page_pixel(x, int16_t(y + kLandmassRow), body);
}

int16_t body_size_at(int16_t x, int16_t y) {
    // Body numbers are 1..15; a damaged map page cannot reach past the table.
    int kind = terrain_at(x, y) == kOcean ? 1 : 0;
    return game_state.body_sizes[kind][landmass_at(x, y) & 63];
}

int16_t land_value_at(int16_t x, int16_t y) {
    return map_page_pixel(int16_t(x + kKnownColumn), y);
}

int16_t base_land_value_at(int16_t x, int16_t y) {
    return map_page_pixel(int16_t(x + kKnownColumn), int16_t(y + kLandmassRow));
}

void set_land_value(int16_t x, int16_t y, uint8_t value) {
    set_map_page_pixel(int16_t(x + kKnownColumn), y, value);
}

void set_base_land_value(int16_t x, int16_t y, uint8_t value) {
    set_map_page_pixel(int16_t(x + kKnownColumn), int16_t(y + kLandmassRow), value);
}

uint8_t known_map_at(int16_t x, int16_t y) {
    return map_page_pixel(int16_t(x + kKnownMapColumn), y);
}

void set_known_map(int16_t x, int16_t y, uint8_t value) {
    set_map_page_pixel(int16_t(x + kKnownMapColumn), y, value);
}

int16_t square_owner_at(int16_t x, int16_t y) {
    return occupancy(x, y) & 7;
}

int16_t unit_owner_at(int16_t x, int16_t y) {
    uint8_t value = occupancy(x, y);
    return (value & kOccupiedByUnits) ? int16_t(value & 7) : int16_t(-1);
}

void set_square_owner(int16_t player, int16_t x, int16_t y) {
    set_occupancy(x, y, uint8_t((occupancy(x, y) & kOccupiedByUnits) | (player & 7)));
}

void mark_occupied(int16_t x, int16_t y) {
    set_occupancy(x, y, uint8_t(occupancy(x, y) | kOccupiedByUnits));
}

void clear_occupied(int16_t x, int16_t y) {
    set_occupancy(x, y, uint8_t(occupancy(x, y) & ~kOccupiedByUnits));
}

// last_found_owner is set from the occupancy before the search, so it changes even when no city is
// found. Entries with status -1 are skipped, and the message shows only when message_box is
// linked.
int16_t city_at(int16_t x, int16_t y) {
    last_found_owner = square_owner_at(x, y);
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& city = game_state.cities[i];
        if (city.status != -1 && city.x == x && city.y == y) return i;
    }
    if (game_links().message_box) game_links().message_box("CityAt Error\n", 100, 80);
    return -1;
}

int16_t unit_at(int16_t x, int16_t y) {
    int16_t owner = unit_owner_at(x, y);
    if (owner < 0) return -1;
    for (int16_t i = 0; i < kUnitsPerSlot; ++i) {
        const UnitRecord& unit = game_state.units[owner][i];
        if (unit.type != -1 && unit.x == x && unit.y == y) {
            last_found_owner = owner;
            return i;
        }
    }
    // No unit matched, so the whole byte is cleared, owner bits included; square_owner_at then
    // gives 0.
    set_occupancy(x, y, 0);
    return -1;
}

bool has_special_resource(int16_t x, int16_t y) {
    return y >= 2 && y <= 47 && matches_block_pattern(x, y, 0, 16);
}

int16_t terrain_row_at(int16_t x, int16_t y) {
    int16_t type = terrain_at(x, y);
    return type < 0 ? type : terrain_row(type, has_special_resource(x, y));
}

// Gives false for ocean, for squares off the map or in rows outside 2..47, and for squares with
// bit 0 set in visibility_map (stored column by column, x * 50 + y). It also gives false for
// squares off the block pattern with extra 8 and modulus 32, and for squares holding a city.
bool has_hut(int16_t terrain, int16_t x, int16_t y) {
    if (terrain == kOcean || !is_on_map(x, y) || y < 2 || y > 47) return false;
    if (game_state.visibility_map[x * kMapHeight + y] & 1) return false;
    if (!matches_block_pattern(x, y, 8, 32)) return false;
    return !(improvements_at(x, y) & kImprovementCity);
}

}  // namespace game
