// The game's graphics: the map page's graphics area, every sprite cut from
// the picture sheets (recoloured per civilization slot for the units) and
// the advisor portraits.
#pragma once

#include <cstdint>

namespace game {

// Set at start-up when conventional memory is short: terrain pieces keep
// one variant per terrain.
extern bool low_memory;

// Loads "sp299.pic", "ter257.pic" and "sp257.pic" in turn into page 1 and
// cuts every sprite set, the advisor icons and the unit pictures of all
// eight slots into one sprite heap; keeps the first 16 colours of
// "sp256.pal" as the game's base colours; then the advisor portraits.
void load_game_graphics();

// "govt0a.pic" for the human player's government and era, loaded into page
// 1; its (0, 0, 160, 60) goes to the map page at (160, 140).
void load_advisor_portraits();

// `name` ("govt0a.pic" or "back0a.pal") with its fifth character the
// government digit (government / 2, or 3 under Communism) and, otherwise,
// its sixth "m" once the human player knows Invention. `out` holds 13 bytes.
void era_file_name(const char* name, char* out);

// The slot knows the advance: always for -1, never for 71 and above or for
// the barbarians.
bool slot_knows_advance(int16_t slot, int16_t advance);

}  // namespace game
