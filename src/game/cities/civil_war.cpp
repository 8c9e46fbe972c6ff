/*
 * Splits a civilization in two. civil_war finds an unused slot, tallies the old owner's city sizes
 * per landmass, locates its palace city, and then has the diplomacy link set the slot up as a
 * civilization. After the newcomer is named, the schism is announced and the newcomer receives
 * half the treasury and a copy of the knowledge. Cities then pass over either by whole landmasses
 * or farthest first by distance. Units are moved last, by where they stand and whose city they
 * call home, which relies on the cities having already changed hands, and each side finally gets a
 * palace in its most central city.
 */
#include "game/cities/civil_war.h"

#include <cstdio>
#include <cstring>

#include "game/diplomacy/audience.h"
#include "game/diplomacy/diplomacy_links.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/keyed_text.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/units/city_capture.h"
#include "game/units/unit_creation.h"

namespace game {

namespace {

// Landmass numbers outside 0..15 are counted under landmass 0.
constexpr int kLandmasses = 16;
constexpr uint32_t kPalace = 1u << 0;
constexpr uint8_t kNoCity = 255;
// Cleared on each unit that is remade for the newcomer with its old flags.
constexpr uint8_t kFortifiedFlag = 0x01;
// The advisor shown with the schism message.
constexpr int16_t kForeignMinister = 5;
constexpr int16_t kLoyal = 1, kRebel = 2;

bool is_person(int16_t c) {
    // The human player, or any slot whose bit is set in human_player_mask.
    return c == game_state.human_player || ((game_state.human_player_mask >> c) & 1);
}

int16_t landmass_index(int16_t x, int16_t y) {
    const int16_t l = landmass_at(x, y);
    return l >= 0 && l < kLandmasses ? l : int16_t(0);
}

// The owner of a unit's home city; -1 (nobody's) without one.
int16_t home_owner(uint8_t home) {
    if (home >= kCityCount || game_state.cities[home].status == -1) return -1;
    return game_state.cities[home].owner;
}

// A slot no civilization uses, never the person's.
int16_t free_slot() {
    // Slot 0 is never returned; a slot qualifies only with no military units, no cities and no
    // human at it.
    for (int16_t s = 1; s < kSlotCount; ++s)
        if (game_state.military_unit_count[s] == 0 && game_state.city_count[s] == 0 && !is_person(s))
            return s;
    return -1;
}

void copy_name(char* field, size_t size, const char* text) {
    // The whole field is zeroed first, then the text is written, cut to size - 1 characters plus a
    // terminator.
    std::memset(field, 0, size);
    std::snprintf(field, size, "%s", text);
}

void take_nation(int16_t n, bool new_to_game) {
    GameState& g = game_state;
    const int16_t k = g.nation_of_player[n];
    const int16_t v = n != 7 ? 1 : 0;
    int16_t nation;
    // A slot already in the game flips to the other nation of its pair: for slot 3 holding nation
    // 2, 2 & 1 is 0, so it takes nation 10. Slot 7 has v = 0 and flips whenever its nation is in
    // 0..15.
    if (!new_to_game && (k & v) == 0 && k >= 0 && k <= 15) {
        nation = int16_t(k ^ 8);
    } else {
        // Otherwise a coin toss picks nation n or n + 8, and the second choice is recorded in
        // alternate_nation_mask.
        nation = random(2) != 0 ? n : int16_t(n + 8);
        if (nation >= 8) g.alternate_nation_mask = int16_t(g.alternate_nation_mask | (1 << n));
    }
    g.nation_of_player[n] = nation;
    const NationRule& rule = kNations[nation];
    copy_name(g.leader_names[n], sizeof g.leader_names[n], rule.leader);
    copy_name(g.people_adjectives[n], sizeof g.people_adjectives[n], rule.adjective);
    // A nation without a plural name uses its adjective with an s added.
    const std::string plural = rule.plural[0] ? rule.plural : std::string(rule.adjective) + "s";
    copy_name(g.people_plural_names[n], sizeof g.people_plural_names[n], plural.c_str());
}

void announce(int16_t old, int16_t n) {
    set_substitution_value(0, civ_adjective(old).c_str());
    set_substitution_value(1, civ_adjective(n).c_str());
    clear_message();
    // The message key depends on whether the split civilization is human; a negative result from
    // king_text shows nothing.
    if (king_text(is_person(old) ? "*SCHISM" : "*ESCHISM") < 0) return;
    if (!game_links().message_box) return;
    dialog_advisor = kForeignMinister;
    game_links().message_box(message_buffer, 80, 80);
}

void inherit(int16_t old, int16_t n) {
    GameState& g = game_state;
    // The newcomer gets half, rounded down, and the old owner keeps the rest: a treasury of 101
    // becomes 50 and 51.
    g.treasury[n] = int16_t(g.treasury[old] / 2);
    g.treasury[old] = int16_t(g.treasury[old] - g.treasury[n]);
    g.military_power[n] = int16_t(g.military_power[old] / 2);
    g.research_progress[n] = g.research_progress[old];
    g.advance_count[n] = g.advance_count[old];
    g.government[n] = g.government[old];
    for (int i = 0; i < 5; ++i) g.advance_bits[n][i] = g.advance_bits[old][i];
    // Contact is dated eight turns back and both sides record contact; only the newcomer's word
    // about the old owner is marked betrayed.
    g.last_contact_turn[n] = int16_t(g.turn - 8);
    g.diplomacy[old][n] = int16_t(g.diplomacy[old][n] | kRelationContact);
    g.diplomacy[n][old] = int16_t(g.diplomacy[n][old] | kRelationContact | kRelationBetrayed);
}

// Whole landmasses go when the rebels' share is between half and all of
// the loyal population; returns whether they did.
bool split_by_landmass(int16_t old, int16_t n, const int16_t* tally, int16_t capital_landmass) {
    int16_t side[kLandmasses] = {};
    // The capital's landmass is counted loyal from the start and is not added again in the loop.
    int32_t loyal = tally[capital_landmass], rebels = 0;
    for (int16_t m = 0; m < kLandmasses; ++m) {
        if (tally[m] == 0) continue;
        // Landmasses are dealt in index order: each goes to the rebels until they outnumber the
        // loyal side, and every one after that stays loyal.
        if (rebels > loyal || m == capital_landmass) {
            side[m] = kLoyal;
            if (m != capital_landmass) loyal += tally[m];
        } else {
            side[m] = kRebel;
            rebels += tally[m];
        }
    }
    // Example: with 10 citizens on the capital landmass, landmasses holding 6 and 4 both go rebel
    // for a total of 10; 20 > 10 and 10 <= 10, so the split stands. A lone other landmass of 3
    // fails, since 6 > 10 does not hold, and no city moves.
    if (!(2 * rebels > loyal && rebels <= loyal)) return false;
    for (int16_t c = 0; c < kCityCount; ++c) {
        const CityRecord& city = game_state.cities[c];
        if (city.status != -1 && city.owner == old && side[landmass_index(city.x, city.y)] == kRebel)
            transfer_city(c, old, n);
    }
    return true;
}

// Otherwise the cities farthest from the capital go until the rebels hold a
// third of the people.
void split_by_distance(int16_t old, int16_t n, int16_t cx, int16_t cy) {
    int32_t rebels = 0;
    // citizen_count[old] is not reduced while cities move, so the target stays a third of the
    // starting count: with 30 citizens, cities go until the rebels hold at least 10.
    while (3 * rebels < game_state.citizen_count[old]) {
        // best starts at 1, so cities at distance 0 or 1 are never picked; on equal distances the
        // first city in index order wins.
        int16_t farthest = -1, best = 1;
        for (int16_t c = 0; c < kCityCount; ++c) {
            const CityRecord& city = game_state.cities[c];
            if (city.status == -1 || city.owner != old) continue;
            const int16_t d = distance(city.x, cx, city.y, cy);
            if (d > best) farthest = c, best = d;
        }
        // No city farther than 1 is left, so the split stops short of a third.
        if (farthest < 0) return;
        rebels += game_state.cities[farthest].size;
        transfer_city(farthest, old, n);
    }
}

// A unit made anew for `to` on its square; -1 when the table is full (the
// unit is lost).
int16_t remake(int16_t from, int16_t unit, int16_t to) {
    // The record is copied before deletion. Only type and square carry into the new unit; callers
    // set flags and home city where those are kept.
    const UnitRecord record = game_state.units[from][unit];
    delete_unit(from, unit);
    return create_unit(to, record.type, record.x, record.y);
}

// The units following `first` in its square's ring, read before any change.
int16_t stack_followers(int16_t owner, int16_t first, int16_t* out) {
    int16_t count = 0;
    uint8_t at = game_state.units[owner][first].next_in_stack;
    // Stops at an index at or past kScratchUnit, on returning to first, at an index already
    // listed, or when the list is full.
    while (at < kScratchUnit && at != first && count < kScratchUnit) {
        bool seen = false;
        for (int16_t i = 0; i < count; ++i) seen = seen || out[i] == at;
        if (seen) break;
        out[count++] = at;
        at = game_state.units[owner][at].next_in_stack;
    }
    return count;
}

void move_units(int16_t old, int16_t n) {
    GameState& g = game_state;
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        // A copy, since remaking this unit or its followers rewrites the old table.
        const UnitRecord unit = g.units[old][u];
        if (unit.type < 0) continue;
        const int16_t owner_of_home = home_owner(unit.home_city);
        const int16_t city = city_index_at(unit.x, unit.y);
        int16_t followers[kScratchUnit];
        // Followers are gathered before anything changes, because deleting and creating units
        // alters the next_in_stack links.
        const int16_t count = stack_followers(old, u, followers);
        if (city >= 0) {
            const int16_t city_owner = g.cities[city].owner;
            // In a city, a unit whose home and standing city both went to the newcomer is remade
            // for it, keeping its flags minus fortification. Otherwise a unit whose home belongs
            // elsewhere moves to the city's owner. A homeless unit in an old-owner city stays, and
            // so does a unit whose home owner also owns the city.
            if (owner_of_home == city_owner && city_owner == n) {
                const int16_t made = remake(old, u, n);
                if (made >= 0) g.units[n][made].flags = uint8_t(unit.flags & ~kFortifiedFlag);
            } else if (owner_of_home != city_owner && !(owner_of_home < 0 && city_owner == old)) {
                remake(old, u, city_owner);
            }
        } else if (owner_of_home == n) {
            // Outside cities, a unit homed in a newcomer city claims its square for the newcomer
            // and brings its whole stack along, keeping the leader's flags and home; followers
            // homed elsewhere adopt the leader's home city.
            const uint8_t flags = uint8_t(unit.flags & ~kFortifiedFlag);
            delete_unit(old, u);
            set_square_owner(n, unit.x, unit.y);
            const int16_t made = create_unit(n, unit.type, unit.x, unit.y);
            if (made >= 0) {
                g.units[n][made].flags = flags;
                g.units[n][made].home_city = unit.home_city;
            }
            for (int16_t i = 0; i < count; ++i) {
                const UnitRecord follower = g.units[old][followers[i]];
                if (follower.type < 0) continue;
                const int16_t again = remake(old, followers[i], n);
                if (again < 0) continue;
                g.units[n][again].flags = flags;
                if (home_owner(follower.home_city) != n) g.units[n][again].home_city = unit.home_city;
            }
        } else if (owner_of_home >= 0) {
            // A stack led by a unit homed with another owner stays put, but followers whose home
            // has a different owner take the leader's home city; stacks led by homeless units are
            // left untouched.
            for (int16_t i = 0; i < count; ++i) {
                UnitRecord& follower = g.units[old][followers[i]];
                if (follower.type >= 0 && home_owner(follower.home_city) != owner_of_home)
                    follower.home_city = unit.home_city;
            }
        }
    }
}

// The civilization's most central city becomes its capital; nothing when
// it has none.
void new_capital(int16_t owner, int16_t except) {
    // -1 for the newcomer; for the old owner, the old palace city is passed as the exception.
    const int16_t central = most_central_city(owner, except);
    if (central < 0) return;
    CityRecord& city = game_state.cities[central];
    city.buildings |= kPalace;
    // Only the x coordinate is stored, and civil_war matches palace cities against capital_x.
    game_state.capital_x[owner] = city.x;
}

}  // namespace

