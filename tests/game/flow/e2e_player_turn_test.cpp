// A person's first turns through the whole program: a new game, the
// settlers moved and a city founded under a typed name, a unit fortified, a
// road built over two turns, the tax rate changed, the city found by name,
// the game saved into a slot, the program left through the GAME menu, and
// the saved game loaded back from the main menu.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "e2e_driver.h"
#include "game/flow/startup_values.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/map_view.h"
#include "game/units/unit_turn.h"
#include "host/video.h"
#include "support/game_records.h"

namespace game {

namespace {

constexpr uint16_t kKeyRight = 0x4D00;
constexpr uint8_t kGrassCode = 10;

std::function<bool()> at_stage(StartupStage stage) {
    return [stage] { return startup_stage == stage; };
}

int16_t human() {
    return game_state.human_player;
}

bool playing_turn(int16_t turn) {
    return startup_stage == StartupStage::playing && game_state.turn == turn;
}

// The unit of the human player that has control, -1 in the End of Turn
// state.
int16_t selected() {
    const int16_t unit = unit_turn_state.selected;
    return unit == kNoUnitSelected ? int16_t(-1) : unit;
}

// A grassland square without a hut or units, on the settlers' landmass.
void clear_square(int16_t x, int16_t y, int16_t landmass) {
    set_terrain_code(x, y, kGrassCode);
    set_landmass(x, y, uint8_t(landmass));
    game_state.visibility_map[x * kMapHeight + y] |= 1;
}

int16_t start_x = 0, start_y = 0;
int16_t militia = -1, worker = -1;
int16_t old_tax = 0;

class E2ePlayerTurn : public E2eTest {};

TEST_F(E2ePlayerTurn, found_fortify_road_tax_find_save_quit_and_load) {
    militia = worker = -1;
    // Without the beginner's notes (on at this level) the keys go to the map.
    std::vector<E2eStep> steps = new_game_steps([] {
        game_state.game_options = uint16_t(game_state.game_options & ~kOptionInstantAdvice);
    });
    std::vector<E2eStep> turns = {
        // Turn 0: the settlers step east onto grassland and their moves end
        // the turn.
        {"move",
         [] {
             if (!playing_turn(0) || selected() != 0) return false;
             const UnitRecord& settlers = game_state.units[human()][0];
             start_x = settlers.x;
             start_y = settlers.y;
             const int16_t body = landmass_at(start_x, start_y);
             for (int16_t dx = 1; dx <= 3; ++dx) clear_square(int16_t(start_x + dx), start_y, body);
             return true;
         },
         kKeyRight, false},
        // Turn 1: found the city and type its name.
        {"found", [] { return playing_turn(1) && selected() == 0; }, key_of('b'), false},
        {"name", [] { return playing_turn(1) && game_state.city_count[human()] == 0; }, kKeyNone,
         false, "Vorrinton"},
        {"named", [] { return playing_turn(1) && game_state.city_count[human()] == 0; }, kKeyEnter,
         false},
        // The new-city ceremony (a key cuts it short), then the city screen.
        {"ceremony", [] { return game_state.city_count[human()] == 1; }, kKeyEscape, false},
        {"city-screen", [] { return game_state.city_count[human()] == 1; }, kKeyEscape, false},
        // Turn 2 has nobody to move: End of Turn. Two units join the city.
        {"end-of-turn",
         [] {
             if (!playing_turn(2) || selected() != -1) return false;
             if (militia < 0) {
                 const int16_t x = int16_t(start_x + 1);
                 militia = add_unit_record(human(), kMilitia, x, start_y);
                 worker = add_unit_record(human(), kSettlers, x, start_y);
             }
             return true;
         },
         kKeyEnter, false},
        {"fortify", [] { return playing_turn(3) && selected() == militia; }, key_of('f'), false},
        {"worker-off", [] { return playing_turn(3) && selected() == worker; }, kKeyRight, false},
        {"road", [] { return playing_turn(4) && selected() == worker; }, key_of('r'), false},
        // Turn 5: the road is finished by itself; nobody needs orders.
        {"tax",
         [] {
             if (!playing_turn(5) || selected() != -1) return false;
             old_tax = game_state.tax_rate[human()];
             return true;
         },
         key_of('+'), false},
        {"tax-menu", at_stage(StartupStage::playing), kKeyDown},
        {"tax-chosen", at_stage(StartupStage::playing), kKeyEnter},
        {"find", [] { return game_state.tax_rate[human()] == old_tax + 1; }, key_of('?'), false},
        {"find-typed", at_stage(StartupStage::playing), kKeyNone, false, "vor"},
        {"find-done", at_stage(StartupStage::playing), kKeyEnter, false},
        {"save", at_stage(StartupStage::playing), key_of('S'), false},
        {"save-drive", at_stage(StartupStage::playing), kKeyEnter},
        {"save-slot", at_stage(StartupStage::playing), kKeyEnter},
        {"saved", at_stage(StartupStage::playing), kKeyEnter},
    };
    steps.insert(steps.end(), turns.begin(), turns.end());
    const std::vector<E2eStep> quit = quit_through_menu(at_stage(StartupStage::playing));
    steps.insert(steps.end(), quit.begin(), quit.end());
    RunResult result = run(steps);
    for (const E2eStep& step : steps) save_png(step.name);
    ASSERT_EQ(result.status, 3) << result.message << "; " << progress();
    ASSERT_EQ(missing_steps(), "");

    const GameState& g = game_state;
    const int16_t h = human();
    const int16_t cx = int16_t(start_x + 1);
    // The city under its typed name, on the square the settlers walked to.
    ASSERT_EQ(g.city_count[h], 1);
    const CityRecord* city = nullptr;
    for (const CityRecord& c : g.cities)
        if (c.status != -1 && c.owner == h) city = &c;
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->x, cx);
    EXPECT_EQ(city->y, start_y);
    EXPECT_STREQ(g.city_names[city->name_index], "Vorrinton");
    // The militia fortified, the road one square east of the city.
    EXPECT_EQ(g.units[h][militia].flags & kUnitFortified, kUnitFortified);
    EXPECT_EQ(g.units[h][worker].x, cx + 1);
    EXPECT_TRUE(improvements_at(int16_t(cx + 1), start_y) & kImprovementRoad);
    EXPECT_EQ(g.units[h][worker].flags, 0);
    EXPECT_EQ(g.tax_rate[h], old_tax + 1);
    EXPECT_EQ(g.tax_rate[h] + g.science_rate[h] <= 10, true);
    // FindCity put the city 7 columns and 6 rows into the view.
    EXPECT_EQ(view_y, start_y - 6);
    EXPECT_EQ(game_end_code, 1);
    EXPECT_NE(screen_at("tax-menu"), screen_at("tax"));

