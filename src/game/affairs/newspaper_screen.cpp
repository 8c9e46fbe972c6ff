/*
 * Draws a newspaper front page on the top half of the screen around the news the caller left in
 * the message buffer. The page has a masthead named after one of the human player's cities, a
 * random EXTRA! or FLASH banner, a date line from the game year and a random motto. In the normal
 * mode the screen is first saved to page 3, a torn edge is drawn below the page, and after a key
 * the saved screen is copied back. The compact mode (-2) skips all three and leaves the page on
 * screen.
 */
#include "game/affairs/newspaper_screen.h"

#include <cstdio>
#include <cstring>

#include "game/ui/keyed_text.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/notes.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "video/drawing.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace game {

// This is the sprite handle of the torn lower edge; it is 0 until it is set, and the session reset
// puts it back to 0.
uint16_t newspaper_edge_sprite = 0;

namespace {

constexpr uint32_t kPalaceBit = 0x01;
constexpr uint16_t kSavePage = 3;
// The masthead of a paper without a city (compact mode, no Palace city).
constexpr const char* kNoCityName = "World";

// A negative city is resolved by scanning the live cities of the human player. A city with the
// Palace wins, and the last such city counts; otherwise -1 takes the first city seen. With -2 only
// a Palace city counts, so the result is -1 without one.
int16_t choose_city(int16_t city) {
    if (city >= 0) return city;
    int16_t chosen = -1;
    for (int16_t i = 0; i < kCityCount; ++i) {
        const CityRecord& record = game_state.cities[i];
        if (record.status == -1 || record.owner != game_state.human_player) continue;
        if (record.buildings & kPalaceBit)
            chosen = i;
        else if (city == -1 && chosen == -1)
            chosen = i;
    }
    return chosen;
}

void city_name_of(int16_t city, char* name) {
    std::strcpy(name, kNoCityName);
    // Any invalid index, including -1 from choose_city, leaves the name World.
    if (city < 0 || city >= kCityCount) return;
    uint8_t index = game_state.cities[city].name_index;
    if (index >= kCityNameCount) return;
    // Name entries need not end inside their bytes, so at most kCityNameSize - 1 bytes are copied
    // and a terminator is forced.
    std::memcpy(name, game_state.city_names[index], kCityNameSize - 1);
    name[kCityNameSize - 1] = '\0';
}

void draw_masthead(const char* city_name) {
    set_font(5);
    char masthead[48];
    // random(4) picks the style, and any value past 2 falls to the Tribune form.
    switch (random(4)) {
        case 0:
            std::snprintf(masthead, sizeof masthead, "%s Weekly", city_name);
            break;
        case 1:
            std::snprintf(masthead, sizeof masthead, "%s Today", city_name);
            break;
        case 2:
            std::snprintf(masthead, sizeof masthead, "The %s Times", city_name);
            break;
        default:
            std::snprintf(masthead, sizeof masthead, "The %s Tribune", city_name);
            break;
    }
    // A masthead wider than 300 pixels falls back to the shorter News form, and one narrower than
    // 200 pixels gets ornaments at both sides.
    if (text_width(masthead) > 300) std::snprintf(masthead, sizeof masthead, "%s News", city_name);
    if (text_width(masthead) < 200) {
        draw_text_transparent(",-.", 8, 11, 0);
        draw_text_transparent(",-.", 268, 11, 0);
    }
    draw_centred_text(masthead, 160, 11, 0);
}

void draw_date_line() {
    set_font(1);
    draw_text_transparent("10 cents", 272, 28, 0);
    char date[32];
    int16_t year = game_state.year;
    // Negative years print their magnitude with BC, so -3000 prints as January 1, 3000 BC; year 0
    // prints as AD.
    std::snprintf(date, sizeof date, "January 1, %d %s", year < 0 ? -int(year) : int(year),
                  year < 0 ? "BC" : "AD");
    draw_text_transparent(date, 8, 28, 0);
}

// The motto under the masthead: one of the keyed texts "*NEWSA".."*NEWSN".
void draw_motto() {
    set_font(2);
    char key[] = "*NEWSA";
    // The key's last letter is offset from A by random(14).
    key[5] = char(key[5] + random(14));
    // The motto is read onto the end of the message buffer after the news. Cutting the buffer back
    // to the saved length afterwards leaves the news intact, whether or not the key was found.
    uint16_t length = message_length();
    if (read_keyed_text("king.txt", key) >= 0)
        draw_centred_text(message_buffer + length, 160, 3, 0);
    message_buffer[length] = '\0';
}

}  // namespace

void newspaper(int16_t city) {
    // The compact flag must be taken before choose_city replaces -2 with a city index.
    bool compact = city == -2;
    city = choose_city(city);
    pointer_off();
    // Page 0 is copied to page 3 so that the lower screen can be restored after the key wait.
    if (!compact) copy_rect(page_port(0), 0, 0, 320, 200, page_port(kSavePage), 0, 0);

    fill_rect(screen_port, 0, 0, 320, 100, 15);
    set_font(4);
    draw_screen_line(1, 1, 318, 1, 0);
    fill_rect(screen_port, 8, 3, 304, 20, 15);
    screen_port.text_background = 15;
    draw_screen_line(0, 35, 319, 35, 0);
    draw_screen_line(1, 1, 1, 35, 0);
    draw_screen_line(318, 1, 318, 35, 0);
    draw_screen_line(0, 97, 319, 97, 0);
    if (!compact) {
        // Sixteen sprites 20 pixels apart span the 320-pixel width, and each is raised by
        // random(2) from y 100.
        for (int16_t j = 0; j < 16; ++j)
            draw_sprite(screen_port, int16_t(20 * j), int16_t(100 - random(2)),
                        newspaper_edge_sprite);
    }

    // The news body is drawn from the buffer before draw_motto appends to it.
    draw_wrapped_text(40, 16, 40, 0);

    char city_name[kCityNameSize];
    city_name_of(city, city_name);
    draw_masthead(city_name);

    set_font(3);
    const char* extra = random(2) != 0 ? "EXTRA!" : "FLASH";
    draw_text_transparent(extra, 6, 3, 0);
    draw_text_transparent(extra, 272, 3, 0);

    draw_date_line();
    draw_motto();

    set_font(1);
    if (!compact) {
        // The key wait happens inside a message box; afterwards the saved screen is copied back to
        // page 0.
        message_box("Press any key to continue.\n", 80, 128);
        copy_rect(page_port(kSavePage), 0, 0, 320, 200, page_port(0), 0, 0);
    }
    pointer_on();
}

}  // namespace game
