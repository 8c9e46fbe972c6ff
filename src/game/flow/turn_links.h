// What the turn loop and the world's events call outside their own logic.
// `TurnScreens` are its own screens (the keyed texts, the turn indicator,
// the closing picture, the end of the game; messages and the newspaper are the world's screens); the game's own are the
// default and tests install recorders. `TurnSeams` reach pieces of the game that are not part of
// the turn itself; an empty entry does the least that is honest, as each comment says.
#pragma once

#include <cstdint>

namespace game {

struct TurnScreens {
    // The keyed text `key` of the game's messages in a box over a saved
    // screen; returns the option chosen or -1 (Escape).
    int16_t (*keyed_message)(const char* key, int16_t advisor, int16_t x, int16_t y) = nullptr;
    void (*draw_status_panel)() = nullptr;
    // The 6 x 6 turn indicator at (2, 192).
    void (*turn_indicator)(uint8_t colour) = nullptr;
    void (*pointer_off)() = nullptr;
    void (*pointer_on)() = nullptr;
    void (*start_cycling)() = nullptr;
    // The view at the human player's first unit on turn 0 (and, on the
    // easiest level, the unit panel and the tour of its neighbourhood).
    void (*first_turn_view)() = nullptr;
    // The archaeologists' pictures when the human player's people are gone.
    void (*archaeologists_report)() = nullptr;
    // "adscreen.pic" until a key or a click.
    void (*closing_picture)() = nullptr;
    // The end of a game: the closing sequence (the power graph, the replay,
    // the score and the hall of fame), a spaceship's arrival, the
    // celebration of a conquest.
    void (*end_of_game)() = nullptr;
    void (*spaceship_arrival)(int16_t slot) = nullptr;
    void (*conquest_celebration)() = nullptr;
};
TurnScreens game_turn_screens();
TurnScreens& turn_screens();

struct TurnSeams {
    // The player's turn: the human player's units under the player's
    // control. The game's own stand-in waits for a key (Escape asks whether
    // to quit).
    void (*human_unit_turn)() = nullptr;
    // Computer unit orders: a computer civilization's (or the barbarians')
    // units act. Empty: they stand.
    void (*computer_unit_turn)(int16_t owner) = nullptr;
    // Diplomacy: relations between computer civilizations. Computer strategy:
    // the strategy recount and the standing goals. Empty: nothing changes.
    void (*computer_diplomacy)(int16_t owner) = nullptr;
    void (*computer_strategy)(int16_t owner) = nullptr;
    void (*reissue_goals)(int16_t owner) = nullptr;
    // Advisor and world reports: the historian's report. Empty: none.
    void (*historian_report)() = nullptr;
    // Advisor and world reports: the power graph shown at the end of the
    // game. Empty: not shown.
    void (*power_graph)() = nullptr;
    // Palace: the building screen for a new part. Empty: not shown.
    void (*palace_screen)() = nullptr;
    // Saving: the automatic save into a slot. Empty: the game's own writer.
    int16_t (*autosave)(int16_t slot) = nullptr;
};
TurnSeams& turn_seams();

// Until the player's turn exists: a key ends the human player's turn;
// Escape asks whether to quit.
void human_turn_stand_in();

}  // namespace game
