/*
 * Provides the game's own dialogs for founding and finding cities. install_founding_screens stores
 * function pointers in the FoundingScreens table returned by founding_screens(), and the founding
 * logic calls through that table. name_city and ask_city_name follow the same steps: save the
 * screen, draw a framed box, read a line with text_field, then restore the screen. help_box reads
 * a keyed text from help.txt and shows it in an advisor box.
 */
#include "game/cities/city_founding_screen.h"

#include <cstring>

#include "game/cities/city_founding.h"
#include "game/cities/city_screen.h"
#include "game/state/game_state.h"
#include "game/ui/keyed_text.h"
#include "game/ui/main_screen.h"
#include "game/ui/map_squares.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/notes.h"
#include "game/ui/text_field.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"

namespace game {

namespace {

constexpr int16_t kNameWidth = 12;
constexpr int16_t kFindWidth = 16;

void help_box(const char* key, int16_t advisor, int16_t x, int16_t y) {
    clear_message();
    // A key that is not found in help.txt gives a negative answer, and then nothing is shown; the
    // message is cleared before the lookup in both cases.
    if (read_keyed_text("help.txt", key) < 0) return;
    substitute_values();
    advisor_box_saved(message_buffer, advisor, x, y);
}

void open_screen(int16_t city) {
    open_city_screen(game_state.cities[city].owner, city);
}

bool ask_city_name(char* buffer) {
    save_screen();
    pointer_off();
    fill_box(64, 78, 64 + 223, 78 + 23, 15);
    draw_frame(64, 78, 224, 24, 11);
    draw_text_transparent("Where in the heck is ... (city name)", 66, 80, 0);
    pointer_on();
    // The buffer is emptied so the field opens blank. The answer counts as given only when
    // text_field returns nonzero.
    buffer[0] = 0;
    const int16_t confirmed = text_field(buffer, 66, 89, kFindWidth);
    restore_screen();
    return confirmed != 0;
}

void show_city(int16_t x, int16_t y) {
    // The view's corner is placed 7 columns left of and 6 rows above the requested square.
    draw_map_view(game_state.human_player, int16_t(x - 7), int16_t(y - 6));
}

void unknown_city() {
    save_screen();
    pointer_off();
    draw_text_in_colour("Unknown city.", 82, 80, 15);
    pointer_on();
    wait_for_key_or_click();
    restore_screen();
}

}  // namespace

int16_t name_city(int16_t city) {
    // An index outside the city table answers 0 without drawing any box.
    if (city < 0 || city >= kCityCount) return 0;
    char* slot = game_state.city_names[game_state.cities[city].name_index];
    char buffer[kNameWidth + 1] = {};
    save_screen();
    int16_t confirmed = 0;
    // When text_field confirms an empty name, the box opens again with the stored name. A zero
    // answer leaves the loop, and only a confirmed nonempty name reaches store_city_name.
    do {
        // Each pass refills the field from the stored name, copying at most 12 characters; the
        // zeroed 13-byte buffer keeps a terminator after them.
        std::memcpy(buffer, slot, strnlen(slot, kNameWidth));
        pointer_off();
        fill_box(80, 80, 80 + 159, 80 + 31, 15);
        draw_frame(80, 80, 160, 32, 11);
        draw_text_transparent("City Name...", 88, 82, 0);
        pointer_on();
        confirmed = text_field(buffer, 88, 96, kNameWidth);
    } while (confirmed && buffer[0] == 0);
    restore_screen();
    if (!confirmed) return 0;
    store_city_name(city, buffer);
    return 1;
}

void install_founding_screens() {
    FoundingScreens& s = founding_screens();
    s.name_city = name_city;
    s.help_box = help_box;
    s.note = show_note;
    s.open_city_screen = open_screen;
    s.redraw_map = redraw_main_screen;
    s.redraw_square = [](int16_t x, int16_t y) { draw_square_and_unit(x, y); };
    s.ask_city_name = ask_city_name;
    s.show_city = show_city;
    s.unknown_city = unknown_city;
}

}  // namespace game
