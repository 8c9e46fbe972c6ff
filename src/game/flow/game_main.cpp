/*
 * Starts the game like a DOS program. It fills the link tables that let the game's pieces call one
 * another and prepares the machine: interrupt vectors, timer, pointer and a memory check. It then
 * runs the title and the main menu, and sets up a new game when none was loaded. After that it
 * calls game_turn until game_end_code becomes nonzero, and shuts the drivers down. The link
 * functions only store functions and lambdas in shared seam tables, which other code calls later;
 * game_main fills them before the menu and the turns that read them.
 */
#include "game/flow/game_main.h"

#include <cstdio>
#include <cstring>

#include "dos/conventional_memory.h"
#include "dos/interrupt_services.h"
#include "dos/program_loader.h"
#include "game/ai/computer_players.h"
#include "game/ai/unit_orders.h"
#include "game/affairs/cabinet_screen.h"
#include "game/affairs/palace_screen.h"
#include "game/affairs/spaceship_screen.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_founding.h"
#include "game/affairs/affairs_links.h"
#include "game/cities/city_links.h"
#include "game/cities/civil_war.h"
#include "game/diplomacy/audience.h"
#include "game/diplomacy/audience_screen.h"
#include "game/diplomacy/contacts.h"
#include "game/diplomacy/diplomacy_links.h"
#include "game/cities/diplomat_missions.h"
#include "game/cities/nuclear_attack.h"
#include "game/cities/upheaval_screen.h"
#include "game/flow/civilization_setup.h"
#include "game/flow/game_turn.h"
#include "game/flow/main_menu.h"
#include "game/flow/new_game.h"
#include "game/flow/session.h"
#include "game/flow/start_screen.h"
#include "game/flow/startup_values.h"
#include "game/flow/title_sequence.h"
#include "game/flow/turn_links.h"
#include "game/reports/advisor_reports_screen.h"
#include "game/reports/encyclopaedia_screen.h"
#include "game/reports/replay_screen.h"
#include "game/reports/report_entry_screen.h"
#include "game/reports/world_reports_screen.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/ui/disk_check.h"
#include "game/ui/game_graphics.h"
#include "game/ui/keyed_text.h"
#include "game/ui/main_screen.h"
#include "game/ui/map_squares.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/units/city_capture.h"
#include "game/units/city_removal.h"
#include "game/units/combat.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_links.h"
#include "game/units/player_turn_links.h"
#include "game/units/unit_moves_screen.h"
#include "game/units/upheaval_links.h"
#include "game/units/zone_of_control.h"
#include "host/input.h"
#include "host/timing.h"
#include "sound/sound_driver.h"
#include "video/mouse_pointer.h"
#include "video/pages.h"
#include "video/picture_files.h"
#include "video/sprites.h"

