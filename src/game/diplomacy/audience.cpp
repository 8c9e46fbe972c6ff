/*
 * Runs an audience between a computer civilization and the human player. `request_audience` asks
 * once whether the emissary is received and keeps the answer in `audience_answer` until
 * `close_audience` resets it, so every later check in the same audience gets that first answer
 * without asking again. `audience` appraises both sides' strength continent by continent, offers
 * an exchange of advances and then, under the conditions it checks, holds the conversation:
 * demands, war or peace, and the human player's threat menu. Text goes through the hooks in
 * `audience_screens()`, using keyed texts filled from four substitution values.
 */
#include "game/diplomacy/audience.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/affairs/advances.h"
#include "game/affairs/affairs_links.h"
#include "game/affairs/government.h"
#include "game/diplomacy/diplomacy_links.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"
#include "game/ui/keyed_text.h"

namespace game {

// kAudienceUnanswered until asked; then 0 when the emissary was received, -1 when refused.
int16_t audience_answer = kAudienceUnanswered;
// Set once the open hook has run, so `close_audience` calls the close hook only after an opening.
bool audience_open = false;

AudienceScreens& audience_screens() {
    static AudienceScreens screens;
    return screens;
}

namespace {

constexpr int16_t kContinents = 15;
constexpr int16_t kWonderGreatWall = 7;
constexpr int16_t kWonderUnitedNations = 18;
constexpr int16_t kSoundThreat = 33;
constexpr int16_t kAsked = 999;
// Substitution value indexes used by the keyed texts.
constexpr int kUs = 0, kThem = 1, kBucks = 2, kReplace1 = 3;

bool valid(int16_t c) {
    return c >= 0 && c < kSlotCount;
}

int16_t nuclear_units(int16_t c) {
    return game_state.units_active[c & 7][kNuclear];
}

bool grudge(int16_t c, int16_t d) {
    return relation_has(c, d, kRelationBetrayed);
}

void set_value(int index, const std::string& text) {
    set_substitution_value(index, text.c_str());
}

void set_number(int index, int32_t value) {
    set_value(index, std::to_string(value));
}

// Returns -1 when no hook is installed, which every caller treats as a refusal or as no choice.
int16_t keyed(const char* key, uint32_t disabled = 0) {
    auto show = audience_screens().keyed;
    return show ? show(key, disabled) : int16_t(-1);
}

void say(const std::string& text) {
    if (audience_screens().say) audience_screens().say(text.c_str());
}

void threat_sound() {
    play_game_sound(kSoundThreat, 0);
}

bool received(int16_t a) {
    return request_audience(a, -1, -1) == 0;
}

// Counts from slot 1, so slot 0 is never included.
int16_t active_others(int16_t a, int16_t h) {
    int16_t count = 0;
    for (int16_t j = 1; j < kSlotCount; ++j)
        if (j != a && j != h && ((game_state.active_player_mask >> j) & 1)) ++count;
    return count;
}

// The last advance `from` knows and `to` does not; -1 none.
int16_t last_advance_lacking(int16_t to, int16_t from) {
    int16_t found = -1;
    for (int16_t adv = 0; adv < kAdvanceCount; ++adv)
        if (has_advance(from, adv) && !has_advance(to, adv)) found = adv;
    return found;
}

// What `to` would most like of `from`'s advances (the later on a tie).
int16_t most_wanted_advance(int16_t to, int16_t from) {
    int16_t found = -1, best = 0;
    for (int16_t adv = 0; adv < kAdvanceCount; ++adv) {
        if (!has_advance(from, adv) || has_advance(to, adv)) continue;
        const int16_t value = advance_value(to, adv);
        if (found < 0 || value >= best) found = adv, best = value;
    }
    return found;
}

// The leader's reading of the two civilizations' strength.
struct Appraisal {
    bool hostile = false;
    int32_t fear = 0;
    int32_t margin = 0;
    int16_t talk = 1;
    bool hunt = false;  // the human player leads the world by far
    int16_t tribute = 0;
    bool was_hostile = false;
    int16_t ally_enemy = -1;  // at war with the leader, at peace with the human
    bool treachery = false;
};

Appraisal appraise(int16_t a, int16_t h, int16_t& mark) {
    const GameState& g = game_state;
    Appraisal r;
    // A civilization with two or more cities fears for a continent only where it has more than one
    // city there; with fewer cities, any city counts.
    const int16_t threshold = g.city_count[a] >= 2 ? 1 : 0;
    for (int16_t k = 1; k < kContinents; ++k) {
        const int32_t a_attack = g.continent_attack[a][k], a_defence = g.continent_defence[a][k];
        const int32_t h_attack = g.continent_attack[h][k], h_defence = g.continent_defence[h][k];
        const int16_t a_cities = g.continent_cities[a][k], h_cities = g.continent_cities[h][k];
        // Where `a` holds cities and h's attack exceeds a's defence, fear grows. At difficulty 0,
        // attack 9 against defence 2 adds 4*9/3 = 12. Such continents add nothing to hostility or
        // margin.
        if (a_cities > threshold && h_attack > a_defence) {
            r.fear += (g.difficulty == 0 ? 4 : 2) * h_attack / (a_defence + 1);
            continue;
        }
        if (a_defence != 0 && h_defence != 0) r.hostile = true;
        // Where h has cities, `a` adds its full attack if it has fewer than 2 cities there,
        // otherwise its attack minus h's. Where only `a` has cities, it adds half of its defence
        // minus h's attack. Where neither has cities, it adds a quarter of the attack difference.
        if (h_cities != 0)
            r.margin += a_cities < 2 ? a_attack : a_attack - h_attack;
        else if (a_cities != 0)
            r.margin += (a_defence - h_attack) / 2;
        else
            r.margin += (a_attack - h_attack) / 4;
    }
    const bool h_nuclear = nuclear_units(h) != 0, a_nuclear = nuclear_units(a) != 0;
    // The hunt needs h at power rank 7, at least 5 cities, `a` with at least 2 cities, h with no
    // nuclear units, and a turn past 200.
    r.hunt = g.power_rank[h] == 7 && g.city_count[h] >= 5 && g.city_count[a] >= 2 && !h_nuclear &&
             g.turn > 200;
    const bool held = grudge(a, h);
    if ((r.hunt || (held && int32_t(g.military_power[h]) < 3 * int32_t(g.military_power[a]))) &&
        !h_nuclear) {
        r.hostile = true;
        r.margin = std::max<int32_t>(r.margin, 10 * int32_t(g.power_rank[a]));
        r.fear = 0;
    }
    // Nuclear units on a's side always record a nuclear warning towards h. If h has none, `a`
    // turns hostile with a margin of at least 100.
    if (a_nuclear) {
        game_state.diplomacy[a][h] = int16_t(game_state.diplomacy[a][h] | kRelationNuclearWarning);
        if (!h_nuclear) {
            r.hostile = true;
            r.margin = std::max<int32_t>(r.margin, 100);
        }
    }
    if (h_nuclear) {
        // With both sides nuclear, the margin is halved and scaled by the ratio of the two nuclear
        // counts: 40 with 3 against 6 gives 20*3/6 = 10.
        if (a_nuclear)
            r.margin = (r.margin / 2) * nuclear_units(a) / nuclear_units(h);
        else
            r.fear = 4;
    }
    // Any fear cancels hostility and sets talk to 0, which blocks every demand in `converse`.
    if (r.fear != 0) {
        r.hostile = false;
        r.talk = 0;
    }
    if (owns_wonder(h, kWonderGreatWall) || owns_wonder(h, kWonderUnitedNations)) {
        r.hunt = false;
        r.hostile = false;
        if (mark == -2) mark = -1;
    }
    if (held)
        r.margin *= 2;
    else if (mark == -2)
        r.margin /= 4;
    // Hostility is dropped when no tribute is asked, or when h is more than three times as strong
    // as `a`. Talk 2 is the only level at which tribute is demanded.
    r.tribute = tribute_asked(r.margin, g.difficulty, g.treasury[h]);
    if (r.tribute == 0 || 3 * int32_t(g.military_power[a]) < g.military_power[h]) r.hostile = false;
    if (r.hostile) r.talk = 2;
    r.was_hostile = r.hostile;

    // Each war with a third civilization adds 1 while `a` is less than four times its power, and 1
    // more while `a` is weaker than it. A grudge starts the score at -2, the nation's aggression
    // subtracts, and h being weaker takes off 1. A score above 0 (above 1 when not at peace) ends
    // hostility unless hunting, and a coin flip may waive the tribute.
    int32_t enemies = held ? -2 : 0;
    for (int16_t j = 1; j < kSlotCount; ++j) {
        if (j == h || j == a || !at_war_with(a, j)) continue;
        if (int32_t(g.military_power[a]) < 4 * int32_t(g.military_power[j])) ++enemies;
        if (g.military_power[a] < g.military_power[j]) ++enemies;
        // If several qualify, the last in slot order is kept.
        if (at_peace(h, j)) r.ally_enemy = j;
    }
    const int16_t nation = g.nation_of_player[a];
    if (nation >= 0 && nation < kNationCount) enemies -= kNations[nation].aggression;
    if (g.military_power[h] < g.military_power[a]) --enemies;
    if (enemies > (at_peace(a, h) ? 0 : 1) && !r.hunt) {
        r.hostile = false;
        if (random(2) == 0) r.tribute = 0;
    }
    // A hostile republic or above without a grudge becomes a monarchy when it has at least 1.5
    // times h's power, or when hunting; otherwise it gives up hostility. Power 30 against 20 gives
    // 60 >= 60, so it changes government.
    if (g.government[a] >= kGovernmentRepublic && r.hostile && !held) {
        if (2 * int32_t(g.military_power[a]) >= 3 * int32_t(g.military_power[h]) || r.hunt)
            set_government(a, kGovernmentMonarchy);
        else
            r.hostile = false;
    }
    // A leader at peace that is hostile but weaker, or holds a grudge, keeps silent now.
    // `audience` then records the treachery as kRelationTreacheryPlanned.
    if (at_peace(a, h) && r.hostile && (g.military_power[a] < g.military_power[h] || held)) {
        r.hostile = false;
        r.talk = 0;
        r.treachery = true;
    }
    return r;
}

void pay(int16_t payer, int16_t payee, int32_t amount) {
    change_treasury(payer, -amount);
    change_treasury(payee, amount);
}

void sign_with(int16_t a, int16_t h) {
    sign_peace(h, a, kRelationPeace);
    // Peace moves a's contact mark 16 turns ahead. At difficulty 0, a's units near human cities
    // are also removed.
    game_state.last_contact_turn[a] = int16_t(game_state.turn + 16);
    if (game_state.difficulty == 0) withdraw_from_borders(a);
}

void take_from(int16_t taker, int16_t loser) {
    if (diplomacy_links().take_advance) diplomacy_links().take_advance(taker, loser);
}

// The exchange of advances, repeated while both sides accept.
void exchange_advances(int16_t a, int16_t h, Appraisal& r) {
    for (;;) {
        const int16_t offered = last_advance_lacking(h, a);
        const bool fought = relation_has(a, h, kRelationFought);
        // Stops when `a` has fought h or is hostile while knowing more than 6 advances, when h
        // knows fewer advances than `a`, when `a` has nothing h lacks, or on refusal. Each
        // accepted round takes an advance both ways and ends hostility.
        if (((fought || r.hostile) && game_state.advance_count[a] > 6) ||
            game_state.advance_count[h] < game_state.advance_count[a] || offered < 0)
            return;
        if (!received(a)) return;
        set_value(kReplace1, kAdvances[offered].name);
        if (keyed("*EXCHANGE") != 1) return;
        const int16_t before = int16_t(game_state.advance_count[a] + game_state.advance_count[h]);
        take_from(a, h);
        take_from(h, a);
        r.hostile = false;
        // Nothing changed hands: asking again would ask for ever.
        if (game_state.advance_count[a] + game_state.advance_count[h] == before) return;
    }
}

// The human player's threat to the leader (line 2 of "*THREAT").
void threaten(int16_t a, int16_t h, const Appraisal& r) {
    // The gold is the fear in fifties, capped by a's treasury / 50: fear 3 with a treasury of 120
    // gives min(3, 2) * 50 = 100.
    const int32_t gold =
        std::clamp<int32_t>(r.fear, 0, std::max<int32_t>(0, game_state.treasury[a] / 50)) * 50;
    if (gold != 0) {
        set_number(kBucks, gold);
        keyed("*GIVEMORE");
        pay(a, h, gold);
        game_state.last_contact_turn[a] = game_state.turn;
    } else if (r.was_hostile) {
        threat_sound();
        keyed("*PROVOKE");
        cancel_treaty(a, h, kRelationPeace);
    } else {
        say("We ignore your feeble threats.\n");
    }
}

// The human player asks the leader to make war on another civilization.
void hire_against_another(int16_t a, int16_t h) {
    int16_t lines[kSlotCount];
    int16_t count = 0;
    std::string text = "You must attack the evil:\n";
    for (int16_t j = 1; j < kSlotCount; ++j) {
        if (j == a || j == h || !((game_state.active_player_mask >> j) & 1)) continue;
        lines[count++] = j;
        text += ' ';
        text += civ_plural(j);
        text += '\n';
    }
    if (count == 0 || !audience_screens().ask) return;
    for (;;) {
        const int16_t choice = audience_screens().ask(text.c_str());
        // The menu index maps to a civilization through `lines`. A choice outside the list returns
        // to the threat menu.
        if (choice < 0 || choice >= count) return;  // back to the threat
        const int16_t j = lines[choice];
        if (!relation_has(a, j, kRelationContact)) {
            keyed("*NOCONTACT");
            return;
        }
        if (at_war_with(a, j)) {
            keyed("*ATWAR");
            bool another = false;
            // The question is asked again only while some listed civilization is not yet at war
            // with `a`.
            for (int16_t i = 0; i < count; ++i) another = another || !at_war_with(a, lines[i]);
            if (!another) return;
            continue;
        }
        const int32_t price = mercenary_price(game_state.treasury[a], game_state.military_power[j]);
        set_number(kBucks, price);
        if (keyed("*MERCENARY") != 1) return;
        if (game_state.treasury[h] < price) {
            keyed("*UNFORTUNATE");
            return;
        }
        pay(h, a, price);
        cancel_treaty(a, j, kRelationPeace);
        say(civ_plural(a) + " declare war\non the " + civ_plural(j) + ".\n");
        return;
    }
}

// Refused peace: what a frightened leader offers to have it all the same.
void sweeten_peace(int16_t a, int16_t h, const Appraisal& r, int16_t offered) {
    // Offered only when fear exceeds 3. `offered` is the last advance `a` knows and h lacks.
    if (r.fear > 3 && offered >= 0) {
        set_value(kReplace1, kAdvances[offered].name);
        if (keyed("*GIVEDOM") == 1) {
            acquire_advance(h, offered, a);
            sign_with(a, h);
        }
    }
    if (!at_peace(a, h)) {
        // 2*fear-4 fifties, capped by a's treasury / 50: fear 5 with a treasury of 260 gives
        // min(6, 5) * 50 = 250.
        const int32_t gold = std::clamp<int32_t>(2 * r.fear - 4, 0,
                                                 std::max<int32_t>(0, game_state.treasury[a] / 50)) *
                             50;
        if (gold != 0) {
            set_number(kBucks, gold);
            if (keyed("*GIVECASH") == 1) {
                sign_with(a, h);
                pay(a, h, gold);
            }
        }
    }
    // A frightened leader with at most one city offers its whole treasury and every advance h
    // lacks.
    if (!at_peace(a, h) && r.fear != 0 && game_state.city_count[a] <= 1) {
        const int16_t all = std::max<int16_t>(0, game_state.treasury[a]);
        set_number(kBucks, all);
        if (keyed("*GROVEL") == 1) {
            sign_with(a, h);
            pay(a, h, all);
            for (int16_t adv = 0; adv < kAdvanceCount; ++adv)
                if (has_advance(a, adv) && !has_advance(h, adv)) acquire_advance(h, adv, a);
        }
    }
    if (!at_peace(a, h)) {
        threat_sound();
        keyed("*MOBILIZE");
    }
}

// Steps after the appraisal and the exchange: demands, war or peace, the
// friendly close and the human player's own words.
void converse(int16_t a, int16_t h, Appraisal& r, bool human_initiated, bool had_contact,
              int16_t previous_mark) {
    GameState& g = game_state;
    bool demanded = false;
    // If accepted, h breaks its peace with that civilization, which then records h's betrayal. The
    // wording is "demand" when hostile and "request" otherwise.
    if (r.ally_enemy >= 0 && r.talk != 0 && received(a)) {
        set_value(kThem, civ_plural(r.ally_enemy));
        set_value(kReplace1, r.hostile ? "demand" : "request");
        if (r.hostile) threat_sound();
        demanded = true;
        if (keyed("*CANCEL") == 1) {
            r.hostile = false;
            if (random(2) == 0) r.tribute = 0;
            cancel_treaty(h, r.ally_enemy, kRelationPeace);
            g.diplomacy[r.ally_enemy][h] = int16_t(g.diplomacy[r.ally_enemy][h] | kRelationBetrayed);
        }
    }
    // Tribute is demanded only in hostile talk and only when it is strictly below h's treasury.
    // Afterwards the tribute is set to kAsked whether paid or not, which blocks the advance
    // demand.
    if (r.tribute != 0 && r.talk == 2 && r.tribute < g.treasury[h] && received(a)) {
        set_number(kBucks, r.tribute);
        threat_sound();
        demanded = true;
        if (keyed("*TRIBUTE") == 1) {
            pay(h, a, r.tribute);
            r.hostile = false;
        }
        r.tribute = kAsked;
    }
    const int16_t wanted = most_wanted_advance(a, h);
    if (r.talk != 0 && wanted >= 0 && r.tribute != kAsked && received(a)) {
        set_value(kReplace1, kAdvances[wanted].name);
        threat_sound();
        demanded = true;
        if (keyed("*TAKEDOM") == 1) {
            acquire_advance(a, wanted, h);
            r.hostile = false;
        }
        r.tribute = kAsked;
    }

    // kAsked (999) also exceeds 50, so at peace a still-hostile leader that demanded something
    // ends in *PROVOKE; *REJECT is reached only when not at peace.
    if (r.hostile && at_peace(a, h) && r.tribute > 50) {
        threat_sound();
        keyed("*PROVOKE");
        cancel_treaty(a, h, kRelationPeace);
    } else if (r.hostile && r.tribute == kAsked) {
        threat_sound();
        keyed("*REJECT");
        cancel_treaty(a, h, kRelationPeace);
    } else if (r.hostile && (!had_contact || human_initiated)) {
        keyed("*RID");
        cancel_treaty(a, h, kRelationPeace);
    }

    // A refusal below republic cancels peace and, when neither side holds a grudge, lets the
    // leader sweeten the offer. At republic or above the Senate signs anyway.
    if (!r.hostile && (!at_peace(a, h) || human_initiated) && received(a)) {
        if (keyed("*PEACE") == 1) {
            set_value(kReplace1, civ_adjective(a));
            set_value(kUs, civ_adjective(h));
            keyed("*TREATY");
            sign_with(a, h);
        } else if (g.government[h] < kGovernmentRepublic) {
            cancel_treaty(a, h, kRelationPeace);
            if (!at_peace(a, h) && !grudge(a, h) && !grudge(h, a))
                sweeten_peace(a, h, r, last_advance_lacking(h, a));
        } else {
            say("You are overruled by the Senate.\nTreaty signed.\n");
            sign_with(a, h);
        }
    }

    // `audience_answer` 0 means the emissary was received. *ATTITUDE needs talk and no demand
    // made; otherwise the welcome speech is given.
    if (!r.hostile && at_peace(a, h) && audience_answer == 0) {
        if (r.talk != 0 && !demanded)
            keyed("*ATTITUDE");
        else
            say("We welcome the friendship of the\n" + civ_adjective(h) +
                " people and their most\nwise and munificent leader:\n" + leader_title(h) + " " +
                civ_leader(h) + ".\n");
    }

    while (at_peace(a, h) && audience_answer == 0) {
        set_value(kReplace1, civ_plural(a));
        uint32_t disabled = 0;
        if (g.turn - previous_mark < 16 || g.government[h] >= kGovernmentRepublic)
            disabled |= 1u << 2;
        if (active_others(a, h) == 0) disabled |= 1u << 1;
        const int16_t choice = keyed("*THREAT", disabled);
        if (choice == 2) {
            threaten(a, h, r);
            break;
        }
        if (choice != 1) break;
        hire_against_another(a, h);
    }
}

}  // namespace

std::string leader_title(int16_t c) {
    // The government index is clamped to the table, and trailing spaces are stripped from the
    // title.
    const int16_t g = std::clamp<int16_t>(game_state.government[c & 7], 0, kGovernmentCount - 1);
    const bool woman = game_state.nation_of_player[c & 7] == kFemaleLeaderNation;
    const char* title = woman ? kGovernments[g].female_title : kGovernments[g].title;
    std::string text = title;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// (difficulty+1)*margin/32 fifties, kept within 0..20 (at most 1000): difficulty 2 with margin 100
// gives 9 * 50 = 450. A treasury below that but at least half of it and at least 50 lowers the
// tribute to the treasury rounded down to fifties: 300 stays 300.
int16_t tribute_asked(int32_t margin, int16_t difficulty, int16_t treasury) {
    const int32_t fifties = std::clamp<int32_t>((int32_t(difficulty) + 1) * margin / 32, 0, 20);
    int32_t tribute = fifties * 50;
    if (treasury < tribute && treasury >= tribute / 2 && treasury >= 50)
        tribute = treasury / 50 * 50;
    return int16_t(tribute);
}

// Example: treasury 1000 and enemy power 100 give 10*50/50 = 10, so 500 gold; the minimum is 2
// fifties, 100 gold.
int32_t mercenary_price(int16_t treasury, int16_t power_of_enemy) {
    const int32_t fifties =
        std::clamp<int32_t>(int32_t(treasury / 100) * int32_t(power_of_enemy / 2) / 50, 2, 9999);
    return fifties * 50;
}

// Removes a's units, before kScratchUnit, that lie within distance 2 of their nearest city when
// that city belongs to the human player. Nothing happens without the delete hook.
void withdraw_from_borders(int16_t a) {
    if (!valid(a) || !diplomacy_links().delete_unit) return;
    const int16_t h = game_state.human_player;
    for (int16_t u = 0; u < kScratchUnit; ++u) {
        const UnitRecord& unit = game_state.units[a][u];
        if (unit.type < 0) continue;
        const int16_t city = nearest_city(unit.x, unit.y);
        if (city < 0 || game_state.cities[city].owner != h) continue;
        if (distance(unit.x, game_state.cities[city].x, unit.y, game_state.cities[city].y) > 2)
            continue;
        diplomacy_links().delete_unit(a, u);
    }
}

// A grudge against the human player replaces the opening with an insult. One of four forms is
// picked at random, and the result is cut to `size` by snprintf.
void build_greeting(int16_t a, char* out, uint16_t size) {
    std::string text = grudge(a, game_state.human_player)
                           ? "O most untrustworthy leader of the\ninfidels, hear now "
                           : "Greetings from ";
    const std::string title = leader_title(a), name = civ_leader(a);
    switch (random(4)) {
        case 0: text += "the most exalted\n" + title + ": " + name + " "; break;
        case 1: text += name + ", ruler\nand " + title + " "; break;
        case 2: text += "our most wise\n" + title + ": " + name + " "; break;
        default: text += "he who makes mortals\ntremble: " + name + " "; break;
    }
    text += "of the " + civ_plural(a) + "...\n";
    if (nuclear_units(a) != 0) text += "Our words are backed\nwith NUCLEAR WEAPONS!\n";
    std::snprintf(out, size, "%s", text.c_str());
}

// A cached answer returns at once. Slot 0, an invalid slot or a missing ask hook give -1 without
// caching. Choice 2 exists only with an embassy; it shows the intelligence report and asks again.
// Only "Yes" (choice 0) counts as received. Then come the recentring, the anthem, the open hook
// and the greeting.
int16_t request_audience(int16_t a, int16_t x, int16_t y) {
    if (audience_answer != kAudienceUnanswered) return audience_answer;
    if (!valid(a) || a == 0) return -1;
    const AudienceScreens& s = audience_screens();
    if (!s.ask) return -1;  // nobody to ask
    const bool embassy = has_embassy(a);
    const std::string question = "An emissary from the\n" + civ_plural(a) +
                                 " wishes to\nspeak with you.\nWill you receive him?\n Yes.\n No.\n" +
                                 (embassy ? " Check Intelligence\n" : "");
    const int16_t nation = game_state.nation_of_player[a];
    const bool known_nation = nation >= 0 && nation < kNationCount;
    if (known_nation) play_game_sound(kNations[nation].wonder_tune, 0);
    int16_t choice = s.ask(question.c_str());
    while (choice == 2 && embassy) {
        if (affairs_seams().intelligence_report) affairs_seams().intelligence_report();
        choice = s.ask(question.c_str());
    }
    audience_answer = choice == 0 ? int16_t(0) : int16_t(-1);
    if (audience_answer != 0) return audience_answer;
    if (x != -1 && s.recentre) s.recentre(x, y);
    if (known_nation) play_game_sound(kNations[nation].anthem_tune, 0);
    if (s.open) s.open(a);
    audience_open = true;
    char greeting[320];
    build_greeting(a, greeting, sizeof greeting);
    if (s.say) s.say(greeting);
    return 0;
}

// Resetting the answer makes the next audience ask again.
void close_audience() {
    if (audience_open && audience_screens().close) audience_screens().close();
    audience_open = false;
    audience_answer = kAudienceUnanswered;
}

void audience(int16_t a, int16_t x, int16_t y, bool human_initiated) {
    const int16_t h = game_state.human_player;
    if (!valid(a) || a == 0 || a == h || !valid(h)) return;
    if (x != -1 && audience_screens().redraw_square) audience_screens().redraw_square(x, y);
    // A computer-initiated audience stamps the contact mark with the current turn. The appraisal
    // may change `mark`, and that change is stored only while the recorded mark still equals its
    // old value.
    int16_t mark = game_state.last_contact_turn[a];
    const int16_t previous_mark = mark;
    if (!human_initiated) game_state.last_contact_turn[a] = game_state.turn;
    const bool had_contact = relation_has(a, h, kRelationContact);

    Appraisal r = appraise(a, h, mark);
    if (mark != previous_mark && game_state.last_contact_turn[a] == previous_mark)
        game_state.last_contact_turn[a] = mark;

    exchange_advances(a, h, r);
    // A frightened leader (fear 3 or more) already at peace that came on its own, without
    // hostility, says nothing further. With bit 1 of `rule_flags` clear, the conversation always
    // starts hostile, silent and without fear or treachery.
    if (r.hostile || human_initiated || !at_peace(a, h) || r.fear < 3) {
        if ((game_state.rule_flags & 1) == 0) {
            r.hostile = true;
            r.talk = 0;
            r.fear = 0;
            r.treachery = false;
        }
        converse(a, h, r, human_initiated, had_contact, previous_mark);
    }

    if (r.treachery)
        game_state.diplomacy[a][h] = int16_t(game_state.diplomacy[a][h] | kRelationTreacheryPlanned);
    // The fought relation is cleared after every audience.
    cancel_treaty(a, h, kRelationFought);

    if (audience_answer == 0 && game_state.city_count[a] > 4 &&
        game_state.power_rank[h] + 1 < game_state.power_rank[a] && !at_peace(a, h)) {
        set_value(kThem, civ_plural(a));
        if (audience_screens().note) audience_screens().note("*SCHISM");
    }
    if (audience_answer == 0) close_audience();
}

bool emissary_can_reach(int16_t owner) {
    return request_audience(owner, -1, -1) == 0;
}

// Shows *GAPE with the owner's name and the advance, then closes the audience in every case.
void emissary_audience(int16_t owner, int16_t advance) {
    set_value(kUs, civ_plural(owner));
    if (advance >= 0 && advance < kAdvanceCount) set_value(kReplace1, kAdvances[advance].name);
    if (audience_screens().help_box) audience_screens().help_box("*GAPE");
    close_audience();
}

}  // namespace game
