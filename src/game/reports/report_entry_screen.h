// One entry for every report and encyclopaedia section, for the menus and
// the function keys, and the seams of other subsystems the reports fill.
#pragma once

#include <cstdint>

#include "game/ui/report_kind.h"

namespace game {

// Opens a report for the human player.
void open_report(ReportKind kind);
// The report of function key F1..F10 (1..10); false for another number.
bool open_report_for_key(int16_t function_key);

// Fills the seams through which science, the cities' production and the
// world's events open encyclopaedia pages and the intelligence report.
void install_report_seams();

}  // namespace game
