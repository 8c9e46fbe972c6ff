// Whether the picture changed since it was last shown: everything that
// writes what the window shows marks it; the presentation clears it.
#pragma once

void mark_frame_changed();
bool frame_changed();
// The window no longer shows the last frame (exposed, resized, another mode
// or filter): the next presentation shows one even when the screen itself
// is unchanged.
void mark_frame_stale();
bool frame_stale();
// Clears both marks.
void clear_frame_changed();