namespace game {

namespace {

// Both are compared with the largest free block. Below kLowMemory the player sees a warning. In
// full colour, below kVeryLowMemoryForTiles the low_memory flag is set. A reading of 8500 in full
// colour gives no warning but sets the flag.
constexpr uint16_t kLowMemory = 8000;
constexpr uint16_t kVeryLowMemoryForTiles = 9150;

// game_main points two interrupt vectors at this routine, so those vectors lead to a routine that
// returns at once.
void empty_routine() {}

// Clears bit 0x20 of the byte at far address 0040:0017 and leaves its other bits as they were.
void clear_numlock() {
    uint8_t* flags = far_pointer(0x0040, 0x0017);
    *flags = uint8_t(*flags & ~0x20);
}

// What the player's commands, huts and founding open in the other pieces:
// the reports and the encyclopaedia, the spaceships, the palace, the
// replay, the new-city ceremony.
void link_player_commands() {
    PlayerTurnSeams& commands = player_turn_seams();
    commands.show_report = open_report;
    commands.encyclopaedia = encyclopaedia;
    commands.terrain_page = encyclopaedia_terrain_page;
    commands.palace_view = palace_view;
    commands.view_replay = [] { replay_offer(); };
    commands.computer_unit_order = computer_unit_order;
    founding_screens().ceremony = new_city_ceremony;
    upheaval_seams().found_city = [](int16_t owner, int16_t x, int16_t y) -> int16_t {
        return found_city(owner, x, y, 1);
    };
    upheaval_seams().intelligence_report = [](int16_t) { intelligence_report(); };
    turn_seams().power_graph = power_graph;
}

// Relations, audiences and civil war reach the unit rules and the slot
// set-up through their links, and are reached from the units, the turn and
// the advances through theirs.
void link_diplomacy() {
    install_audience_screens();
    DiplomacyLinks& links = diplomacy_links();
    links.take_advance = take_advance;
    links.delete_unit = delete_unit;
    links.set_up_civilization = set_up_civilization;
    unit_links().encounter = encounter;
    // civil_war returns a number, and the seam wants a bool, so any nonzero result counts as true.
    unit_links().civil_war = [](int16_t player) { return civil_war(player) != 0; };
    turn_seams().computer_diplomacy = computer_diplomacy;
    affairs_seams().emissary_can_reach = emissary_can_reach;
    affairs_seams().emissary_audience = emissary_audience;
    // The lambda reads audience_open when it is called, so the seam reports the current value, not
    // the one at link time.
    affairs_seams().diplomacy_dialog_open = [] { return audience_open; };
    upheaval_seams().audience = [](int16_t civ) { audience(civ, -1, -1, true); };
}

}  // namespace

// Each assignment stores a function or lambda in a table that other code calls later. A later
// assignment to the same entry would replace an earlier one.
void link_game_state_layer() {
    link_message_box_to_game();
    link_computer_players();
    link_turn_pieces();
    link_player_turn();
    game_links().play_sound = play_sound;
    install_unit_screens();
    link_diplomacy();
    unit_links().civilization_destroyed = civilization_destroyed;
    unit_links().unfold_defenders = unfold_defenders;
    map_square_links().best_defender = best_defender;
    city_seams().destroy_city = destroy_city;
    city_seams().foreign_neighbour = foreign_neighbour;
    city_seams().place_spaceship_part = place_spaceship_part;
    city_seams().add_spaceship_part = add_spaceship_part;
    city_seams().launch_spaceship = launch_spaceship;
    // Defensive units are counted by stack_tally in its defender mode, with the caller's limit
    // passed through.
    city_seams().defensive_units = [](int16_t owner, int16_t unit, int16_t limit) -> int16_t {
        return stack_tally(owner, unit, kTallyDefenders, limit);
    };
    install_report_seams();
    turn_seams().historian_report = historian_report;
    install_upheaval_screens();
    unit_links().city_mission = city_mission;
    // The attacking unit is removed before the strike at (x, y) is resolved.
    unit_links().nuclear_attack = [](int16_t player, int16_t unit, int16_t x, int16_t y) {
        delete_unit(player, unit);
        nuclear_attack(player, x, y);
    };
    link_player_commands();
}

namespace {

void check_memory() {
    // When title_page_failed is set, the free block counts as 0. The low-memory message then
    // always appears, and in full colour low_memory is set.
    uint16_t free_paragraphs = title_page_failed ? 0 : largest_free_block();
    if (free_paragraphs < kLowMemory) {
        pointer_off();
        fill_box(0, 0, 319, 199, 12);
        pointer_on();
        char number[8];
        // The block size becomes substitution value 3 of the *LOMEM text from king.txt before the
        // box is shown.
        std::snprintf(number, sizeof number, "%u", unsigned(free_paragraphs));
        set_substitution_value(3, number);
        clear_message();
        read_keyed_text("king.txt", "*LOMEM");
        substitute_values();
        message_box(message_buffer, 64, 49);
    }
    if (full_colour && free_paragraphs < kVeryLowMemoryForTiles) low_memory = true;
}

void set_up_pointer() {
    // The pointer picture is loaded between begin_sprite_heap and end_sprite_heap. Without a
    // mouse, or with no sprite loaded (0), the pointer is never shown.
    begin_sprite_heap();
    pointer_sprite = load_sprite_picture("torch.pic");
    end_sprite_heap();
    if (mouse_in_use) mouse_start();
    if (mouse_present() && pointer_sprite != 0) {
        // The pointer is drawn where the mouse stands (the centre after its
        // start), not at the corner it was created in.
        int16_t x = 0, y = 0;
        mouse_position(&x, &y);
        move_pointer(x, y);
        set_pointer_shape(0, 0, pointer_sprite);
        pointer_on();
    }
}

// Hides the pointer, silences and resets the sound, then stops the timer that game_main started.
void shut_down_drivers() {
    pointer_off();
    hide_pointer();
    play_sound(1, 0);
    stop_sound();
    sound_reset();
    timer_stop();
}

}  // namespace

int16_t game_main(int16_t, char**) {
    reset_session();
    run_program(load_overlay("misc.exe", nullptr));
    // Linking comes first so that everything game_main calls afterwards finds the seams filled.
    link_game_state_layer();
    clear_game_state();
    show_start_screen();
    clear_numlock();
    setvect(0x1B, empty_routine);
    setvect(0x23, empty_routine);
    timer_start();
    play_title();
    ensure_disk(0, 1);
    check_memory();
    set_up_pointer();
    run_main_menu();

    // The pointer shape is set again after the menu, under the same condition as in
    // set_up_pointer.
    if (mouse_present() && pointer_sprite != 0) set_pointer_shape(0, 0, pointer_sprite);
    // Only a game that was not loaded and is still at turn 0 gets the difficulty picture and
    // new_game_setup.
    if (game_state.turn == 0 && !game_was_loaded) {
        load_picture_with_palette(1, "diffs.pic");
        ensure_disk(0, 1);
        new_game_setup();
    }
    ensure_disk(2, 1);
    load_advisor_portraits();
    ensure_disk(0, 1);
    if (game_was_loaded) {
        // A loaded game opens with the capital seven columns in from the view's left edge and with
        // row 19 at the top.
        view_x = int16_t(game_state.capital_x[game_state.human_player] - 7);
        view_y = 19;
    } else {
        // Until the turn loop centres it, the view opens on the settlers.
        const UnitRecord& settlers = game_state.units[game_state.human_player][0];
        view_x = int16_t(settlers.x - 7);
        view_y = int16_t(settlers.y - 6);
    }
    redraw_main_screen();

    // Each game_turn call plays one whole turn, and any nonzero game_end_code ends the loop.
    startup_stage = StartupStage::playing;
    game_end_code = 0;
    while (game_end_code == 0) game_turn();

    startup_stage = StartupStage::shut_down;
    shut_down_drivers();
    // The program's exit code is int86's result for interrupt 0x10 called with AX set to 3, cut to
    // 16 bits.
    RegisterBlock registers{};
    registers.set_ax(0x0003);
    return int16_t(int86(0x10, &registers, &registers));
}

}  // namespace game
