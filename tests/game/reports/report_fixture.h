// A cleared game on an all-Grassland map with every square seen, on the
// headless screen of the toolkit's tests: the human player is slot 1 of
// seven civilizations in the game, the city screens are empty, and the
// message box writes into the shared message buffer.
#pragma once

#include <cstdint>
#include <string>

#include "game/state/game_state.h"
#include "support/ui_fixture.h"

namespace game {

class ReportTest : public UiTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A city of `owner` on (x, y) with the given size; its citizens work the
    // squares the survey gives them.
    int16_t city(int16_t owner, int16_t x, int16_t y, uint8_t size);
    static std::string message();
};

}  // namespace game
