/*
 * Gives the fixture declared in upheaval_fixture.h its bodies. SetUp clears the static recorders
 * and names the first four peoples. It then installs captureless lambdas into the unit, upheaval
 * and seam hook tables, so message boxes, menus and seam calls land in those shared vectors. Menus
 * take their answers in order from the answers queue. TearDown puts every hook table back to its
 * default, so no test's hooks reach the next test. next_draw lets a test fix the outcome of the
 * next random(n).
 */
#include "upheaval_fixture.h"

#include <cstring>

#include "dos/c_library.h"
#include "game/affairs/affairs_links.h"
#include "game/state/game_utilities.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_links.h"
#include "game/units/upheaval_links.h"

namespace game {

// These are static because the installed lambdas capture nothing and must reach them this way;
// SetUp empties them for each test.
std::vector<std::string> UpheavalTest::shown;
std::vector<UpheavalTest::Menu> UpheavalTest::menus;
std::deque<int16_t> UpheavalTest::answers;
std::vector<std::string> UpheavalTest::seams;

void UpheavalTest::SetUp() {
    CityTest::SetUp();
    shown.clear();
    menus.clear();
    answers.clear();
    seams.clear();
    counting_units_lost = silent_unit_changes = unit_table_full_told = false;
    const char* plural[] = {"Barbarians", "Romans", "Babylonians", "Germans"};
    const char* adjective[] = {"Barbarian", "Roman", "Babylonian", "German"};
    for (int s = 0; s < 4; ++s) {
        std::strcpy(game_state.people_plural_names[s], plural[s]);
        std::strcpy(game_state.people_adjectives[s], adjective[s]);
    }
    // Each table is reset before the test's own hooks go in, so hooks installed elsewhere do not
    // remain.
    unit_screens() = UnitScreens{};
    unit_screens().message = [](const char* text, int16_t, int16_t, int16_t) -> int16_t {
        shown.push_back(text);
        // Every message box is answered with -1.
        return -1;
    };
    unit_links() = default_unit_links();
    unit_links().open_city_screen = [](int16_t city) {
        seams.push_back("city screen " + std::to_string(city));
    };
    upheaval_screens() = UpheavalScreens{};
    upheaval_screens().menu = [](const char* text, uint32_t disabled, int16_t, int16_t,
                                 int16_t) -> int16_t {
        menus.push_back({text, disabled});
        // When the queue runs dry, a menu is answered with -1.
        if (answers.empty()) return -1;
        const int16_t answer = answers.front();
        answers.pop_front();
        return answer;
    };
    upheaval_screens().view_city = [](int16_t city) {
        seams.push_back("view " + std::to_string(city));
    };
    upheaval_seams() = UpheavalSeams{};
    affairs_screens() = AffairsScreens{};
    upheaval_seams().audience = [](int16_t civ) { seams.push_back("audience " + std::to_string(civ)); };
    upheaval_seams().intelligence_report = [](int16_t civ) {
        seams.push_back("intelligence " + std::to_string(civ));
    };
}

void UpheavalTest::TearDown() {
    unit_screens() = UnitScreens{};
    unit_links() = default_unit_links();
    upheaval_screens() = UpheavalScreens{};
    upheaval_seams() = UpheavalSeams{};
    affairs_screens() = AffairsScreens{};
    CityTest::TearDown();
}

// Tries seeds 1 to 65535, draws once with each, and reseeds with the first seed that gives
// `value`. The code under test then repeats that draw, and the test fails if no seed works.
void UpheavalTest::next_draw(int16_t n, int16_t value) {
    for (uint32_t seed = 1; seed < 65536; ++seed) {
        dos::srand(uint16_t(seed));
        if (random(n) == value) {
            dos::srand(uint16_t(seed));
            return;
        }
    }
    FAIL() << "no seed draws " << value << " of " << n;
}

}  // namespace game
