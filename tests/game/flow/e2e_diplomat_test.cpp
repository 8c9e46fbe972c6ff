// The person's diplomats through the whole program on a loaded game: each
// steps into a foreign city (or onto a lone foreign unit) and the menu of
// missions offers what can be done there. An embassy opens the intelligence
// report, an investigation the city's screen for viewing only, then an
// advance is stolen, a building sabotaged, a city incited to revolt and a
// unit bribed; the last diplomat meets the king and checks the intelligence
// from the emissary's question before refusing the audience.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "e2e_driver.h"
#include "e2e_fixture.h"
#include "game/cities/city_figures.h"
#include "game/diplomacy/audience.h"
#include "game/diplomacy/relations.h"
#include "game/flow/startup_values.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"
#include "game/units/bribes.h"
#include "game/units/city_capture.h"
#include "game/units/unit_turn.h"
#include "host/video.h"
#include "support/game_records.h"

namespace game {

namespace {

constexpr uint16_t kKeyRight = 0x4D00, kKeyHome = 0x4700;
constexpr int16_t kHuman = 1, kRival = 2;
constexpr int8_t kSettlers = 0, kPhalanx = 2;
constexpr int16_t kBronzeWorking = 17;

// The rival's cities (indices after the person's city 0).
constexpr int16_t kCapital = 1, kViewed = 2, kRobbed = 3, kSabotaged = 4, kIncited = 5;
// The person's units: a diplomat for each mission, then the settlers that
// keep the turn open.
enum Diplomat : int16_t { kEmbassy, kInvestigate, kSteal, kSabotage, kIncite, kBribe, kKing, kKeeper };

uint32_t sabotaged_buildings() {
    return (1u << (kBuildingBarracks - 1)) | (1u << (kBuildingTemple - 1)) |
           (1u << (kBuildingLibrary - 1)) | (1u << (kBuildingGranary - 1));
}

// A grassland world at war without battles: the rival's capital at (30, 20)
// and four more cities close by, a lone Phalanx at (34, 23), and a diplomat
// of the person beside each, all in the middle of one map view, so that they
// take their turns in the order of their records.
void write_fixture_game(const std::string& dir) {
    start_fixture_game(5, 2, 10, -3500, 1);
    GameState& g = game_state;
    for (int16_t s = 1; s <= 2; ++s) {
        std::strcpy(g.leader_names[s], s == kHuman ? "Q" : "R");
        g.tax_rate[s] = 5;
        g.science_rate[s] = 5;
    }
    // In touch and spoken lately: no emissary comes of the meetings.
    g.diplomacy[kHuman][kRival] = kRelationContact;
    g.diplomacy[kRival][kHuman] = kRelationContact;
    g.last_contact_turn[kRival] = 10;
    g.treasury[kHuman] = 1000;
    g.treasury[kRival] = 200;
    grant_advance(kRival, kBronzeWorking);

    g.capital_x[kHuman] = 10;
    add_city_record(kHuman, 10, 10, 2);
    g.cities[0].buildings = 1u << (kBuildingPalace - 1);
    g.city_count[kHuman] = 1;
    g.citizen_count[kHuman] = 2;
    g.capital_x[kRival] = 30;
    const std::pair<int16_t, int16_t> sites[] = {{30, 20}, {30, 23}, {32, 20}, {32, 23}, {34, 20}};
    for (const auto& [x, y] : sites) add_city_record(kRival, x, y, 3);
    g.cities[kCapital].buildings = 1u << (kBuildingPalace - 1);
    g.cities[kSabotaged].buildings = sabotaged_buildings();
    g.cities[kSabotaged].shield_stock = 0;
    g.city_count[kRival] = 5;
    g.citizen_count[kRival] = 15;

    // Each diplomat one square west of its city; the king's diplomat
    // south-east of the capital.
    for (const auto& [x, y] : sites) add_unit_record(kHuman, kDiplomat, int16_t(x - 1), y);
    add_unit_record(kHuman, kDiplomat, 33, 23);
    add_unit_record(kHuman, kDiplomat, 31, 21);
    add_unit_record(kHuman, kSettlers, 10, 10);
    add_unit_record(kRival, kPhalanx, 34, 23);
    write_fixture_save(dir);
}

const UnitRecord& diplomat(int16_t d) {
    return game_state.units[kHuman][d];
}

// The diplomat waits for its orders on its square.
std::function<bool()> waiting(int16_t d) {
    return [d] {
        return startup_stage == StartupStage::playing && unit_turn_state.player == kHuman &&
               unit_turn_state.selected == d && diplomat(d).type == kDiplomat;
    };
}

bool gone(int16_t d) {
    return diplomat(d).type == -1;
}

int count_colour(const std::vector<uint8_t>& screen, int x0, int y0, int w, int h, uint8_t colour) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += screen[size_t(y * 320 + x)] == colour;
    return n;
}

// The ink of colour `colour` on text line `line` of the mission menu at
// (80, 64): lines that can be chosen are written in colour 0, the others in
// colour 3 (22 under the selection bar).
int menu_ink(const std::vector<uint8_t>& screen, int line, uint8_t colour) {
    return count_colour(screen, 84, 69 + 8 * line, 150, 8, colour);
}
constexpr int kEmbassyLine = 2, kStealLine = 4, kInciteLine = 6, kKingLine = 7;

class E2eDiplomat : public E2eTest {};

TEST_F(E2eDiplomat, every_mission_of_the_persons_diplomats) {
    write_fixture_game(save_dir_);
    struct Seen {
        bool embassy = false, viewed_only = false, stolen = false, sabotaged = false;
        int32_t incite_price = 0, bribe_price = 0;
        int16_t treasury_before_incite = 0, rival_before_incite = 0, plunder = 0;
        int16_t treasury_after_incite = 0, rival_after_incite = 0;
        int16_t treasury_before_bribe = 0;
    } seen;
    auto down = [](const std::string& name, int times, std::function<bool()> ready = nullptr) {
        std::vector<E2eStep> keys;
        for (int i = 0; i < times; ++i)
            keys.push_back({name + "-down" + std::to_string(i), i == 0 ? ready : nullptr, kKeyDown});
        return keys;
    };
    std::vector<E2eStep> steps = {
        {"audio", at_stage(StartupStage::start_screen), key_of('1')},
        {"input", at_stage(StartupStage::start_screen), key_of('2')},
        {"title", [] { return startup_stage == StartupStage::title && video_mode() == 0x13; },
         key_of('L'), false},
        {"drive", at_stage(StartupStage::main_menu), kKeyEnter},
        {"slot", at_stage(StartupStage::main_menu), kKeyEnter},
        // Into the capital: every line but the revolt can be chosen.
        {"to-capital", waiting(kEmbassy), kKeyRight, false},
        {"menu-capital", nullptr, kKeyEnter},
        {"report-embassy",
         [&] {
             seen.embassy = gone(kEmbassy) &&
                            (game_state.diplomacy[kHuman][kRival] & kRelationEmbassy) != 0;
             return true;
         },
         kKeyEscape},
        // The embassy's line is closed now; the city's screen is only shown.
        {"to-viewed", waiting(kInvestigate), kKeyRight, false},
    };
    auto add = [&](std::vector<E2eStep> more) { steps.insert(steps.end(), more.begin(), more.end()); };
    add(down("menu-viewed", 1));
    add({
        {"menu-viewed-choose", nullptr, kKeyEnter},
        // 'B' would buy in the person's own city.
        {"view", [] { return gone(kInvestigate); }, key_of('b')},
        {"to-robbed",
         [&] {
             seen.viewed_only = game_state.treasury[kHuman] == 1000 &&
                                game_state.cities[kViewed].owner == kRival &&
                                game_state.cities[kViewed].shield_stock == 0;
             return waiting(kSteal)();
         },
         kKeyRight, false},
    });
    add(down("menu-robbed", 2));
    add({
        {"menu-robbed-choose", nullptr, kKeyEnter},
        // The stolen advance's page, then the Spies' report.
        {"encyclopaedia", nullptr, kKeyEscape},
        {"encyclopaedia-more", nullptr, kKeyEscape},
        {"stolen", [] { return has_advance(kHuman, kBronzeWorking); }, kKeyEnter},
        {"to-sabotaged",
         [&] {
             seen.stolen = has_advance(kHuman, kBronzeWorking) &&
                           (game_state.cities[kRobbed].status & kCityTechnologyStolen) != 0;
             return waiting(kSabotage)();
         },
         kKeyRight, false},
    });
    add(down("menu-sabotaged", 3));
    add({
        {"menu-sabotaged-choose", nullptr, kKeyEnter},
        {"sabotage", nullptr, kKeyEnter},
        {"to-incited",
         [&] {
             const uint32_t left = game_state.cities[kSabotaged].buildings;
             seen.sabotaged = (left & ~sabotaged_buildings()) == 0 &&
                              __builtin_popcount(left) == __builtin_popcount(sabotaged_buildings()) - 1;
             seen.incite_price = incite_price(kIncited);
             seen.treasury_before_incite = game_state.treasury[kHuman];
             seen.rival_before_incite = game_state.treasury[kRival];
             seen.plunder = city_plunder(kIncited);
             return waiting(kIncite)();
         },
         kKeyRight, false},
    });
    add(down("menu-incited", 4));
    add({
        {"menu-incited-choose", nullptr, kKeyEnter},
        // "Dissidents in ... will revolt for $...": Incite revolt.
        {"price", nullptr, kKeyDown},
        {"incite", nullptr, kKeyEnter},
        {"rebels", nullptr, kKeyEnter},
        // The newspaper tells of the plunder.
        {"news", [] { return game_state.cities[kIncited].owner == kHuman; }, kKeyEnter},
    });
    add({
        {"to-phalanx",
         [&] {
             seen.treasury_after_incite = game_state.treasury[kHuman];
             seen.rival_after_incite = game_state.treasury[kRival];
             seen.bribe_price = bribe_price(kRival, 0);
             seen.treasury_before_bribe = game_state.treasury[kHuman];
             return waiting(kBribe)();
         },
         kKeyRight, false},
        // "... will desert for ...$": Pay.
        {"desert", nullptr, kKeyDown},
        {"pay", nullptr, kKeyEnter},
        // The briber is not used up: it waits again and is told to rest.
        {"briber-rests", waiting(kBribe), key_of(' '), false},
        // To the king: the emissary's question offers the intelligence.
        {"to-king", waiting(kKing), kKeyHome, false},
    });
    add(down("menu-king", 5));
    add({
        {"menu-king-choose", nullptr, kKeyEnter},
    });
    add(down("question", 2, [] { return !audience_open; }));
    add({
        {"check", nullptr, kKeyEnter},
        {"report-king", nullptr, kKeyEscape},
        {"question-again", nullptr, kKeyDown},
        {"refuse", nullptr, kKeyEnter},
    });
    const std::vector<E2eStep> quit = quit_through_menu([] {
        return startup_stage == StartupStage::playing && unit_turn_state.selected == kKeeper;
    });
    steps.insert(steps.end(), quit.begin(), quit.end());

    RunResult result = run(steps);
    for (const E2eStep& step : steps) save_png(step.name);
    ASSERT_EQ(result.status, 3) << result.message << "; " << progress();

    // The menus: in the capital the revolt cannot be incited; once the
    // embassy stands it cannot be established again.
    const std::vector<uint8_t>& capital = screen_at("menu-capital");
    EXPECT_GT(menu_ink(capital, kInciteLine, 3), 0);
    for (int line : {kEmbassyLine + 1, kStealLine, kStealLine + 1, kKingLine}) {
        EXPECT_EQ(menu_ink(capital, line, 3), 0) << line;
        EXPECT_GT(menu_ink(capital, line, 0), 0) << line;
    }
    const std::vector<uint8_t>& viewed = screen_at("menu-viewed-down0");
    EXPECT_GT(menu_ink(viewed, kEmbassyLine, 22), 0);
    EXPECT_EQ(menu_ink(viewed, kInciteLine, 3), 0);
    EXPECT_GT(menu_ink(viewed, kInciteLine, 0), 0);
    const std::vector<uint8_t>& king = screen_at("menu-king-down0");
    EXPECT_GT(menu_ink(king, kEmbassyLine, 22), 0);
    EXPECT_GT(menu_ink(king, kInciteLine, 3), 0);
    EXPECT_TRUE(seen.embassy);
    EXPECT_TRUE(seen.viewed_only);
    EXPECT_TRUE(seen.stolen);
    EXPECT_TRUE(seen.sabotaged);
    // The incitement: the price paid, the city the person's.
    EXPECT_GT(seen.incite_price, 0);
    EXPECT_EQ(game_state.cities[kIncited].owner, kHuman);
    // Inciting pays the dissidents; the city's plunder comes as with a
    // capture.
    EXPECT_EQ(seen.treasury_after_incite,
              seen.treasury_before_incite - seen.incite_price + seen.plunder);
    EXPECT_EQ(seen.rival_after_incite, seen.rival_before_incite - seen.plunder);
    // The bribe.
    EXPECT_GT(seen.bribe_price, 0);
    EXPECT_EQ(game_state.treasury[kHuman], seen.treasury_before_bribe - seen.bribe_price);
    EXPECT_EQ(game_state.units[kRival][0].type, -1);
    EXPECT_EQ(diplomat(kBribe).type, kDiplomat);
    EXPECT_EQ(game_state.units_active[kHuman][kPhalanx], 1);
    EXPECT_EQ(game_state.units_active[kRival][kPhalanx], 0);
    // The two intelligence reports filled the screen with their colour.
    for (const char* report : {"report-embassy", "report-king"})
        EXPECT_GT(count_colour(screen_at(report), 0, 0, 320, 200, 1), 320 * 100) << report;
    // The king was not met: the question was refused.
    EXPECT_FALSE(audience_open);
    EXPECT_EQ(diplomat(kKing).moves_left, 0);
}

}  // namespace

}  // namespace game
