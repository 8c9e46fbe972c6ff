/*
 * Builds the text of each map-screen menu and runs whichever the player opens. Each add_line call
 * appends a line to the text, records that line's key code, and can mark the line disabled, so
 * line numbers from message_box index the keys directly. open_menu first saves the screen, then
 * runs the chosen menu and stores the chosen key in pending_command. Afterwards it either redraws
 * the whole map, when a report or encyclopaedia page took over, or puts the saved screen back. The
 * GAME menu can also set game_end_code or toggle options.
 */
#include "game/units/menu_bar.h"

#include <algorithm>
#include <initializer_list>

#include "game/affairs/advances.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/message_box.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/units/player_turn_links.h"
#include "game/units/stack_tally.h"
#include "game/units/terrain_jobs.h"
#include "game/units/unit_orders.h"
#include "game/units/unit_squares.h"

namespace game {

// open_menu resets this to -1 at every call, so a cancelled menu leaves no command.
int16_t pending_command = -1;

namespace {

constexpr uint16_t kGameOverFlag = 0x100;
// world_menu disables SpaceShips while game_flags holds no bit at or above this one.
constexpr uint16_t kFirstSpaceshipFlag = 0x200;
// Byte written before each key hint in the menu text.
constexpr char kKeyColour = char(0x8F);
// Values stored in game_end_code by Quit and Retire.
constexpr int16_t kQuitToDos = 1, kRetire = 2;

struct MenuPlace {
    int16_t x, y;
};
// Screen position of each title's list, in MenuTitle order.
constexpr MenuPlace kMenuPlaces[5] = {{16, 8}, {72, 8}, {112, 8}, {144, 8}, {182, 8}};
constexpr MenuPlace kOptionsPlace = {24, 16};

void add_line(MenuText& menu, const std::string& name, const char* key_text, int16_t key,
              bool disabled = false) {
    // The bit number is the line's index, because keys gains exactly one entry per line, and only
    // after this test.
    if (disabled) menu.disabled |= 1u << menu.keys.size();
    menu.text += " " + name;
    if (key_text) {
        menu.text += " ";
        menu.text += kKeyColour;
        menu.text += key_text;
    }
    menu.text += "\n";
    // Blank and key-less lines also push a key, so keys stays aligned with line numbers.
    menu.keys.push_back(key);
}

std::string terrain_name_of_code(int16_t code) {
    // Codes outside 0..15, or codes mapping to no terrain type, are named "?".
    const int16_t type = code >= 0 && code < 16 ? pixel_terrain[code] : -1;
    return type >= 0 ? kTerrain[type].name : "?";
}

// The irrigation or mine line of settlers: in place, or the terrain it
// becomes; nothing when the terrain refuses the job or it is done.
void add_work_line(MenuText& menu, int16_t player, int16_t x, int16_t y, TerrainJob job) {
    const int16_t bits = improvements_at(x, y);
    const bool irrigation = job == TerrainJob::irrigation;
    // No line is added when the square already has this improvement.
    if (bits & (irrigation ? kImprovementIrrigation : kImprovementMine)) return;
    const int16_t terrain = std::clamp<int16_t>(terrain_at(x, y), 0, kTerrainTypeCount - 1);
    const TerrainWork& work = kTerrainWork[terrain];
    const int16_t effect = irrigation ? work.irrigation : work.mining;
    // An effect of -1 means the terrain refuses the job. Below -1 means the improvement is built
    // in place. Any other value is the code of the terrain the square becomes.
    if (effect == -1) return;
    const char* key = irrigation ? "i" : "m";
    if (effect < -1) {
        // Build Irrigation stays listed but disabled when job_refusal reports no water.
        const bool dry = job_refusal(player, x, y, job) == JobRefusal::no_water;
        add_line(menu, irrigation ? "Build Irrigation" : "Build Mines", key, key[0], dry);
    } else {
        add_line(menu, "Change to " + terrain_name_of_code(effect), key, key[0]);
    }
}

// A list at the menu's place: the chosen line or -1.
int16_t choose(const MenuText& menu, MenuPlace place) {
    // Hands the disabled lines to the dialog through the global before the box opens.
    dialog_disabled_mask = menu.disabled;
    return message_box(menu.text.c_str(), place.x, place.y);
}

void options_loop() {
    int16_t selected = 0;
    for (;;) {
        // Reopens after each toggle, with check marks from the current options and the toggled
        // line preselected, until a choice outside 0..7 (such as a cancel) ends the loop.
        dialog_checked_mask = game_state.game_options;
        dialog_default = selected;
        const int16_t choice = message_box(kOptionsMenu, kOptionsPlace.x, kOptionsPlace.y);
        if (choice < 0 || choice > 7) return;
        toggle_option(choice);
        selected = choice;
    }
}

void run_game_menu() {
    const MenuText menu = game_menu();
    const int16_t choice = choose(menu, kMenuPlaces[0]);
    switch (choice) {
        // Options and Replay return without setting pending_command. Retire and Quit fall through,
        // so their kKeyQuit key is also sent.
        case kGameOptions: options_loop(); return;
        case kGameRetire: game_end_code = kRetire; break;
        case kGameQuit: game_end_code = kQuitToDos; break;
        case kGameReplay:
            if (player_turn_seams().view_replay) player_turn_seams().view_replay();
            return;
        default: break;
    }
    if (choice >= 0 && choice < int16_t(menu.keys.size())) pending_command = menu.keys[size_t(choice)];
}

// True when a report took the screen.
bool run_report_menu(const MenuText& menu, MenuPlace place, int16_t first) {
    const int16_t choice = choose(menu, place);
    // Returns false on a cancel or when no report handler is installed, so open_menu restores the
    // saved screen.
    if (choice < 0 || !player_turn_seams().show_report) return false;
    // Advisors pass first 0 (reports 0..5) and World passes first 6 (reports 6..11).
    player_turn_seams().show_report(ReportKind(first + choice));
    return true;
}

}  // namespace

void toggle_option(int16_t bit) {
    // Masking keeps bit within 0..7, one bit per options line; XOR flips it.
    game_state.game_options = uint16_t(game_state.game_options ^ (1u << (bit & 7)));
}

MenuText game_menu() {
    MenuText menu;
    const bool over = (game_state.game_flags & kGameOverFlag) != 0;
    add_line(menu, "Tax Rate", nullptr, '=');
    add_line(menu, "Luxuries Rate", nullptr, '-');
    add_line(menu, "FindCity", nullptr, '?');
    add_line(menu, "Options", nullptr, 0);
    // Save is disabled on turn 0.
    add_line(menu, "Save Game", nullptr, 'S', game_state.turn == 0);
    add_line(menu, "REVOLUTION!", nullptr, kKeyRevolution);
    add_line(menu, "", nullptr, 0, true);
    // Retire and Quit share kKeyQuit, and run_game_menu tells them apart through game_end_code.
    // Retire is disabled once the game is over, and only then is View Replay listed, as line
    // kGameReplay.
    add_line(menu, "Retire", nullptr, kKeyQuit, over);
    add_line(menu, "QUIT to DOS", nullptr, kKeyQuit);
    if (over) add_line(menu, "View Replay", nullptr, 0);
    return menu;
}

MenuText orders_menu(int16_t player, int16_t unit) {
    MenuText menu;
    // An invalid unit or one without a rule type gives a menu with no keys, which open_menu skips.
    if (!is_unit_index(unit)) return menu;
    const UnitRecord& record = unit_record(player, unit);
    const int16_t type = unit_rule_type(record);
    if (type < 0) return menu;
    const UnitTypeRecord& rule = unit_rule(record);
    const int16_t x = record.x, y = record.y;
    const int16_t bits = improvements_at(x, y);
    const bool city = (bits & kImprovementCity) != 0;
    add_line(menu, "No Orders", "space", kKeySpace);
    if (type == kSettlers) {
        add_line(menu, city ? "Add to City" : "Found New City", "b", 'b');
        // Railroad is offered only on a road square without a railroad, once the player knows
        // RailRoad.
        if (!(bits & kImprovementRoad))
            add_line(menu, "Build Road", "r", 'r');
        else if (!(bits & kImprovementRailroad) && has_advance(player, kRailRoad))
            add_line(menu, "Build RailRoad", "r", 'r');
        add_work_line(menu, player, x, y, TerrainJob::irrigation);
        add_work_line(menu, player, x, y, TerrainJob::mine);
        if (bits & kImprovementPollution) add_line(menu, "Clean up Pollution", "p", 'p');
        add_line(menu, "Build Fortress", "f", 'f', !has_advance(player, kConstruction));
    } else if (rule.domain == kDomainLand) {
        add_line(menu, "Fortify", "f", 'f');
    }
    add_line(menu, "Wait", "w", 'w');
    add_line(menu, "Sentry", "s", 's');
    add_line(menu, "GoTo", nullptr, 'g');
    const int16_t worked = kImprovementIrrigation | kImprovementMine | kImprovementRoad |
                           kImprovementRailroad;
    // Pillage needs an irrigation, mine, road or railroad improvement on the square and permission
    // from may_pillage.
    if ((bits & worked) && may_pillage(player, unit)) add_line(menu, "Pillage", "P", 'P');
    if (city) add_line(menu, "Home City", "h", 'h');
    if (is_transport(player, unit)) add_line(menu, "Unload", "u", 'u');
    // Unlike the GAME menu's blank line, this separator is not disabled, and its key 0 is what
    // choosing it yields.
    add_line(menu, "", nullptr, 0);
    add_line(menu, "Disband Unit", "D", 'D');
    return menu;
}

namespace {

// A list of reports or sections: each line gives no key of its own.
MenuText plain_menu(std::initializer_list<const char*> lines) {
    MenuText menu;
    for (const char* line : lines) add_line(menu, line, nullptr, 0);
    return menu;
}

}  // namespace

MenuText advisors_menu() {
    return plain_menu({"City Status (F1)", "Military Advisor (F2)", "Intelligence Advisor (F3)",
                       "Attitude Advisor (F4)", "Trade Advisor (F5)", "Science Advisor (F6)"});
}

MenuText world_menu() {
    MenuText menu = plain_menu({"Wonders of the World (F7)", "Top 5 Cities (F8)",
                                "Dominara Score (F9)", "World Map (F10)", "Demographics"});
    add_line(menu, "SpaceShips", nullptr, 0, game_state.game_flags < kFirstSpaceshipFlag);
    return menu;
}

MenuText dominapedia_menu() {
    return plain_menu({"Complete", "Civilization Advances", "City Improvements", "Military Units",
                       "Terrain Types", "Miscellaneous"});
}

void open_menu(int16_t player, int16_t unit, int16_t which) {
    pending_command = -1;
    if (which < 0) {
        poll_mouse();
        // Menu titles are 60 pixels wide: a pointer at x = 130 opens title 2, ADVISORS. The index
        // is clamped to 0..4.
        which = std::clamp<int16_t>(int16_t(game_mouse.x / kMenuTitleWidth), 0, 4);
    }
    pointer_off();
    // This saved image is what the final branch puts back when nothing redrew the map.
    save_screen();
    pointer_on();
    bool redraw_map = false;
    switch (MenuTitle(which)) {
        case MenuTitle::game: run_game_menu(); break;
        case MenuTitle::orders: {
            const MenuText menu = orders_menu(player, unit);
            if (menu.keys.empty()) break;
            const int16_t choice = choose(menu, kMenuPlaces[1]);
            if (choice >= 0 && choice < int16_t(menu.keys.size()))
                pending_command = menu.keys[size_t(choice)];
            break;
        }
        case MenuTitle::advisors:
            redraw_map = run_report_menu(advisors_menu(), kMenuPlaces[2], 0);
            break;
        case MenuTitle::world: redraw_map = run_report_menu(world_menu(), kMenuPlaces[3], 6); break;
        case MenuTitle::dominapedia: {
            const int16_t choice = choose(dominapedia_menu(), kMenuPlaces[4]);
            if (choice >= 0 && player_turn_seams().encyclopaedia) {
                player_turn_seams().encyclopaedia(int16_t(choice - 1));
                redraw_map = true;
            }
            break;
        }
    }
    // Without an installed redraw_map call, the saved screen is restored even after a report.
    if (redraw_map && player_turn_screens().redraw_map) {
        player_turn_screens().redraw_map();
    } else {
        pointer_off();
        restore_screen();
        pointer_on();
    }
}

}  // namespace game
