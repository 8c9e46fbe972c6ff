// What moving and fighting units show: the map squares they leave and
// enter, the slide of a step, the battle, the notes and questions. The
// logic calls these; the game's screens install the real ones at start-up
// (unit_moves_screen.cpp). An empty entry shows nothing; a question
// without a screen is answered -1 (nothing chosen).
#pragma once

#include <cstdint>

namespace game {

// The screen's part of a battle, decided by the logic.
struct BattleView {
    int16_t attacker_player, attacker_unit;
    int16_t defender_x, defender_y;
    int16_t loser_x, loser_y;
    int16_t sound;  // sound effect of the battle
};

struct UnitScreens {
    // The square and the unit the human player may see on it, when in view.
    void (*redraw_square)(int16_t x, int16_t y) = nullptr;
    // Recentres the map view on the square when it lies outside.
    void (*ensure_visible)(int16_t x, int16_t y) = nullptr;
    bool (*in_view)(int16_t x, int16_t y) = nullptr;
    // The unit's sprite slides 16 pixels toward direction d.
    void (*animate_move)(int16_t player, int16_t unit, int16_t direction) = nullptr;
    void (*draw_unit)(int16_t player, int16_t unit) = nullptr;
    void (*pause)(int16_t ticks) = nullptr;
    // The attacker's advance and the explosion over the loser.
    void (*battle)(const BattleView& view) = nullptr;
    // A message box with an advisor heading (-1 none); returns the choice.
    int16_t (*message)(const char* text, int16_t x, int16_t y, int16_t advisor) = nullptr;
    // The explanation of a refused order ("error.txt"), the beginner's note
    // ("help.txt"), and a keyed text of "king.txt" in a message box.
    void (*error_note)(const char* key) = nullptr;
    void (*help_note)(const char* key) = nullptr;
    void (*king_message)(const char* key, int16_t x, int16_t y, int16_t advisor) = nullptr;
    // The news of a captured city (the text is in `text`).
    void (*capture_news)(int16_t city, const char* text) = nullptr;
};
UnitScreens& unit_screens();

// Advisor headings of the message box.
inline constexpr int16_t kAdvisorNone = -1;
inline constexpr int16_t kAdvisorSpies = 0;
inline constexpr int16_t kAdvisorDefenseMinister = 3;
inline constexpr int16_t kAdvisorForeignMinister = 5;

// Thin calls that skip an empty entry.
void screen_redraw_square(int16_t x, int16_t y);
void screen_ensure_visible(int16_t x, int16_t y);
bool screen_in_view(int16_t x, int16_t y);
void screen_draw_unit(int16_t player, int16_t unit);
void screen_pause(int16_t ticks);
int16_t screen_message(const char* text, int16_t x, int16_t y, int16_t advisor);
void screen_error_note(const char* key);
void screen_help_note(const char* key);
// Slides the unit's sprite one square toward d.
void animate_unit_move(int16_t player, int16_t unit, int16_t direction);

}  // namespace game
