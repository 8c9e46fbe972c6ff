// A flat grassland world without a screen, with recorders in place of the
// unit screens and of the pieces unit movement calls into.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/game_state.h"

namespace game {

class UnitsTest : public ::testing::Test {
  protected:
    static constexpr int16_t kHuman = 1;
    static constexpr int16_t kRival = 2;

    void SetUp() override;
    void TearDown() override;

    static void land(int16_t x, int16_t y, uint8_t code = 10);
    static void sea(int16_t x, int16_t y);
    // A unit record placed on its square (no sight, no counts).
    static int16_t place(int16_t player, int8_t type, int16_t x, int16_t y, uint8_t flags = 0);
    static int16_t city(int16_t owner, int16_t x, int16_t y, uint8_t size);

    // What the screens were asked to show.
    static std::vector<std::string> notes;     // error and help notes, by key
    static std::vector<std::string> messages;  // message box texts
    static int16_t next_answer;                // the answer of the next question
    static std::vector<std::string> events;    // calls of the seams
};

}  // namespace game
