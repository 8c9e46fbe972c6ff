// The relation words: treaties signed and cancelled (with their replay
// records only on a real change), the Senate, the willingness to fight and
// the swap of advances.
#include <gtest/gtest.h>

#include "diplomacy_fixture.h"
#include "game/affairs/advances.h"
#include "game/affairs/government.h"
#include "game/diplomacy/relations.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

// Adds nothing to DiplomacyFixture and only gives these tests their own suite name.
class Relations : public DiplomacyFixture {};

// One row of the table: the word set on both sides before, the bits passed to sign_peace or
// cancel_treaty, the word expected on both sides after, and the replay kind expected, if any.
struct TreatyCase {
    const char* name;
    bool sign;
    int16_t before;
    int16_t bits;
    int16_t after;
    int replay_kind;  // 0: no record
};

TEST_F(Relations, sign_and_cancel_change_both_words_and_log_only_real_transitions) {
    // Peace made turns 0x01 with bits 0x02 into 0x03 and logs kind 3. Peace broken takes 0x07 with
    // 0x02 down to 0x01 and logs kind 2. Rows where the treaty was already there, or already gone,
    // log nothing.
    const TreatyCase cases[] = {
        {"peace made", true, 0x01, 0x02, 0x03, 3},
        {"peace again, fought cleared", true, 0x23, 0x02, 0x03, 0},
        {"other bits keep fought", true, 0x20, 0x01, 0x21, 0},
        {"peace among other bits", true, 0x20, 0x03, 0x23, 0},
        {"peace broken", false, 0x07, 0x02, 0x01, 2},
        {"no peace to break", false, 0x01, 0x02, 0x01, 0},
        {"peace with contact", false, 0x07, 0x03, 0x00, 0},
        {"fought only", false, 0x27, 0x20, 0x07, 0},
    };
    for (const TreatyCase& t : cases) {
        SCOPED_TRACE(t.name);
        // Zeroed for each row, so the record check sees only what this one call wrote.
        game_state.replay_length = 0;
        game_state.diplomacy[2][3] = t.before;
        game_state.diplomacy[3][2] = t.before;
        if (t.sign)
            sign_peace(2, 3, t.bits);
        else
            cancel_treaty(2, 3, t.bits);
        EXPECT_EQ(word(2, 3), t.after);
        EXPECT_EQ(word(3, 2), t.after);
        if (t.replay_kind == 0) {
            EXPECT_EQ(game_state.replay_length, 0);
        } else {
            // The record's single byte packs the pair as first times 16 plus second: 2 x 16 + 3 =
            // 35.
            EXPECT_EQ(last_replay(t.replay_kind), std::vector<uint8_t>{2 * 16 + 3});
        }
    }
}

TEST_F(Relations, the_senate_overrules_every_treaty_break) {
    EXPECT_EQ(confirm_treaty_break(2), 0);  // no treaty
    sign_peace(kHuman, 2, kRelationPeace);
    // Answer 1 goes ahead with the break. Below Republic that returns 1 after one box. From
    // Republic up, a second box reports the Senate and the result is -1.
    for (int16_t g = kGovernmentAnarchy; g <= kGovernmentDemocracy; ++g) {
        SCOPED_TRACE(g);
        game_state.government[kHuman] = g;
        answers = {1};
        calls.clear();
        const int16_t expected = g >= kGovernmentRepublic ? -1 : 1;
        EXPECT_EQ(confirm_treaty_break(2), expected);
        EXPECT_EQ(count("box"), g >= kGovernmentRepublic ? 2 : 1);
        if (g >= kGovernmentRepublic) {
            EXPECT_EQ(last("box")->text, "Overruled by\nthe Senate.\nAction canceled.\n");
        }
    }
    // Answer 0 picks "Cancel action." and gives -1 whatever the government.
    answers = {0};
    game_state.government[kHuman] = kGovernmentDespotism;
    EXPECT_EQ(confirm_treaty_break(2), -1);  // "Cancel action."
    EXPECT_TRUE(at_peace(kHuman, 2));        // the caller breaks it, not the question
}

TEST_F(Relations, wants_war_weighs_continents_nuclear_units_and_the_rule_switch) {
    // With the rule switch at 0 the answer is yes without any strengths set.
    game_state.rule_flags = 0;
    EXPECT_TRUE(wants_war(2, 3));
    game_state.rule_flags = 1;
    // On continent 1: 2's attack 20 against 3's defence 10, 3's attack 4.
    game_state.continent_attack[2][1] = 20;
    game_state.continent_defence[3][1] = 10;
    game_state.continent_attack[3][1] = 4;
    game_state.continent_cities[2][1] = 1;
    game_state.continent_defence[2][1] = 5;
    EXPECT_TRUE(wants_war(2, 3));  // 4 x 20 / 13 = 6, not below 0 - 0 + 4
    game_state.continent_attack[3][1] = 40;  // 2's att / 2 + def 15 below 40
    EXPECT_FALSE(wants_war(2, 3));
    game_state.continent_attack[3][1] = 4;
    // One active nuclear unit on 3's side turns the earlier yes into no, with the strengths
    // unchanged.
    game_state.units_active[3][kNuclear] = 1;
    EXPECT_FALSE(wants_war(2, 3));
}

TEST_F(Relations, swap_advances_needs_one_to_give_on_each_side) {
    grant(2, kAlphabet);
    grant(2, kPottery);
    grant(3, kMasonry);
    swap_advances(2, 3);
    EXPECT_TRUE(has_advance(2, kMasonry));
    // Of 2's two advances that 3 lacks, 3 gets Pottery and not Alphabet, and advance_source
    // records 2 as the giver.
    EXPECT_TRUE(has_advance(3, kPottery));  // the last one by number
    EXPECT_FALSE(has_advance(3, kAlphabet));
    EXPECT_EQ(game_state.advance_source[3][kPottery], 2);
    grant(4, kBronzeWorking);
    // The swap needs a gift in both directions, so 4 keeps Bronze Working to itself.
    swap_advances(4, 5);  // 5 has nothing to give
    EXPECT_FALSE(has_advance(5, kBronzeWorking));
}

TEST_F(Relations, treasury_changes_saturate) {
    // change_treasury clamps to the int16_t range: 32700 + 500 stops at 32767, and -70000 from
    // there stops at -32768.
    game_state.treasury[2] = 32700;
    change_treasury(2, 500);
    EXPECT_EQ(game_state.treasury[2], 32767);
    change_treasury(2, -70000);
    EXPECT_EQ(game_state.treasury[2], -32768);
}

}  // namespace

}  // namespace game
