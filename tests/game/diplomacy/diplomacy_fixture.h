// The turn fixture with the audiences and the relations' message boxes
// recorded: "ask", "open", "close", "keyed", "say", "note", "help_box" and
// "box" (a message box of the game-state links, with its advisor); answers
// are scripted in turn (keyed texts take one only when they offer choices).
#pragma once

#include "support/turn_fixture.h"

namespace game {

class DiplomacyFixture : public TurnFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The keys of the keyed texts shown, in order.
    std::vector<std::string> keys() const;
    int16_t word(int16_t c, int16_t d) const;

    static constexpr int16_t kHuman = 1;
};

}  // namespace game
