// The reports and the encyclopaedia through the whole program on a loaded
// game: every function key and the ADVISORS, WORLD and DOMINAPEDIA menus
// open their screen, each known by its title or a figure on it, and the
// map comes back when it closes. Then the turn ends with the historian and
// the reign: the power graph, the replay offered, the score under the
// report header, and the hall of fame.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "e2e_driver.h"
#include "e2e_fixture.h"
#include "game/cities/city_figures.h"
#include "game/flow/game_turn.h"
#include "game/reports/encyclopaedia_index.h"
#include "game/reports/hall_of_fame.h"
#include "game/reports/score.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "support/game_records.h"

namespace game {

namespace {

constexpr int16_t kHuman = 1, kRival = 2;
constexpr uint16_t kKeyAltA = 0x1E00, kKeyAltW = 0x1100, kKeyAltC = 0x2E00;
constexpr uint16_t kKeyF1 = 0x3B00;
constexpr int16_t kRelationEmbassyBit = 0x40;

uint16_t function_key(int n) {
    return uint16_t(kKeyF1 + ((n - 1) << 8));
}

// The last year of the reign on Chieftain, a turn before a historian is
// due. The human player: Testa (20, 20), size 6, holding the eighth wonder,
// with a fortified Militia, and Hill (23, 17), size 2; no unit to move, so
// the map waits at "End of Turn". The rival (40, 20) lost a Militia; the
// human player has an embassy with it. The human player's spaceship is
// begun.
void write_fixture_game(const std::string& dir) {
    start_fixture_game(3, 2, 10, 2099, 0);
    GameState& g = game_state;
    g.game_options = uint16_t(g.game_options & ~kOptionAutoSave);
    g.game_flags = uint16_t(1u << (8 + kHuman));
    g.next_history_turn = 10;
    for (int16_t s = 1; s <= 2; ++s) {
        g.tax_rate[s] = 5;
        g.science_rate[s] = 5;
        g.treasury[s] = 100;
    }
    g.diplomacy[kHuman][kRival] = int16_t(0x01 | kRelationEmbassyBit);
    g.diplomacy[kRival][kHuman] = 0x01;
    g.last_contact_turn[kRival] = 10;
    g.capital_x[kHuman] = 20;
    for (int16_t& city : g.wonder_city) city = -1;
    const int16_t testa = add_city_record(kHuman, 20, 20, 6);
    std::strcpy(g.city_names[g.cities[testa].name_index], "Testa");
    add_building(g.cities[testa], kBuildingPalace);
    g.wonder_city[8] = testa;
    const int16_t hill = add_city_record(kHuman, 23, 17, 2);
    std::strcpy(g.city_names[g.cities[hill].name_index], "Hill");
    const int16_t rival = add_city_record(kRival, 40, 20, 3);
    std::strcpy(g.city_names[g.cities[rival].name_index], "Rivalia");
    add_unit_record(kHuman, kMilitia, 20, 20, kUnitFortified);
    g.units_lost[kRival][kMilitia] = 1;
    write_fixture_save(dir);
}

// A report: the keys that open it from the map, its screens (each closed
// by Enter) and a text each of them shows.
struct Report {
    std::string name;
    std::vector<uint16_t> keys;
    std::vector<std::string> titles;  // one per screen
    // The last screen moves (the stars behind the ship): it is closed
    // without waiting for a still screen.
    bool last_moves = false;
    int font = 1;
};

std::vector<Report> reports() {
    const uint16_t down = kKeyDown, enter = kKeyEnter;
    return {
        {"city-status", {function_key(1)}, {"CITY STATUS"}},
        {"military", {function_key(2)}, {"MILITARY STATUS", "MILITARY LOSSES"}},
        {"intelligence", {function_key(3)}, {"INTELLIGENCE REPORT"}},
        {"attitude", {function_key(4)}, {"ATTITUDE SURVEY"}},
        {"trade", {function_key(5)}, {"TRADE REPORT"}},
        {"science", {function_key(6)}, {"SCIENCE REPORT"}},
        {"wonders", {function_key(7)}, {"The Wonders of the World"}},
        {"top-cities", {function_key(8)}, {"The Top Five Cities in the World"}},
        {"score", {function_key(9)}, {"DOMINARA SCORE"}},
        // Its figure is checked below.
        {"world-map", {function_key(10)}, {""}},
        {"menu-city-status", {kKeyAltA, enter}, {"CITY STATUS"}},
        {"menu-science", {kKeyAltA, down, down, down, down, down, enter}, {"SCIENCE REPORT"}},
        {"menu-top-cities", {kKeyAltW, down, enter}, {"The Top Five Cities in the World"}},
        {"menu-world-map", {kKeyAltW, down, down, down, enter}, {""}},
        {"demographics", {kKeyAltW, down, down, down, down, enter}, {"Approval Rating:"}},
        // "Which nation?", then the ship.
        {"spaceships", {kKeyAltW, down, down, down, down, down, enter}, {"Which nation?", "Prob. of Success"}, true},
    };
}

std::string capitals(std::string text) {
    for (char& ch : text) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

class E2eReports : public E2eTest {};

TEST_F(E2eReports, every_report_and_the_encyclopaedia_open_and_the_reign_ends_with_the_score) {
    write_fixture_game(save_dir_);
    const auto at_end_of_turn = [] {
        return startup_stage == StartupStage::playing && game_state.turn == 10;
    };
    std::vector<E2eStep> steps = load_fixture_steps();
    std::vector<std::string> before;  // the map as each report is asked for
    for (const Report& report : reports()) {
        before.push_back("before-" + report.name);
        for (size_t k = 0; k < report.keys.size(); ++k) {
            const std::string name = k == 0 ? before.back() : report.name + "-key-" + std::to_string(k);
            // "End of Turn" blinks on the map: the keys do not wait for a still screen.
            steps.push_back({name, at_end_of_turn, report.keys[k], k != 0});
        }
        for (size_t page = 0; page < report.titles.size(); ++page) {
            const bool moves = report.last_moves && page + 1 == report.titles.size();
            steps.push_back({report.name + "-" + std::to_string(page), nullptr, kKeyEnter, !moves});
        }
    }
    // The encyclopaedia's complete index, the page of its first entry (its
    // long text first, then its facts: the "Dominapedia Text" option is on),
    // the index again and EXIT.
    std::vector<E2eStep> pedia = {
        {"before-pedia", at_end_of_turn, kKeyAltC, false},
        {"pedia-menu", nullptr, kKeyEnter},
        {"pedia-index", nullptr, kKeyEnter},
        {"pedia-page", nullptr, kKeyEnter},
        {"pedia-facts", nullptr, kKeyEnter},
        {"pedia-index-again", nullptr, kKeyEscape},
        // The turn ends: the historian, then the reign is over.
        {"after-pedia", at_end_of_turn, kKeyEnter, false},
        {"historian", [] { return game_state.turn == 11; }, kKeyEnter},
        {"game-over", [] { return game_state.year == 2100; }, kKeyEnter},
        {"power-graph", nullptr, kKeyEnter},
        {"replay-offer", nullptr, kKeyEnter},
        {"score-final", nullptr, kKeyEnter},
        {"hall-of-fame", [] { return hall_of_fame[0].score != -1; }, kKeyEnter},
        {"fame", [] { return (game_state.game_flags & kGameScored) != 0; }, kKeyEnter},
        {"closing", [] { return game_end_code == 1; }, kKeyEnter},
    };
    steps.insert(steps.end(), pedia.begin(), pedia.end());
    before.push_back("before-pedia");
    RunResult result = run(steps);
    for (const E2eStep& step : steps) save_png(step.name);
    ASSERT_EQ(result.status, kGameOverStatus) << result.message << "; " << progress();

    // Each report shows its title, and the map is back, unchanged, after it.
    const std::vector<Report> all = reports();
    for (size_t r = 0; r < all.size(); ++r) {
        const Report& report = all[r];
        for (size_t page = 0; page < report.titles.size(); ++page) {
            const std::string step = report.name + "-" + std::to_string(page);
            if (!report.titles[page].empty()) {
                EXPECT_TRUE(shows_text(step, report.titles[page], report.font)) << step;
            }
            EXPECT_GT(differing_pixels(before[r], step, 80, 8, 240, 192), 1000) << step;
        }
        EXPECT_EQ(differing_pixels(before[r], before[r + 1], 80, 8, 240, 192), 0) << report.name;
    }
    // The headers name the realm, its ruler and the year.
    const std::string realm = std::string("Empire of the ") + game_state.people_plural_names[kHuman];
    const std::string ruler =
        std::string(kGovernments[1].title) + " " + game_state.leader_names[kHuman] + ": 2099 AD";
    for (const char* step : {"city-status-0", "military-1", "trade-0", "score-0"}) {
        EXPECT_TRUE(shows_text(step, realm)) << step;
        EXPECT_TRUE(shows_text(step, ruler)) << step;
    }
    // The figures: a city's line, the embassy's detail, the wonder's city.
    EXPECT_TRUE(shows_text("city-status-0", "Testa"));
    EXPECT_TRUE(shows_text("intelligence-0", std::string(game_state.people_plural_names[kRival]) + ": " +
                                                 game_state.leader_names[kRival]));
    EXPECT_TRUE(shows_text("wonders-0", "in Testa."));
    EXPECT_TRUE(shows_text("top-cities-0", "1. Testa"));
    EXPECT_TRUE(shows_text("demographics-0",
                           std::string(game_state.people_adjectives[kHuman]) + " Demographics"));
    EXPECT_TRUE(shows_text("spaceships-1", std::string(game_state.people_adjectives[kHuman]) + " SpaceShip:"));
    // The world map: Testa's block (capital column 20 drawn at column 40)
    // in the human player's colour.
    for (const char* step : {"world-map-0", "menu-world-map-0"})
        EXPECT_EQ(screen_at(step)[81 * 320 + 161], kSlotLightColours[kHuman]) << step;
    // The menus list their reports.
    EXPECT_TRUE(shows_text("menu-city-status-key-1", "City Status (F1)"));
    EXPECT_TRUE(shows_text("demographics-key-5", "Demographics"));

    // The encyclopaedia: the index, the first entry's page, the map after.
    EXPECT_TRUE(shows_text("pedia-menu", "Civilization Advances"));
    EXPECT_TRUE(shows_text("pedia-index", "ENCYCLOPAEDIA of DOMINARA"));
    IndexEntry first[kIndexCapacity];
    ASSERT_GT(build_index(kSectionAll, first, kIndexCapacity), 0);
    const std::string first_name = entry_name(first[0].section, first[0].entry);
    EXPECT_TRUE(shows_text("pedia-index", first_name));
    EXPECT_TRUE(shows_text("pedia-page", capitals(first_name), 6)) << first_name;
    EXPECT_FALSE(shows_text("pedia-page", "ENCYCLOPAEDIA of DOMINARA"));
    EXPECT_TRUE(shows_text("pedia-facts", capitals(first_name), 6));
    EXPECT_NE(screen_at("pedia-page"), screen_at("pedia-facts"));
    EXPECT_TRUE(shows_text("pedia-index-again", "ENCYCLOPAEDIA of DOMINARA"));
    EXPECT_EQ(differing_pixels("before-pedia", "after-pedia", 80, 8, 240, 192), 0);

    // The end of the turn and of the reign.
    EXPECT_TRUE(shows_text("historian", "Civilizations in the World'"));
    EXPECT_TRUE(shows_text("power-graph", "DOMINARA POWERGraph"));
    EXPECT_TRUE(shows_text("score-final", "DOMINARA SCORE"));
    EXPECT_TRUE(shows_text("score-final", realm));
    EXPECT_TRUE(shows_text("score-final", "Total Score: " + std::to_string(final_score)));
    EXPECT_EQ(hall_of_fame[0].score, final_score);
    EXPECT_EQ(hall_of_fame[0].year, 2100);
    EXPECT_NE(game_state.game_flags & kGameScored, 0);
    EXPECT_EQ(game_end_code, 1);
}

}  // namespace

}  // namespace game
