/*
 * Puts every layer back at its start values, so a new session in the same process starts as a
 * fresh one does. reset_session calls each layer's reset in a fixed order and ends with
 * reset_flow_session. reset_flow_session gives the flow's values the same start values that their
 * definitions in startup_values.cpp give them.
 */
#include "game/flow/session.h"

#include "game/affairs/affairs_session.h"
#include "game/ai/ai_session.h"
#include "game/diplomacy/diplomacy_session.h"
#include "game/flow/game_turn.h"
#include "game/flow/main_menu.h"
#include "game/flow/save_game.h"
#include "game/flow/startup_values.h"
#include "game/flow/title_sequence.h"
#include "game/reports/reports_session.h"
#include "game/state/state_session.h"
#include "game/ui/ui_session.h"
#include "game/units/units_session.h"

namespace game {

void reset_flow_session() {
    game_end_code = 0;
    game_was_loaded = false;
    drive_index = 0;
    last_slot = -1;
    slots_present = 0;
    save_error = 0;
    loading_flag = 0;
    // -2 is the value main_menu_choice holds while the title runs; play_title sets it again when
    // it starts.
    main_menu_choice = -2;
    earth_map = false;
    world_parameters = WorldParameters{};
    sound_driver_letter = 'N';
    pointer_sprite = 0;
    startup_stage = StartupStage::start_screen;
    title_page_failed = false;
}

// The game state is reset first and the flow's own values last, so any flow value a layer's reset
// might touch ends at its start value.
void reset_session() {
    reset_state_session();
    reset_ui_session();
    reset_units_session();
    reset_affairs_session();
    reset_diplomacy_session();
    reset_reports_session();
    reset_ai_session();
    reset_flow_session();
}

}  // namespace game
