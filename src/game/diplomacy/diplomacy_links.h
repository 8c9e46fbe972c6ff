// The calls the audiences and the civil war make into the unit rules and
// the game's sequence, which stand above them. The game installs them at
// start-up; an empty entry does the least that is honest, as each comment
// says.
#pragma once

#include <cstdint>

namespace game {

struct DiplomacyLinks {
    // The taker picks one advance the loser knows and it does not (the rule
    // of a captured city). Empty: no advance changes hands.
    void (*take_advance)(int16_t taker, int16_t loser) = nullptr;
    // Removes a unit from its square and its record. Empty: it stays.
    void (*delete_unit)(int16_t owner, int16_t unit) = nullptr;
    // Resets a slot for a new civilization; 0 when the slot is refused.
    // Empty: every slot is refused (no civilization splits).
    int16_t (*set_up_civilization)(int16_t slot) = nullptr;
};
DiplomacyLinks& diplomacy_links();

}  // namespace game
