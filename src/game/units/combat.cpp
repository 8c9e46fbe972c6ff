/*
 * Decides and carries out attacks. attack_step asks attack_refusal whether the move is an attack
 * at all and lets a human confirm a weakened one. It then picks the defender with best_defender
 * and calls resolve_battle; afterwards it charges moves and, after a won attack on a city, shrinks
 * or destroys that city. resolve_battle takes its figures from battle_figures, applies
 * fight_attack's handicaps and draws one number per side, or a second pair for a barbarian raid.
 * It then shows the battle, marks both civilizations as having fought, and deletes the loser's
 * unit or whole stack. kBattleEstimate stops after battle_figures and changes nothing.
 */
#include "game/units/combat.h"

#include <string>

#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/city_removal.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_creation.h"
#include "game/units/unit_display.h"
#include "game/units/unit_links.h"
#include "game/units/unit_moves.h"
#include "game/units/unit_squares.h"

namespace game {

namespace {

constexpr int16_t kFighter = 14;
constexpr int16_t kBomber = 15;
constexpr int16_t kSubmarine = 22;
constexpr int16_t kBarbarianLeader = 26;
constexpr int16_t kWallBreakerAttack = 12;  // artillery and bombers ignore walls
constexpr uint32_t kPalace = 0x01;
constexpr uint32_t kCityWalls = 0x80;
constexpr int16_t kRoleTransport = 5;
// Gold paid for killing the barbarian leader, added through add_gold so the treasury stays capped.
constexpr int16_t kRansom = 100;
constexpr int16_t kTreasuryCeiling = 32767;
constexpr int16_t kSoundBomber = 43;
constexpr int16_t kSoundHumanWins = 38;
constexpr int16_t kSoundHumanWinsStrong = 40;
constexpr int16_t kSoundOtherWins = 39;
constexpr int16_t kSoundOtherWinsStrong = 41;

// Terrain defence is counted in halves; a square with no terrain row counts as 2, a factor of one.
int16_t terrain_defence(int16_t x, int16_t y) {
    const int16_t row = terrain_row_at(x, y);
    return row >= 0 ? kTerrain[row].defence_halves : 2;
}

// The defence score of `best_defender`; -1 for a unit that does not count.
int32_t defence_score(const UnitRecord& unit) {
    // A unit without a valid rule scores -1, the same as best_defender's starting figure, so it
    // never displaces that function's first candidate. Land example: defence 2, fortified, terrain
    // of 3 halves gives 3*2*3*8 = 144, and 216 as a veteran. A sea or air unit of defence 2 scores
    // 32.
    if (unit_rule_type(unit) < 0) return -1;
    const UnitTypeRecord& rule = unit_rule(unit);
    const bool at_sea = terrain_at(unit.x, unit.y) == kOcean;
    int32_t score;
    if (rule.domain == kDomainLand) {
        // A land unit on ocean is aboard a ship and does not defend.
        if (at_sea) return -1;  // carried aboard a ship
        score = int32_t((unit.flags & kUnitFortified) ? 3 : 2) * rule.defence *
                terrain_defence(unit.x, unit.y) * 8;
    } else {
        score = int32_t(rule.defence) * 16;
    }
    if (unit.flags & kUnitVeteran) score += score / 2;
    return score;
}

// Counts the live cities of exactly this slot; battle_figures uses it to spare a civilization's
// last city from barbarians.
int16_t cities_owned(int16_t player) {
    int16_t count = 0;
    for (const CityRecord& city : game_state.cities)
        if (city.status != -1 && city.owner == player) ++count;
    return count;
}

// The sum is formed in 32 bits so a large amount cannot wrap before the cap at 32767.
int16_t add_gold(int16_t treasury, int32_t amount) {
    const int32_t sum = int32_t(treasury) + amount;
    return int16_t(sum > kTreasuryCeiling ? kTreasuryCeiling : sum);
}

void battle_display(int16_t a, int16_t u, int16_t d, int16_t v, bool won, int16_t winner,
                    int16_t winner_type) {
    const UnitRecord& attacker = unit_record(a, u);
    const UnitRecord& defender = unit_record(d, v);
    // A battle where neither side is human, and the human player sees neither unit, is resolved
    // silently.
    if (!is_human(a) && !is_human(d) && !seen_by_human(attacker) && !seen_by_human(defender))
        return;
    screen_ensure_visible(defender.x, defender.y);
    const UnitTypeRecord& rule = game_state.unit_types[winner_type];
    // A strong winner (attack 5 or more, or defence 3 or more) picks the louder sound of each
    // pair; a bomber's win overrides both pairs.
    const bool strong = rule.attack >= 5 || rule.defence >= 3;
    int16_t sound;
    if (won && unit_rule_type(attacker) == kBomber)
        sound = kSoundBomber;
    else if (is_human(winner))
        sound = strong ? kSoundHumanWinsStrong : kSoundHumanWins;
    else
        sound = strong ? kSoundOtherWinsStrong : kSoundOtherWins;
    play_game_sound(sound, 0);
    // The battle callback is optional. It receives the attacker, the defender's square, the
    // loser's square and the chosen sound.
    if (unit_screens().battle) {
        const UnitRecord& loser = won ? defender : attacker;
        unit_screens().battle(BattleView{a, u, defender.x, defender.y, loser.x, loser.y, sound});
    }
}

void battle_diplomacy(int16_t a, int16_t d) {
    // Relations are kept per ordered pair, and both entries get kRelationFought.
    int16_t& forward = game_state.diplomacy[a & 7][d & 7];
    int16_t& backward = game_state.diplomacy[d & 7][a & 7];
    forward = int16_t(forward | kRelationFought);
    backward = int16_t(backward | kRelationFought);
    // Any fight in which neither side is slot 0, the barbarians, restarts the peace_turns count.
    if (a != 0 && d != 0) game_state.peace_turns = 0;
    // peace is read before any bit is cleared or the treaty is cancelled, so a treaty held in
    // either direction still counts.
    const bool peace = ((forward | backward) & kRelationPeace) != 0;
    // A human defender is warned when its own entry toward the attacker holds peace, or when the
    // attacker's entry carries the sneak-attack bit. That bit is then cleared.
    if (is_human(d) && ((backward & kRelationPeace) || (forward & kRelationSneakAttack))) {
        const std::string text = "Sneak attack by\n" + civ_adjective(a) + " forces!\n";
        screen_message(text.c_str(), 80, 64, kAdvisorDefenseMinister);
        forward = int16_t(forward & ~kRelationSneakAttack);
    }
    if (peace) {
        if (is_human(a) || is_human(d)) {
            const std::string text =
                civ_plural(d) + " cancel\npeace treaty\nwith " + civ_plural(a) + ".\n";
            screen_message(text.c_str(), 80, 64, kAdvisorForeignMinister);
        }
        // A human attacker who breaks a peace is marked as betrayed in the defender's entry before
        // the treaty is cancelled.
        if (is_human(a)) backward = int16_t(backward | kRelationBetrayed);
        cancel_treaty(a, d, kRelationPeace);
    }
    if (is_human(a)) backward = int16_t(backward & ~kRelationSneakAttack);
}

// After the last defender of a city fell: the units around wake, and the
// computer civilizations at war with its human owner send their loaded
// transports.
void rally_to_city(int16_t x, int16_t y, int16_t owner) {
    // The first loop wakes every non-human unit on the nine offsets around (x, y). Transports are
    // sent only toward a human-owned city. Each computer civilization from slot 1 on that is not
    // at peace with the human sends its transports that are at sea, carry at least one land unit,
    // and lie within 3 x moves of the city. A transport of 3 moves answers from up to 9 squares
    // away.
    const int16_t human = game_state.human_player;
    for (int16_t i = 0; i < 9; ++i) {
        int16_t sx, sy;
        if (!offset_square(x, y, i, sx, sy)) continue;
        for (int16_t c = 0; c < kSlotCount; ++c) {
            if (c == human) continue;
            for (int16_t u = 0; u < kScratchUnit; ++u) {
                const UnitRecord& unit = game_state.units[c][u];
                if (unit.type != -1 && unit.x == sx && unit.y == sy) wake_unit(c, u);
            }
        }
    }
    if (owner != human) return;
    for (int16_t c = 1; c < kSlotCount; ++c) {
        if (c == human || at_peace(c, human)) continue;
        for (int16_t u = 0; u < kScratchUnit; ++u) {
            UnitRecord& ship = game_state.units[c][u];
            if (unit_rule_type(ship) < 0) continue;
            const UnitTypeRecord& rule = unit_rule(ship);
            if (rule.role != kRoleTransport || terrain_at(ship.x, ship.y) != kOcean) continue;
            if (count_domain_in_stack(c, u, kDomainLand) == 0) continue;
            if (distance(ship.x, x, ship.y, y) > 3 * rule.moves) continue;
            ship.goto_x = uint8_t(x);
            ship.goto_y = uint8_t(y);
        }
    }
}

// Adds n to the [killer][victim] kill tally; both indices are masked with & 7.
void count_kills(int16_t killer, int16_t victim, int16_t n) {
    int16_t& kills = game_state.unit_kills[killer & 7][victim & 7];
    kills = int16_t(kills + n);
}

// The whole defending ring dies; returns how many units it held.
int16_t destroy_stack(int16_t player, int16_t unit) {
    int16_t ring[kUnitsPerSlot];
    const int16_t count = take_ring(player, unit, ring);
    for (int16_t i = 0; i < count; ++i)
        if (unit_record(player, ring[i]).type != -1) delete_unit(player, ring[i]);
    return count;
}

}  // namespace

// Attack starts at 8 x A. Defence is terrain halves x D x 8 in a fortress, x 6 when fortified and
// x 4 otherwise. On terrain of 2 halves with D 3 that gives 48, 36 or 24. City walls replace this
// with halves x D x 12 (72 here), unless the attacker's attack is 12 or the defender flies.
BattleFigures battle_figures(int16_t a, int16_t u, int16_t d, int16_t v) {
    const UnitRecord& attacker = unit_record(a, u);
    const UnitRecord& defender = unit_record(d, v);
    const UnitTypeRecord& at = unit_rule(attacker);
    const UnitTypeRecord& dt = unit_rule(defender);
    const int16_t x = defender.x, y = defender.y;
    const int16_t tdef = terrain_defence(x, y);
    const bool fortress = has_fortress(x, y);
    const bool city_square = has_city(x, y);
    BattleFigures f{};
    f.stack_dies = !city_square && !fortress;
    int16_t attack = int16_t(8 * at.attack);
    int16_t defence;
    if (fortress)
        defence = int16_t(tdef * dt.defence * 8);
    else if (defender.flags & kUnitFortified)
        defence = int16_t(tdef * dt.defence * 12 / 2);
    else
        defence = int16_t(tdef * dt.defence * 4);
    // Barbarians attack at (difficulty + 1)/4 strength against the human player and at half
    // strength against anyone else. Difficulty 1 gives half strength and difficulty 3 full
    // strength.
    if (a == 0)
        attack =
            is_human(d) ? int16_t(attack * (game_state.difficulty + 1) / 4) : int16_t(attack / 2);
    // Air and sea defenders ignore terrain and fortification: 8 x D, the same as an unfortified
    // land unit on 2-half terrain. This comes before the walls test, so a sea unit in a walled
    // city still gets the walls figure.
    if (dt.domain == kDomainAir || dt.domain == kDomainSea) defence = int16_t(8 * dt.defence);
    if (city_square) {
        const int16_t city = city_index_at(x, y);
        const CityRecord* record = city >= 0 ? &game_state.cities[city] : nullptr;
        const uint32_t buildings = record ? record->buildings : 0;
        if ((buildings & kCityWalls) && at.attack != kWallBreakerAttack && dt.domain != kDomainAir)
            defence = int16_t(tdef * dt.defence * 12);
        if (a == 0) {
            // A barbarian attack on a civilization's only city gets attack 0, and a palace halves
            // it.
            if (record && cities_owned(record->owner) == 1) attack = 0;
            if (buildings & kPalace) attack = int16_t(attack / 2);
            f.city_raid = true;
        }
        const bool from_sea = terrain_at(attacker.x, attacker.y) == kOcean;
        // A city loses size only when it has no walls, the attacker is not on ocean, and it is not
        // a human defender on difficulty 0.
        f.city_size_loss =
            !(buildings & kCityWalls) && !from_sea && !(game_state.difficulty == 0 && is_human(d));
    }
    if (attacker.flags & kUnitVeteran) attack = int16_t(attack + attack / 2);
    if (defender.flags & kUnitVeteran) defence = int16_t(defence + defence / 2);
    const int16_t moves = attacker.moves_left;
    // Moves are counted in thirds. An attacker with 1 third left strikes at a third of its
    // strength, so 24 becomes 8, and with 0 left it strikes at 0.
    if (moves < 3) attack = int16_t(moves * attack / 3);
    f.attack = attack;
    f.defence = defence;
    return f;
}

int16_t fight_attack(int16_t a, int16_t d, int16_t attack) {
    // Barbarians already took their handicap in battle_figures, so their attack passes through
    // unchanged.
    if (a == 0) return attack;
    if (game_state.difficulty < 2 && is_human(d)) attack = int16_t(attack / 2);
    if (game_state.difficulty == 0 && is_human(a)) attack = int16_t(attack * 2);
    return attack;
}

int16_t resolve_battle(int16_t a, int16_t u, int16_t d, int16_t v, int16_t mode) {
    // Out-of-range slots or unit indices, or a unit without a rule, return 0 without any change.
    if (a < 0 || a >= kSlotCount || d < 0 || d >= kSlotCount || !is_unit_index(u) ||
        !is_unit_index(v))
        return 0;
    UnitRecord& attacker = unit_record(a, u);
    UnitRecord& defender = unit_record(d, v);
    if (unit_rule_type(attacker) < 0 || unit_rule_type(defender) < 0) return 0;
    const BattleFigures f = battle_figures(a, u, d, v);
    int16_t attack = f.attack;
    const int16_t defence = f.defence;
    // The estimate skips fight_attack and returns before any state changes: A 24 against D 8 gives
    // 8*24/9 = 21.
    if (mode == kBattleEstimate) return int16_t(8 * attack / (defence + 1));

    attack = fight_attack(a, d, attack);
    // The treaty question comes before any draw. Declining clears the go-to and returns -1 with
    // both units untouched.
    if (is_human(a) && confirm_treaty_break(d) < 0) {
        attacker.goto_x = kNoneByte;
        return -1;
    }
    // The attacker's number is drawn first.
    int16_t ra = random(attack);
    int16_t rd = random(defence);
    // The comparison is strict, so equal draws go to the defender.
    bool won = ra > rd;
    // A barbarian city raid must win twice. The second draw undoes the win only when the
    // attacker's number is strictly smaller, so a tie keeps it.
    if (won && f.city_raid) {
        ra = random(attack);
        rd = random(defence);
        if (ra < rd) won = false;
    }
    const int16_t winner = won ? a : d;
    // Types and the defender's square are read now, before any deletion frees the records.
    const int16_t winner_type = unit_rule_type(won ? attacker : defender);
    const int16_t attacker_type = unit_rule_type(attacker);
    const int16_t defender_type = unit_rule_type(defender);
    const int16_t dx = defender.x, dy = defender.y;
    battle_display(a, u, d, v, won, winner, winner_type);
    battle_diplomacy(a, d);

    // A nuclear attacker counts as a win whatever the draw. The callback does the damage, and the
    // unit is then deleted unless the callback already freed it.
    if (attacker_type == kNuclear) {
        unit_links().nuclear_attack(a, u, dx, dy);
        if (unit_record(a, u).type != -1) delete_unit(a, u);
        return 1;
    }
    if (!won) {
        // A lost attacker is deleted, and the defender has a 1 in 2 chance of becoming a veteran.
        count_kills(d, a, 1);
        delete_unit(a, u);
        if (random(2) == 0) defender.flags = uint8_t(defender.flags | kUnitVeteran);
        return 0;
    }
    if (d == 0 && defender_type == kBarbarianLeader) {
        game_state.treasury[a & 7] = add_gold(game_state.treasury[a & 7], kRansom);
        if (is_human(a)) screen_help_note("*LEADER");
    }
    // Outside cities and fortresses the whole ring dies and each unit in it counts as a kill. The
    // message appears only when more than one unit died and a human side is involved.
    if (f.stack_dies) {
        const int16_t dead = destroy_stack(d, v);
        count_kills(a, d, dead);
        if (dead > 1 && (is_human(a) || is_human(d))) {
            const std::string text = std::to_string(dead) + " units destroyed.\n";
            screen_message(text.c_str(), 80, 64, kAdvisorNone);
        }
    } else {
        count_kills(a, d, 1);
        delete_unit(d, v);
        // In a city or fortress only the defender dies. If that leaves a city square empty,
        // rally_to_city runs for the square's owner.
        if (has_city(dx, dy) && unit_at(dx, dy) < 0) rally_to_city(dx, dy, square_owner_at(dx, dy));
    }
    // A winning attacker has a 1 in 2 chance of becoming a veteran.
    if (random(2) == 0) attacker.flags = uint8_t(attacker.flags | kUnitVeteran);
    return 1;
}

int16_t best_defender(int16_t player, int16_t unit) {
    // Bad indices return the unit unchanged. The strict > keeps the first of equal scores, and
    // because the start score is -1, a stack in which no unit counts returns the unit passed in.
    if (player < 0 || player >= kSlotCount || !is_unit_index(unit)) return unit;
    int16_t best = unit;
    int32_t best_score = -1;
    for_each_in_stack(player, unit, [&](int16_t at) {
        const int32_t score = defence_score(unit_record(player, at));
        if (score > best_score) {
            best_score = score;
            best = at;
        }
    });
    return best;
}

int16_t best_defender_on_square(int16_t player, int16_t unit) {
    if (player < 0 || player >= kSlotCount || !is_unit_index(unit)) return unit;
    const UnitRecord& self = unit_record(player, unit);
    int16_t best = unit;
    // Starting at 0 means a unit scoring 0 or -1 never replaces the passed unit. The scan covers
    // every record of the player on the square, not just one ring.
    int32_t best_score = 0;
    for (int16_t i = 0; i < kUnitsPerSlot; ++i) {
        const UnitRecord& other = game_state.units[player][i];
        if (other.type == -1 || other.x != self.x || other.y != self.y) continue;
        const int32_t score = defence_score(other);
        if (score > best_score) {
            best_score = score;
            best = i;
        }
    }
    return best;
}

const char* attack_refusal(int16_t player, int16_t unit, int16_t tx, int16_t ty, int16_t d,
                           int16_t v) {
    const UnitRecord& self = unit_record(player, unit);
    const int16_t type = unit_rule_type(self);
    // A unit without a rule is refused silently.
    if (type < 0) return "";
    const UnitTypeRecord& rule = unit_rule(self);
    const bool to_ocean = terrain_at(tx, ty) == kOcean;
    if (rule.domain == kDomainLand && to_ocean) return "";  // not an attack at all
    // A land unit standing on ocean is aboard a ship and gets the amphibious note.
    if (rule.domain == kDomainLand && terrain_at(self.x, self.y) == kOcean) return "*AMPHIB";
    // Submarines attack only at sea, computer units of attack 0 never attack, and diplomats never
    // attack; all of these refusals are silent.
    if ((!to_ocean && type == kSubmarine) || (!is_human(player) && rule.attack == 0) ||
        type == kDiplomat)
        return "";
    // The defender checked is the one best_defender would pick. If it flies and is not in a city,
    // only fighters may attack it.
    const UnitRecord& defender = unit_record(d, best_defender(d, v));
    if (unit_rule_type(defender) >= 0 && unit_rule(defender).domain == kDomainAir &&
        !has_city(tx, ty) && type != kFighter)
        return "*FIGHTER";
    // A computer unit with fewer than 2 thirds of a move left does not attack, so its attacks
    // never run below 2/3 strength.
    if (!is_human(player) && self.moves_left < 2) return "";
    return nullptr;
}

// The direction parameter is not used.
void attack_step(int16_t player, int16_t unit, int16_t, int16_t tx, int16_t ty, int16_t d,
                 int16_t v) {
    UnitRecord& self = unit_record(player, unit);
    // A null refusal means attack. A non-empty key is shown to a human and clears the go-to; an
    // empty one returns and leaves the go-to as it is.
    if (const char* refusal = attack_refusal(player, unit, tx, ty, d, v)) {
        if (*refusal) {
            if (is_human(player)) screen_error_note(refusal);
            self.goto_x = kNoneByte;
        }
        return;
    }
    // A human attacker with less than a full move is asked first. Any answer but 1, the Attack
    // option, cancels and clears the go-to.
    if (self.moves_left < 3 && is_human(player)) {
        const std::string text =
            "Attack at\n" + std::to_string(self.moves_left) + "/3 strength?\n Cancel\n Attack\n";
        if (screen_message(text.c_str(), 80, 64, kAdvisorNone) != 1) {
            self.goto_x = kNoneByte;
            return;
        }
    }
    if (is_human(d)) screen_ensure_visible(tx, ty);
    const int16_t defender = best_defender(d, v);
    const int16_t attacker_type = unit_rule_type(self);
    // The figures are taken before the battle because the defender may be deleted; only
    // city_size_loss is used afterwards.
    const BattleFigures f = battle_figures(player, unit, d, defender);
    // counting_units_lost is raised only for battles involving the human player and is lowered as
    // soon as the battle returns.
    counting_units_lost = is_human(player) || is_human(d);
    const int16_t result = resolve_battle(player, unit, d, defender, kBattleFight);
    counting_units_lost = false;
    // The attacker's record is free when it died or detonated.
    const bool alive = self.type != -1;
    if (!alive) return;
    self.goto_x = kNoneByte;
    if (result != 1) return;
    // A battle costs 3 thirds: 5 left becomes 2, and 2 becomes 0. A bomber loses all its moves.
    const int16_t left = int16_t(self.moves_left - 3);
    self.moves_left = uint8_t(left < 0 || attacker_type == kBomber ? 0 : left);
    // A won attack on a city: the city stands, the attacker stays outside.
    const int16_t city = has_city(tx, ty) ? city_index_at(tx, ty) : -1;
    if (city < 0) return;
    CityRecord& record = game_state.cities[city];
    const int16_t owner = record.owner;
    if (!is_human(owner)) record.status = int8_t(record.status | 0x10);
    // The city loses one size when battle_figures allowed it. A city at size 0, whether just
    // reduced or already empty, is then destroyed.
    if (f.city_size_loss && record.size > 0) record.size = uint8_t(record.size - 1);
    if (record.size == 0) {
        // The stack standing in the ruins goes with the city.
        const int16_t left = unit_at(tx, ty);
        // unit_at sets last_found_owner. The stack is destroyed only when it belongs to the city's
        // owner, and this happens before destroy_city, which leaves the units on the square to its
        // caller.
        if (left >= 0 && last_found_owner == owner) destroy_stack(owner, left);
        destroy_city(city, tx, ty);
        unit_links().civilization_destroyed(owner, player);
        // Units still found on the square after the destruction are marked as seen by the human
        // attacker.
        if (is_human(player)) {
            const int16_t found = unit_at(tx, ty);
            if (found >= 0)
                for_each_in_stack(last_found_owner, found, [&](int16_t at) {
                    UnitRecord& seen = unit_record(last_found_owner, at);
                    seen.seen_by_mask = uint8_t(seen.seen_by_mask | (1u << (player & 7)));
                });
        }
    }
    if (is_human(player) || is_human(owner)) {
        // seen_size is refreshed only while the city still exists, that is, while its status is
        // not -1.
        if (record.status != -1) record.seen_size = record.size;
        screen_redraw_square(tx, ty);
    }
    // A computer owner left with no units on the square is asked to replan around it.
    if (unit_at(tx, ty) < 0 && !is_human(owner)) unit_links().replan_continent(owner, tx, ty);
}

}  // namespace game
