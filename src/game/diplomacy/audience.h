// Audiences with a computer leader: the emissary's question, the leader's
// greeting, the conversation with its proposals, threats and bargains, and
// the close that gives the map back.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// What the audience shows. The game's own are installed by the audience
// screen at start-up; tests install recorders. An empty entry shows nothing:
// a question nobody can be asked is answered -1 (refused).
struct AudienceScreens {
    // A question or message box over the map (the emissary's question, the
    // choice of an enemy); returns the line chosen or -1 (Escape).
    int16_t (*ask)(const char* text) = nullptr;
    // The audience screen of civilization `a` opens (the leader's portrait,
    // or the text header without the Animations option) and closes again,
    // giving the map back.
    void (*open)(int16_t a) = nullptr;
    void (*close)() = nullptr;
    // The keyed text `key` of the leaders' file (its values substituted):
    // on the audience screen while one is open, else in a plain box over the
    // map. Lines whose bit is set in `disabled` cannot be chosen. Returns
    // the line chosen or -1.
    int16_t (*keyed)(const char* key, uint32_t disabled) = nullptr;
    // A text of the game's own, shown as `keyed` shows its texts.
    int16_t (*say)(const char* text) = nullptr;
    // The beginner's note `key` of the help file; the help text `key` in a
    // box at (20, 139).
    void (*note)(const char* key) = nullptr;
    void (*help_box)(const char* key) = nullptr;
    // The map view is recentred on (x, y); the square is drawn again.
    void (*recentre)(int16_t x, int16_t y) = nullptr;
    void (*redraw_square)(int16_t x, int16_t y) = nullptr;
};
AudienceScreens& audience_screens();

// The answer of this conversation: unanswered, received (0) or refused (-1).
inline constexpr int16_t kAudienceUnanswered = 1;
extern int16_t audience_answer;
// The audience screen is open.
extern bool audience_open;

// Asks the human player once per conversation whether to receive the
// emissary of `a`: 0 received, -1 refused. When received the view is
// recentred on (x, y) (x = -1: not moved), the audience screen opens and the
// leader greets the player.
int16_t request_audience(int16_t a, int16_t x, int16_t y);
// Gives the map screen back and forgets the answer.
void close_audience();
// The greeting of a's leader to the human player (the draw of its form uses
// the game's random numbers).
void build_greeting(int16_t a, char* out, uint16_t size);

// The title of a leader's government (a woman's for nation 14's leader),
// without padding.
std::string leader_title(int16_t c);

// One conversation between the human player and the computer leader `a` at
// the meeting square (x, y) (-1: none); `human_initiated` when the person
// asked for it (a diplomat meeting the king).
void audience(int16_t a, int16_t x, int16_t y, bool human_initiated);

// The tribute a leader asks, from its appraisal's margin: (difficulty + 1)
// x margin / 32 held to 0..20, times 50; a treasury below it but at least
// half of it (and at least 50) pays what it holds in fifties.
int16_t tribute_asked(int32_t margin, int16_t difficulty, int16_t treasury);
// The price of the leader's soldiers against j: (treasury / 100) x (j's
// power / 2) / 50 held to 2..9999, times 50 (in 32 bits).
int32_t mercenary_price(int16_t treasury, int16_t power_of_enemy);

// Removes the units of a civilization that stand within 2 squares of their
// nearest city when that city is the human player's (the easiest level's
// courtesy of a new treaty).
void withdraw_from_borders(int16_t a);

// The emissary that tells of an advance first discovered by `owner`: it can
// reach the person (the question is asked), and then the help text "*GAPE".
bool emissary_can_reach(int16_t owner);
void emissary_audience(int16_t owner, int16_t advance);

}  // namespace game
