/*
 * Each turn's ranking first computes every slot's power, then writes a history row, ranks the
 * slots and finally sets the leader alert, which reads the new ranks.
 */
#include "game/affairs/power_ranking.h"

#include <algorithm>

#include "game/state/game_state.h"
#include "game/state/rule_tables.h"

namespace game {

// Cleared at the start of each alert check and set only when every condition there holds.
bool leader_alert = false;

namespace {

// History covers turns 0..599; each row stands for four turns and is overwritten by each of them.
constexpr int16_t kHistoryEnd = 600;
constexpr int16_t kRelationContact = 0x01;
constexpr int16_t kRelationPeace = 0x02;
constexpr int16_t kRelationTreachery = 0x100;

bool in_game(int16_t slot) {
    return (game_state.active_player_mask >> slot) & 1;
}

void record_history(const int16_t* power) {
    if (game_state.turn >= kHistoryEnd || game_state.turn < 0) return;
    const int16_t row = int16_t((game_state.turn / 4) % kHistoryRows);
    for (int16_t s = 1; s < kSlotCount; ++s) {
        // Power / 8 clamped to a byte: 1000 gives 125, anything above 2047 gives 255.
        game_state.power_history[row][s] =
            uint8_t(std::clamp<int16_t>(int16_t(power[s] / 8), 0, 255));
        uint8_t war = 0;
        // Bit d marks slot d as at war: contact without peace.
        for (int16_t d = 0; d < kSlotCount; ++d)
            if ((game_state.diplomacy[s][d] & (kRelationContact | kRelationPeace)) ==
                kRelationContact)
                war = uint8_t(war | (1u << d));
        game_state.war_history[row][s] = war;
    }
}

// Selection by passes: each pass gives the next place, from 7 down, to the strongest unranked
// slot; the strict comparison keeps the lower slot on a tie.
void rank(const int16_t* power) {
    bool ranked[kSlotCount] = {};
    for (int16_t place = 7; place >= 1; --place) {
        int16_t best = -1;
        for (int16_t s = 1; s < kSlotCount; ++s)
            if (!ranked[s] && (best < 0 || power[s] > power[best])) best = s;
        ranked[best] = true;
        game_state.power_rank[best] = place;
    }
}

void alert() {
    leader_alert = false;
    const int16_t human = game_state.human_player & 7;
    // Only a human ranked first with at least five cities, no active nuclear units and past turn
    // 200 raises the alert.
    if (game_state.power_rank[human] != 7 || game_state.city_count[human] < 5 ||
        game_state.units_active[human][kNuclear] != 0 || game_state.turn <= 200)
        return;
    leader_alert = true;
    for (int16_t s = 1; s < kSlotCount; ++s) {
        if (s == human || game_state.city_count[s] <= 1) continue;
        int16_t& word = game_state.diplomacy[s][human];
        // Every other slot with more than one city marks the human: the treachery bit if at peace,
        // otherwise contact.
        word = int16_t(word | ((word & kRelationPeace) ? kRelationTreachery : kRelationContact));
    }
}

}  // namespace

bool human_far_ahead() {
    return leader_alert;
}

int16_t civilization_power(int16_t slot) {
    if (slot < 1 || slot >= kSlotCount || !in_game(slot)) return 0;
    // For example a treasury of 640, 10 citizens and 12 advances give 20 + 80 + 12 = 112 before
    // units.
    int16_t power = int16_t(game_state.treasury[slot] / 32 + game_state.citizen_count[slot] * 8 +
                            game_state.advance_count[slot]);
    for (int16_t t = 0; t < kUnitTypeCount; ++t)
        power = int16_t(power + game_state.unit_types[t].cost * game_state.units_active[slot][t]);
    return power;
}

void power_ranking() {
    int16_t power[kSlotCount] = {};
    for (int16_t s = 1; s < kSlotCount; ++s) power[s] = civilization_power(s);
    record_history(power);
    rank(power);
    alert();
}

}  // namespace game
