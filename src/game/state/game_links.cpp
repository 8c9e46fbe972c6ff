/*
 * Holds the one link table and a 6144-byte fallback message buffer. The accessors use the linked
 * buffer and its size whenever one is set.
 */
#include "game/state/game_links.h"

namespace game {

namespace {

GameLinks g_links;
char g_own_message_buffer[6144];

}  // namespace

GameLinks& game_links() {
    return g_links;
}

char* message_text() {
    return g_links.message_buffer ? g_links.message_buffer : g_own_message_buffer;
}

uint16_t message_text_size() {
    return g_links.message_buffer ? g_links.message_buffer_size
                                  : uint16_t(sizeof g_own_message_buffer);
}

}  // namespace game
