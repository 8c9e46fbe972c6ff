// The transient values of the reports, back to their start.
#pragma once

namespace game {

void reset_reports_session();

}  // namespace game
