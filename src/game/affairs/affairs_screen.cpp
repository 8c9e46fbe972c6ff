// The game's own screens for science and government: advisor boxes, the
// newspaper, the discovery picture with the advance's icon, help texts, the
// advisors' portraits and the cabinet.
#include "game/affairs/advances.h"
#include "game/affairs/affairs_links.h"
#include "game/affairs/cabinet_screen.h"
#include "game/affairs/discovery_icon.h"
#include "game/affairs/newspaper_screen.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"
#include "game/ui/disk_check.h"
#include "game/ui/game_graphics.h"
#include "game/ui/keyed_text.h"
#include "game/ui/main_screen.h"
#include "game/ui/message_box.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "video/draw_port.h"
#include "video/pages.h"
#include "video/picture_files.h"

namespace game {

namespace {

// This is the offscreen page that the icon sheet is loaded into before its icon is copied to the
// screen.
constexpr uint16_t kSheetPage = 1;
// Below this picture level the game runs without its large pictures.
constexpr int16_t kPictureLevel = 3;

// Passing -1 picks the human player's Palace city, or else its first city, in the mode that saves
// the screen, waits for a key and restores the screen.
void newspaper_page() {
    newspaper(-1);
}

bool discovery_picture(int16_t advance, const char* text) {
    DiscoveryIcon icon;
    // This returns false without drawing when the picture level is too low or the advance has no
    // icon, which leaves the newspaper to print the news.
    if (disk_groups <= kPictureLevel || !discovery_icon(advance, icon)) return false;
    // Once the human player knows Electricity, the second background is used: the icon moves to y
    // 87 and the text box to y 25 instead of y 96 and y 1.
    const bool second = has_advance(game_state.human_player, kElectricity);
    pointer_off();
    load_picture_only(kSheetPage, icon.sheet);
    load_picture_with_palette(0, second ? "discovr2.pic" : "discovr1.pic");
    load_palette("iconpg1.pal");
    copy_rect(page_port(kSheetPage), icon.x, icon.y, uint16_t(icon.width), uint16_t(icon.height),
              screen_port, 174, second ? 87 : 96);
    pointer_on();
    message_box(text, 96, second ? 25 : 1);
    // The icon palette is in force only while the box is up; the game palette is set again before
    // returning.
    set_game_palette();
    return true;
}

int16_t help_text(const char* name) {
    message_text()[0] = 0;
    // A missing key leaves the buffer empty and returns -1, the same answer as Escape.
    if (read_keyed_text("error.txt", name) < 0) return -1;
    substitute_values();
    wrap_text(40);
    return message_box_saved(message_text(), 80, 80);
}

void reload_portraits() {
    load_advisor_portraits();
}

void sound(int16_t command, int16_t level) {
    play_game_sound(command, level);
}

}  // namespace

AffairsScreens game_affairs_screens() {
    // The encyclopaedia query is not set here, so it stays empty; government.cpp tests each entry
    // for null before calling it.
    AffairsScreens screens;
    screens.message = advisor_box_saved;
    screens.newspaper = newspaper_page;
    screens.discovery_picture = discovery_picture;
    screens.show_help = help_text;
    screens.reload_portraits = reload_portraits;
    screens.redraw_map = redraw_main_screen;
    screens.draw_status_panel = draw_status_panel;
    screens.cabinet_announcement = cabinet_announcement;
    screens.play_sound = sound;
    return screens;
}

}  // namespace game
