/*
 * Prepares each game-state test by catching program exits, clearing the game state and the map
 * page, zeroing the search and player globals and seeding the generator with 1. Both message-box
 * links are swapped for recorders that log the text, the position and whether the saved variant
 * was called, and always return -1.
 */
#include "state_fixture.h"

#include <cstring>

#include "dos/c_library.h"
#include "support/program_exit.h"
#include "video/pages.h"

namespace game {

// Static so the lambdas installed in SetUp can reach it without capturing anything; SetUp empties
// it before each test.
std::vector<ShownMessage> StateTest::messages;

void StateTest::SetUp() {
    catch_program_exits();
    clear_game_state();
    std::memset(page_memory(kMapPage), 0, kPageSize);
    last_found_owner = 0;
    last_distance = 0;
    acting_player = 0;
    messages.clear();
    game_links() = GameLinks{};
    game_links().message_box = [](const char* text, int16_t x, int16_t y) -> int16_t {
        messages.push_back({text, x, y, false});
        return -1;
    };
    game_links().message_box_saved = [](const char* text, int16_t x, int16_t y) -> int16_t {
        messages.push_back({text, x, y, true});
        return -1;
    };
    dos::srand(1);
}

void StateTest::TearDown() {
    game_links() = GameLinks{};
}

}  // namespace game
