// The encyclopaedia: the index of one section or of all of them, and the
// page of an entry with its picture, texts and rule facts. Other screens
// open a page directly through the entry points at the end.
#pragma once

#include <cstdint>

namespace game {

// Index results besides a place on the page.
inline constexpr int16_t kIndexMore = -1;
inline constexpr int16_t kIndexExit = -2;

// The index loop of the menu (section kSectionAll ... kSectionConcepts);
// returns when the player leaves, with the main screen redrawn.
void encyclopaedia(int16_t section);
// One index page from listing place `first`: the place chosen (its page
// was shown), kIndexMore, kIndexExit, or 0 when a click named no entry.
int16_t encyclopaedia_index(int16_t first, int16_t section);
// One page; waits for a key or a click. A page opened from elsewhere than
// the index clears its area and starts the colour cycling again.
void encyclopaedia_page(int16_t entry, int16_t section, bool from_index);

// Pages other screens open: an advance (0..66), an improvement or wonder
// entry (1..45), a wonder number (1..21), a unit type, a terrain type
// (0..11; a special variant opens its base type), and a city's production
// value (a unit type, or -improvement).
void encyclopaedia_advance_page(int16_t advance);
void encyclopaedia_improvement_page(int16_t improvement);
void encyclopaedia_wonder_page(int16_t wonder);
void encyclopaedia_unit_page(int16_t type);
void encyclopaedia_terrain_page(int16_t terrain);
void encyclopaedia_production_page(int16_t production);

}  // namespace game