// The from slot is not used; the caller reduces its citizen count, as civil_war does after all
// transfers.
void transfer_city(int16_t city, int16_t, int16_t to) {
    if (city < 0 || city >= kCityCount || to < 0 || to >= kSlotCount) return;
    CityRecord& record = game_state.cities[city];
    record.owner = int8_t(to);
    set_square_owner(to, record.x, record.y);
    // Adds to the receiver only; civil_war uses this sum afterwards to reduce the old owner.
    game_state.citizen_count[to] = int16_t(game_state.citizen_count[to] + record.size);
}

int16_t civil_war(int16_t old) {
    GameState& g = game_state;
    // Slot 0 never splits.
    if (old <= 0 || old >= kSlotCount) return 0;
    const int16_t n = free_slot();
    if (n < 0) return 0;

    int16_t tally[kLandmasses] = {};
    int16_t capital = -1, capital_landmass = 0;
    for (int16_t c = 0; c < kCityCount; ++c) {
        const CityRecord& city = g.cities[c];
        if (city.status == -1 || city.owner != old) continue;
        const int16_t l = landmass_index(city.x, city.y);
        tally[l] = int16_t(tally[l] + city.size);
        // Among palace cities the first is taken, unless a later one sits at the recorded capital
        // x.
        if ((city.buildings & kPalace) && (capital < 0 || city.x == g.capital_x[old]))
            capital = c, capital_landmass = l;
    }
    // Without a palace city or the set-up link, nothing happens and 0 is returned.
    if (capital < 0 || !diplomacy_links().set_up_civilization) return 0;

    // A slot beyond competition + 1 counts as new, which makes take_nation pick its nation at
    // random.
    const bool new_to_game = n > g.competition + 1;
    const int16_t bit = int16_t(1 << n);
    // The slot's active bit is cleared around set-up and restored only when set-up returns
    // non-zero; on failure it stays cleared.
    g.active_player_mask = int16_t(g.active_player_mask & ~bit);
    if (diplomacy_links().set_up_civilization(n) == 0) return 0;
    g.active_player_mask = int16_t(g.active_player_mask | bit);

    take_nation(n, new_to_game);
    announce(old, n);
    inherit(old, n);
    // Read before the split; the capital's square is the centre for the distance split and for the
    // recentring below.
    const int16_t cx = g.cities[capital].x, cy = g.cities[capital].y;
    if (!split_by_landmass(old, n, tally, capital_landmass)) split_by_distance(old, n, cx, cy);
    // citizen_count[n] now totals the sizes that transfer_city added, and the old owner loses
    // exactly that.
    g.citizen_count[old] = int16_t(g.citizen_count[old] - g.citizen_count[n]);
    // Runs after the split, so units are judged by the cities' new owners.
    move_units(old, n);

    new_capital(n, -1);
    // A human old owner only has the view recentred on the old capital; a computer old owner gets
    // a new palace city other than the old one.
    if (is_person(old)) {
        if (audience_screens().recentre) audience_screens().recentre(cx, cy);
    } else {
        new_capital(old, capital);
    }
    return 1;
}

}  // namespace game
