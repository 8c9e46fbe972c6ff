// Turns on the free data set: a new game whose human player ends a
// revolution in the government dialog, writes its first automatic save at
// turn 50 and ends with the reign: the newspaper, the hall-of-fame
// question, the closing picture and the game's exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_driver.h"
#include "game/affairs/government.h"
#include "game/flow/game_turn.h"
#include "game/flow/startup_values.h"
#include "game/state/game_state.h"
#include "host/video.h"

namespace game {

namespace {

std::filesystem::path find_file(const std::filesystem::path& dir, const std::string& upper_name) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        if (name == upper_name) return entry.path();
    }
    return {};
}

class E2eTurn : public E2eTest {};

TEST_F(E2eTurn, anarchy_the_first_automatic_save_and_the_end_of_the_reign) {
    std::vector<E2eStep> steps = new_game_steps();
    std::vector<E2eStep> more = {
        {"revolution",
         [] {
             if (startup_stage != StartupStage::playing) return false;
             // The human player's revolution of turn 3 ends at turn 4.
             game_state.turn = 3;
             game_state.government[game_state.human_player] = kGovernmentAnarchy;
             return true;
         },
         // No orders for the settlers: their moves are spent and the turn ends.
         key_of(' '), false},
        {"government", [] { return game_state.turn == 4; }, kKeyEnter},
        {"cabinet", [] { return game_state.government[game_state.human_player] == kGovernmentDespotism; },
         kKeyEnter},
        {"turn-49",
         [] {
             // Forty-five turns later, with AutoSave on.
             game_state.turn = 49;
             game_state.game_options = uint16_t(game_state.game_options | kOptionAutoSave);
             return true;
         },
         key_of(' '), false},
        {"turn-50",
         [] {
             if (game_state.turn != 50) return false;
             // The last turn of the reign on Chieftain (2100).
             game_state.year = 2099;
             return true;
         },
         key_of(' '), false},
        {"game-over", [] { return game_state.year == 2100; }, kKeyEnter},
        {"fame", [] { return (game_state.game_flags & kGameScored) != 0; }, kKeyEnter},
        {"closing", [] { return game_end_code == 1; }, kKeyEnter},
    };
    steps.insert(steps.end(), more.begin(), more.end());
    RunResult result = run(steps);
    for (const E2eStep& step : steps) save_png(step.name);
    EXPECT_TRUE(given("cabinet")) << progress();
    const std::filesystem::path save = find_file(save_dir_, "DOMIN4.SVE");
    ASSERT_FALSE(save.empty()) << progress();
    EXPECT_FALSE(find_file(save_dir_, "DOMIN4.MAP").empty());
    EXPECT_EQ(std::filesystem::file_size(save), kSavedGameSize);
    ASSERT_EQ(result.status, kGameOverStatus) << result.message << "; " << progress();
    EXPECT_EQ(game_state.difficulty, 0);
    EXPECT_EQ(game_state.year, 2100);
    EXPECT_NE(game_state.game_flags & kGameScored, 0);
    EXPECT_EQ(game_end_code, 1);
}

}  // namespace

}  // namespace game
