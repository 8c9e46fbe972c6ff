/*
 * Holds the one screen table and the one seam table that the affairs code calls through, plus two
 * helpers that refill the shared message buffer.
 */
#include "game/affairs/affairs_links.h"

#include <cstring>

#include "game/state/game_links.h"
#include "game/state/game_utilities.h"

namespace game {

AffairsScreens& affairs_screens() {
    // The table is built from the game's defaults on first use, and its entries can be replaced
    // through the returned non-const reference.
    static AffairsScreens screens = game_affairs_screens();
    return screens;
}

AffairsSeams& affairs_seams() {
    static AffairsSeams seams;
    return seams;
}

void start_text(const char* text) {
    message_text()[0] = 0;
    append_text(text);
}

void append_name_field(const char* field, size_t size) {
    char text[16] = {};
    // At most 15 bytes are copied, so the zeroed last byte always ends the string; a 16-byte field
    // with no terminator comes out as its first 15 bytes.
    std::memcpy(text, field, size < sizeof text - 1 ? size : sizeof text - 1);
    append_text(text);
}

}  // namespace game
