// The toolkit's part of a session: every transient value of ui/ (dialog
// settings, the message buffer, the keyed-text cache, the map view, the cut
// sprites, the mouse) at its start value.
#pragma once

namespace game {

void reset_ui_session();

// The resets of files whose transient values are private to them.
void forget_missing_files();  // disk_check.cpp

}  // namespace game
