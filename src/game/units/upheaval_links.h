// What huts, diplomats, caravans, nuclear attacks and revolts show and call
// outside their own rules. `UpheavalScreens` are their screens (the game's
// own are installed at start-up by upheaval_screen.cpp; tests install
// recorders); an empty entry shows nothing and a menu without a screen is
// answered -1. `UpheavalSeams` reach pieces of the game that sit elsewhere;
// an empty entry does the least that is honest, as each comment says.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct UpheavalScreens {
    // A menu whose option i cannot be chosen when bit i of `disabled` is
    // set, under an advisor heading (-1 none); returns the option or -1.
    int16_t (*menu)(const char* text, uint32_t disabled, int16_t x, int16_t y,
                    int16_t advisor) = nullptr;
    // The status panel of the main screen, after gold changed hands.
    void (*draw_status_panel)() = nullptr;
    // The blast over the square (x, y), the screen put back afterwards.
    void (*nuclear_blast)(int16_t x, int16_t y) = nullptr;
    // A foreign city's screen shown for viewing only.
    void (*view_city)(int16_t city) = nullptr;
};
UpheavalScreens& upheaval_screens();

struct UpheavalSeams {
    // The audience the human player asks of civilization `civ`'s leader
    // (negotiations install it). Empty: no audience takes place.
    void (*audience)(int16_t civ) = nullptr;
    // The intelligence report on civilization `civ` (the advisor reports
    // install it). Empty: none is shown.
    void (*intelligence_report)(int16_t civ) = nullptr;
    // A city founded for `owner` at (x, y) as by settlers; its index or -1
    // (city founding installs it). Empty: no city can be founded, -1.
    int16_t (*found_city)(int16_t owner, int16_t x, int16_t y) = nullptr;
};
UpheavalSeams& upheaval_seams();

// The city's name without the padding of the saved names.
std::string city_label(int16_t city);
// A city record is free for a new city.
bool city_table_has_room();
// The player has a free unit record (0..126).
bool unit_table_has_room(int16_t player);

}  // namespace game
