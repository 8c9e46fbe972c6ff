/*
 * Puts every transient value of the UI toolkit back to its start value for a new session. Arrays
 * and structures are zeroed byte by byte, scalar settings get their start values, and files with
 * private state reset through their own calls. disk_groups starts at 8 and population_milestone at
 * 1. Every other value starts at zero or false, and the screen port goes back to page 0.
 */
#include "game/ui/ui_session.h"

#include <cstring>

#include "game/ui/disk_check.h"
#include "game/ui/game_graphics.h"
#include "game/ui/keyed_text.h"
#include "game/ui/main_screen.h"
#include "game/ui/map_view.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/sprite_sets.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"

namespace game {

namespace {

// This is sound only for types whose all-zero bytes form a valid value, such as arrays of
// integers.
template <typename T>
void zero(T& value) {
    std::memset(&value, 0, sizeof value);
}

}  // namespace

void reset_ui_session() {
    disk_groups = 8;
    forget_missing_files();
    low_memory = false;
    zero(substitution_values);
    clear_keyed_text_cache();
    mini_map_x0 = mini_map_y0 = 0;
    redrawing_main_screen = false;
    population_milestone = 1;
    view_x = view_y = 0;
    zero(city_labels);
    city_label_count = 0;
    terrain_only_view = false;
    reset_dialog_settings();
    dialog_ok_button = false;
    dialog_help_requested = false;
    leader_portrait_shown = false;
    zero(advisor_icons);
    clear_message();
    zero(terrain_pieces);
    zero(coast_pieces);
    zero(river_mouth_pieces);
    zero(road_pieces);
    zero(railroad_pieces);
    zero(river_pieces);
    zero(fog_pieces);
    zero(citizen_icons);
    zero(silhouette_pieces);
    grassland_resource_sprite = 0;
    zero(game_icons);
    stone_panels_enabled = false;
    game_mouse = GameMouse{};
    mouse_in_use = false;
    reset_pointer_counter();
    reset_screen_port();
}

}  // namespace game
