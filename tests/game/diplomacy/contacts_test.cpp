// Meetings and the relations of the turn: first contact and the audience it
// brings, the treaties of two computer civilizations, contact that lapses,
// treachery carried out and the appeals for help.
#include <gtest/gtest.h>

#include "diplomacy_fixture.h"
#include "game/affairs/government.h"
#include "game/diplomacy/audience.h"
#include "game/diplomacy/contacts.h"
#include "game/diplomacy/relations.h"
#include "game/state/rule_tables.h"
#include "game/ui/keyed_text.h"

namespace game {

namespace {

class Contacts : public DiplomacyFixture {
  protected:
    void set_both(int16_t c, int16_t d, int16_t bits) {
        game_state.diplomacy[c][d] = bits;
        game_state.diplomacy[d][c] = bits;
    }
};

TEST_F(Contacts, first_contact_with_the_human_player_asks_for_an_audience) {
    answers = {1};  // "No."
    encounter(kHuman, 2, 10, 12);
    ASSERT_EQ(count("ask"), 1);
    EXPECT_EQ(calls[0].text,
              "An emissary from the\nPeople2 wishes to\nspeak with you.\nWill you receive him?\n Yes.\n No.\n");
    EXPECT_EQ(word(kHuman, 2), kRelationContact | kRelationMetRecently);
    EXPECT_EQ(word(2, kHuman), kRelationContact | kRelationMetRecently);
    EXPECT_EQ(game_state.last_contact_turn[2], game_state.turn);
    // In touch and spoken to lately: no second question.
    close_audience();
    calls.clear();
    encounter(2, kHuman, 10, 12);
    EXPECT_EQ(count("ask"), 0);
    // Sixteen turns later the emissary comes again.
    game_state.turn = int16_t(game_state.turn + 16);
    encounter(2, kHuman, 10, 12);
    EXPECT_EQ(count("ask"), 1);
}

TEST_F(Contacts, the_barbarians_meet_nobody) {
    encounter(0, kHuman, 5, 5);
    encounter(3, 0, 5, 5);
    EXPECT_EQ(word(0, kHuman), 0);
    EXPECT_EQ(word(3, 0), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Contacts, computer_civilizations_make_peace_or_war_at_first_contact) {
    game_state.diplomacy[kHuman][2] = kRelationEmbassy;
    // Republics accept peace whatever they think of war.
    game_state.government[2] = game_state.government[3] = kGovernmentRepublic;
    grant(2, kAlphabet);
    grant(3, kMasonry);
    encounter(2, 3, 20, 20);
    EXPECT_EQ(word(2, 3), kRelationContact | kRelationPeace | kRelationMetRecently);
    EXPECT_TRUE(at_peace(3, 2));
    ASSERT_NE(last("box"), nullptr);
    EXPECT_EQ(last("box")->text, "People2 and\nPeople3 sign\na peace treaty.\n");
    EXPECT_EQ(last("box")->a, 1);  // the Diplomats
    EXPECT_EQ(game_state.advance_source[3][kAlphabet], 2);

    // Two despots that want war declare it, told only through an embassy.
    game_state.rule_flags = 0;
    calls.clear();
    encounter(4, 5, 20, 20);
    EXPECT_TRUE(at_war_with(4, 5));
    EXPECT_EQ(count("box"), 0);
    game_state.diplomacy[kHuman][6] = kRelationEmbassy;
    encounter(6, 7, 20, 20);
    ASSERT_NE(last("box"), nullptr);
    EXPECT_EQ(last("box")->text, "People6 and\nPeople7 declare\nwar on each other.\n");
}

TEST_F(Contacts, a_grudge_keeps_a_pair_from_talking) {
    game_state.government[2] = game_state.government[3] = kGovernmentRepublic;
    game_state.diplomacy[3][2] = kRelationBetrayed;
    encounter(2, 3, 20, 20);
    EXPECT_TRUE(at_war_with(2, 3));
}

TEST_F(Contacts, contact_lapses_after_a_period_without_meetings_and_ends_the_war) {
    game_state.diplomacy[kHuman][3] = kRelationEmbassy;
    set_both(2, 3, kRelationContact);                          // at war, not met
    set_both(2, 4, kRelationContact | kRelationMetRecently);  // at war, met
    game_state.turn = 32;
    for (int16_t c = 2; c <= 4; ++c) computer_diplomacy(c);
    EXPECT_EQ(word(2, 3), 0);
    EXPECT_EQ(word(3, 2), 0);
    ASSERT_NE(last("box"), nullptr);
    EXPECT_EQ(last("box")->text, "The war between\nthe People2 and the\nPeople3 has ended.\n");
    // The pair that met keeps its contact: the second of the two does not
    // judge it again on the bits the first one just cleared.
    EXPECT_EQ(word(2, 4), kRelationContact);
    EXPECT_EQ(word(4, 2), kRelationContact);
    // Sixteen turns without a meeting end that one too.
    game_state.turn = 48;
    for (int16_t c = 2; c <= 4; ++c) computer_diplomacy(c);
    EXPECT_EQ(word(2, 4), 0);
    // Not on other turns.
    set_both(5, 6, kRelationContact);
    game_state.turn = 49;
    computer_diplomacy(5);
    EXPECT_EQ(word(5, 6), kRelationContact);
}

TEST_F(Contacts, planned_treachery_drops_the_treaty_silently_within_a_few_turns) {
    int turns_total = 0;
    for (int trial = 0; trial < 30; ++trial) {
        set_both(3, kHuman, kRelationContact | kRelationPeace);
        game_state.diplomacy[3][kHuman] |= kRelationTreacheryPlanned;
        int turns = 0;
        while (word(3, kHuman) & kRelationTreacheryPlanned) {
            game_state.turn = int16_t(game_state.turn + 1);
            if (game_state.turn % 16 == 0) game_state.turn = int16_t(game_state.turn + 1);
            computer_diplomacy(3);
            ++turns;
            ASSERT_LT(turns, 100);
        }
        turns_total += turns;
        EXPECT_EQ(word(3, kHuman), kRelationContact | kRelationSneakAttack);
        EXPECT_TRUE(at_peace(kHuman, 3));  // one-sided
    }
    EXPECT_GT(turns_total, 30 * 2);
    EXPECT_LT(turns_total, 30 * 5);
    EXPECT_EQ(count("box"), 0);
}

TEST_F(Contacts, appeal_amounts) {
    const struct {
        int16_t treasury, amount;
    } cases[] = {{-300, 50}, {0, 50}, {199, 50}, {200, 100}, {999, 450}, {1000, 500}, {30000, 500}};
    for (const auto& c : cases) EXPECT_EQ(appeal_amount(c.treasury), c.amount) << c.treasury;
}

TEST_F(Contacts, an_appeal_paid_with_gold_raises_both_treasuries_and_turns_the_player) {
    // 2 fought 3, which is at peace with the human player and twice as strong.
    set_both(2, 3, kRelationContact | kRelationFought);
    set_both(kHuman, 3, kRelationContact | kRelationPeace);
    set_both(kHuman, 2, kRelationContact);
    game_state.military_power[2] = 10;
    game_state.military_power[3] = 21;
    game_state.treasury[2] = 760;
    game_state.treasury[kHuman] = 32600;
    game_state.turn = 32 + 8;  // turn mod 32 = 4 x 2
    answers = {0, 1};          // received; "Send the gold."
    computer_diplomacy(2);
    EXPECT_EQ(keys(), std::vector<std::string>{"*HELPME"});
    EXPECT_STREQ(substitution_values[1], "People3");
    EXPECT_STREQ(substitution_values[2], "350");
    EXPECT_EQ(game_state.treasury[kHuman], 32767);  // saturated
    EXPECT_EQ(game_state.treasury[2], 760 + 350);
    EXPECT_TRUE(at_peace(2, kHuman));
    EXPECT_TRUE(at_war_with(kHuman, 3));
    EXPECT_TRUE(word(3, kHuman) & kRelationBetrayed);
    EXPECT_FALSE(word(2, 3) & kRelationFought);
    EXPECT_EQ(count("close"), 1);
    EXPECT_EQ(audience_answer, kAudienceUnanswered);
}

TEST_F(Contacts, a_crusade_needs_the_enemy_stronger_but_not_twice_as_strong) {
    set_both(2, 3, kRelationContact | kRelationFought);
    set_both(kHuman, 3, kRelationContact | kRelationPeace);
    set_both(kHuman, 2, kRelationContact | kRelationPeace);
    game_state.military_power[2] = 10;
    game_state.military_power[3] = 20;
    game_state.turn = 8;
    answers = {0, 1};
    computer_diplomacy(2);
    EXPECT_EQ(keys(), std::vector<std::string>{"*CRUSADE"});
    EXPECT_STREQ(substitution_values[3], "extend our");
    EXPECT_TRUE(at_war_with(kHuman, 3));
    EXPECT_EQ(game_state.last_contact_turn[2], 8 + 16);
}

TEST_F(Contacts, the_barbarians_neither_appeal_nor_are_named_in_an_appeal) {
    // The barbarians fought 3, which is twice as strong and at peace with
    // the human player; on their turn of the cycle (turn mod 32 = 0) they
    // send nobody.
    set_both(0, 3, kRelationContact | kRelationFought);
    set_both(kHuman, 3, kRelationContact | kRelationPeace);
    game_state.military_power[0] = 1;
    game_state.military_power[3] = 20;
    game_state.turn = 64;
    answers = {0, 1};
    computer_diplomacy(0);
    EXPECT_EQ(count("ask"), 0);
    EXPECT_TRUE(keys().empty());
    // 2 fought only the barbarians, who are far stronger: no appeal names
    // them.
    set_both(2, 0, kRelationContact | kRelationFought);
    game_state.military_power[2] = 1;
    game_state.military_power[0] = 50;
    game_state.turn = 32 + 8;
    computer_diplomacy(2);
    EXPECT_EQ(count("ask"), 0);
    EXPECT_TRUE(keys().empty());
}

TEST_F(Contacts, no_appeal_off_its_turn_or_after_fighting_the_human_player) {
    set_both(2, 3, kRelationContact | kRelationFought);
    set_both(kHuman, 3, kRelationContact | kRelationPeace);
    game_state.military_power[2] = 1;
    game_state.military_power[3] = 20;
    game_state.turn = 9;
    computer_diplomacy(2);
    EXPECT_EQ(count("ask"), 0);
    game_state.turn = 8;
    game_state.diplomacy[2][kHuman] = kRelationContact | kRelationFought;
    computer_diplomacy(2);
    EXPECT_EQ(count("ask"), 0);
    // The weaker side is not asked at all when not weaker.
    game_state.diplomacy[2][kHuman] = kRelationContact;
    game_state.military_power[2] = 30;
    computer_diplomacy(2);
    EXPECT_EQ(count("ask"), 0);
    EXPECT_FALSE(word(2, 3) & kRelationFought);
}

}  // namespace

}  // namespace game
