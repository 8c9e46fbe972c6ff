// One reset brings every layer's transient values back to where a fresh
// process starts them.
#include "game/flow/session.h"

#include <gtest/gtest.h>

#include "game/affairs/newspaper_screen.h"
#include "game/flow/game_turn.h"
#include "game/flow/save_game.h"
#include "game/flow/startup_values.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/ui/disk_check.h"
#include "game/ui/main_screen.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_input.h"
#include "game/units/goto_route.h"

namespace game {
namespace {

// Each assignment moves one value away from its start, and each expected value differs from the
// value set, so a check can pass only if reset_session restores that value. For example, the year
// goes from 1990 back to -4000 and full_colour goes from false back to true.
TEST(SessionTest, reset_restores_every_layer_to_its_start) {
    // One value or more of each folder away from its start.
    game_state.year = 1990;
    last_distance = 12;
    load_marker = -3;
    sea_links[17] = 0xFF;
    full_colour = false;
    disk_groups = 3;
    view_x = 40;
    population_milestone = 9;
    dialog_default = 2;
    leader_portrait_shown = true;
    append_message("left over");
    mouse_in_use = true;
    route_target_x = 33;
    newspaper_edge_sprite = 0x1234;
    game_end_code = 2;
    last_slot = 4;
    main_menu_choice = 1;
    sound_driver_letter = 'A';
    startup_stage = StartupStage::playing;

    // This call is the only step between the changes and the checks, so every restored value below
    // comes from this one reset.
    reset_session();

    EXPECT_EQ(game_state.year, -4000);
    EXPECT_EQ(last_distance, 0);
    EXPECT_EQ(load_marker, 0);
    // Only element 17 of sea_links is checked; 0xFF is far from the expected 0.
    EXPECT_EQ(sea_links[17], 0);
    EXPECT_TRUE(full_colour);
    EXPECT_EQ(disk_groups, 8);
    EXPECT_EQ(view_x, 0);
    EXPECT_EQ(population_milestone, 1);
    EXPECT_EQ(dialog_default, -1);
    EXPECT_FALSE(leader_portrait_shown);
    // The message appended before the reset must be gone, leaving a buffer equal to the empty C
    // string.
    EXPECT_STREQ(message_buffer, "");
    EXPECT_FALSE(mouse_in_use);
    EXPECT_EQ(route_target_x, 0);
    EXPECT_EQ(newspaper_edge_sprite, 0);
    EXPECT_EQ(game_end_code, 0);
    EXPECT_EQ(last_slot, -1);
    EXPECT_EQ(main_menu_choice, -2);
    EXPECT_EQ(sound_driver_letter, 'N');
    EXPECT_EQ(startup_stage, StartupStage::start_screen);
}

}  // namespace
}  // namespace game
