/*
 * Wraps the DOS far-memory calls. `copy_far` unpacks segment:offset pairs for `far_copy`.
 * `release_far` frees a segment and, on failure, names it in the screen-preserving message box if
 * that link is set.
 */
#include <cstdio>

#include "game/state/game_links.h"
#include "game/state/game_utilities.h"

namespace game {

void copy_far(SegmentAddress source, SegmentAddress target, uint16_t length) {
    far_copy(source.segment, source.offset, target.segment, target.offset, length);
}

uint16_t release_far(uint16_t segment, const char* name) {
    uint16_t result = dos_free(segment);
    if (result != kDosOk && game_links().message_box_saved) {
        char text[80];
        std::snprintf(text, sizeof text, "MEM.ERR:%s\n", name);
        game_links().message_box_saved(text, 100, 80);
    }
    return result;
}

}  // namespace game
