// Turns on the free data set: a new game on Chieftain, toured on its first
// turn, whose human player ends a
// revolution in the government dialog, writes its first automatic save at
// turn 50 and ends with the reign: the newspaper, the replay written to
// disk, the score, the hall of fame, the question whether to play on, the
// closing picture and the game's exit status.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_driver.h"
#include "game/affairs/government.h"
#include "game/flow/game_turn.h"
#include "game/flow/startup_values.h"
#include "game/reports/hall_of_fame.h"
#include "game/reports/replay.h"
#include "game/reports/score.h"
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
        {"power-graph", nullptr, kKeyEnter},
        // The replay is offered: written to disk (the fourth choice).
        {"replay", nullptr, kKeyDown},
        {"replay-2", nullptr, kKeyDown},
        {"replay-3", nullptr, kKeyDown},
        {"replay-chosen", nullptr, kKeyEnter},
        {"score", [] { return replay_mode == kReplayWrite; }, kKeyEnter},
        {"hall-of-fame", [] { return hall_of_fame[0].score != -1; }, kKeyEnter},
        {"fame", [] { return (game_state.game_flags & kGameScored) != 0; }, kKeyEnter},
        {"closing", [] { return game_end_code == 1; }, kKeyEnter},
    };
    steps.insert(steps.end(), more.begin(), more.end());
    RunResult result = run(steps);
    for (const E2eStep& step : steps) save_png(step.name);
    EXPECT_TRUE(given("cabinet")) << progress();
    // The tour's labels are gone once it has been closed.
    EXPECT_NE(screen_at("tour"), screen_at("revolution"));
    const std::filesystem::path save = find_file(save_dir_, "DOMIN4.SVE");
    ASSERT_FALSE(save.empty()) << progress();
    EXPECT_FALSE(find_file(save_dir_, "DOMIN4.MAP").empty());
    EXPECT_EQ(std::filesystem::file_size(save), kSavedGameSize);
    ASSERT_EQ(result.status, kGameOverStatus) << result.message << "; " << progress();
    EXPECT_EQ(game_state.difficulty, 0);
    EXPECT_EQ(game_state.year, 2100);
    EXPECT_NE(game_state.game_flags & kGameScored, 0);
    EXPECT_EQ(game_end_code, 1);

    // The replay written, the score shown and entered in the hall of fame.
    const std::filesystem::path replay = find_file(save_dir_, "REPLAY.TXT");
    ASSERT_FALSE(replay.empty());
    std::ifstream replay_in(replay, std::ios::binary);
    const std::string replay_text((std::istreambuf_iterator<char>(replay_in)), {});
    ASSERT_GT(replay_text.size(), 4100u);
    EXPECT_EQ(replay_text.substr(80, 2), "\r\n");
    // The records of turn 50: the person's state (in capitals) and the ranking.
    EXPECT_NE(replay_text.find(" CITIES; ", 4100), std::string::npos) << replay_text.substr(4100);
    EXPECT_NE(replay_text.find("\r\n*** 1:", 4098), std::string::npos) << replay_text.substr(4100);
    const std::vector<uint8_t> score_screen = screen_at("hall-of-fame");
    EXPECT_NE(score_screen, screen_at("score"));
    const std::filesystem::path fame = find_file(save_dir_, "FAME.DTA");
    ASSERT_FALSE(fame.empty());
    ASSERT_EQ(std::filesystem::file_size(fame), 276u);
    std::ifstream fame_in(fame, std::ios::binary);
    HallOfFameRecord first{};
    fame_in.read(reinterpret_cast<char*>(&first), sizeof first);
    EXPECT_EQ(first.score, final_score);
    EXPECT_EQ(first.year, 2100);
    EXPECT_STREQ(first.leader_name, game_state.leader_names[game_state.human_player]);
    for (int i = 1; i < kFameRecords; ++i) EXPECT_EQ(hall_of_fame[i].score, -1) << i;
}

TEST_F(E2eTurn, a_spaceship_arriving_ends_the_game_with_its_points) {
    std::vector<E2eStep> steps = new_game_steps();
    std::vector<E2eStep> more = {
        {"launched",
         [] {
             if (startup_stage != StartupStage::playing) return false;
             // The person's ship, launched in 1890, lands in 1901.
             const int16_t human = game_state.human_player;
             game_state.turn = 440;
             game_state.year = 1900;
             game_state.game_flags = uint16_t(game_state.game_flags | (1u << human) | (1u << (8 + human)));
             game_state.spaceship_arrival_year[human] = 1901;
             game_state.spaceship_launch_year[human] = 1890;
             game_state.spaceship_colonists[human] = 2;
             game_state.spaceship_success = 80;
             return true;
         },
         // No orders for the settlers: the turn ends.
         key_of(' '), false},
        {"arrival", [] { return game_state.year == 1901; }, kKeyEnter},
        {"arrival-screen", nullptr, kKeyEnter},
        {"newspaper", nullptr, kKeyEnter},
        {"power-graph", nullptr, kKeyEnter},
        {"no-replay", nullptr, kKeyEnter},
        {"score", nullptr, kKeyEnter},
        // A rating of 1 % reaches the least famous ruler.
        {"famous-rulers", nullptr, kKeyEnter},
        {"hall-of-fame", [] { return hall_of_fame[0].score != -1; }, kKeyEnter},
        {"fame", [] { return (game_state.game_flags & kGameScored) != 0; }, kKeyEnter},
        {"closing", [] { return game_end_code == 1; }, kKeyEnter},
    };
    steps.insert(steps.end(), more.begin(), more.end());
    RunResult result = run(steps);
    for (const E2eStep& step : steps) save_png(step.name);
    ASSERT_EQ(result.status, kGameOverStatus) << result.message << "; " << progress();
    EXPECT_LT(final_score, 100);
    EXPECT_GE(final_score, 80);  // 2 x 80 / 2 for the ship
    EXPECT_EQ(hall_of_fame[0].score, final_score);
    EXPECT_TRUE(find_file(save_dir_, "REPLAY.TXT").empty());  // no replay was asked for
    EXPECT_NE(game_state.game_flags & kGameScored, 0);
}

