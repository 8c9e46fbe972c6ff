// A cleared game on an all-Grassland map with every square seen, for the
// science, government and turn-loop tests: the screens of the cities, of
// science and government and of the turn loop record their calls, answers
// to questions are scripted, and the seams to unbuilt pieces stay empty.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/state/game_state.h"

namespace game {

struct ScreenCall {
    std::string kind;  // "message", "newspaper", "help", "keyed", ...
    std::string text;
    int16_t a = 0, b = 0, c = 0;
};

class TurnFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    CityRecord& make_city(int16_t index, int16_t owner, int16_t x, int16_t y, int16_t size);
    // Sets the advance bit and counts it.
    void grant(int16_t owner, int16_t advance);
    void fill_map(int16_t terrain);
    int count(const std::string& kind) const;
    const ScreenCall* last(const std::string& kind) const;
    // The data bytes of the last replay record of `kind`, empty when none.
    std::vector<uint8_t> last_replay(int kind) const;

  public:
    static std::vector<ScreenCall> calls;
    // Answers of the message boxes and keyed texts in turn; -1 when empty.
    static std::deque<int16_t> answers;
};

}  // namespace game
