#include "game/diplomacy/relations.h"

#include <string>

#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/replay_log.h"
#include "game/ui/message_box.h"

namespace game {

namespace {

constexpr int16_t kReplayWar = 2;
constexpr int16_t kReplayPeace = 3;
constexpr int16_t kForeignMinister = 5;
constexpr int16_t kDomesticAdvisor = 4;
constexpr int16_t kRepublic = 4;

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
        forward = int16_t(forward & ~kRelationRevolution);
        backward = int16_t(backward & ~kRelationRevolution);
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

namespace {

std::string trimmed(const char* text, size_t size) {
    size_t n = 0;
    while (n < size && text[n]) ++n;
    while (n > 0 && text[n - 1] == ' ') --n;
    return std::string(text, n);
}

}  // namespace

std::string civ_plural(int16_t c) {
    return trimmed(game_state.people_plural_names[c & 7], sizeof game_state.people_plural_names[0]);
}

std::string civ_adjective(int16_t c) {
    return trimmed(game_state.people_adjectives[c & 7], sizeof game_state.people_adjectives[0]);
}

bool at_peace(int16_t c, int16_t d) {
    return valid(c) && valid(d) && (game_state.diplomacy[c][d] & kRelationPeace) != 0;
}

int16_t confirm_treaty_break(int16_t d) {
    const int16_t human = game_state.human_player;
    if (!at_peace(human, d)) return 0;
    auto ask = game_links().message_box;
    if (!ask) return -1;  // nobody to ask: the action stays undone
    std::string text = "We have signed a\npeace treaty with\nthe ";
    text += civ_plural(d);
    text += "!\n Cancel action.\n Break treaty.\n";
    dialog_advisor = kForeignMinister;
    if (ask(text.c_str(), 80, 64) != 1) return -1;
    if (game_state.government[human & 7] >= kRepublic) {
        dialog_advisor = kDomesticAdvisor;
        ask("Overruled by\nthe Senate.\nAction canceled.\n", 80, 64);
        return -1;
    }
    return 1;
}

}  // namespace game
