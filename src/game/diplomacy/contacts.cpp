/*
 * Tracks which civilizations are in touch and settles what computer civilizations do to each other
 * and ask of the human player. encounter() runs when two civilizations meet: it may open an
 * audience with the human player, marks the pair in touch both ways, and lets two computer
 * civilizations make or break peace. computer_diplomacy() is each computer civilization's turn
 * step: it may turn planned treachery into a sneak attack, lets contact lapse every 16 turns for
 * pairs that have not met again, and makes appeals for help against stronger enemies.
 */
#include "game/diplomacy/contacts.h"

#include <algorithm>
#include <string>

#include "game/affairs/government.h"
#include "game/diplomacy/audience.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/ui/keyed_text.h"
#include "game/ui/message_box.h"

namespace game {

namespace {

constexpr int16_t kWonderGreatWall = 7;
constexpr int16_t kDiplomats = 1;
// encounter sets both bits together; lapse_contact clears met-recently every period, so contact
// survives only a period with a fresh meeting.
constexpr int16_t kInTouch = kRelationContact | kRelationMetRecently;
constexpr int16_t kContactPeriod = 16;
constexpr int16_t kAppealPeriod = 32;

bool valid(int16_t c) {
    return c >= 0 && c < kSlotCount;
}

bool in_game(int16_t c) {
    return (game_state.active_player_mask >> c) & 1;
}

bool is_person(int16_t c) {
    return c == game_state.human_player || ((game_state.human_player_mask >> c) & 1);
}

// Contact and met-recently are kept the same in both directions; these two helpers keep that.
void set_both(int16_t c, int16_t d, int16_t bits) {
    game_state.diplomacy[c][d] = int16_t(game_state.diplomacy[c][d] | bits);
    game_state.diplomacy[d][c] = int16_t(game_state.diplomacy[d][c] | bits);
}

void clear_both(int16_t c, int16_t d, int16_t bits) {
    game_state.diplomacy[c][d] = int16_t(game_state.diplomacy[c][d] & ~bits);
    game_state.diplomacy[d][c] = int16_t(game_state.diplomacy[d][c] & ~bits);
}

// The Diplomats' report of what two computer civilizations did, when the
// human player has an embassy with either.
void diplomats_report(int16_t c, int16_t d, const std::string& text) {
    if (!has_embassy(c) && !has_embassy(d)) return;
    // With no message box installed, the report is dropped.
    auto show = game_links().message_box;
    if (!show) return;
    dialog_advisor = kDiplomats;
    show(text.c_str(), 80, 64);
}

// c keeps or makes peace unless it wants war, and even then if d owns the Great Wall or c's
// government is Republic or above.
bool accepts_peace(int16_t c, int16_t d) {
    return !wants_war(c, d) || owns_wonder(d, kWonderGreatWall) ||
           game_state.government[c] >= kGovernmentRepublic;
}

// Whether the human player wants to hear from d (no contact yet, or none
// for more than 15 turns).
bool audience_due(int16_t h, int16_t d) {
    // Example: last contact on turn 100 makes an audience due from turn 116 on (116 - 100 = 16 >
    // 15).
    return !relation_has(h, d, kRelationContact) ||
           game_state.turn - game_state.last_contact_turn[d] > 15;
}

void computer_pair_meets(int16_t c, int16_t d, bool first) {
    // Computer pairs decide on one turn in four, varying by pair, or at once on a first meeting; a
    // betrayal either way stops any decision.
    const bool quarter = (c + d + game_state.turn) % 4 == 0;
    if (!(quarter || first) || relation_has(c, d, kRelationBetrayed) ||
        relation_has(d, c, kRelationBetrayed))
        return;
    const bool were_at_peace = at_peace(c, d);
    if (accepts_peace(c, d) && accepts_peace(d, c)) {
        swap_advances(c, d);
        if (!were_at_peace)
            diplomats_report(c, d, civ_plural(c) + " and\n" + civ_plural(d) + " sign\na peace treaty.\n");
        sign_peace(c, d, kRelationPeace);
    } else if (were_at_peace || first) {
        diplomats_report(c, d, civ_plural(c) + " and\n" + civ_plural(d) +
                                   (were_at_peace ? " cancel\npeace treaty.\n"
                                                  : " declare\nwar on each other.\n"));
        cancel_treaty(c, d, kRelationPeace);
    }
}

// Whether c's housekeeping checks the pair's contact. Both computer
// civilizations of a pair run the check in the same turn, and the first
// clears the met-recently bits: the pair is the lower slot's, unless the
// other does not run the check (the human player, or a slot out of the
// game).
bool checks_pair(int16_t c, int16_t d) {
    // For computer slots 3 and 5, only slot 3 checks; slot 5 checks only if slot 3 is a person or
    // out of the game.
    return c < d || is_person(d) || !in_game(d);
}

void lapse_contact(int16_t c, int16_t d) {
    // No meeting since the last check: contact is lost, and a war between two computer
    // civilizations is reported as ended.
    if (!relation_has(c, d, kRelationMetRecently)) {
        const bool were_at_war = at_war_with(c, d);
        clear_both(c, d, kRelationContact);
        if (were_at_war && !is_person(c) && !is_person(d))
            diplomats_report(c, d, "The war between\nthe " + civ_plural(c) + " and the\n" +
                                       civ_plural(d) + " has ended.\n");
    }
    clear_both(c, d, kRelationMetRecently);
}

void set_value(int index, const std::string& text) {
    set_substitution_value(index, text.c_str());
}

int16_t appeal(const char* key) {
    auto show = audience_screens().keyed;
    // Without a keyed screen the appeal counts as refused.
    return show ? show(key, 0) : int16_t(-1);
}

// The human player sides with c against d.
void side_with(int16_t c, int16_t d, int16_t h) {
    sign_peace(c, h, kRelationPeace);
    cancel_treaty(h, d, kRelationPeace);
    // Only d marks the human player as its betrayer.
    game_state.diplomacy[d][h] = int16_t(game_state.diplomacy[d][h] | kRelationBetrayed);
}

void appeals(int16_t c) {
    GameState& g = game_state;
    const int16_t h = g.human_player;
    // Each computer civilization appeals on its own turn of the 32-turn cycle: slot 2 on turns 8,
    // 40, 72 and so on.
    if (is_person(c) || g.turn % kAppealPeriod != 4 * c) return;
    for (int16_t d = 1; d < kSlotCount; ++d) {
        if (d == c || d == h || !relation_has(c, d, kRelationFought) || !at_peace(h, d) ||
            relation_has(c, h, kRelationFought))
            continue;
        const int32_t power = g.military_power[c], enemy = g.military_power[d];
        // Below half the enemy's power c asks for money; below it but at least half, it asks for a
        // crusade.
        if (2 * power < enemy) {
            if (request_audience(c, -1, -1) == 0) {
                const int16_t amount = appeal_amount(g.treasury[c]);
                set_value(1, civ_plural(d));
                set_value(2, std::to_string(amount));
                if (appeal("*HELPME") == 1) {
                    change_treasury(h, amount);
                    change_treasury(c, amount);
                    side_with(c, d, h);
                }
            }
            // Closing also forgets the answer, so the next request asks the player again.
            close_audience();
        } else if (power < enemy) {
            if (request_audience(c, -1, -1) == 0) {
                set_value(1, civ_plural(d));
                set_value(3, at_peace(c, h) ? "extend our" : "agree to a");
                if (appeal("*CRUSADE") == 1) {
                    side_with(c, d, h);
                    // Moves last contact 16 turns ahead, so audience_due waits 32 turns before
                    // counting an audience due again.
                    g.last_contact_turn[c] = int16_t(g.turn + 16);
                }
            }
            close_audience();
        }
        // The fight is forgotten whether or not an appeal was made, so each fight leads to at most
        // one appeal.
        g.diplomacy[c][d] = int16_t(g.diplomacy[c][d] & ~kRelationFought);
    }
}

}  // namespace

int16_t appeal_amount(int16_t treasury) {
    // Example: 730 in the treasury gives 7 x 50 = 350; 2000 gives 20, held to 10, so 500; below
    // 200, including a negative treasury, gives 50.
    return int16_t(std::clamp<int16_t>(int16_t(treasury / 100), 1, 10) * 50);
}

void encounter(int16_t c, int16_t d, int16_t x, int16_t y) {
    // Slot 0 never meets anyone.
    if (!valid(c) || !valid(d) || c == 0 || d == 0 || c == d) return;
    const int16_t h = game_state.human_player;
    // At most one audience per meeting, always with the computer side of the pair.
    if (c == h && audience_due(h, d))
        audience(d, x, y, false);
    else if (d == h && audience_due(h, c))
        audience(c, x, y, false);
    // Read before the bits are set, so computer_pair_meets sees whether this is their first
    // meeting.
    const bool first = !relation_has(c, d, kRelationContact);
    set_both(c, d, kInTouch);
    if (!is_person(c) && !is_person(d)) computer_pair_meets(c, d, first);
}

void computer_diplomacy(int16_t c) {
    if (!valid(c) || c == 0) return;
    GameState& g = game_state;
    // The end of Anarchy is the government's own step of the turn; a
    // computer government overthrown is announced again.
    if (!is_person(c) && (g.diplomacy[c][0] & kAnarchyFlag)) set_government(c, g.government[c]);
    for (int16_t d = 1; d < kSlotCount; ++d) {
        if (d == c) continue;
        int16_t& word = g.diplomacy[c][d];
        // The planned treachery becomes a sneak attack when random(3) gives 0, ending the peace in
        // c's own word only.
        if ((word & kRelationTreacheryPlanned) && random(3) == 0)
            word = int16_t((word & ~(kRelationTreacheryPlanned | kRelationPeace)) | kRelationSneakAttack);
        if (g.turn % kContactPeriod == 0 && checks_pair(c, d)) lapse_contact(c, d);
    }
    appeals(c);
}

}  // namespace game
