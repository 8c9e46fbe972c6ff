// Founding cities: the record, the name from the game's name list, the
// square and the land around; and finding a city by the name the player
// types.
#pragma once

#include <cstdint>

namespace game {

// The screens founding and finding show (city_founding_screen.cpp installs
// the game's own). An empty entry shows nothing; naming without a screen
// keeps the chosen name.
struct FoundingScreens {
    // The "City Name..." box: 1 when the name was confirmed, 0 on Escape.
    int16_t (*name_city)(int16_t city) = nullptr;
    // The help text `key` in a box under the advisor picture.
    void (*help_box)(const char* key, int16_t advisor, int16_t x, int16_t y) = nullptr;
    // The beginner's note `key` (shown while Instant Advice is on).
    void (*note)(const char* key) = nullptr;
    // The new-city ceremony (huts and city events own it); the city screen;
    // the map screen anew.
    void (*ceremony)(int16_t city) = nullptr;
    void (*open_city_screen)(int16_t city) = nullptr;
    void (*redraw_map)() = nullptr;
    void (*redraw_square)(int16_t x, int16_t y) = nullptr;
    // The find-city prompt: the typed text into `buffer` (17 bytes); false on
    // Escape. The view moved to the square; "Unknown city." until a key.
    bool (*ask_city_name)(char* buffer) = nullptr;
    void (*show_city)(int16_t x, int16_t y) = nullptr;
    void (*unknown_city)() = nullptr;
};
FoundingScreens& founding_screens();

// The first name of the owner's nation's block (224, the spare block, for a
// nation outside the blocks).
int16_t first_name_of_nation(int16_t nation);
// The first free name for a city of the owner: the nation's 16, then 224 on,
// then the whole list once more; name 0 when every name is used.
int16_t choose_city_name(int16_t owner);
// The new city's index, or -1 when no record is free or the player cancelled
// the name (its site stays recorded).
int16_t found_city(int16_t owner, int16_t x, int16_t y, int16_t size);
// The first city in name-list order whose name starts with `typed` (case
// ignored); -1 when none.
int16_t city_by_name(const char* typed);
// The map's FindCity command.
void find_city();
// The city's name as a text (at most 12 characters, trailing spaces
// removed), stored into its name slot.
void store_city_name(int16_t city, const char* name);

}  // namespace game
