// One entry for every report and encyclopaedia section, for the menus and
// the function keys, and the seams of other subsystems the reports fill.
#pragma once

#include <cstdint>

namespace game {

enum class ReportKind : int16_t {
    city_status,    // F1
    military,       // F2 (then the losses)
    intelligence,   // F3
    attitude,       // F4
    trade,          // F5
    science,        // F6
    wonders,        // F7
    top_cities,     // F8
    score,          // F9
    world_map,      // F10
    demographics,
    power_graph,
    historian,
};

// Opens a report for the human player.
void open_report(ReportKind kind);
// The report of function key F1..F10 (1..10); false for another number.
bool open_report_for_key(int16_t function_key);

// Fills the seams through which science, the cities' production and the
// world's events open encyclopaedia pages and the intelligence report.
void install_report_seams();

}  // namespace game
