/*
 * Sets up civilization slots. It clears a slot's records, chooses a nation and its names, and
 * searches the map for a start square with rules that loosen as attempts add up, then places a
 * settler there. balance_starts scores every active start by its distance to rivals, the rivers or
 * grassland around it and the size of its landmass, and gives weaker starts extra settlers and
 * advances. When a computer civilization owns no city, civilization_destroyed announces it, ends
 * its treaties, deletes its units and visibility and sets the slot up again. That new set-up may
 * bring in a new civilization, or leave the slot inactive and possibly end the game.
 */
#include "game/flow/civilization_setup.h"

#include <cstring>

#include "game/affairs/advances.h"
#include "game/diplomacy/relations.h"
#include "game/flow/game_turn.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/state/replay_log.h"
#include "game/flow/startup_values.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_creation.h"

namespace game {

namespace {

// Replay kind of a destroyed civilization; 0x40 is the same embassy bit as kRelationEmbassy.
constexpr int16_t kReplayDestroyed = 13;
constexpr int16_t kEmbassy = 0x40;
constexpr int16_t kDespotism = 1;
// Landmass numbers are masked to 0..15 for the per-body tallies.
constexpr int16_t kBodyCount = 16;

bool in_mask(int16_t mask, int16_t s) {
    return (mask >> s) & 1;
}

// Copies at most size - 1 characters and always terminates, so longer names are cut.
void copy_name(char* target, size_t size, const char* text) {
    std::strncpy(target, text, size - 1);
    target[size - 1] = '\0';
}

// Plural = the stored plural, or the adjective + "s".
void copy_plural(char* target, size_t size, const NationRule& nation) {
    if (nation.plural[0] != '\0') {
        copy_name(target, size, nation.plural);
        return;
    }
    copy_name(target, size, nation.adjective);
    size_t length = std::strlen(target);
    // Adds the s only when it fits: "Roman" becomes "Romans", but a name already filling size - 1
    // characters stays without it.
    if (length + 1 < size) {
        target[length] = 's';
        target[length + 1] = '\0';
    }
}

void reset_slot(int16_t s) {
    GameState& g = game_state;
    g.spaceship_colonists[s] = 0;
    g.historian_points[s] = 0;
    g.advance_count[s] = 0;
    g.research_progress[s] = 0;
    g.treasury[s] = 0;
    g.city_count[s] = 0;
    g.military_unit_count[s] = 0;
    g.score_tally[s] = 0;
    g.government[s] = kDespotism;
    g.tax_rate[s] = 4;
    g.science_rate[s] = 4;
    g.territory_blocks[s] = 1;
    g.settlers_count[s] = 1;
    g.last_contact_turn[s] = -1;
    for (int16_t i = 0; i < 16; ++i) g.continent_policy[s][i] = 0;
    for (int16_t a = 0; a < kAdvanceCount; ++a) g.advance_source[s][a] = -1;
    for (UnitRecord& unit : g.units[s]) {
        unit.type = -1;
        unit.flags = 0;
    }
    // Relation words are cleared in both directions, so no civilization keeps contact or a treaty
    // with the new one.
    for (int16_t t = 0; t < kSlotCount; ++t) {
        g.diplomacy[s][t] = 0;
        g.diplomacy[t][s] = 0;
    }
    for (uint16_t& word : g.advance_bits[s]) word = 0;
    // Only the human player's known map is wiped.
    if (s == g.human_player) {
        for (int16_t y = 0; y < kMapHeight; ++y)
            for (int16_t x = 0; x < kMapWidth; ++x) set_known_map(x, y, 0);
    }
    // The goal list of the computer strategy: every entry empty.
    for (int16_t i = 0; i < 16; ++i) {
        g.goal_kind[s][i] = -1;
        g.goal_priority[s][i] = 0;
        g.goal_x[s][i] = -1;
        g.goal_y[s][i] = -1;
    }
}

bool nation_in_use(int16_t e, int16_t except) {
    for (int16_t t = 0; t < kSlotCount; ++t)
        if (t != except && game_state.nation_of_player[t] == e) return true;
    return false;
}

// True when the slot's alternate bit matches e's half: e 8..15 with the bit set, or e 0..7 with it
// clear. For example, e 9 with the bit set gives true.
bool partner_used(int16_t s, int16_t e) {
    bool alternate = in_mask(game_state.alternate_nation_mask, s);
    return (e > 7 && alternate) || (e < 8 && !alternate);
}

struct Candidate {
    int16_t x = 0;
    int16_t y = 0;
    int16_t attempts = 0;
};

bool refused(int16_t s, int16_t x, int16_t y, int16_t j, const int16_t* cities_on_body) {
    const GameState& g = game_state;
    // d starts as the distance to the nearest city, which nearest_city leaves in last_distance, or
    // 30 when there is none.
    int16_t d = nearest_city(x, y) < 0 ? int16_t(30) : last_distance;
    // On turn 0, the first units of the slots set up earlier also count as neighbours.
    if (g.turn == 0) {
        for (int16_t t = 0; t < s; ++t) {
            const UnitRecord& first = g.units[t][0];
            if (first.type == -1) continue;
            int16_t e = distance(x, first.x, y, first.y);
            if (e < d) d = e;
        }
    }
    int16_t terrain = terrain_at(x, y);
    if (terrain == kOcean) return true;
    // The thresholds loosen with attempt j. Land value needs 12 at first and 10 from attempt 64.
    // Distance needs 10, then 9 from attempt 64. The landmass site count of 32 is lowered by turn
    // / 16 and j / 64.
    if (land_value_at(x, y) < 12 - j / 32) return true;
    if (d < 10 - j / 64) return true;
    int16_t body = int16_t(landmass_at(x, y) & (kBodyCount - 1));
    if (g.site_counts[body] < 32 - g.turn / 16 - j / 64) return true;
    // From year 1 on, a landmass that already holds an active civilization's city is refused.
    if (g.year >= 1 && cities_on_body[body] > 0) return true;
    return has_hut(terrain, x, y);
}

// The search for a start square; `attempts` ends at kStartSearchAttempts
// when the nation's pair partner is already in use after turn 0.
Candidate search_start(int16_t s, int16_t e, const int16_t* cities_on_body) {
    const GameState& g = game_state;
    Candidate c;
    for (;;) {
        ++c.attempts;
        // The Earth map at turn 0 gives each nation its fixed start on the first attempt.
        if (earth_map && g.turn == 0 && e >= 0 && e < kNationCount) {
            c.x = kNations[e].earth_start_x;
            c.y = kNations[e].earth_start_y;
            return c;
        }
        c.x = int16_t(random(64) + 8);
        c.y = int16_t(random(34) + 8);
        // After turn 0, when partner_used holds, the candidate returns at once with attempts set
        // to kStartSearchAttempts.
        if (g.turn != 0 && partner_used(s, e)) {
            c.attempts = kStartSearchAttempts;
            return c;
        }
        // Past the limit the last candidate stands, for every slot: a poor
        // map never keeps the game searching.
        if (c.attempts > kStartSearchAttempts) return c;
        if (!refused(s, c.x, c.y, c.attempts, cities_on_body)) return c;
    }
}

void delete_barbarians_near(int16_t x, int16_t y) {
    // Removes every slot 0 unit within distance 8 of the start.
    for (int16_t u = 0; u < kUnitsPerSlot; ++u) {
        const UnitRecord& unit = game_state.units[0][u];
        if (unit.type == -1) continue;
        if (distance(x, unit.x, y, unit.y) <= 8) delete_unit(0, u);
    }
}

bool owns_city(int16_t s) {
    for (const CityRecord& city : game_state.cities)
        if (city.status != -1 && city.owner == s) return true;
    return false;
}

}  // namespace

int16_t set_up_civilization(int16_t s) {
    GameState& g = game_state;
    // An out-of-range slot is refused. The human player after turn 0 is left as it is and gets its
    // slot number back.
    if (s < 0 || s >= kSlotCount) return 0;
    if (s == g.human_player && g.turn != 0) return s;

    reset_slot(s);

    // Cities of inactive owners are left out of the per-body counts that refused uses.
    int16_t cities_on_body[kBodyCount] = {};
    for (const CityRecord& city : g.cities) {
        if (city.status == -1 || !in_mask(g.active_player_mask, city.owner & 7)) continue;
        ++cities_on_body[landmass_at(city.x, city.y) & (kBodyCount - 1)];
    }

    // A civilization arriving after turn 0 may receive each advance the human player knows. The
    // advance's first learner must be an active civilization other than slot 0, s or the human
    // player, and each such advance is given when random(2) is 0.
    if (g.turn != 0) {
        int16_t human = g.human_player;
        for (int16_t a = 0; a < kAdvanceCount; ++a) {
            if (!has_advance(human, a)) continue;
            int16_t first = int16_t(g.advance_first_learner[a] & 7);
            if (first == 0 || first == s || first == human) continue;
            if (!in_mask(g.active_player_mask, first)) continue;
            if (random(2) == 0) acquire_advance(s, a, s);
        }
    }

    // Slot 0 and inactive slots get only the reset and the cleared tallies.
    if (s > 0 && in_mask(g.active_player_mask, s)) {
        bool human = s == g.human_player;
        int16_t previous = g.nation_of_player[s];
        int16_t e = previous;
        // The human player keeps its nation. A computer slot at turn 0 draws until e % 8 == s and
        // no other slot holds e, so slot 3 gets 3 or 11. Later it takes the partner e ^ 8, so 3
        // becomes 11.
        if (!human) {
            if (g.turn != 0) {
                e = int16_t(e ^ 8);
            } else {
                do {
                    e = random(16);
                } while (e % 8 != s || nation_in_use(e, s));
            }
        }
        // An out-of-range nation falls back to the slot number.
        if (e < 0 || e >= kNationCount) e = s;
        g.nation_of_player[s] = e;

        Candidate start = search_start(s, e, cities_on_body);
        if (!human) {
            // Example: civility 1 gives science 4 and tax 5, and the two always sum to 9.
            g.science_rate[s] = int16_t(kNations[e].civility + 3);
            g.tax_rate[s] = int16_t(9 - g.science_rate[s]);
        }
        // A computer slot is accepted while turn <= 350 - 50 * difficulty (turn 250 at difficulty
        // 2) and the search took at most 1999 attempts. The human player is always accepted.
        bool accepted = (350 - 50 * g.difficulty >= g.turn && start.attempts <= 1999) || human;
        // A refused slot keeps its old nation and leaves the active mask. When only slot 0 and the
        // human player remain, the game ends as a conquest.
        if (!accepted) {
            g.nation_of_player[s] = previous;
            g.active_player_mask = int16_t(g.active_player_mask & ~(1 << s));
            if (g.active_player_mask == (1 | (1 << g.human_player))) {
                conquest_won = true;
                game_end_code = 1;
            }
            return 0;
        }

        const NationRule& nation = kNations[e];
        copy_name(g.leader_names[s], sizeof g.leader_names[s], nation.leader);
        // The human player's own adjective and plural stay when already set.
        if (!(human && g.people_adjectives[s][0] != '\0')) {
            copy_name(g.people_adjectives[s], sizeof g.people_adjectives[s], nation.adjective);
            copy_plural(g.people_plural_names[s], sizeof g.people_plural_names[s], nation);
        }

        set_square_owner(s, start.x, start.y);
        create_unit(s, kSettlers, start.x, start.y);
        g.capital_x[s] = start.x;
        delete_barbarians_near(start.x, start.y);
        g.advance_count[s] = 1;
    }

    // Unit tallies are cleared for every slot that was not refused, slot 0 included.
    for (int16_t t = 0; t < kUnitTypeCount; ++t) {
        g.units_lost[s][t] = 0;
        g.units_active[s][t] = 0;
        g.units_in_production[s][t] = 0;
    }
    return 1;
}

int16_t start_score(int16_t s) {
    const GameState& g = game_state;
    const UnitRecord& unit = g.units[s][0];
    if (unit.type == -1) return -1;
    int16_t x = unit.x, y = unit.y;
    int16_t body = landmass_at(x, y);
    int16_t nearest = 999;
    // nearest is the distance to the closest other first unit on the same landmass, or 999 when
    // there is none.
    for (int16_t t = 0; t < kSlotCount; ++t) {
        if (t == s) continue;
        const UnitRecord& other = g.units[t][0];
        if (other.type == -1 || landmass_at(other.x, other.y) != body) continue;
        int16_t d = distance(x, other.x, y, other.y);
        if (d < nearest) nearest = d;
    }
    int16_t score = 0;
    // A start alone on its landmass scores +4, a nearest rival 20 or more away +2, and one 10..19
    // away +1.
    if (nearest == 999)
        score = int16_t(score + 4);
    else if (nearest >= 20)
        score = int16_t(score + 2);
    else if (nearest >= 10)
        score = int16_t(score + 1);
    int16_t rivers = 0, grassland = 0;
    for (int16_t dy = -1; dy <= 1; ++dy) {
        for (int16_t dx = -1; dx <= 1; ++dx) {
            // x wraps around the map's width, and squares off the top or bottom are skipped.
            int16_t sx = int16_t(x + dx);
            if (sx < 0) sx = int16_t(sx + kMapWidth);
            if (sx >= kMapWidth) sx = int16_t(sx - kMapWidth);
            int16_t sy = int16_t(y + dy);
            if (!is_on_map(sx, sy)) continue;
            int16_t terrain = terrain_at(sx, sy);
            if (terrain == kRiver) ++rivers;
            if (terrain == kGrassland) ++grassland;
        }
    }
    // Two rivers in the 3x3 block give +2; failing that, three grassland squares give +1.
    if (rivers >= 2)
        score = int16_t(score + 2);
    else if (grassland >= 3)
        score = int16_t(score + 1);
    // The landmass size is counted in fifties: 200 or more gives +2, and 100..199 gives +1.
    int16_t size = int16_t(body_size_at(x, y) / 50);
    if (size >= 4)
        score = int16_t(score + 2);
    else if (size >= 2)
        score = int16_t(score + 1);
    return score;
}

void balance_starts() {
    const GameState& g = game_state;
    int16_t scores[kSlotCount];
    // best starts at 0, so it never drops below zero when every start scores -1.
    int16_t best = 0;
    for (int16_t s = 0; s < kSlotCount; ++s) {
        scores[s] = -1;
        if (s == 0 || !in_mask(g.active_player_mask, s)) continue;
        scores[s] = start_score(s);
        if (scores[s] > best) best = scores[s];
    }
    for (int16_t s = 1; s < kSlotCount; ++s) {
        int16_t score = scores[s];
        if (score < 0) continue;
        // Example: best 7 and score 2 differ by 5, so the slot gets a second settler, counts as 5,
        // then discovers 2 advances. A score of 5 just gets 2 advances.
        if (best - score > 3) {
            score = int16_t(score + 3);
            const UnitRecord& first = g.units[s][0];
            create_unit(s, kSettlers, first.x, first.y);
        }
        for (int16_t i = score; i < best; ++i) discover(s, 0);
    }
}

void civilization_destroyed(int16_t victim, int16_t destroyer) {
    GameState& g = game_state;
    // Only a computer civilization other than slot 0 that has no city left is destroyed.
    if (victim <= 0 || victim >= kSlotCount || victim == g.human_player) return;
    if (destroyer < 0 || destroyer >= kSlotCount) return;
    if (owns_city(victim)) return;

    clear_message();
    append_message(g.people_adjectives[victim]);
    append_message("\ncivilization\ndestroyed\nby ");
    append_message(g.people_plural_names[destroyer]);
    append_message("!\n");
    // The advisor depends on whether the human player was the destroyer or holds an embassy with
    // the victim.
    if (destroyer == g.human_player)
        dialog_advisor = 3;
    else if (g.diplomacy[g.human_player][victim] & kEmbassy)
        dialog_advisor = 5;
    else
        dialog_advisor = 2;
    // Without a message box the announcement is skipped and the destruction goes on.
    if (game_links().message_box_saved) game_links().message_box_saved(message_buffer, 100, 80);

    // Treaties end before the units go, and each ended peace logs its own war event.
    settle_relations(victim);
    add_replay_event(kReplayDestroyed, 2, victim, destroyer, 0, 0);
    for (int16_t u = 0; u < kUnitsPerSlot; ++u)
        if (g.units[victim][u].type != -1) delete_unit(victim, u);
    // The victim's bit is cleared from every visibility byte.
    uint8_t keep = uint8_t(~(1u << victim));
    for (uint8_t& seen : g.visibility_map) seen &= keep;
    // The slot is set up anew. If that set-up is refused, the slot leaves the active mask, which
    // can end the game.
    set_up_civilization(victim);
}

}  // namespace game
