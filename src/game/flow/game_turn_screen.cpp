// The game's own screens for the turn loop: advisor boxes and keyed texts
// over a saved screen, the newspaper, the turn indicator, the view on the
// first turn, the archaeologists' report and the closing picture; and the
// player's turn with its screens.
#include <cstring>

#include "game/affairs/spaceship_screen.h"
#include "game/flow/end_of_game.h"
#include "game/flow/first_turn_tour_screen.h"
#include "game/flow/game_turn.h"
#include "game/flow/turn_links.h"
#include "game/reports/replay_screen.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"
#include "game/ui/disk_check.h"
#include "game/ui/keyed_text.h"
#include "game/ui/main_screen.h"
#include "game/ui/message_box.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_founding.h"
#include "game/cities/city_founding_screen.h"
#include "game/cities/city_links.h"
#include "game/cities/city_screen.h"
#include "game/flow/save_game.h"
#include "game/units/player_turn_links.h"
#include "game/units/unit_turn.h"
#include "game/units/unit_turn_screen.h"
#include "host/input.h"
#include "video/drawing.h"
#include "video/picture_files.h"

namespace game {

namespace {

// The first turn's view puts its origin 7 columns left of and 6 rows above the human player's
// first unit.
constexpr int16_t kViewCentreDx = 7, kViewCentreDy = 6;
constexpr uint16_t kKeyEscape = 27;
constexpr int16_t kSoundArchaeologists = 35;
constexpr int16_t kSoundFadeOut = 1;
// A caption that does not end in '!' stays up for at most 200 one-tick waits, fewer when a key is
// waiting.
constexpr int16_t kCaptionTicks = 200;

// The message text is emptied, the text under `key` is read from error.txt, its values are filled
// in and it is wrapped at 40 columns, then it is shown with `advisor` set; a missing key returns
// -1 before anything is drawn.
int16_t keyed_box(const char* key, int16_t advisor, int16_t x, int16_t y) {
    message_text()[0] = 0;
    if (read_keyed_text("error.txt", key) < 0) return -1;
    substitute_values();
    wrap_text(40);
    dialog_advisor = advisor;
    return message_box_saved(message_text(), x, y);
}

void turn_indicator(uint8_t colour) {
    fill_box(2, 192, 7, 197, colour);
}

// A unit at (30, 20) gives a view origin of (23, 14); an empty first unit record (type -1) leaves
// the view alone. The tour runs only at difficulty 0 and is followed by a redraw.
void first_turn_view() {
    const UnitRecord& unit = game_state.units[game_state.human_player & 7][0];
    if (unit.type == -1) return;
    view_x = int16_t(unit.x - kViewCentreDx);
    view_y = int16_t(unit.y - kViewCentreDy);
    redraw_main_screen();
    if (game_state.difficulty != 0) return;
    first_turn_tour();
    redraw_main_screen();
}

// The last advance in the table the human player knew.
const char* last_known_advance() {
    // Each known advance below kFutureTech overwrites `name`, so the latest in table order wins;
    // with none known, the result is Irrigation.
    const char* name = "Irrigation";
    const int16_t human = game_state.human_player & 7;
    for (int16_t a = 0; a < kFutureTech; ++a)
        if ((game_state.advance_bits[human][a / 16] >> (a % 16)) & 1) name = kAdvances[a].name;
    return name;
}

void archaeologists_report() {
    stop_cycling();
    ensure_disk(6, 1);
    pointer_off();
    fill_rect(screen_port, 0, 0, 320, 200, 0);
    play_game_sound(kSoundArchaeologists, 0);
    load_picture_with_palette(0, "arch.pic");
    save_screen();  // each caption is written over the bare picture
    // One byte longer than the stored field, so the copy ends in a zero even when the name fills
    // the field.
    char leader[sizeof game_state.leader_names[0] + 1] = {};
    std::memcpy(leader, game_state.leader_names[game_state.human_player & 7], sizeof leader - 1);
    for (char* p = leader; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = char(*p - 'a' + 'A');
    set_substitution_value(0, leader);
    set_substitution_value(3, last_known_advance());
    message_text()[0] = 0;
    if (read_keyed_text("error.txt", "*ARCH") >= 0) {
        substitute_values();
        char text[1024];
        // A private copy, since each '^' is overwritten with a zero to end one caption; the last
        // byte is forced to zero for long texts.
        std::strncpy(text, message_text(), sizeof text - 1);
        text[sizeof text - 1] = 0;
        char* caption = text;
        while (caption && *caption) {
            char* end = std::strchr(caption, '^');
            if (end) *end = 0;
            // Restoring the bare picture removes the previous caption. The text then goes in
            // colour 0 at y 9 and in colour 15 above it: at y 8 on a 16-colour screen, or at y 7
            // in full colour, where y 8 is colour 0 too.
            restore_screen();
            draw_centred_text(caption, 160, 9, 0);
            draw_centred_text(caption, 160, 8, full_colour ? 0 : 15);
            if (full_colour) draw_centred_text(caption, 160, 7, 15);
            const size_t length = std::strlen(caption);
            const bool exclaims = length > 0 && caption[length - 1] == '!';
            if (!exclaims) {
                for (int16_t t = 0; t < kCaptionTicks; ++t) {
                    wait_ticks(1);
                    if (key_available()) break;
                }
            }
            caption = end ? end + 1 : nullptr;
        }
    }
    play_game_sound(kSoundFadeOut, 0);
    // The wonder tune plays only for a nation index within the table, and 300 ticks pass before
    // the second fade-out.
    const int16_t nation = game_state.nation_of_player[game_state.human_player & 7];
    if (nation >= 0 && nation < kNationCount) play_game_sound(kNations[nation].wonder_tune, 0);
    wait_ticks(300);
    play_game_sound(kSoundFadeOut, 0);
    pointer_on();
}

void closing_picture() {
    pointer_off();
    load_picture_with_palette(0, "adscreen.pic");
    pointer_on();
    wait_for_key_or_click();
}

}  // namespace

// The file-local screens reach the turn loop only through the function pointers gathered here.
TurnScreens game_turn_screens() {
    TurnScreens screens;
    screens.keyed_message = keyed_box;
    screens.draw_status_panel = draw_status_panel;
    screens.turn_indicator = turn_indicator;
    screens.pointer_off = pointer_off;
    screens.pointer_on = pointer_on;
    screens.start_cycling = start_cycling;
    screens.first_turn_view = first_turn_view;
    screens.archaeologists_report = archaeologists_report;
    screens.closing_picture = closing_picture;
    screens.end_of_game = end_of_game;
    screens.conquest_celebration = conquest_celebration;
    screens.spaceship_arrival = spaceship_arrival;
    return screens;
}

// The human player's turn: the units under the player's keyboard and mouse.
void human_player_turn() {
    acting_player = game_state.human_player;
    unit_turn(game_state.human_player);
}

// The city screen opens for the city's recorded owner, saving calls save_game(-1), and renaming
// from the city screen goes to name_city.
void link_player_turn() {
    install_player_turn_screens();
    install_founding_screens();
    PlayerTurnSeams& seams = player_turn_seams();
    seams.found_city = found_city;
    seams.find_city = find_city;
    seams.open_city_screen = [](int16_t city) {
        open_city_screen(game_state.cities[city].owner, city);
    };
    seams.fold_defenders = fold_defenders;
    seams.save_game = [] { save_game(-1); };
    city_screens().rename_city = [](int16_t city) { name_city(city); };
}

}  // namespace game
