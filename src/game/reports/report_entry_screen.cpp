/*
 * Maps each report kind to the routine that shows it for the human player, with a slot masked to
 * 0..7 wherever one is passed. Function keys 1..10 reach the first ten kinds by their order in
 * ReportKind. install_report_seams plugs encyclopaedia pages and the intelligence report into
 * other subsystems' function slots, so it must run before those slots are used.
 */
#include "game/reports/report_entry_screen.h"

#include "game/affairs/affairs_links.h"
#include "game/affairs/spaceship_screen.h"
#include "game/ai/world_event_links.h"
#include "game/cities/city_links.h"
#include "game/reports/advisor_reports_screen.h"
#include "game/reports/encyclopaedia_screen.h"
#include "game/reports/score_screen.h"
#include "game/reports/world_reports_screen.h"
#include "game/state/game_state.h"

namespace game {

void open_report(ReportKind kind) {
    const int16_t human = int16_t(game_state.human_player & 7);
    switch (kind) {
    case ReportKind::city_status:
        return city_status_report(human);
    case ReportKind::military:
        return military_report(human);
    case ReportKind::intelligence:
        return intelligence_report();
    case ReportKind::attitude:
        return attitude_report(human);
    case ReportKind::trade:
        return trade_report(human);
    case ReportKind::science:
        return science_report(human);
    case ReportKind::wonders:
        return wonders_report();
    case ReportKind::top_cities:
        return top_cities_report();
    case ReportKind::score:
        // The score report has no view routine of its own. compute_score is called with the human
        // slot and 1.
        compute_score(human, 1);
        return;
    case ReportKind::world_map:
        return world_map_report(true);
    case ReportKind::demographics:
        return demographics_report(human);
    case ReportKind::spaceships:
        return view_spaceships();
    case ReportKind::power_graph:
        return power_graph();
    case ReportKind::historian:
        return historian_report();
    }
}

bool open_report_for_key(int16_t function_key) {
    if (function_key < 1 || function_key > 10) return false;
    // Key 1 opens the first enumerator of ReportKind, and key 10 the tenth.
    open_report(static_cast<ReportKind>(function_key - 1));
    return true;
}

void install_report_seams() {
    affairs_seams().encyclopaedia_advance = encyclopaedia_advance_page;
    affairs_seams().intelligence_report = intelligence_report;
    world_seams().encyclopaedia_wonder = encyclopaedia_wonder_page;
    city_screens().show_encyclopaedia = encyclopaedia_production_page;
}

}  // namespace game
