// The world map's layers, kept as pixels of the map page (graphics page 2),
// and every operation that reads or writes them. Coordinates are words; x
// is expected already wrapped into 0..79.
//
//   (x, y)               terrain colour code 0..15
//   (x, y + 50)          landmass or ocean body number 1..15
//   (x, y + 100 / 150)   improvement bits, low / high nibble
//   (x + 80, y)          land value (0..7 owner of a city radius, 8..15 free)
//   (x + 80, y + 50)     land value at world creation
//   (x + 80, y + 100/150) improvements as the human player last saw them
//   (x + 160, y)         occupancy: bits 0..2 slot, bit 3 units present
//   (x + 240, y)         the human player's map: 0 unexplored, 1 ocean, 2 land
#pragma once

#include <cstdint>

namespace game {

inline constexpr uint16_t kMapPage = 2;

// Improvement bits of a square.
inline constexpr uint16_t kImprovementCity = 0x01;
inline constexpr uint16_t kImprovementIrrigation = 0x02;
inline constexpr uint16_t kImprovementMine = 0x04;
inline constexpr uint16_t kImprovementRoad = 0x08;
inline constexpr uint16_t kImprovementRailroad = 0x10;
inline constexpr uint16_t kImprovementFortress = 0x20;
inline constexpr uint16_t kImprovementPollution = 0x40;
inline constexpr uint16_t kImprovementRiverSet = 0x80;

inline constexpr uint8_t kOccupiedByUnits = 0x08;

// The 4 x 4-square blocks the route finder joins: 20 columns of 13 rows.
inline constexpr int kBlockColumns = 20;
inline constexpr int kBlockRows = 13;

// Sea routes between blocks, like `block_links` of the game state for land
// (index bx * 13 + by); not saved: world creation builds them and loading a
// game rebuilds them.
extern uint8_t sea_links[kBlockColumns * kBlockRows];

// One pixel of the map page, page coordinates (0..319, 0..199). All layer
// access goes through these two.
uint8_t map_page_pixel(int16_t x, int16_t y);
void set_map_page_pixel(int16_t x, int16_t y, uint8_t value);

bool is_on_map(int16_t x, int16_t y);
// The square at entry `index` of the square-offsets table from (x, y), x
// wrapped round the map; false when its row lies off the map (rows never
// wrap, and a row outside 0..49 would address another layer of the page).
bool offset_square(int16_t x, int16_t y, int16_t index, int16_t& sx, int16_t& sy);

int16_t terrain_at(int16_t x, int16_t y);  // terrain type 0..11, -1 for a code that is none
uint8_t terrain_code_at(int16_t x, int16_t y);
void set_terrain_code(int16_t x, int16_t y, uint8_t code);

int16_t improvements_at(int16_t x, int16_t y);
int16_t known_improvements_at(int16_t x, int16_t y);
void add_improvements(int16_t bits, int16_t x, int16_t y);
void remove_improvements(int16_t bits, int16_t x, int16_t y);
void copy_known_improvements(int16_t x, int16_t y);

int16_t landmass_at(int16_t x, int16_t y);
void set_landmass(int16_t x, int16_t y, uint8_t body);
int16_t body_size_at(int16_t x, int16_t y);

int16_t land_value_at(int16_t x, int16_t y);
int16_t base_land_value_at(int16_t x, int16_t y);
void set_land_value(int16_t x, int16_t y, uint8_t value);
void set_base_land_value(int16_t x, int16_t y, uint8_t value);

uint8_t known_map_at(int16_t x, int16_t y);
void set_known_map(int16_t x, int16_t y, uint8_t value);

int16_t square_owner_at(int16_t x, int16_t y);
int16_t unit_owner_at(int16_t x, int16_t y);
void set_square_owner(int16_t player, int16_t x, int16_t y);
void mark_occupied(int16_t x, int16_t y);
void clear_occupied(int16_t x, int16_t y);

// Stack rings: the units of one slot on one square, linked through
// `next_in_stack`.
void place_unit_on_square(int16_t player, int16_t unit, int16_t x, int16_t y);
void remove_unit_from_square(int16_t player, int16_t unit, int16_t x, int16_t y);

// The city on the square (sets `last_found_owner`); shows "CityAt Error"
// and gives -1 when there is none.
int16_t city_at(int16_t x, int16_t y);
// The lowest-numbered unit on the square of the slot that occupies it (sets
// `last_found_owner`); -1 when none, repairing an occupancy that claims
// units where there are none.
int16_t unit_at(int16_t x, int16_t y);

bool has_special_resource(int16_t x, int16_t y);
// The terrain row of the square: its type, or type + 12 for the special
// variant; -1 for a code that is no terrain.
int16_t terrain_row_at(int16_t x, int16_t y);
bool has_hut(int16_t terrain, int16_t x, int16_t y);

}  // namespace game
