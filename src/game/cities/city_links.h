// What the city routines call outside their own logic. `CityScreens` are the
// screens of the cities themselves (message boxes, newspaper pages, the city
// screen, the production menu, the riot and celebration views); the game's
// own are the default and tests install recorders. `CitySeams` reach pieces
// of the game that sit elsewhere; an empty entry does the least that is
// honest, as each comment says.
#pragma once

#include <cstdint>

#include "game/affairs/government.h"
#include "game/affairs/power_ranking.h"
#include "game/affairs/research.h"

namespace game {

struct CityScreens {
    // A message box with an advisor heading (-1 none) at (x, y).
    void (*message)(const char* text, int16_t advisor, int16_t x, int16_t y) = nullptr;
    // A newspaper page with the text of the message buffer; the sound effect
    // (0 none) plays during the page.
    void (*newspaper)(int16_t city, int16_t sound) = nullptr;
    void (*play_effect)(int16_t effect) = nullptr;
    // Redraws a square where the human player sees it.
    void (*redraw_square)(int16_t x, int16_t y) = nullptr;
    // Moves the human player's map view to show the square.
    void (*show_square)(int16_t x, int16_t y) = nullptr;
    void (*draw_status_panel)() = nullptr;
    void (*redraw_map)() = nullptr;
    // Screen mode of the evaluation: the title bar and city map; the yield
    // icons of one worked square; then the panels and the player's input
    // (which re-evaluates with `evaluate_city_changes`).
    void (*draw_city_map)(int16_t city) = nullptr;
    void (*draw_square_yield)(int16_t city, int16_t index, int16_t food, int16_t shields,
                              int16_t trade) = nullptr;
    void (*run_city_screen)(int16_t city) = nullptr;
    // The production menu of a person's city: returns the chosen production
    // or 99. `text` is the menu, `preselect` the option of the current item.
    int16_t (*production_menu)(const char* text, int16_t preselect) = nullptr;
    // A yes/no question box; returns the chosen option or -1.
    int16_t (*choice_box)(const char* text, int16_t x, int16_t y) = nullptr;
    // The encyclopaedia key is held while the menu is open.
    bool (*encyclopaedia_requested)() = nullptr;
    void (*show_encyclopaedia)(int16_t production) = nullptr;
    // The two advisor boxes before the production menu (produce.txt keyed by
    // the item's name).
    void (*production_advice)(int16_t best_unit, int16_t best_other) = nullptr;
    // The riot or celebration view with its caption (the message buffer).
    void (*riot_view)(int16_t city) = nullptr;
    void (*celebration_view)(int16_t city) = nullptr;
    // The city view showing a newly built improvement or wonder; false when
    // the game pictures are not available.
    bool (*building_view)(int16_t city, int16_t improvement) = nullptr;
    // Renames the city (city naming). Empty: the name stays.
    void (*rename_city)(int16_t city) = nullptr;
    // The help text "*NAME" of the help file.
    void (*show_help)(const char* name) = nullptr;
};
CityScreens game_city_screens();
CityScreens& city_screens();
// The screens as the city routines call them; an empty entry shows nothing.
void show_city_message(const char* text, int16_t advisor, int16_t x, int16_t y);
void show_city_newspaper(int16_t city, int16_t sound);
void play_city_effect(int16_t effect);
void redraw_city_square(int16_t x, int16_t y);

struct CitySeams {
    // City founding and removal: removes a starved or emptied city. Empty:
    // the record is freed and the routes naming it are cleared.
    void (*destroy_city)(int16_t city, int16_t x, int16_t y) = nullptr;
    // The end of a civilization that lost its last city. Empty: nothing.
    void (*civilization_destroyed)(int16_t owner) = nullptr;
    // Science: research points of a city's turn, which may complete an
    // advance (the turn loop connects the science rules); research
    // completions of the voyage wonder. Empty accumulation: the points are
    // kept in `research_progress`, nothing completes.
    void (*accumulate_research)(int16_t owner, int16_t points) = nullptr;
    void (*complete_research)(int16_t owner) = complete_research_now;
    // Government: the fall into Anarchy. Empty: the government becomes
    // Anarchy without the revolution's screens.
    void (*government_falls)(int16_t owner) = fall_into_anarchy;
    // Spaceship: the human player fits a part; a computer civilization's
    // part (0 placed, 1 no slot now, 2 no slot of this or a later kind); the
    // launch. Empty: nothing is fitted (answer 2), nothing launches.
    void (*place_spaceship_part)(int16_t owner, int16_t kind) = nullptr;
    int16_t (*add_spaceship_part)(int16_t owner, int16_t kind) = nullptr;
    void (*launch_spaceship)(int16_t owner) = nullptr;
    // Computer strategy: the policy flags it keeps. Empty: no war, no shared
    // continent.
    bool (*at_war)() = nullptr;
    uint16_t (*shared_continent_mask)() = nullptr;
    // Turn loop: the human player is far ahead. Empty: not set.
    bool (*leader_alert)() = human_far_ahead;
    // Units: defensive units of a stack below a slot number (the stack tally
    // of mode 4); a unit of another civilization next to a square. Empty:
    // defenders counted over the owner's units on the square; the neighbours
    // read from the map's occupancy.
    int16_t (*defensive_units)(int16_t owner, int16_t unit, int16_t limit) = nullptr;
    bool (*foreign_neighbour)(int16_t owner, int16_t x, int16_t y) = nullptr;
};
CitySeams& city_seams();

}  // namespace game
