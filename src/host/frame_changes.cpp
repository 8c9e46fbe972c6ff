/*
 * Two process-wide flags, both set at start so the first frame counts as changed and stale.
 * Marking stale also marks changed, and clearing resets both.
 */
#include "host/frame_changes.h"

namespace {

bool g_changed = true;
bool g_stale = true;

}  // namespace

void mark_frame_changed() {
    g_changed = true;
}

bool frame_changed() {
    return g_changed;
}

void mark_frame_stale() {
    g_changed = g_stale = true;
}

bool frame_stale() {
    return g_stale;
}

void clear_frame_changed() {
    g_changed = g_stale = false;
}
