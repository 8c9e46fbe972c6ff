/*
 * Draws the frame every report screen shares and paces reports longer than one screen.
 * report_header saves the screen (unless it is drawing a later page), fills it, and writes the
 * title, the realm line and the ruler line with the date. report_close waits, then restores what
 * report_header saved, so the two are always called as a pair. ReportPager redraws the header
 * without saving on each new page, so the one saved screen is the one from before the first page.
 * wait_report_input first waits for held buttons to be released, then returns the first key or
 * click.
 */
#include "game/reports/report_screen.h"

#include <cstring>

#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "host/input.h"
#include "video/pages.h"

namespace game {

namespace {

const char* realm_name(int16_t government) {
    if (government <= 1) return "Empire";
    if (government <= 3) return "Kingdom";
    return "Republic";
}

void append_field(const char* field, size_t size) {
    char text[16] = {};
    // The copy stops at the first zero byte, at the field's size or at 15 bytes, whichever comes
    // first. A field that fills all its bytes without a terminator still yields a terminated text,
    // because the buffer is zeroed.
    std::memcpy(text, field, strnlen(field, size < sizeof text ? size : sizeof text - 1));
    append_message(text);
}

}  // namespace

void report_header(const char* title, uint8_t colour, bool save) {
    if (save) {
        pointer_off();
        save_screen();
    }
    fill_box(0, 0, 319, 199, colour);
    draw_centred_text(title, 160, 2, 15);
    const int16_t human = int16_t(game_state.human_player & 7);
    // The modulo keeps the index inside the government table. A negative stored value stays
    // negative; the lookup below then uses entry 0, and realm_name gives "Empire".
    const int16_t government = int16_t(game_state.government[human] % kGovernmentCount);
    clear_message();
    append_message(realm_name(government));
    append_message(" of the ");
    append_field(game_state.people_plural_names[human], sizeof game_state.people_plural_names[human]);
    draw_centred_text(message_buffer, 160, 10, 15);
    clear_message();
    const GovernmentRule& rule = kGovernments[government < 0 ? 0 : government];
    append_message(game_state.nation_of_player[human] == kFemaleLeaderNation ? rule.female_title : rule.title);
    append_message(" ");
    append_field(game_state.leader_names[human], sizeof game_state.leader_names[human]);
    append_message(": ");
    append_date();
    draw_centred_text(message_buffer, 160, 18, 15);
}

void report_close() {
    wait_for_key_or_click();
    restore_screen();
    pointer_on();
}

int16_t ReportPager::line() {
    // A line is checked only when it is asked for, so the page turns lazily. With top 30, bottom
    // 180 and steps of 10, lines fall at 30..180; the 17th request waits for the player and starts
    // again at 30.
    if (y > bottom) new_page();
    return y;
}

void ReportPager::new_page() {
    wait_for_key_or_click();
    report_header(title, colour, false);
    y = top;
    ++pages;
}

ReportInput wait_report_input() {
    // Waiting for the buttons to be released first keeps the click that opened the report from
    // being read as the answer.
    do {
        poll_mouse();
    } while (game_mouse.buttons & 3);
    for (;;) {
        if (key_available()) return ReportInput{read_game_key(), 0, 0, 0};
        poll_mouse();
        if (game_mouse.buttons & 3) return ReportInput{0, game_mouse.buttons, game_mouse.x, game_mouse.y};
    }
}

void draw_advisor_portrait(int16_t map_x) {
    copy_rect(page_port(kMapPage), map_x, 140, 40, 60, screen_port, 278, 2);
}

}  // namespace game
