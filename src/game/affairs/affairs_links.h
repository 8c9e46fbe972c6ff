// What science and government call outside their own logic. `AffairsScreens`
// are their screens (message boxes, menus, the newspaper, the discovery
// picture, the help texts); the game's own are the default and tests install
// recorders. `AffairsSeams` reach pieces of the game that sit elsewhere; an
// empty entry does the least that is honest, as each comment says.
#pragma once

#include <cstddef>
#include <cstdint>

namespace game {

struct AffairsScreens {
    // A message box with an advisor heading (-1 none) at (x, y) over a saved
    // screen; returns the option chosen or -1 (Escape).
    int16_t (*message)(const char* text, int16_t advisor, int16_t x, int16_t y) = nullptr;
    // A newspaper page with the text of the message buffer.
    void (*newspaper)() = nullptr;
    // The discovery picture with `text` in its box and the advance's icon;
    // false when the game pictures are not available (the newspaper then
    // prints the news).
    bool (*discovery_picture)(int16_t advance, const char* text) = nullptr;
    // The help text "*NAME"; returns the option chosen or -1.
    int16_t (*show_help)(const char* name) = nullptr;
    // The encyclopaedia key is held while a menu is open.
    bool (*encyclopaedia_requested)() = nullptr;
    // The advisors' portraits for the human player's government and era.
    void (*reload_portraits)() = nullptr;
    void (*redraw_map)() = nullptr;
    void (*draw_status_panel)() = nullptr;
    // The newspaper of the human player's new cabinet.
    void (*cabinet_announcement)() = nullptr;
    void (*play_sound)(int16_t command, int16_t level) = nullptr;
};
AffairsScreens game_affairs_screens();
AffairsScreens& affairs_screens();

struct AffairsSeams {
    // Encyclopaedia: the page of an advance. Empty: no page is shown.
    void (*encyclopaedia_advance)(int16_t advance) = nullptr;
    // Negotiations with a computer leader: an emissary of `owner` can reach
    // the human player, and the audience that opens with the help text
    // "*GAPE"; a dialog is open now. Empty: no emissary, no dialog open.
    bool (*emissary_can_reach)(int16_t owner) = nullptr;
    void (*emissary_audience)(int16_t owner, int16_t advance) = nullptr;
    bool (*diplomacy_dialog_open)() = nullptr;
    // Advisor and world reports: the Intelligence report. Empty: none.
    void (*intelligence_report)() = nullptr;
};
AffairsSeams& affairs_seams();

// Text of the announcements: the message buffer starts anew with `text`; a
// name field of the saved game (which need not end inside its bytes) is
// appended.
void start_text(const char* text);
void append_name_field(const char* field, size_t size);

}  // namespace game
