/*
 * Sets up and tears down the shared city test fixture. SetUp resets program exits, builds a
 * grassland game and points the game links' message buffer at a local 2048-byte array. It also
 * clears the recorded calls and canned answers, and installs city screen callbacks that append a
 * CityScreenCall to the static calls list instead of drawing. The menu and choice recorders return
 * menu_answer and choice_answer, so a test sets those before the code under test asks, then reads
 * calls back through count and last. TearDown puts back empty screens, seams and links so no
 * recorder outlives its test.
 */
#include "city_fixture.h"

#include <cstring>

#include "dos/c_library.h"
#include "game/state/game_links.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "support/game_records.h"
#include "support/program_exit.h"
#include "video/pages.h"

namespace game {

// Static so the capture-free lambdas installed in SetUp can append to it; tests read it through
// count and last.
std::vector<CityScreenCall> CityTest::calls;
// Stays -1 until a test sets it; the production_menu recorder returns it as the chosen item.
int16_t CityTest::menu_answer = -1;
int16_t CityTest::choice_answer = -1;

namespace {
// Backs the game links' message buffer; the newspaper recorder takes whatever text it holds at the
// moment of the call.
char g_message[2048];
}

void CityTest::SetUp() {
    catch_program_exits();
    set_up_grassland_game(1, -3000);
    game_links() = GameLinks{};
    // Set after the links are reset, so text written by game code lands in g_message where the
    // newspaper recorder reads it.
    game_links().message_buffer = g_message;
    game_links().message_buffer_size = sizeof g_message;
    g_message[0] = 0;
    calls.clear();
    menu_answer = -1;
    choice_answer = -1;
    current_city = 0;
    // Reset so flags left by one test do not carry into the next.
    review_city = riot_shown_this_turn = map_redraw_needed = false;
    city_seams() = CitySeams{};
    CityScreens screens;
    // The lambdas capture nothing, so all their state goes through the statics.
    screens.message = [](const char* text, int16_t advisor, int16_t x, int16_t y) {
        calls.push_back({"message", text, advisor, x, y});
    };
    screens.newspaper = [](int16_t city, int16_t sound) {
        calls.push_back({"newspaper", g_message, city, sound, 0});
    };
    screens.play_effect = [](int16_t effect) { calls.push_back({"effect", "", effect, 0, 0}); };
    screens.production_menu = [](const char* text, int16_t preselect) -> int16_t {
        calls.push_back({"menu", text, preselect, 0, 0});
        return menu_answer;
    };
    screens.choice_box = [](const char* text, int16_t x, int16_t y) -> int16_t {
        calls.push_back({"choice", text, x, y, 0});
        return choice_answer;
    };
    screens.show_help = [](const char* name) { calls.push_back({"help", name, 0, 0, 0}); };
    screens.production_advice = [](int16_t unit, int16_t other) {
        calls.push_back({"advice", "", unit, other, 0});
    };
    city_screens() = screens;
    // Seeds the game's random generator the same way in every test so random choices repeat.
    dos::srand(1);
}

void CityTest::TearDown() {
    city_screens() = CityScreens{};
    city_seams() = CitySeams{};
    game_links() = GameLinks{};
}

CityRecord& CityTest::make_city(int16_t index, int16_t owner, int16_t x, int16_t y, int16_t size) {
    return place_city(index, owner, x, y, size);
}

void CityTest::set_square(const CityRecord& city, int16_t k, int16_t terrain, int16_t improvements) {
    int16_t x, y;
    // ASSERT_TRUE returns from set_square when the city has no square k, leaving the map
    // untouched.
    ASSERT_TRUE(city_square_at(city, k, x, y));
    set_terrain_code(x, y, uint8_t(kTerrain[terrain].colour_code));
    // Clears the 0x7E bits first so the new bits replace the old ones rather than join them.
    remove_improvements(0x7E, x, y);
    add_square_bits(x, y, improvements);
}

void CityTest::add_square_bits(int16_t x, int16_t y, int16_t bits) {
    // The layer takes one nibble at a time.
    if (bits & 0x0F) add_improvements(int16_t(bits & 0x0F), x, y);
    // For example bits 0x21 go in as 0x01 and then 0x20.
    if (bits & 0xF0) add_improvements(int16_t(bits & 0xF0), x, y);
}

void CityTest::fill_map(int16_t terrain) {
    fill_map_with(terrain);
}

int16_t CityTest::add_unit(int16_t owner, int16_t type, int16_t x, int16_t y, int16_t home) {
    // Takes the first slot of type -1 below kScratchUnit and returns -1 when none is free.
    for (int16_t i = 0; i < kScratchUnit; ++i) {
        UnitRecord& unit = game_state.units[owner][i];
        if (unit.type != -1) continue;
        unit = UnitRecord{};
        unit.type = int8_t(type);
        unit.x = uint8_t(x);
        unit.y = uint8_t(y);
        unit.goto_x = unit.goto_y = unit.last_direction = kNoneByte;
        unit.next_in_stack = kNoneByte;
        // A negative home means the unit has no home city.
        unit.home_city = home < 0 ? kNoneByte : uint8_t(home);
        place_unit_on_square(owner, i, x, y);
        // Raises the per-type active count so it agrees with the units placed.
        game_state.units_active[owner][type] = int16_t(game_state.units_active[owner][type] + 1);
        return i;
    }
    return -1;
}

void CityTest::grant(int16_t owner, int16_t advance) {
    grant_advance(owner, advance);
}

void CityTest::plain_square(int16_t& x, int16_t& y) {
    // Scans rows 10..39 and columns 10..69 for the first square where bit 1 of x*7+y*11 is clear
    // and no special resource lies. For example (10,10) gives 180, whose bit 1 is clear.
    for (y = 10; y < 40; ++y)
        for (x = 10; x < 70; ++x)
            if (((x * 7 + y * 11) & 2) == 0 && !has_special_resource(x, y)) return;
    // (-1,-1) tells the caller that no square qualified.
    x = y = -1;
}

int CityTest::count(const std::string& kind) const {
    int n = 0;
    for (const CityScreenCall& call : calls) n += call.kind == kind;
    return n;
}

// Walks from the newest call, so the latest call of that kind wins; nullptr when there is none.
const CityScreenCall* CityTest::last(const std::string& kind) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->kind == kind) return &*it;
    return nullptr;
}

}  // namespace game
