#include "host/frame_changes.h"

namespace {

bool g_changed = true;

}  // namespace

void mark_frame_changed() {
    g_changed = true;
}

bool frame_changed() {
    return g_changed;
}

void clear_frame_changed() {
    g_changed = false;
}
