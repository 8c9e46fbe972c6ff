/*
 * Shows a civilization's spaceship and runs every spaceship flow: building or placing a part,
 * launching, viewing other nations' ships, and the arrival scene. open_spaceship_screen captures
 * one sprite per part kind into a sprite heap and sets up stars and colour cycles, and
 * close_spaceship_screen releases them, so the other flows run between these two calls.
 * evaluate_spaceship gets the figures from record_spaceship_figures with draw_part as the visitor,
 * draws the panel, then animates the stars until a key, a click or a frame count ends it, and may
 * confirm a launch. The file-level pictures, heap, stars, frame counter and ship_shown are shared
 * by these calls, and reset_spaceship_screen clears them.
 */
#include "game/affairs/spaceship_screen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/affairs/advances.h"
#include "game/affairs/palace_screen.h"
#include "game/affairs/spaceship.h"
#include "game/state/game_links.h"
#include "game/state/field_text.h"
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
#include "host/input.h"
#include "video/drawing.h"
#include "video/pages.h"
#include "video/palette_effects.h"
#include "video/picture_files.h"
#include "video/sprites.h"

namespace game {

namespace {

constexpr int16_t kStarCount = 20;
// The page that receives the loaded pictures and that sprites are captured from; spaceship_arrival
// also uses it as its drawing stage.
constexpr uint16_t kPicturePage = 1;
constexpr int16_t kSoundFadeOut = 1;

// visible records whether this star's pixel was actually drawn, so the next step erases only
// pixels the starfield itself set.
struct Star {
    int16_t x, y;
    bool visible;
};

// Sprite handles indexed by part code, with zero meaning not captured; every draw first checks for
// a nonzero handle.
uint16_t part_pictures[kPartKindCount] = {};
// Zero when there is nothing to release, which lets close_spaceship_screen run safely after a
// failed or repeated open.
uint16_t picture_heap = 0;
Star stars[kStarCount] = {};
// Its odd or even value decides whether the slow stars move on this step.
int16_t frame_counter = 0;
// Set by evaluate_spaceship. While it is false, draw_part returns at once, so the figures of a
// hidden ship are worked out without drawing anything.
bool ship_shown = false;


std::string adjective_of(int16_t slot) {
    return field_text(game_state.people_adjectives[slot], sizeof game_state.people_adjectives[0]);
}

std::string plural_of(int16_t slot) {
    return field_text(game_state.people_plural_names[slot], sizeof game_state.people_plural_names[0]);
}

// The low three bits of human_player give the human player's slot.
int16_t human() {
    return static_cast<int16_t>(game_state.human_player & 7);
}

// Visitor for record_spaceship_figures. It turns grid cells into pixels as x = 16·column − 16 and
// y = 16·row + 8, so column 3, row 2 lands at (32, 40). Code 9 is never drawn. An unconnected part
// gets a colour-12 frame that is 15 pixels high below habitation codes and 31 pixels high for
// modules.
void draw_part(int16_t entry, int16_t code, bool connected) {
    if (!ship_shown || code == 9) return;
    const SpaceshipSlot& slot = kSpaceshipSlots[entry];
    const int16_t x = static_cast<int16_t>(slot.column * 16 - 16), y = static_cast<int16_t>(slot.row * 16 + 8);
    if (part_pictures[code]) draw_sprite(screen_port, x, y, part_pictures[code]);
    if (!connected) {
        const int16_t width = static_cast<int16_t>(kSpacePartKinds[code].width - 1);
        draw_frame(x, y, width, code < kPartHabitation ? 15 : 31, 12);
    }
}

// All panel text starts at x 242; a figure below its full value is drawn in colour 4 instead of 0.
void panel_line(const std::string& text, int16_t y, bool short_of_full = false) {
    draw_text_transparent(text.c_str(), 242, y, short_of_full ? 4 : 0);
}

// The title swaps the X of "X.S.S." for the adjective's first letter, so "Roman" gives "Roman
// SpaceShip: R.S.S. …". The side panel and the frame lines use the slot's light colour.
void draw_ship_screen(int16_t slot, const SpaceshipFigures& f, bool launch_button) {
    const uint8_t light = kSlotLightColours[slot & 7];
    fill_rect(screen_port, 0, 0, 320, 8, light);
    const std::string adjective = adjective_of(slot);
    std::string title = adjective + " SpaceShip: X.S.S. " +
                        field_text(game_state.leader_names[slot], sizeof game_state.leader_names[0]);
    const size_t x = title.find("X.S.S.");
    if (x != std::string::npos && !adjective.empty()) title[x] = adjective[0];
    draw_centred_text(title.c_str(), 160, 1, 0);
    fill_rect(screen_port, 240, 8, 80, 192, light);
    draw_screen_line(0, 8, 0, 199, light);
    draw_screen_line(0, 199, 240, 199, light);
    panel_line("Population:", 16);
    // The habitation count with "0,000" appended: 3 habitation modules read "30,000".
    panel_line(std::to_string(f.counts[kPartHabitation]) + "0,000", 24);
    panel_line("Support: " + std::to_string(f.support) + "%", 32, f.support < 100);
    panel_line("Energy: " + std::to_string(f.energy) + "%", 40, f.energy < 100);
    panel_line("Mass:", 56);
    // Mass is kept in hundreds of tons, so 123 prints as "12,300 tons".
    panel_line(std::to_string(f.mass / 10) + "," + std::to_string(f.mass % 10) + "00 tons", 64);
    panel_line("Fuel: " + std::to_string(f.fuel) + "%", 72, f.fuel < 100);
    panel_line("Flight Time:", 80);
    // Flight time is kept in tenths of a year, so 57 prints as "5.7 Years".
    panel_line(std::to_string(f.flight_time / 10) + "." + std::to_string(f.flight_time % 10) + " Years", 88);
    panel_line("Prob. of Success", 104);
    panel_line("--- " + std::to_string(f.success) + "% ---", 112, f.success < 100);
    if (spaceship_launched(slot))
        panel_line(game_state.spaceship_arrival_year[slot] < game_state.year ? "Landed!" : "Launched!", 128);
    // The button sits at the panel's foot; evaluate_spaceship tests clicks against this same area
    // (x > 242, y ≥ 190).
    if (launch_button) {
        draw_text_transparent("LAUNCH", 256, 190, 0);
        draw_frame(242, 188, 76, 9, 0);
    }
}

// Clears the whole screen and centres up to two lines at rows 92 and 100.
void centred_lines(const std::string& first, const std::string& second) {
    fill_rect(screen_port, 0, 0, 320, 200, 0);
    draw_centred_text(first.c_str(), 160, 92, 15);
    if (!second.empty()) draw_centred_text(second.c_str(), 160, 100, 15);
}

// Returns −2 when every option of the menu is already marked full (two component options give mask
// 3, three module options give mask 7), −1 on Escape, and otherwise the part code: option 0 gives
// propulsion (3) in the component menu and habitation (6) in the module menu.
int16_t choose_code(int16_t kind) {
    uint16_t& mask = kind == 1 ? component_full_mask : module_full_mask;
    const uint16_t all = kind == 1 ? 3 : 7;
    if ((mask & all) == all) return -2;
    // Options whose bit is set in the mask are passed to message_box as disabled.
    dialog_disabled_mask = mask;
    const int16_t option = message_box(kind == 1 ? "Type?\n Propulsion\n Fuel\n"
                                                 : "Type?\n Habitation\n Life Support\n Solar Panel\n",
                                       100, 80);
    if (option < 0) return -1;
    return static_cast<int16_t>(option + (kind == 1 ? 3 : 6));
}

}  // namespace

void reset_spaceship_screen() {
    std::memset(part_pictures, 0, sizeof part_pictures);
    picture_heap = 0;
    for (Star& s : stars) s = Star{0, 0, false};
    frame_counter = 0;
    ship_shown = false;
}

// Each step first erases the star's old pixel and then moves it. Stars with i % 4 == 0 move 2
// pixels in colour 7, stars with i % 4 == 1 move 1 pixel in colour 3, and the rest move 1 pixel on
// odd frames in colour 8.
void starfield_step() {
    for (int16_t i = 0; i < kStarCount; ++i) {
        Star& s = stars[i];
        if (s.visible) set_pixel(screen_port, s.x, s.y, 0);
        uint8_t colour = 8;
        switch (i % 4) {
            case 0:
                s.x = static_cast<int16_t>(s.x + 2);
                colour = 7;
                break;
            case 1:
                s.x = static_cast<int16_t>(s.x + 1);
                colour = 3;
                break;
            default:
                if (frame_counter & 1) s.x = static_cast<int16_t>(s.x + 1);
                break;
        }
        s.visible = false;
        // At x 240, the panel's edge, a star restarts at x 1 on a random row from 8 to 199 and is
        // not drawn during this step.
        if (s.x >= 240) {
            s.x = 1;
            s.y = static_cast<int16_t>(random(192) + 8);
            continue;
        }
        // Stars are drawn only over black pixels, so they never overwrite the ship, its frames or
        // the text.
        if (get_pixel(screen_port.page, s.x, s.y) != 0) continue;
        set_pixel(screen_port, s.x, s.y, colour);
        s.visible = true;
    }
    frame_counter = static_cast<int16_t>(frame_counter + 1);
}

// Each open must be matched by close_spaceship_screen, which releases the heap filled here.
void open_spaceship_screen() {
    pointer_off();
    stop_cycling();
    ensure_disk(6, 1);
    fill_rect(screen_port, 0, 0, 320, 200, 0);
    load_picture_only(kPicturePage, "docker.pic");
    begin_sprite_heap();
    // Sprites are captured between begin_sprite_heap and end_sprite_heap, so all ten pictures
    // share the one heap whose handle is kept.
    for (int16_t k = 0; k < kPartKindCount; ++k) {
        const SpacePartKind& p = kSpacePartKinds[k];
        part_pictures[k] = capture_sprite(kPicturePage, p.x, p.y, static_cast<uint16_t>(p.width),
                                          static_cast<uint16_t>(p.height));
    }
    picture_heap = end_sprite_heap();
    for (Star& s : stars) s = Star{random(240), static_cast<int16_t>(random(192) + 8), false};
    pointer_on();
    define_colour_cycle(1, 30, 208, 223);
    define_colour_cycle(2, 11, 192, 207);
    define_colour_cycle(3, 20, 224, 239);
    define_colour_cycle(4, 8, 144, 159);
    define_colour_cycle(5, 150, 128, 129);
    // The cycles are always defined, but they are started only in full colour;
    // close_spaceship_screen stops them under the same condition.
    if (full_colour)
        for (int16_t c = 1; c <= 5; ++c) start_colour_cycle(c);
}

void close_spaceship_screen() {
    if (picture_heap != 0) release_far(picture_heap, "spaceship");
    picture_heap = 0;
    // Clearing the handles makes draw_part and the part-5 sprite draw nothing once the heap is
    // gone.
    std::memset(part_pictures, 0, sizeof part_pictures);
    if (full_colour)
        for (uint16_t c = 1; c <= 5; ++c) stop_colour_cycle(c);
    ensure_disk(0, 1);
    pointer_off();
    fill_rect(screen_port, 0, 0, 320, 200, 0);
    pointer_on();
    set_game_cycles();
    redraw_main_screen();
}

// slot is masked to 0..7. Any ship that is not shown returns its chance as soon as the figures are
// recorded, with no drawing and no waiting.
int16_t evaluate_spaceship(int16_t slot, int16_t frames, bool launch_offered) {
    slot = static_cast<int16_t>(slot & 7);
    ship_shown = slot == human() || (game_state.game_options & kOptionEnemyMoves);
    if (ship_shown) {
        pointer_off();
        fill_rect(screen_port, 0, 0, 320, 200, 0);
    }
    SpaceshipFigures f;
    const int16_t success = record_spaceship_figures(slot, f, draw_part);
    if (!ship_shown) return success;
    // From a mass of 80 (8,000 tons) upward, the picture of code 5 is drawn at a fixed place over
    // the grid.
    if (f.mass >= 80 && part_pictures[5]) draw_sprite(screen_port, 152, 88, part_pictures[5]);
    // The launch is offered only for the human player's own unlaunched ship, in open-ended mode
    // (frames < 0), when the caller allows it and the ship has at least one habitation module.
    const bool offer = slot == human() && !spaceship_launched(slot) && frames < 0 && launch_offered &&
                       f.counts[kPartHabitation] > 0;
    draw_ship_screen(slot, f, offer);
    pointer_on();

    // Discards earlier input so that a leftover key does not end the display at once.
    flush_input();
    bool ran_out = false;
    for (;;) {
        starfield_step();
        // After launch the stars step every 2 ticks instead of every 4, so they move twice as
        // fast.
        wait_ticks(spaceship_launched(slot) ? 2 : 4);
        if (key_available()) break;
        // A positive frames value counts down; with 15 the screen closes after 15 star steps,
        // without reading any input.
        if (frames > 0 && --frames == 0) {
            ran_out = true;
            break;
        }
        poll_mouse();
        if (game_mouse.buttons & 3) break;
    }
    if (ran_out) return success;
    const bool clicked = (game_mouse.buttons & 3) != 0;
    // A key is read only when no button was pressed, so a click never consumes a key.
    const uint16_t key = clicked ? 0 : read_game_key();
    const bool asked = clicked ? game_mouse.x > 242 && game_mouse.y >= 190 : (key & 0xFF) == 'l';
    if (offer && asked && !spaceship_launched(slot)) {
        message_text()[0] = 0;
        append_text("Confirm spaceship launch.\n(");
        append_number(success);
        append_text("% chance of success)\n No Launch\n Launch CONFIRMED!\n");
        // The confirmation box puts "No Launch" at option 0 and "Launch CONFIRMED!" at option 1.
        if (message_box(message_text(), 80, 100) == 1) launch_spaceship(slot);
    }
    return success;
}

// spaceship_flight_value is zeroed first and stays 0 when computer_part_entry finds no entry; in
// that case its answer of 1 or 2 is returned without opening the screen.
int16_t add_spaceship_part(int16_t slot, int16_t kind) {
    game_state.spaceship_flight_value = 0;
    int16_t answer = 0;
    const int16_t entry = computer_part_entry(slot, kind, answer);
    if (entry < 0) return answer;
    pointer_off();
    centred_lines(plural_of(slot) + " build space ship.\n", "");
    pointer_on();
    wait_for_key_or_click();
    open_spaceship_screen();
    flush_input();
    // The part is fitted before the evaluation so that it is included in the recorded figures and
    // the drawing.
    fit_part(slot, entry);
    game_state.spaceship_flight_value = evaluate_spaceship(slot, -1, false);
    begin_spaceship(slot, false);
    flush_input();
    close_spaceship_screen();
    return 0;
}

// The current ship is shown for 15 star steps first. A structural part goes where
// human_structure_entry places it; a component or module is chosen from a menu.
void place_spaceship_part(int16_t slot, int16_t kind) {
    pointer_off();
    fill_rect(screen_port, 0, 0, 320, 200, 0);
    pointer_on();
    open_spaceship_screen();
    evaluate_spaceship(slot, 15, false);
    flush_input();
    if (kind == 0) {
        fit_part(slot, human_structure_entry(slot));
    } else {
        for (;;) {
            const int16_t code = choose_code(kind);
            // Returning here skips begin_spaceship and the evaluation, so the part leaves no
            // trace.
            if (code == -1) {  // Escape: the part is lost
                close_spaceship_screen();
                return;
            }
            // All options are full, so the loop ends without fitting a part, but the flag is still
            // set and the ship is evaluated.
            if (code == -2) break;
            const int16_t entry = human_part_entry(slot, code);
            if (entry >= 0) {
                fit_part(slot, entry);
                break;
            }
            uint16_t& mask = kind == 1 ? component_full_mask : module_full_mask;
            // The bit is the option's menu index: fuel (code 4) in the component menu sets bit 1.
            // That option stays disabled until the masks are cleared.
            mask = static_cast<uint16_t>(mask | (1u << (code - (kind == 1 ? 3 : 6))));
            message_text()[0] = 0;
            append_text("No further ");
            append_text(kSpacePartKinds[code].name);
            append_text(" required.\n");
            message_box(message_text(), 120, 80);
        }
    }
    begin_spaceship(slot, true);
    game_state.spaceship_success = evaluate_spaceship(slot, -1, true);
    close_spaceship_screen();
}

// Sets bit slot of game_flags and records the launch year. For a computer slot the screen is
// opened and closed here; for the human slot it is expected to be open already, as when the launch
// comes from evaluate_spaceship's confirmation.
void launch_spaceship(int16_t slot) {
    slot = static_cast<int16_t>(slot & 7);
    game_state.game_flags = static_cast<uint16_t>(game_state.game_flags | (1u << slot));
    pointer_off();
    flush_input();
    centred_lines(plural_of(slot) + " LAUNCH space ship!",
                  "Estimate arrival in " + std::to_string(game_state.spaceship_arrival_year[slot]) + ".\n");
    pointer_on();
    game_state.spaceship_launch_year[slot] = game_state.year;
    flush_input();
    wait_for_key_or_click();
    const bool computer = slot != human();
    if (computer) open_spaceship_screen();
    evaluate_spaceship(slot, -1, false);
    if (computer) close_spaceship_screen();
}

void view_spaceships() {
    if (game_state.game_flags < 512) return;
    message_text()[0] = 0;
    append_text("Which nation?\n");
    uint32_t disabled = 0;
    // Menu option i stands for slot i + 1. Bit i is set in the disabled mask when that slot's ship
    // has not been begun.
    for (int16_t s = 1; s < kSlotCount; ++s) {
        append_text(" ");
        append_text(adjective_of(s).c_str());
        append_text("\n");
        if (!spaceship_begun(s)) disabled |= 1u << (s - 1);
    }
    dialog_disabled_mask = disabled;
    const int16_t choice = message_box(message_text(), 100, 80);
    // Escape or an out-of-range choice leaves the screen unopened.
    if (choice < 0 || choice >= kSlotCount - 1) return;
    open_spaceship_screen();
    evaluate_spaceship(static_cast<int16_t>(choice + 1), -1, true);
    close_spaceship_screen();
}

namespace {

// 24 sprites are captured from 50-pixel cells, 6 per row over 4 rows, but the animation cycles
// only the first 23 because it wraps modulo kShipFrames − 1.
constexpr int16_t kShipFrames = 24;

// The captions of the keyed text, split at "^".
std::vector<std::string> arrival_captions(int16_t slot) {
    const int16_t h = human();
    const int16_t government = std::clamp<int16_t>(game_state.government[h], 0, kGovernmentCount - 1);
    const GovernmentRule& rule = kGovernments[government];
    const std::string us = std::string(game_state.nation_of_player[h] == kFemaleLeaderNation ? rule.female_title
                                                                                             : rule.title) +
                           " " + field_text(game_state.leader_names[h], sizeof game_state.leader_names[0]);
    set_substitution_value(0, us.c_str());
    set_substitution_value(1, adjective_of(slot).c_str());
    set_substitution_value(2, std::to_string(game_state.spaceship_colonists[slot]).c_str());
    set_substitution_value(3, std::to_string(game_state.spaceship_launch_year[slot]).c_str());
    set_substitution_value(4, std::to_string(game_state.year).c_str());
    message_text()[0] = 0;
    std::vector<std::string> captions;
    if (read_keyed_text("king.txt", slot == h ? "*SPACE" : "*SPACE2") < 0) return captions;
    substitute_values();
    std::string text = message_text();
    size_t start = 0;
    // Pieces are trimmed of spaces and empty ones dropped, so "A ^ B^^C" yields A, B and C.
    while (start < text.size()) {
        size_t end = text.find('^', start);
        if (end == std::string::npos) end = text.size();
        std::string caption = text.substr(start, end - start);
        while (!caption.empty() && caption.back() == ' ') caption.pop_back();
        while (!caption.empty() && caption.front() == ' ') caption.erase(0, 1);
        if (!caption.empty()) captions.push_back(caption);
        start = end + 1;
    }
    return captions;
}

// Draws onto the port's page by pointing screen_port at it for the moment: the shadow one pixel
// lower, then the text. screen_port is restored afterwards.
void draw_caption(const DrawPort& port, const std::string& caption, int16_t y, uint8_t shadow, uint8_t colour) {
    DrawPort saved = screen_port;
    screen_port.page = port.page;
    draw_centred_text(caption.c_str(), 160, static_cast<int16_t>(y + 1), shadow);
    draw_centred_text(caption.c_str(), 160, y, colour);
    screen_port = saved;
}

}  // namespace

// The ship sprites come from planet2 into a temporary heap; planet1 is then loaded onto the stage
// page and rearranged, with its rows shifted up by 24 and a 24-row strip copied to rows 176–199 as
// the caption band.
void spaceship_arrival(int16_t slot) {
    slot = static_cast<int16_t>(slot & 7);
    const bool own = slot == human();
    pointer_off();
    ensure_disk(6, 1);
    load_picture_only(kPicturePage, "planet2.pic");
    begin_sprite_heap();
    uint16_t frames[kShipFrames];
    for (int16_t i = 0; i < kShipFrames; ++i)
        frames[i] = capture_sprite(kPicturePage, static_cast<int16_t>((i % 6) * 50 + 1),
                                   static_cast<int16_t>((i / 6) * 50 + 1), 49, 49);
    const uint16_t heap = end_sprite_heap();
    stop_cycling();
    const uint8_t background = full_colour ? 236 : 0;
    fill_rect(screen_port, 0, 0, 320, 200, background);
    load_picture_with_palette(kPicturePage, "planet1.pic");
    const DrawPort stage = page_port(kPicturePage);
    copy_rect(stage, 0, 24, 320, 176, stage, 0, 0);
    copy_rect(stage, 0, 32, 320, 24, stage, 0, 176);
    ensure_disk(0, 1);
    fill_rect(screen_port, 0, 0, 320, 200, background);

    const std::vector<std::string> captions = arrival_captions(slot);
    set_font(6);
    play_game_sound(3, 0);
    size_t next_caption = 0;
    std::string caption;
    int16_t frame = 0;
    int16_t dot = -10;
    // 320 steps, each revealing one more column from the right edge: at x = 100, stage columns
    // 0–99 appear at screen columns 220–319.
    for (int16_t x = 0, step = 0; x < 320; x = static_cast<int16_t>(x + 1), ++step) {
        fill_rect(stage, 0, 176, static_cast<int16_t>(320 - x), 24, background);
        if (x > 0) copy_rect(stage, 0, 20, static_cast<uint16_t>(x), 24, stage, static_cast<int16_t>(320 - x), 176);
        // The caption changes every 22 steps, so at most 15 captions fit in the scroll; any that
        // remain are shown after it.
        if (step % 22 == 0) caption = next_caption < captions.size() ? captions[next_caption++] : std::string();
        if (!caption.empty()) draw_caption(stage, caption, 183, full_colour ? 56 : 7, full_colour ? 60 : 15);
        if (frames[frame]) draw_sprite(stage, 135, 51, frames[frame]);
        // Frame 23 is never reached, because the count wraps at 23.
        frame = static_cast<int16_t>((frame + 1) % (kShipFrames - 1));
        fill_rect(screen_port, 0, 12, 319, 20, background);
        if (x > 0) copy_rect(stage, 0, 0, static_cast<uint16_t>(x), 20, screen_port, static_cast<int16_t>(320 - x), 12);
        copy_rect(stage, 0, 176, 320, 24, screen_port, 0, 32);
        fill_rect(screen_port, 0, 56, static_cast<int16_t>(320 - x), 132, background);
        if (x > 0)
            copy_rect(stage, 0, 44, static_cast<uint16_t>(x), 132, screen_port, static_cast<int16_t>(320 - x), 56);
        // The dot advances 2 on odd steps and 1 on even steps, and is drawn at dot − x on row 92.
        if (step & 1) {
            set_pixel(screen_port, static_cast<int16_t>(dot - x), 92, 15);
            dot = static_cast<int16_t>(dot + 2);
        } else {
            dot = static_cast<int16_t>(dot + 1);
        }
        wait_ticks(8);
    }
    // The ship sprites are no longer needed once the scroll ends, so their heap is released before
    // the closing scene.
    if (heap != 0) release_far(heap, "arrival");

    // Another nation's arrival ends on the palace picture; the human's own arrival loads the
    // spacest scene with its own sound, fade and six colour cycles.
    if (!own) {
        draw_palace(true);
    } else {
        ensure_disk(6, 1);
        load_picture_only(kPicturePage, "spacest.pic");
        play_game_sound(kSoundFadeOut, 0);
        if (full_colour) fade_to_colour(5, 0, 0, 0);
        fill_rect(screen_port, 0, 0, 320, 200, 0);
        load_picture_with_palette(kPicturePage, "spacest.pic");
        play_game_sound(34, 0);
        copy_rect(stage, 0, 0, 320, 200, screen_port, 0, 0);
        if (full_colour) {
            define_colour_cycle(1, 15, 16, 31);
            define_colour_cycle(2, 100, 32, 34);
            define_colour_cycle(3, 42, 35, 40);
            define_colour_cycle(4, 300, 41, 47);
            define_colour_cycle(5, 60, 48, 53);
            define_colour_cycle(6, 37, 54, 63);
            for (int16_t c = 1; c <= 6; ++c) start_colour_cycle(c);
        }
    }
    // Each remaining caption is shown at the top with a blinking pixel, 160 ticks per caption.
    for (; next_caption < captions.size(); ++next_caption) {
        copy_rect(stage, 0, 0, 320, 32, screen_port, 0, 0);
        draw_caption(screen_port, captions[next_caption], 4, 11, 15);
        set_pixel(screen_port, 280, 32, 15);
        wait_ticks(80);
        set_pixel(screen_port, 280, 32, 0);
        wait_ticks(80);
    }
    pointer_on();
    wait_for_key_or_click();
    // Only the own-arrival path started cycles 1 to 6, so only that path stops them.
    if (own && full_colour)
        for (uint16_t c = 1; c <= 6; ++c) stop_colour_cycle(c);
    play_game_sound(kSoundFadeOut, 0);
    set_font(1);
    pointer_off();
    fill_rect(screen_port, 0, 0, 320, 200, 0);
    pointer_on();
    redraw_main_screen();
    set_game_cycles();
}

}  // namespace game
