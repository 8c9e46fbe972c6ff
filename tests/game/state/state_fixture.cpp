#include "state_fixture.h"

#include <cstring>

#include "support/program_exit.h"
#include "video/pages.h"

namespace {

uint32_t g_seed = 1;

}  // namespace

void test_srand(uint16_t seed) {
    g_seed = seed;
}

int16_t test_rand() {
    g_seed = g_seed * 214013u + 2531011u;
    return int16_t((g_seed >> 16) & 0x7FFF);
}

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
    game_links().rand = test_rand;
    game_links().message_box = [](const char* text, int16_t x, int16_t y) -> int16_t {
        messages.push_back({text, x, y, false});
        return -1;
    };
    game_links().message_box_saved = [](const char* text, int16_t x, int16_t y) -> int16_t {
        messages.push_back({text, x, y, true});
        return -1;
    };
    test_srand(1);
}

void StateTest::TearDown() {
    game_links() = GameLinks{};
}