// Writes `value` over the saved game's field at `offset` (the image is the
// game state byte for byte).
void patch_word(const std::filesystem::path& save, size_t offset, int16_t value) {
    std::fstream file(save, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(std::streamoff(offset));
    const char bytes[2] = {char(value & 0xFF), char((value >> 8) & 0xFF)};
    file.write(bytes, 2);
}

TEST_F(E2eTurn, a_loaded_save_in_anarchy_chooses_a_government_and_ends_with_the_reign) {
    // The fixture: the automatic save a new game writes at turn 50.
    std::vector<E2eStep> make = new_game_steps();
    make.push_back({"turn-49",
                    [] {
                        if (startup_stage != StartupStage::playing) return false;
                        game_state.turn = 49;
                        game_state.game_options = uint16_t(game_state.game_options | kOptionAutoSave);
                        return true;
                    },
                    key_of(' '), false});
    const std::vector<E2eStep> quit = quit_through_menu([] { return game_state.turn == 50; });
    make.insert(make.end(), quit.begin(), quit.end());
    RunResult made = run(make);
    ASSERT_EQ(made.status, 3) << made.message << "; " << progress();
    const std::filesystem::path save = find_file(save_dir_, "DOMIN4.SVE");
    ASSERT_FALSE(save.empty()) << progress();
    // In Anarchy the turn before it ends (a resumed turn skips the human
    // player's cities and the anarchy step), two years before the reign ends.
    const int16_t human = game_state.human_player;
    patch_word(save, offsetof(GameState, turn), 51);
    patch_word(save, offsetof(GameState, year), 2098);
    patch_word(save, offsetof(GameState, government) + 2 * size_t(human), kGovernmentAnarchy);

    reset_game();
    std::vector<E2eStep> steps = {
        {"audio", at_stage(StartupStage::start_screen), key_of('1')},
        {"input", at_stage(StartupStage::start_screen), key_of('2')},
        {"title", [] { return startup_stage == StartupStage::title && video_mode() == 0x13; },
         key_of('L'), false},
        {"drive", [] { return main_menu_choice == 1; }, kKeyEnter},
        {"slot-1", [] { return main_menu_choice == 1; }, kKeyDown},
        {"slot-2", [] { return main_menu_choice == 1; }, kKeyDown},
        {"slot-3", [] { return main_menu_choice == 1; }, kKeyDown},
        {"slot-4", [] { return main_menu_choice == 1; }, kKeyDown},
        {"load", [] { return main_menu_choice == 1; }, kKeyEnter},
        {"loaded", [] { return startup_stage == StartupStage::playing; }, key_of(' '), false},
        {"government", [] { return game_state.turn == 52; }, kKeyEnter},
        {"cabinet", [] { return game_state.government[game_state.human_player] == kGovernmentDespotism; },
         kKeyEnter},
        {"turn-52", [] { return game_state.turn == 52; }, key_of(' '), false},
        {"game-over", [] { return game_state.year == 2100; }, kKeyEnter},
        // The real turn reaches the end of the reign with the score's screens.
        {"power-graph", nullptr, kKeyEnter},
        {"no-replay", nullptr, kKeyEnter},
        {"score", nullptr, kKeyEnter},
        {"hall-of-fame", [] { return hall_of_fame[0].score != -1; }, kKeyEnter},
        {"fame", [] { return (game_state.game_flags & kGameScored) != 0; }, kKeyEnter},
        {"closing", [] { return game_end_code == 1; }, kKeyEnter},
    };
    RunResult result = run(steps);
    for (const E2eStep& step : steps) save_png(step.name);
    ASSERT_EQ(result.status, kGameOverStatus) << result.message << "; " << progress();
    EXPECT_EQ(game_state.turn, 53);
    EXPECT_EQ(game_state.government[game_state.human_player], kGovernmentDespotism);
    EXPECT_NE(game_state.game_flags & kGameScored, 0);
}

}  // namespace

}  // namespace game
