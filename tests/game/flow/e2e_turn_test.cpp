// Turns on the free data set: a new game played to turn 50 writes its first
// automatic save; that save, moved to the last years of the reign, loads
// and ends with the newspaper, the hall-of-fame question, the closing
// picture and the game's exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_driver.h"
#include "game/flow/game_turn.h"
#include "game/flow/startup_values.h"
#include "game/state/game_state.h"
#include "host/video.h"

namespace game {

namespace {

std::function<bool()> at_stage(StartupStage stage) {
    return [stage] { return startup_stage == stage; };
}

std::filesystem::path find_file(const std::filesystem::path& dir, const std::string& upper_name) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        if (name == upper_name) return entry.path();
    }
    return {};
}

std::vector<E2eStep> new_game_steps() {
    return {
        {"audio", at_stage(StartupStage::start_screen), key_of('1')},
        {"input", at_stage(StartupStage::start_screen), key_of('2')},
        {"title", [] { return startup_stage == StartupStage::title && video_mode() == 0x13; }, key_of('N'),
         false},
        {"difficulty", at_stage(StartupStage::difficulty), kKeyEnter},
        {"competition", at_stage(StartupStage::competition), kKeyEnter},
        {"tribe", at_stage(StartupStage::tribe), kKeyEnter},
        {"leader", at_stage(StartupStage::leader_name), key_of('Q'), false},
        {"leader-done", at_stage(StartupStage::leader_name), kKeyEnter, false},
        {"introduction", at_stage(StartupStage::introduction), kKeyEnter},
    };
}

class E2eTurn : public E2eTest {};

TEST_F(E2eTurn, autosave_at_turn_50_then_the_reign_ends_in_the_loaded_game) {
    std::vector<E2eStep> steps = new_game_steps();
    std::vector<E2eStep> more = {
        {"first-turn",
         [] {
             if (startup_stage != StartupStage::playing) return false;
             // Forty-nine turns have passed, with AutoSave on.
             game_state.turn = 49;
             game_state.game_options = uint16_t(game_state.game_options | kOptionAutoSave);
             return true;
         },
         key_of('x')},
        {"turn-50", [] { return startup_stage == StartupStage::playing && game_state.turn == 50; }, kKeyEscape},
        {"quit", at_stage(StartupStage::playing), kKeyDown},
        {"quit-confirmed", at_stage(StartupStage::playing), kKeyEnter},
    };
    steps.insert(steps.end(), more.begin(), more.end());
    RunResult result = run(steps);
    ASSERT_EQ(result.status, 3) << result.message << "; " << progress();
    const std::filesystem::path save = find_file(save_dir_, "DOMIN4.SVE");
    ASSERT_FALSE(save.empty());
    EXPECT_FALSE(find_file(save_dir_, "DOMIN4.MAP").empty());
    EXPECT_EQ(std::filesystem::file_size(save), kSavedGameSize);

    // The saved game moves to the year before the reign ends (Warlord: 2080).
    {
        std::fstream file(save, std::ios::in | std::ios::out | std::ios::binary);
        const int16_t year = 2079;
        file.seekp(offsetof(GameState, year));
        file.write(reinterpret_cast<const char*>(&year), sizeof year);
    }
    std::vector<E2eStep> load = {
        {"audio", at_stage(StartupStage::start_screen), key_of('1')},
        {"input", at_stage(StartupStage::start_screen), key_of('2')},
        {"title", [] { return startup_stage == StartupStage::title && video_mode() == 0x13; }, key_of('L'),
         false},
        {"down-1", nullptr, kKeyDown},
        {"down-2", nullptr, kKeyDown},
        {"down-3", nullptr, kKeyDown},
        {"down-4", nullptr, kKeyDown},
        {"slot-4", nullptr, kKeyEnter},
        {"loaded", [] { return startup_stage == StartupStage::playing && game_state.year == 2079; }, key_of('x')},
        {"game-over", [] { return game_state.year == 2080; }, kKeyEnter},
        {"fame", [] { return (game_state.game_flags & kGameScored) != 0; }, kKeyEnter},
        {"closing", [] { return game_end_code == 1; }, kKeyEnter},
    };
    result = run(load);
    for (const E2eStep& step : load) save_png(step.name);
    ASSERT_EQ(result.status, kGameOverStatus) << result.message << "; " << progress();
    EXPECT_TRUE(given("closing"));
    EXPECT_EQ(game_state.year, 2080);
    EXPECT_NE(game_state.game_flags & kGameScored, 0);
    EXPECT_EQ(game_end_code, 1);
}

}  // namespace

}  // namespace game
