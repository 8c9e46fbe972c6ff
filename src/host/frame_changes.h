// Whether the picture changed since it was last shown: everything that
// writes what the window shows marks it; the presentation clears it.
#pragma once

void mark_frame_changed();
bool frame_changed();
void clear_frame_changed();
