// The general message box: a text of lines, some of them options, drawn in
// a panel; the player picks an option with the keyboard or the mouse. It is
// also the menu and choice list of the whole game.
//
// Text format: lines ended by "\n". A line starting with a space or "_" is
// an option (counted from 0); the character after it is its hot key. A last
// line without "\n" is never an option.
#pragma once

#include <cstdint>

namespace game {

// Dialog settings: set just before a message box, reset when it returns.
extern int16_t dialog_default;         // option selected at first (-1: first)
extern int16_t dialog_advisor;         // -1 plain; 0..6 advisor heading
extern uint32_t dialog_disabled_mask;  // bit i: option i cannot be chosen
extern uint32_t dialog_checked_mask;   // bit i: option i carries a check mark
extern bool dialog_message_only;       // text only, result -1
extern bool dialog_ok_button;          // an "OK" button, result -1 (not reset)
extern bool dialog_help_available;     // "(HELP AVAILABLE)" in the corner
extern bool dialog_return_at_once;     // draw and return -1 at once
// Called on every pass of the wait for the player's answer (the leader of an
// audience speaks meanwhile); nullptr: nothing.
extern void (*dialog_idle)();
// Output: the player asked for help on the chosen line.
extern bool dialog_help_requested;

// Set while a leader portrait is on screen (audiences): lines are 8 high.
extern bool leader_portrait_shown;
// The small pictures of the Spies, Diplomats and Travelers boxes (sprite
// segments), cut at start-up.
extern uint16_t advisor_icons[3];

// The message box after flush_input. Returns the chosen option or -1.
int16_t message_box(const char* text, int16_t x, int16_t y);
// The same without flush_input.
int16_t message_box_keep_input(const char* text, int16_t x, int16_t y);
// The screen is saved to page 1 first and restored afterwards.
int16_t message_box_saved(const char* text, int16_t x, int16_t y);
// The screen-preserving box under an advisor's heading (0..6, -1 none).
int16_t advisor_box_saved(const char* text, int16_t advisor, int16_t x, int16_t y);
// Only the band y 128..199 is saved and restored; x 20 becomes 36.
int16_t message_box_lower(const char* text, int16_t x, int16_t y);

// Every dialog setting back to its reset value.
void reset_dialog_settings();

// Points the game-state layer's links at the message box, its saved form
// and the shared message buffer (start-up calls it once).
void link_message_box_to_game();

}  // namespace game