    // The saved game loads back from the main menu as it was left.
    std::vector<uint8_t> left(sizeof game_state);
    std::memcpy(left.data(), &game_state, sizeof game_state);
    std::vector<uint8_t> loaded;
    reset_game();
    std::vector<E2eStep> again = {
        {"audio-2", at_stage(StartupStage::start_screen), key_of('1')},
        {"input-2", at_stage(StartupStage::start_screen), key_of('2')},
        {"title-2", [] { return startup_stage == StartupStage::title && video_mode() == 0x13; },
         key_of('L'), false},
        {"drive-2", at_stage(StartupStage::main_menu), kKeyEnter},
        {"slot-2", at_stage(StartupStage::main_menu), kKeyEnter},
        {"loaded",
         [&] {
             if (startup_stage != StartupStage::playing || selected() != -1) return false;
             loaded.assign(reinterpret_cast<const uint8_t*>(&game_state),
                           reinterpret_cast<const uint8_t*>(&game_state) + sizeof game_state);
             return true;
         },
         kKeyNone, false},
    };
    const std::vector<E2eStep> quit_again = quit_through_menu(at_stage(StartupStage::playing), "-2");
    again.insert(again.end(), quit_again.begin(), quit_again.end());
    result = run(again);
    for (const E2eStep& step : again) save_png(step.name);
    ASSERT_EQ(result.status, 3) << result.message << "; " << progress();
    ASSERT_EQ(loaded.size(), left.size());
    // The turn loop starts the human player's score tally of the resumed
    // turn afresh; everything else is as it was saved.
    const size_t tally = offsetof(GameState, score_tally);
    std::string differences;
    for (size_t i = 0; i < left.size(); ++i)
        if (left[i] != loaded[i] && (i < tally || i >= tally + sizeof game_state.score_tally))
            differences += " " + std::to_string(i);
    EXPECT_EQ(differences, "");
}

}  // namespace

}  // namespace game
