#include "game/diplomacy/relations.h"

#include "game/state/game_state.h"
#include "game/state/replay_log.h"

namespace game {

namespace {

constexpr int16_t kReplayWar = 2;
constexpr int16_t kReplayPeace = 3;

bool valid(int16_t c) {
    return c >= 0 && c < kSlotCount;
}

}  // namespace

void sign_peace(int16_t c, int16_t d, int16_t bits) {
    if (!valid(c) || !valid(d)) return;
    int16_t& forward = game_state.diplomacy[c][d];
    int16_t& backward = game_state.diplomacy[d][c];
    if (bits == kRelationPeace && (forward & kRelationPeace) == 0)
        add_replay_event(kReplayPeace, 1, int16_t(c * 16 + d), 0, 0, 0);
    forward = int16_t(forward | bits);
    backward = int16_t(backward | bits);
    if (bits == kRelationPeace) {
        forward = int16_t(forward & ~kRelationFought);
        backward = int16_t(backward & ~kRelationFought);
    }
}

void cancel_treaty(int16_t c, int16_t d, int16_t bits) {
    if (!valid(c) || !valid(d)) return;
    int16_t& forward = game_state.diplomacy[c][d];
    int16_t& backward = game_state.diplomacy[d][c];
    if (bits == kRelationPeace && (forward & kRelationPeace) != 0)
        add_replay_event(kReplayWar, 1, int16_t(c * 16 + d), 0, 0, 0);
    forward = int16_t(forward & ~bits);
    backward = int16_t(backward & ~bits);
    if (bits & kRelationPeace) {
        forward = int16_t(forward & ~kRelationFought);
        backward = int16_t(backward & ~kRelationFought);
    }
}

void settle_relations(int16_t victim) {
    if (!valid(victim)) return;
    for (int16_t d = 0; d < kSlotCount; ++d) {
        if (d == victim) continue;
        if (game_state.diplomacy[victim][d] & kRelationPeace)
            cancel_treaty(victim, d, kRelationPeace);
    }
}

}  // namespace game
