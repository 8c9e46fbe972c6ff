// A grassland world of one continent (landmass 1) with a sea strip on the
// left (columns 0..9, ocean body 2), no screens, every slot computer-played
// except slot 1, and the computer's plans linked.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/game_state.h"

namespace game {

class AiTest : public ::testing::Test {
  protected:
    static constexpr int16_t kHuman = 1;
    static constexpr int16_t kComputer = 2;
    static constexpr int16_t kRival = 3;

    void SetUp() override;
    void TearDown() override;

    static void land(int16_t x, int16_t y, uint8_t body = 1);
    static void sea(int16_t x, int16_t y, uint8_t body = 2);
    static int16_t place(int16_t player, int8_t type, int16_t x, int16_t y, uint8_t flags = 0);
    static int16_t city(int16_t owner, int16_t x, int16_t y, uint8_t size);
    // Contact without peace both ways, or a peace treaty.
    static void war(int16_t c, int16_t d);
    static void peace(int16_t c, int16_t d);

    static std::vector<std::string> messages;
    static std::vector<std::string> events;
};

}  // namespace game
