#include "game/affairs/advances.h"

#include "game/affairs/advance_preferences.h"
#include "game/state/replay_log.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

// Replay event of the first civilization to learn an advance.
constexpr int16_t kReplayFirstAdvance = 5;

int16_t nation_attitude(int16_t owner) {
    int16_t nation = game_state.nation_of_player[owner];
    if (nation < 0 || nation >= kNationCount) return 0;
    return kNations[nation].civility;
}

}  // namespace

bool has_advance(int16_t owner, int16_t advance) {
    if (advance == -1) return true;
    if (advance < 0 || advance >= kFutureTech || owner <= 0 || owner >= kSlotCount) return false;
    return (game_state.advance_bits[owner][advance / 16] >> (advance % 16)) & 1;
}

int16_t advance_value(int16_t owner, int16_t advance) {
    if (advance < 0 || advance >= kAdvanceCount) return 0;
    return int16_t(kAdvancePreferences[advance][0] +
                   kAdvancePreferences[advance][1] * nation_attitude(owner));
}

int16_t discover(int16_t owner, int16_t source) {
    if (owner == 0) return -1;
    int16_t best = -1;
    int16_t best_roll = -1;
    for (int16_t a = 0; a < kAdvanceCount; ++a) {
        if (has_advance(owner, a)) continue;
        if (!has_advance(owner, kAdvances[a].prerequisites[0]) ||
            !has_advance(owner, kAdvances[a].prerequisites[1]))
            continue;
        if (owner == game_state.human_player && a == game_state.human_research) continue;
        int16_t roll = random(int16_t(4 * advance_value(owner, a)));
        if (roll > best_roll) {
            best_roll = roll;
            best = a;
        }
    }
    // The human player's own research (goal dialog and announcement) comes
    // with the turn loop; before that every civilization draws.
    if (game_state.difficulty == 0 && game_state.turn != 0 && best >= 0 &&
        !has_advance(game_state.human_player, best) && random(2) != 0)
        return -1;
    if (best >= 0) acquire_advance(owner, best, source);
    return best;
}

void acquire_advance(int16_t owner, int16_t advance, int16_t source) {
    if (owner < 0 || owner >= kSlotCount || advance < 0 || advance >= kAdvanceCount) return;
    if (has_advance(owner, advance)) return;
    if (advance != kFutureTech) {
        game_state.advance_bits[owner][advance / 16] |= uint16_t(1u << (advance % 16));
        game_state.advance_source[owner][advance] = int8_t(source);
    }
    if (game_state.turn == 0) return;
    game_state.advance_count[owner] = int16_t(game_state.advance_count[owner] + 1);
    // The announcements, the embassy exchange, the obsolete barracks and
    // wonders and the Great Library come with the science rules.
    if (advance < kFutureTech && game_state.advance_first_learner[advance] == 0) {
        game_state.advance_first_learner[advance] = owner;
        add_replay_event(kReplayFirstAdvance, 2, owner, advance, 0, 0);
    }
}

}  // namespace game
