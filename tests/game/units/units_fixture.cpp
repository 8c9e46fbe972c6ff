/*
 * Prepares a one-player headless world for unit tests and swaps the screen, message and unit-link
 * callbacks for lambdas that record into the fixture's static vectors. SetUp makes every square
 * land of landmass 1 with land value 8 and base value 9. It names the two peoples, fixes the turn,
 * year and options, and seeds the C library generator with 1 so that random choices repeat from
 * run to run. The message callbacks append their text and return next_answer, so a test sets that
 * field before the call that asks. TearDown puts the default callback sets back so that no
 * recording lambda outlives its test.
 */
#include "units_fixture.h"

#include <cstring>

#include "dos/c_library.h"
#include "game/state/game_links.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/goto_route.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_links.h"
#include "game/world/world_headless.h"
#include "support/game_records.h"
#include "support/program_exit.h"

namespace game {

// The lambdas below capture nothing, so they reach the recorders through these static members;
// SetUp clears them before every test.
std::vector<std::string> UnitsTest::notes;
std::vector<std::string> UnitsTest::messages;
// -1 is what the message callbacks return when a test has set no answer.
int16_t UnitsTest::next_answer = -1;
std::vector<std::string> UnitsTest::events;

void UnitsTest::SetUp() {
    catch_program_exits();
    start_headless_world(1);
    game_state.human_player = kHuman;
    std::strcpy(game_state.people_plural_names[kHuman], "Romans");
    std::strcpy(game_state.people_adjectives[kHuman], "Roman");
    std::strcpy(game_state.people_plural_names[kRival], "Babylonians");
    std::strcpy(game_state.people_adjectives[kRival], "Babylonian");
    game_state.turn = 0;
    game_state.year = -3000;
    game_state.game_options = kOptionInstantAdvice;
    // Every square starts as land code 10 on landmass 1; a test carves out sea afterwards with
    // sea().
    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y) {
            land(x, y);
            set_land_value(x, y, 8);
            set_base_land_value(x, y, 9);
        }
    // No huts unless a test asks for one.
    for (uint8_t& square : game_state.visibility_map) square = 0x01;
    // The sizes are set by hand because no numbering pass runs: land body 1 counts 4000 squares
    // and sea body 2 counts 100, matching the landmass numbers that land() and sea() write.
    game_state.body_sizes[0][1] = 4000;
    game_state.body_sizes[1][2] = 100;
    acting_player = kHuman;
    // These globals outlive a test, so each is reset here.
    counting_units_lost = silent_unit_changes = unit_table_full_told = false;
    notes.clear();
    messages.clear();
    events.clear();
    next_answer = -1;
    // Each callback set is replaced whole before its members are overridden, so nothing a previous
    // test changed carries over.
    game_links() = GameLinks{};
    game_links().message_box = [](const char* text, int16_t, int16_t) -> int16_t {
        messages.push_back(text);
        return next_answer;
    };
    unit_screens() = UnitScreens{};
    // Error, help and king notes all go into notes as their keys, so a test can check which note
    // appeared but not which kind it was.
    unit_screens().error_note = [](const char* key) { notes.push_back(key); };
    unit_screens().help_note = [](const char* key) { notes.push_back(key); };
    unit_screens().king_message = [](const char* key, int16_t, int16_t, int16_t) {
        notes.push_back(key);
    };
    unit_screens().message = [](const char* text, int16_t, int16_t, int16_t) -> int16_t {
        messages.push_back(text);
        return next_answer;
    };
    // Starts from the default unit links and overrides only the hut and task seams.
    unit_links() = default_unit_links();
    // A hut opening is logged as "hut <player> <x>,<y>", e.g. "hut 1 5,7"; the second argument is
    // dropped.
    unit_links().open_hut = [](int16_t p, int16_t, int16_t x, int16_t y) {
        events.push_back("hut " + std::to_string(p) + " " + std::to_string(x) + "," +
                         std::to_string(y));
    };
    // Posted tasks are ignored.
    unit_links().post_task = [](int16_t, int16_t, int16_t, int16_t, int16_t) {};
    // Cleared so that routes cached by an earlier test are not reused.
    reset_route_cache();
    dos::srand(1);
}

void UnitsTest::TearDown() {
    game_links() = GameLinks{};
    unit_screens() = UnitScreens{};
    unit_links() = default_unit_links();
}

void UnitsTest::land(int16_t x, int16_t y, uint8_t code) {
    set_terrain_code(x, y, code);
    set_landmass(x, y, 1);
}

// Terrain code 1 on landmass 2, the sea body that SetUp sizes at 100.
void UnitsTest::sea(int16_t x, int16_t y) {
    set_terrain_code(x, y, 1);
    set_landmass(x, y, 2);
}

int16_t UnitsTest::place(int16_t player, int8_t type, int16_t x, int16_t y, uint8_t flags) {
    return add_unit_record(player, type, x, y, flags);
}

int16_t UnitsTest::city(int16_t owner, int16_t x, int16_t y, uint8_t size) {
    return add_city_record(owner, x, y, size);
}

}  // namespace game
