// The whole start of a game on the free data set: the start screen, the
// title skipped, the new-game questions and the first screen of play.
#include <gtest/gtest.h>

#include <cstring>

#include "e2e_driver.h"
#include "game/flow/game_turn.h"
#include "game/flow/startup_values.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"
#include "game/ui/ui_input.h"
#include "host/video.h"

namespace game {

namespace {

bool stage_is(StartupStage stage) {
    return startup_stage == stage;
}

std::function<bool()> at_stage(StartupStage stage) {
    return [stage] { return stage_is(stage); };
}

int count_colour(const std::vector<uint8_t>& screen, int x, int y, int w, int h, uint8_t colour) {
    int n = 0;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) n += screen[row * 320 + column] == colour;
    return n;
}

class E2eNewGame : public E2eTest {};

TEST_F(E2eNewGame, start_screen_to_the_first_turn) {
    std::vector<E2eStep> steps = {
        {"audio", at_stage(StartupStage::start_screen), key_of('1')},
        {"input", at_stage(StartupStage::start_screen), key_of('2')},
        {"title", [] { return stage_is(StartupStage::title) && video_mode() == 0x13; }, key_of('N'),
         false},
        {"difficulty", at_stage(StartupStage::difficulty), kKeyDown},
        {"difficulty-choice", at_stage(StartupStage::difficulty), kKeyEnter},
        {"competition", at_stage(StartupStage::competition), kKeyEnter},
        {"tribe", at_stage(StartupStage::tribe), kKeyEnter},
        {"leader", at_stage(StartupStage::leader_name), key_of('Q'), false},
        {"leader-done", at_stage(StartupStage::leader_name), kKeyEnter, false},
        {"introduction", at_stage(StartupStage::introduction), kKeyEnter},
    };
    // The settlers blink while they wait; the GAME menu's QUIT to DOS.
    const std::vector<E2eStep> quit = quit_through_menu(at_stage(StartupStage::playing));
    steps.insert(steps.end(), quit.begin(), quit.end());
    RunResult result = run(steps);
    for (const E2eStep& step : steps) save_png(step.name);
    ASSERT_EQ(result.status, 3) << result.message << "; " << progress() << "; stage "
                                << int(startup_stage);
    EXPECT_EQ(game_end_code, 1);

    // The start screen: the third line's version characters and the audio
    // question.
    EXPECT_NE(text_row_at("audio", 3).find("version 5  free"), std::string::npos)
        << text_row_at("audio", 3);
    EXPECT_EQ(text_row_at("audio", 14), std::string(27, ' ') + "1) No audio");
    EXPECT_EQ(text_row_at("input", 13), std::string(27, ' ') + "1. Mouse and Keyboard");
    EXPECT_EQ(sound_driver_letter, 'N');
    EXPECT_FALSE(mouse_in_use);

    // Warlord, seven civilizations, the first tribe, leader "Q".
    const GameState& g = game_state;
    EXPECT_EQ(g.difficulty, 1);
    EXPECT_EQ(g.competition, 6);
    EXPECT_EQ(g.active_player_mask, 255);
    EXPECT_EQ(g.human_player, 1);
    EXPECT_EQ(g.nation_of_player[1], 1);
    EXPECT_STREQ(g.leader_names[1], "Q");
    EXPECT_STREQ(g.people_adjectives[1], kNations[1].adjective);
    EXPECT_EQ(g.human_player_mask, 2);
    EXPECT_EQ(g.tax_rate[1], 5);
    EXPECT_EQ(g.science_rate[1], 5);
    EXPECT_EQ(g.year, -4000);
    EXPECT_EQ(g.game_options, kNewGameOptionsWithoutSound);

    // Every civilization stands on land with one Settlers unit.
    for (int s = 1; s < kSlotCount; ++s) {
        const UnitRecord& settlers = g.units[s][0];
        ASSERT_EQ(settlers.type, kSettlers) << "slot " << s;
        EXPECT_EQ(g.capital_x[s], settlers.x);
        EXPECT_GE(settlers.x, 8);
        EXPECT_LT(settlers.x, 72);
        EXPECT_GE(settlers.y, 8);
        EXPECT_LT(settlers.y, 42);
        EXPECT_GE(g.nation_of_player[s] % 8, 0);
        EXPECT_EQ(g.nation_of_player[s] % 8, s);
    }
    // The human player's settlers see the squares round them.
    const UnitRecord& own = g.units[1][0];
    EXPECT_TRUE(g.visibility_map[own.x * 50 + own.y] & 2);

    // The map view (16-pixel squares from (80, 8)) shows the settlers in the
    // slot's colour on the square 7 columns and 6 rows in (the blink ends
    // with the unit shown when the menu opens).
    EXPECT_GT(
        count_colour(screen_at("quit-line"), 80 + 7 * 16, 8 + 6 * 16, 16, 16, kSlotLightColours[1]),
        0);
    // The difficulty screen: the picture on page 1 with the box over it; the
    // introduction: the white page inside the stone border.
    EXPECT_GT(count_colour(screen_at("introduction"), 100, 60, 200, 100, 15), 5000);
    EXPECT_GT(count_colour(screen_at("difficulty"), 150, 30, 150, 100, 0), 0);
}

}  // namespace

}  // namespace game
