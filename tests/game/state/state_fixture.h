// A cleared game state, an empty map page and recorders in place of the
// layers the game-state code calls into.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"

// The C library's generator (seed * 214013 + 2531011, bits 16..30) for the
// tests, until the C-library layer provides `rand`.
void test_srand(uint16_t seed);
int16_t test_rand();

struct ShownMessage {
    std::string text;
    int16_t x, y;
    bool saved;
};

class StateTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    static std::vector<ShownMessage> messages;
};
