/*
 * Keeps the two relation words diplomacy[c][d] and diplomacy[d][c] in step when treaties are
 * signed or cancelled. It logs each peace gained or lost to the replay, and answers questions
 * about peace, war, embassies and any single bit. It also holds the name helpers, the clamped
 * treasury change, a computer civilization's judgement of a war from continent strengths, the
 * exchange of advances, and the question put to the human player before a peace treaty is broken.
 * Most calls do nothing or answer false for a slot outside 0..kSlotCount-1.
 */
#include "game/diplomacy/relations.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/affairs/advances.h"
#include "game/affairs/government.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/replay_log.h"
#include "game/state/rule_tables.h"
#include "game/ui/message_box.h"

namespace game {

namespace {

// Replay event kinds for a broken and a new peace treaty. The pair is packed as c * 16 + d, so c 2
// and d 5 give 37.
constexpr int16_t kReplayWar = 2;
constexpr int16_t kReplayPeace = 3;
constexpr int16_t kForeignMinister = 5;
constexpr int16_t kDomesticAdvisor = 4;
constexpr int16_t kRepublic = 4;
// The continent loop in wants_war runs over 1..14, so continent 0 is never counted.
constexpr int16_t kContinents = 15;
constexpr int32_t kTreasuryCeiling = 32767;

bool valid(int16_t c) {
    return c >= 0 && c < kSlotCount;
}

}  // namespace

void sign_peace(int16_t c, int16_t d, int16_t bits) {
    if (!valid(c) || !valid(d)) return;
    int16_t& forward = game_state.diplomacy[c][d];
    int16_t& backward = game_state.diplomacy[d][c];
    // Only a call with exactly kRelationPeace logs a peace, and only when c's word lacks it. A
    // mask that also holds other bits sets them silently and leaves the fought bits alone.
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
    // A war is logged only when bits is exactly kRelationPeace and c's word had peace. The
    // revolution flag is cleared whenever bits merely includes the peace bit.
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
    // Each broken treaty goes through cancel_treaty, so each one logs its own war event.
    for (int16_t d = 0; d < kSlotCount; ++d) {
        if (d == victim) continue;
        if (game_state.diplomacy[victim][d] & kRelationPeace)
            cancel_treaty(victim, d, kRelationPeace);
    }
}

namespace {

// Reads at most size bytes, stops at the first NUL, then drops trailing spaces: "Romans  " gives
// "Romans".
std::string trimmed(const char* text, size_t size) {
    size_t n = 0;
    while (n < size && text[n]) ++n;
    while (n > 0 && text[n - 1] == ' ') --n;
    return std::string(text, n);
}

}  // namespace

std::string civ_plural(int16_t c) {
    // c is masked with 7 before indexing the saved names, and it is not range-checked.
    return trimmed(game_state.people_plural_names[c & 7], sizeof game_state.people_plural_names[0]);
}

std::string civ_adjective(int16_t c) {
    return trimmed(game_state.people_adjectives[c & 7], sizeof game_state.people_adjectives[0]);
}

std::string civ_leader(int16_t c) {
    return trimmed(game_state.leader_names[c & 7], sizeof game_state.leader_names[0]);
}

bool at_peace(int16_t c, int16_t d) {
    return valid(c) && valid(d) && (game_state.diplomacy[c][d] & kRelationPeace) != 0;
}

// Contact alone means war: word 0x01 is war, 0x03 is peace, and 0x00 (never met) is neither.
bool at_war_with(int16_t c, int16_t d) {
    return valid(c) && valid(d) &&
           (game_state.diplomacy[c][d] & (kRelationContact | kRelationPeace)) == kRelationContact;
}

bool relation_has(int16_t c, int16_t d, int16_t bit) {
    return valid(c) && valid(d) && (game_state.diplomacy[c][d] & bit) != 0;
}

bool has_embassy(int16_t d) {
    return relation_has(game_state.human_player, d, kRelationEmbassy);
}

void change_treasury(int16_t c, int32_t amount) {
    if (!valid(c)) return;
    const int32_t sum = int32_t(game_state.treasury[c]) + amount;
    // The sum is taken in 32 bits and clamped to INT16_MIN..32767, so 32000 + 1000 stays at 32767
    // instead of wrapping.
    game_state.treasury[c] = int16_t(std::clamp<int32_t>(sum, INT16_MIN, kTreasuryCeiling));
}

bool owns_wonder(int16_t c, int16_t wonder) {
    // A negative city from wonder_city_of, or a city whose status is -1, counts as not owned.
    const int16_t city = wonder_city_of(wonder);
    return city >= 0 && game_state.cities[city].status != -1 && game_state.cities[city].owner == c;
}

bool wants_war(int16_t c, int16_t d) {
    if (!valid(c) || !valid(d)) return false;
    const GameState& g = game_state;
    // With bit 0 of rule_flags clear, every pair is willing; otherwise each test below can refuse.
    if ((g.rule_flags & 1) == 0) return true;
    const int16_t human = g.human_player;
    // While one of the pair fights the human player, it refuses when the other is weaker than the
    // human player.
    if (at_war_with(c, human) && g.military_power[d] < g.military_power[human]) return false;
    if (at_war_with(d, human) && g.military_power[c] < g.military_power[human]) return false;
    // Having fewer active nuclear units than d is a refusal.
    if (g.units_active[c][kNuclear] < g.units_active[d][kNuclear]) return false;
    // A treaty in force counts as one more war. Each other slot from 1 up that c already fights
    // adds one.
    int32_t wars = at_peace(c, d) ? 1 : 0;
    for (int16_t j = 1; j < kSlotCount; ++j)
        if (j != c && j != d && at_war_with(c, j)) ++wars;
    const int16_t nation = g.nation_of_player[c];
    const int32_t trait = nation >= 0 && nation < kNationCount ? kNations[nation].aggression : 0;
    int32_t strength = 0, resistance = 0, cities = 0;
    for (int16_t k = 1; k < kContinents; ++k) {
        const int32_t own_attack = g.continent_attack[c][k];
        const int32_t own_defence = g.continent_defence[c][k];
        const int32_t their_attack = g.continent_attack[d][k];
        const int32_t their_defence = g.continent_defence[d][k];
        // Any continent where c has cities and half its attack plus its defence falls below d's
        // attack ends the question at once.
        if (g.continent_cities[c][k] != 0 && own_attack / 2 + own_defence < their_attack)
            return false;
        // Only continents where c can attack and d can defend feed the totals.
        if (own_attack != 0 && their_defence != 0) {
            strength += own_attack;
            resistance += their_attack / 2 + their_defence;
            cities += g.continent_cities[c][k];
        }
    }
    // Example: strength 30 and resistance 29 give 4 * 30 / 30 = 4. With wars 1 and aggression 0
    // the bar is 5, and 4 < 5, so there is no war. Aggression 1 lowers the bar to 4, and war is
    // wanted. With no c cities on shared continents the answer is yes.
    return !(4 * strength / (resistance + 1) < wars - trait + 4 && cities != 0);
}

void swap_advances(int16_t c, int16_t d) {
    if (!valid(c) || !valid(d)) return;
    int16_t to_c = -1, to_d = -1;
    // Each variable keeps the last match, so the highest-numbered advance each side lacks is the
    // one traded.
    for (int16_t a = 0; a < kAdvanceCount; ++a) {
        if (has_advance(d, a) && !has_advance(c, a)) to_c = a;
        if (has_advance(c, a) && !has_advance(d, a)) to_d = a;
    }
    // Nothing changes hands unless both sides have something to give.
    if (to_c < 0 || to_d < 0) return;
    acquire_advance(c, to_c, d);
    acquire_advance(d, to_d, c);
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
    // Option 1 is "Break treaty."; 0 or any other answer calls the action off.
    if (ask(text.c_str(), 80, 64) != 1) return -1;
    // Government values from kRepublic up veto the break even after the player agreed.
    if (game_state.government[human & 7] >= kRepublic) {
        dialog_advisor = kDomesticAdvisor;
        ask("Overruled by\nthe Senate.\nAction canceled.\n", 80, 64);
        return -1;
    }
    return 1;
}

}  // namespace game
