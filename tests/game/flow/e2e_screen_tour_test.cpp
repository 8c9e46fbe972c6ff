// A tour of every screen a player reaches today, through the real game_main
// on the free data set: the start screen, the title with its credits, the
// main menu, the saved-game list, the hall of fame, Customize World with its
// help, the creation story, each new-game question, the introduction, the
// main screen and the quit dialog; then the Earth map in a second run.
//
// Each screen is compared with its reviewed picture under tests/game/flow/
// tour/ (colour indices, plus the interface colours 0..31 of the palette).
// VORRIN_UPDATE_GOLDEN=1 writes the pictures anew; VORRIN_E2E_SCREENS=DIR
// writes every screen of the tour there for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "e2e_driver.h"
#include "game/flow/game_turn.h"
#include "game/flow/startup_values.h"
#include "game/ui/ui_input.h"
#include "game/state/game_state.h"
#include "host/video.h"
#include "sound/sound_driver.h"

namespace game {

namespace {

const std::string kGoldenDir = VORRIN_SOURCE_DIR "/tests/game/flow/tour/";

std::function<bool()> at_stage(StartupStage stage) {
    return [stage] { return startup_stage == stage; };
}

std::function<bool()> at_menu_choice(int16_t choice) {
    return
        [choice] { return startup_stage == StartupStage::main_menu && main_menu_choice == choice; };
}

bool same_screen(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    return !a.empty() && a == b;
}

class E2eScreenTour : public E2eTest {
  protected:
    // The screen of `name` against its reviewed picture.
    void expect_golden(const std::string& name) {
        const std::string path = kGoldenDir + name + ".png";
        IndexedImage actual = indexed_at(name);
        ASSERT_FALSE(actual.pixels.empty()) << name << " never shown";
        std::string error;
        if (std::getenv("VORRIN_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(kGoldenDir);
            ASSERT_TRUE(write_indexed_png(path, actual, &error)) << error;
            return;
        }
        IndexedImage expected;
        ASSERT_TRUE(read_indexed_png(path, &expected, &error)) << path << ": " << error;
        int differing = 0;
        for (size_t i = 0; i < actual.pixels.size() && i < expected.pixels.size(); ++i)
            differing += actual.pixels[i] != expected.pixels[i];
        bool palette_same = expected.palette.size() >= 96 &&
                            std::equal(actual.palette.begin(), actual.palette.begin() + 96,
                                       expected.palette.begin());
        if (differing != 0 || !palette_same || actual.pixels.size() != expected.pixels.size()) {
            const std::string out =
                (std::filesystem::path(VORRIN_ACTUAL_DIR) / (name + ".actual.png")).string();
            std::error_code ignored;
            std::filesystem::create_directories(VORRIN_ACTUAL_DIR, ignored);
            write_indexed_png(out, actual, &error);
            ADD_FAILURE() << name << ": " << differing << " pixels differ"
                          << (palette_same ? "" : ", interface colours differ") << "; see " << out;
        }
    }
};

TEST_F(E2eScreenTour, every_screen_from_the_start_screen_to_the_quit_dialog) {
    std::vector<E2eStep> steps = {
        {"start-audio", at_stage(StartupStage::start_screen), key_of('1')},
        {"start-input", at_stage(StartupStage::start_screen), key_of('1')},
        // A caption of each scroll (the second over the first one's place).
        {"credits-1",
         [] {
             return startup_stage == StartupStage::title && video_mode() == 0x13 &&
                    sound_position() >= 700;
         },
         kKeyNone, false},
        {"credits-2",
         [] { return startup_stage == StartupStage::title && sound_position() >= 2500; }, kKeyNone,
         false},
        // The menu over the logo; the pointer leaves the centre for the edge.
        {"menu", at_menu_choice(-1), kKeyNone, true, "", 300, 100, 0},
        {"menu-moved", at_menu_choice(-1), kKeyDown},
        {"menu-load", at_menu_choice(-1), kKeyEnter},
        {"drive", at_menu_choice(1), kKeyEnter},
        // Slot 0 is empty: Return there keeps the list.
        {"load-list", at_menu_choice(1), kKeyEnter},
        {"load-list-kept", at_menu_choice(1), kKeyEscape},
        {"menu-after-load", at_menu_choice(-1), key_of('V')},
        {"menu-fame", at_menu_choice(-1), kKeyEnter},
        {"fame", at_menu_choice(4), kKeyEnter},
        {"menu-after-fame", at_menu_choice(-1), key_of('C')},
        {"menu-customize", at_menu_choice(-1), kKeyEnter},
        {"land", at_menu_choice(3), kKeyAltH},
        {"help-land", at_menu_choice(3), kKeyEnter},
        {"land-again", at_menu_choice(3), kKeyEnter},
        {"temperature", at_menu_choice(3), kKeyEnter},
        {"climate", at_menu_choice(3), kKeyEnter},
        {"age", at_menu_choice(3), kKeyDown},
        {"age-down", at_menu_choice(3), kKeyDown},
        {"age-third", at_menu_choice(3), kKeyEnter},
        {"story", at_stage(StartupStage::world), kKeyEnter, false},
        {"difficulty", at_stage(StartupStage::difficulty), kKeyDown},
        {"difficulty-down", at_stage(StartupStage::difficulty), kKeyDown},
        {"difficulty-prince", at_stage(StartupStage::difficulty), kKeyEnter},
        {"competition", at_stage(StartupStage::competition), kKeyEnter},
        {"tribe", at_stage(StartupStage::tribe), kKeyEnter},
        // More letters than the field holds: the name is cut, not garbled.
        {"leader", at_stage(StartupStage::leader_name), kKeyNone, false, "Nefertiti the "},
        {"leader-more", at_stage(StartupStage::leader_name), kKeyNone, false, "Great Queen"},
        {"leader-typed", at_stage(StartupStage::leader_name), kKeyEnter, false},
        {"introduction", at_stage(StartupStage::introduction), kKeyEnter},
        // The settlers blink while they wait: the screens compared are those
        // under the GAME menu, where the blink has ended with the unit shown.
        {"playing", at_stage(StartupStage::playing), kKeyAltG, false},
        {"game-menu", at_stage(StartupStage::playing), key_of('Q')},
        {"quit-line", at_stage(StartupStage::playing), kKeyEnter},
        {"quit", at_stage(StartupStage::playing), kKeyDown},
        {"quit-moved", at_stage(StartupStage::playing), kKeyUp},
        {"quit-keep", at_stage(StartupStage::playing), kKeyEnter},
        {"kept", at_stage(StartupStage::playing), kKeyAltG, false},
        {"menu-again", at_stage(StartupStage::playing), key_of('Q')},
        {"quit-line-again", at_stage(StartupStage::playing), kKeyEnter},
        // A click outside the options closes the dialog as well.
        {"quit-again", at_stage(StartupStage::playing), kKeyNone, true, "", 20, 190, 1},
        {"pointer-back", at_stage(StartupStage::playing), kKeyNone, false, "", 300, 100, 0},
        {"clicked-outside", at_stage(StartupStage::playing), kKeyAltG, false},
        {"menu-last", at_stage(StartupStage::playing), key_of('Q')},
        {"quit-line-last", at_stage(StartupStage::playing), kKeyEnter},
        {"quit-last", at_stage(StartupStage::playing), kKeyDown},
        {"quit-last-moved", at_stage(StartupStage::playing), kKeyEnter},
    };
    RunResult result = run(steps);
    for (const E2eStep& step : steps) save_png(step.name);
    ASSERT_EQ(result.status, 3) << result.message << "; " << progress();
    ASSERT_EQ(missing_steps(), "");

    // The start screen's questions on the text screen.
    EXPECT_EQ(text_row_at("start-audio", 14), std::string(27, ' ') + "1) No audio");
    EXPECT_EQ(text_row_at("start-input", 13), std::string(27, ' ') + "1. Mouse and Keyboard");
    EXPECT_TRUE(mouse_in_use);

    // An empty slot keeps the list; leaving it brings back the screen under
    // the menu, as leaving the hall of fame does.
    EXPECT_TRUE(same_screen(screen_at("load-list"), screen_at("load-list-kept")));
    EXPECT_FALSE(same_screen(screen_at("load-list"), screen_at("menu-after-load")));
    EXPECT_TRUE(same_screen(screen_at("menu-after-load"), screen_at("menu-after-fame")));
    EXPECT_FALSE(same_screen(screen_at("fame"), screen_at("menu-after-fame")));

    // The answers: a large world (the help kept Normal selected, one Down
    // and Return), the third age, Prince, and the leader's name cut at the
    // field's length.
    EXPECT_EQ(world_parameters.land_mass, 1);
    EXPECT_EQ(world_parameters.age, 2);
    EXPECT_EQ(game_state.difficulty, 2);
    EXPECT_STREQ(game_state.leader_names[game_state.human_player], "Nefertiti the");

    // Keep Playing and a click outside both put the map back as it was.
    EXPECT_TRUE(same_screen(screen_at("game-menu"), screen_at("menu-again")));
    EXPECT_TRUE(same_screen(screen_at("game-menu"), screen_at("menu-last")));

    for (const char* name :
         {"credits-2", "menu-moved", "load-list", "fame", "land", "help-land", "age-down", "tribe",
          "leader-typed", "introduction", "game-menu", "quit-moved"})
        expect_golden(name);

    // The Earth map: chosen during the credits, no creation story, straight
    // to the first new-game question.
    reset_game();
    std::vector<E2eStep> earth = {
        {"earth-audio", at_stage(StartupStage::start_screen), key_of('1')},
        {"earth-input", at_stage(StartupStage::start_screen), key_of('2')},
        {"earth-title", [] { return startup_stage == StartupStage::title && video_mode() == 0x13; },
         key_of('E'), false},
        {"earth-difficulty", at_stage(StartupStage::difficulty), 0},
    };
    result = run(earth);
    for (const E2eStep& step : earth) save_png(step.name);
    ASSERT_EQ(result.status, 0) << result.message << "; " << progress();
    ASSERT_EQ(missing_steps(), "");
    EXPECT_TRUE(earth_map);
}

}  // namespace

}  // namespace game
