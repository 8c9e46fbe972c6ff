// A cleared game state, an empty map page and recorders in place of the
// layers the game-state code calls into.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"

namespace game {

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

}  // namespace game
