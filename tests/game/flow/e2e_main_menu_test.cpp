// The main menu's other ways on the free data set: a customised world, the
// Earth map and the saved-game list opened from the credits.
#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "game/flow/main_menu.h"
#include "game/flow/startup_values.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "host/video.h"

namespace game {

namespace {

constexpr uint16_t kKeyUp = 0x4800;

std::function<bool()> at_stage(StartupStage stage) {
    return [stage] { return startup_stage == stage; };
}

// '1' answers no audio and '2' the keyboard; the title key picks the main-menu choice being
// tested.
std::vector<E2eStep> start_steps(char title_key) {
    return {
        {"audio", at_stage(StartupStage::start_screen), key_of('1')},
        {"input", at_stage(StartupStage::start_screen), key_of('2')},
        {"title", [] { return startup_stage == StartupStage::title && video_mode() == 0x13; },
         key_of(title_key), false},
    };
}

// Compares a rectangle of two 320-pixel-wide screens; the caller keeps x + w within 320 and y + h
// within the screen, since no bounds are checked. Example: (200, 0, 120, 60) covers columns 200 to
// 319 of rows 0 to 59.
bool same_region(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x, int y, int w,
                 int h) {
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            if (a[row * 320 + column] != b[row * 320 + column]) return false;
    return true;
}

class E2eMainMenu : public E2eTest {};

TEST_F(E2eMainMenu, customize_world_repeats_a_question_on_escape) {
    // Each question below stays in the main_menu stage, so the steps are told apart only by order
    // and by waiting for a still screen.
    std::vector<E2eStep> steps = start_steps('C');
    std::vector<E2eStep> more = {
        {"land-escape", at_stage(StartupStage::main_menu), kKeyEscape},
        {"land", at_stage(StartupStage::main_menu), kKeyDown},
        {"land-enter", at_stage(StartupStage::main_menu), kKeyEnter},
        {"temperature", at_stage(StartupStage::main_menu), kKeyEnter},
        {"climate", at_stage(StartupStage::main_menu), kKeyDown},
        {"climate-enter", at_stage(StartupStage::main_menu), kKeyEnter},
        {"age", at_stage(StartupStage::main_menu), kKeyUp},
        {"age-enter", at_stage(StartupStage::main_menu), kKeyEnter},
        // A key ends the creation story early.
        {"world", at_stage(StartupStage::world), kKeyEnter, false},
        {"difficulty", at_stage(StartupStage::difficulty), 0},
    };
    steps.insert(steps.end(), more.begin(), more.end());
    RunResult result = run(steps);
    ASSERT_EQ(result.status, 0) << result.message << "; " << progress();
    // The expectations follow from the keys: Down moves land mass and climate to 2, Enter keeps
    // temperature at 1 and Up moves age to 0.
    EXPECT_EQ(world_parameters.land_mass, 2);
    EXPECT_EQ(world_parameters.temperature, 1);
    EXPECT_EQ(world_parameters.climate, 2);
    EXPECT_EQ(world_parameters.age, 0);
    EXPECT_FALSE(earth_map);
    // The land mass question is shown again, as it was, after Escape; the
    // next question stands lower.
    EXPECT_TRUE(same_region(screen_at("land-escape"), screen_at("land"), 200, 0, 120, 60));
    // Rows 55 to 104 differ when the temperature question stands lower than the land mass question
    // did.
    EXPECT_FALSE(same_region(screen_at("land-escape"), screen_at("temperature"), 200, 55, 120, 50));
}

TEST_F(E2eMainMenu, earth_builds_the_world_from_the_map_picture) {
    std::vector<E2eStep> steps = start_steps('E');
    steps.push_back({"difficulty", at_stage(StartupStage::difficulty), 0});
    RunResult result = run(steps);
    ASSERT_EQ(result.status, 0) << result.message << "; " << progress();
    EXPECT_TRUE(earth_map);
    EXPECT_FALSE(game_was_loaded);
    int ocean = 0, numbered = 0;
    for (int16_t x = 0; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y) {
            ocean += terrain_at(x, y) == kOcean;
            numbered += landmass_at(x, y) != 0;
        }
    // Ocean must be over 1600 and under 3600 of the 4000 squares counted.
    EXPECT_GT(ocean, 4000 * 4 / 10);
    EXPECT_LT(ocean, 4000 * 9 / 10);
    // Every counted square, ocean included, must carry a nonzero landmass number.
    EXPECT_EQ(numbered, 4000);
    // The difficulty question stands over the picture of page 1.
    EXPECT_NE(screen_at("difficulty")[35 * 320 + 200], 0);
}

TEST_F(E2eMainMenu, load_during_the_credits_opens_the_list_and_cancels_to_the_menu) {
    std::vector<E2eStep> steps = start_steps('L');
    std::vector<E2eStep> more = {
        {"list", at_stage(StartupStage::main_menu), kKeyEscape},
        {"menu", [] { return startup_stage == StartupStage::main_menu && main_menu_choice == -1; },
         0},
    };
    steps.insert(steps.end(), more.begin(), more.end());
    RunResult result = run(steps);
    ASSERT_EQ(result.status, 0) << result.message << "; " << progress();
    EXPECT_TRUE(given("menu"));
    EXPECT_EQ(main_menu_choice, -1);
    EXPECT_FALSE(game_was_loaded);
    // Turn 0 and no loaded flag show that nothing was loaded from the list.
    EXPECT_EQ(game_state.turn, 0);
    // The list and the menu are different boxes.
    EXPECT_FALSE(same_region(screen_at("list"), screen_at("menu"), 0, 0, 320, 200));
}

}  // namespace

}  // namespace game
