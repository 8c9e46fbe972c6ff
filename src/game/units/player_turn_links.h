// The calls the unit turn and the player's commands make into pieces of the
// game that stand beside the units: founding and finding cities, the city
// screen, saving, the computer's orders for its units, the advisors' and
// world reports, the encyclopaedia, the palace and the replay. Start-up
// fills the ones the game has; an empty entry does the least that is honest,
// as each comment says.
#pragma once

#include <cstdint>

#include "game/ui/report_kind.h"

namespace game {

struct PlayerTurnSeams {
    // City founding: a city of `size` for the owner at (x, y); the new
    // city's index, or -1 (no free record, or the player cancelled the
    // name). Empty: no city is founded.
    int16_t (*found_city)(int16_t owner, int16_t x, int16_t y, int16_t size) = nullptr;
    // The FindCity prompt. Empty: nothing is asked.
    void (*find_city)() = nullptr;
    // The human player's city screen. Empty: no screen opens.
    void (*open_city_screen)(int16_t city) = nullptr;
    // A fortified unit in its home city folds into the city's garrison.
    // Empty: the unit stays on the square.
    void (*fold_defenders)(int16_t city) = nullptr;
    // The Save Game dialog. Empty: nothing is saved.
    void (*save_game)() = nullptr;
    // Computer unit orders: the key for a computer unit (0 follows its
    // goto). Empty: space, the unit stands for this turn.
    int16_t (*computer_unit_order)(int16_t player, int16_t unit) = nullptr;
    // Advisor and world reports, the spaceship view. Empty: no report.
    void (*show_report)(ReportKind report) = nullptr;
    // Encyclopaedia: section -1 (the index) to 4; the terrain's page.
    // Empty: nothing opens.
    void (*encyclopaedia)(int16_t section) = nullptr;
    void (*terrain_page)(int16_t terrain) = nullptr;
    // Palace: the palace view until a key. Empty: not shown.
    void (*palace_view)() = nullptr;
    // Replay: the replay of the finished game. Empty: not shown.
    void (*view_replay)() = nullptr;
};
PlayerTurnSeams& player_turn_seams();

// What the player does next: a key, or a click of a button at (x, y).
struct TurnInput {
    int16_t key = 0;
    int16_t x = 0, y = 0;
    int16_t button = 0;  // 0 a key, 1 left, 2 right
};

// The screens of the player's turn (unit_turn_screen.cpp installs the
// game's own; tests install scripts). An empty entry shows nothing; an
// empty input ends the turn (Enter with nothing selected).
struct PlayerTurnScreens {
    // Waits for a key or a click while the unit blinks on the map and the
    // miniature map (unit 128: "End of Turn" blinks in the panel).
    TurnInput (*wait_input)(int16_t player, int16_t unit) = nullptr;
    // The unit panel for the unit (128: End of Turn).
    void (*draw_unit_panel)(int16_t player, int16_t unit) = nullptr;
    // The map view with the square in its centre; the whole map screen
    // anew; the view with the square in its top-left corner.
    void (*recentre)(int16_t x, int16_t y) = nullptr;
    void (*redraw_map)() = nullptr;
    void (*move_view)(int16_t x, int16_t y) = nullptr;
    // A click on the miniature map at pixel (x, y): the view moves to the
    // square clicked (rows off the map are ignored).
    void (*mini_map_click)(int16_t x, int16_t y) = nullptr;
    // The look cursor at a square (shown) or taken away.
    void (*look_cursor)(int16_t x, int16_t y, bool shown) = nullptr;
    // The units of a stack to pick from: the unit picked or -1.
    int16_t (*choose_from_stack)(int16_t player, int16_t unit) = nullptr;
    // A list with one line preselected: the line chosen or -1.
    int16_t (*choice)(const char* text, int16_t x, int16_t y, int16_t preselect) = nullptr;
    // A short message until a key.
    void (*message)(const char* text) = nullptr;
    // The help text `key` of "help.txt"; `asked`: shown even without the
    // Instant Advice option.
    void (*help_text)(const char* key, bool asked) = nullptr;
    // The map without units until a key.
    void (*terrain_view)() = nullptr;
    // The mouse pointer back to the centre of the screen.
    void (*reset_pointer)() = nullptr;
    void (*pause)(int16_t ticks) = nullptr;
};
PlayerTurnScreens& player_turn_screens();

}  // namespace game
