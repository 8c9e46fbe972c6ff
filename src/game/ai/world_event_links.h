// What the world's events (barbarians, warming, the computer civilizations'
// wonders) and the turn loop around them show. The game's own screens are
// the default and tests install recorders; `WorldSeams` reach pieces of the
// game that sit elsewhere, and an empty entry does the least that is honest.
#pragma once

#include <cstdint>

namespace game {

struct WorldScreens {
    // A message box with an advisor heading (-1 none) over a saved screen;
    // returns the option chosen or -1.
    int16_t (*message)(const char* text, int16_t advisor, int16_t x, int16_t y) = nullptr;
    // A newspaper page with the text of the message buffer.
    void (*newspaper)() = nullptr;
    void (*play_sound)(int16_t command, int16_t level) = nullptr;
    void (*redraw_main_screen)() = nullptr;
    // Centres the human player's view on a square; redraws a square where
    // the human player sees it.
    void (*show_square)(int16_t x, int16_t y) = nullptr;
    void (*redraw_square)(int16_t x, int16_t y) = nullptr;
};
WorldScreens game_world_screens();
WorldScreens& world_screens();

struct WorldSeams {
    // Encyclopaedia: the page of a wonder. Empty: none.
    void (*encyclopaedia_wonder)(int16_t wonder) = nullptr;
    // Main screen: the full-screen world map is shown. Empty: it is not.
    bool (*world_map_shown)() = nullptr;
};
WorldSeams& world_seams();

}  // namespace game
