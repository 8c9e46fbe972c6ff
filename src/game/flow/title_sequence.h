// The title: the font and the drivers, the two music-timed scrolls of the
// creation pictures with the credits, and the logo.
#pragma once

#include <cstdint>

namespace game {

// Steps at which the credit line changes (a new line of "credits.txt") or is
// cleared, for the first and the second scroll.
inline constexpr int16_t kFirstScrollCredits[] = {10,  70,  120, 170, 190, 210,
                                                  230, 250, 270, 290, 310};
inline constexpr int16_t kFirstScrollClears[] = {50, 160};
inline constexpr int16_t kSecondScrollCredits[] = {10,  30,  64,  84,  130, 150, 170,
                                                   190, 210, 230, 250, 270, 290};
inline constexpr int16_t kSecondScrollClears[] = {50, 116, 310};

// Music position the logo waits for.
inline constexpr uint16_t kLogoPosition = 3463;

// Set when the title could not allocate a graphics page (the memory check
// then reports 0).
extern bool title_page_failed;

// Loads the drivers and plays the title; a key during the scrolls ends it
// and may preselect a main menu choice ("N", "L", "E", "C").
void play_title();
// The menu choice a key preselects, or -1.
int16_t title_choice_for_key(char key);

}  // namespace game
