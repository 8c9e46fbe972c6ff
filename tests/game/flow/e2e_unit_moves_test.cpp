// Moving and fighting on a loaded game through the whole program: a step, a
// step refused by a zone of control, an attack with less than a full move
// called off at its question, and a walk into an empty enemy city.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "e2e_driver.h"
#include "e2e_fixture.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "support/game_records.h"

namespace game {

namespace {

constexpr uint16_t kKeyRight = 0x4D00, kKeyPgDn = 0x5100, kKeyEnd = 0x4F00;
constexpr int16_t kHuman = 1, kRival = 2;
constexpr int8_t kArmor = 11, kPhalanx = 2;

// A grassland world: the human player's Armor at (20, 20) with three full
// moves; a rival Phalanx at (22, 19) holding the squares next to it and
// another at (22, 23); an empty rival city at (20, 23); roads at (21, 21)
// and (21, 22).
void write_fixture_game(const std::string& dir) {
    start_fixture_game(7, 2, 10, -3500, 1);
    GameState& g = game_state;
    for (int16_t s = 1; s <= 2; ++s) {
        std::strcpy(g.leader_names[s], s == 1 ? "Q" : "R");
        g.tax_rate[s] = 5;
        g.science_rate[s] = 5;
    }
    g.capital_x[kHuman] = 20;
    // The two have met and spoken lately: no emissary interrupts the moves.
    for (const auto& [c, d] : {std::pair{kHuman, kRival}, std::pair{kRival, kHuman}})
        g.diplomacy[c][d] = 0x01;
    g.last_contact_turn[kRival] = 10;
    g.treasury[kRival] = 90;
    g.citizen_count[kRival] = 5;
    add_city_record(kHuman, 14, 22, 2);
    add_city_record(kRival, 20, 23, 3);
    add_city_record(kRival, 60, 40, 2);
    add_improvements(kImprovementRoad, 21, 21);
    add_improvements(kImprovementRoad, 21, 22);
    for (int16_t x = 20; x <= 22; ++x)
        for (int16_t y = 20; y <= 23; ++y) copy_known_improvements(x, y);
    add_unit_record(kHuman, kArmor, 20, 20);
    add_unit_record(kRival, kPhalanx, 22, 19);
    add_unit_record(kRival, kPhalanx, 22, 23);
    write_fixture_save(dir);
}

const UnitRecord& armor() {
    return game_state.units[kHuman][0];
}

bool armor_at(int16_t x, int16_t y, uint8_t moves) {
    return startup_stage == StartupStage::playing && armor().x == x && armor().y == y &&
           armor().moves_left == moves;
}

class E2eUnitMoves : public E2eTest {};

TEST_F(E2eUnitMoves, step_refusal_attack_question_and_an_empty_city) {
    write_fixture_game(save_dir_);
    bool cancel_kept_everything = false;
    std::vector<E2eStep> steps = load_fixture_steps();
    std::vector<E2eStep> moves = {
        // The Armor blinks while it waits for its orders.
        {"step", [] { return armor_at(20, 20, 9); }, kKeyRight, false},
        // Next to the Phalanx at (22, 19), toward another square next to it.
        {"zoc", [] { return armor_at(21, 20, 6); }, kKeyRight, false},
        {"leave", [] { return armor_at(21, 20, 6); }, kKeyDown, false},
        {"road", [] { return armor_at(21, 21, 3); }, kKeyDown, false},
        {"attack", [] { return armor_at(21, 22, 2); }, kKeyPgDn, false},
        {"cancel", at_stage(StartupStage::playing), kKeyEnter},
        {"city",
         [&] {
             cancel_kept_everything = armor_at(21, 22, 2) &&
                                      game_state.units[kRival][1].type == kPhalanx &&
                                      armor().flags == 0;
             return cancel_kept_everything;
         },
         kKeyEnd, false},
        {"news", [] { return game_state.cities[1].owner == kHuman; }, kKeyEnter},
    };
    steps.insert(steps.end(), moves.begin(), moves.end());
    // The GAME menu's QUIT to DOS, then "Yes, Quit".
    const std::vector<E2eStep> quit = quit_through_menu([] { return armor_at(20, 23, 1); });
    steps.insert(steps.end(), quit.begin(), quit.end());
    RunResult result = run(steps);
    for (const E2eStep& step : steps) save_png(step.name);
    ASSERT_EQ(result.status, 3) << result.message << "; " << progress();
    EXPECT_TRUE(cancel_kept_everything);
    const CityRecord& taken = game_state.cities[1];
    EXPECT_EQ(taken.owner, kHuman);
    EXPECT_EQ(taken.size, 2);
    EXPECT_EQ(game_state.treasury[kHuman], 45);  // 90 x 3 / 6
    EXPECT_EQ(game_state.treasury[kRival], 45);
    EXPECT_EQ(square_owner_at(20, 23), kHuman);
    EXPECT_EQ(game_state.units[kRival][0].type, kPhalanx);
    // The question was on screen when it was answered, and gone afterwards.
    EXPECT_NE(screen_at("cancel"), screen_at("city"));
}

}  // namespace

}  // namespace game
