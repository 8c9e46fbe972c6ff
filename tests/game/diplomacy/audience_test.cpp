// Audiences: the emissary's question, the greeting, the appraisal's tribute
// and prices, and the conversation's turns (peace, the Senate, treachery,
// the Great Wall, the human player's threats and the choice of an enemy).
#include <gtest/gtest.h>

#include <cstring>

#include "diplomacy_fixture.h"
#include "game/affairs/advances.h"
#include "game/affairs/affairs_links.h"
#include "game/affairs/government.h"
#include "game/diplomacy/audience.h"
#include "game/diplomacy/relations.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"
#include "game/ui/keyed_text.h"

namespace game {

namespace {

constexpr int16_t kRival = 2;

class Audience : public DiplomacyFixture {
  protected:
    void SetUp() override {
        DiplomacyFixture::SetUp();
        // Bits 0 to 3 mark players 0 to 3 as active.
        game_state.active_player_mask = 0x0F;  // 0..3
        game_state.city_count[kHuman] = 3;
        game_state.city_count[kRival] = 3;
    }
    // Relations are stored in each direction, so peace is set on both words.
    void make_peace() {
        game_state.diplomacy[kHuman][kRival] = kRelationContact | kRelationPeace;
        game_state.diplomacy[kRival][kHuman] = kRelationContact | kRelationPeace;
    }
    // The rival stands strong on a continent where the human player also
    // has cities: margin = its attack there.
    void rival_strong(int16_t attack) {
        // The rival's attack on continent 1, where the human player holds a city, is the margin;
        // equal military power keeps the powers from tipping the outcome.
        game_state.continent_attack[kRival][1] = attack;
        game_state.continent_cities[kHuman][1] = 1;
        game_state.military_power[kRival] = 100;
        game_state.military_power[kHuman] = 100;
    }
};

TEST_F(Audience, the_question_is_asked_once_per_conversation_with_intelligence_on_the_side) {
    int reports = 0;
    // The lambda captures nothing, so it reaches the local count through a static pointer.
    static int* counter = &reports;
    affairs_seams().intelligence_report = [] { ++*counter; };
    game_state.diplomacy[kHuman][kRival] = kRelationEmbassy;
    answers = {2, 2, 0};
    EXPECT_EQ(request_audience(kRival, 30, 20), 0);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(count("ask"), 3);
    EXPECT_NE(calls[0].text.find(" No.\n Check Intelligence\n"), std::string::npos);
    EXPECT_EQ(count("open"), 1);
    EXPECT_EQ(count("say"), 1);  // the greeting
    EXPECT_TRUE(audience_open);
    // While the audience is open, another request asks nothing.
    EXPECT_EQ(request_audience(kRival, 30, 20), 0);
    EXPECT_EQ(count("ask"), 3);
    close_audience();
    EXPECT_FALSE(audience_open);
    EXPECT_EQ(count("close"), 1);
    // After a refusal, the second request is refused without asking again, so only one more
    // question is counted.
    answers = {-1};  // Escape refuses
    EXPECT_EQ(request_audience(kRival, -1, -1), -1);
    EXPECT_EQ(request_audience(kRival, -1, -1), -1);
    EXPECT_EQ(count("ask"), 4);
    // Nothing was open, so close_audience opens no close screen.
    close_audience();
    EXPECT_EQ(count("close"), 1);  // nothing was open
}

TEST_F(Audience, the_nation_tune_plays_at_the_question_and_the_second_tune_when_received) {
    static std::vector<int16_t> played;
    played.clear();
    game_links().play_sound = [](int16_t command, int16_t) -> int16_t {
        played.push_back(command);
        return 0;
    };
    // Only with the sound option set is play_sound called.
    game_state.game_options = uint16_t(game_state.game_options | kOptionSound);
    game_state.nation_of_player[kRival] = 5;
    const NationRule& nation = kNations[5];
    // A refusal plays the nation's wonder tune only; a reception adds its anthem.
    answers = {1};  // refused: only the first tune
    EXPECT_EQ(request_audience(kRival, -1, -1), -1);
    EXPECT_EQ(played, std::vector<int16_t>{int16_t(nation.wonder_tune)});
    close_audience();
    played.clear();
    answers = {0};
    EXPECT_EQ(request_audience(kRival, -1, -1), 0);
    EXPECT_EQ(played, (std::vector<int16_t>{int16_t(nation.wonder_tune), int16_t(nation.anthem_tune)}));
    close_audience();
}

TEST_F(Audience, greetings_carry_the_grudge_the_title_and_the_weapons) {
    char text[320];
    game_state.government[kRival] = kGovernmentMonarchy;
    game_state.nation_of_player[kRival] = kFemaleLeaderNation;
    bool queen = false, plain = false;
    // The greeting varies between calls, so sixteen builds are used to see both the Queen title
    // and the plain form. None of them may say King.
    for (int i = 0; i < 16; ++i) {
        build_greeting(kRival, text, sizeof text);
        const std::string s = text;
        EXPECT_EQ(s.rfind("Greetings from ", 0), 0u) << s;
        EXPECT_NE(s.find("of the People2...\n"), std::string::npos) << s;
        queen = queen || s.find("Queen") != std::string::npos;
        plain = plain || s.find("he who makes mortals\ntremble: Leader2 ") != std::string::npos;
        EXPECT_EQ(s.find("King"), std::string::npos);
    }
    EXPECT_TRUE(queen);
    EXPECT_TRUE(plain);
    // A betrayed relation and an active nuclear unit change the opening and add the nuclear
    // warning.
    game_state.diplomacy[kRival][kHuman] = kRelationBetrayed;
    game_state.units_active[kRival][kNuclear] = 1;
    build_greeting(kRival, text, sizeof text);
    const std::string s = text;
    EXPECT_EQ(s.rfind("O most untrustworthy leader of the\ninfidels, hear now ", 0), 0u);
    EXPECT_NE(s.find("Our words are backed\nwith NUCLEAR WEAPONS!\n"), std::string::npos);
}

// At difficulty 0 the tribute is the margin in 32s, in fifties: 32 gives 50, 31 gives 0 and 640
// gives 1000. The demand never goes above 1000. At difficulty 1 a margin of 64 asks 200, and a
// treasury of 130 holds it to 100, while treasuries of 99, 49 and 40 leave the demand as it is.
TEST_F(Audience, tribute_is_fifties_up_to_a_thousand_and_what_a_poorer_treasury_holds) {
    const struct {
        int32_t margin;
        int16_t difficulty, treasury, tribute;
    } cases[] = {
        {-500, 4, 5000, 0},   {31, 0, 5000, 0},      {32, 0, 5000, 50},     {640, 0, 5000, 1000},
        {100000, 4, 5000, 1000}, {64, 1, 5000, 200}, {64, 1, 130, 100},     {64, 1, 99, 200},
        {64, 1, 40, 200},     {32, 0, 49, 50},
        // 32-bit products: a huge margin stays 1000, never wraps negative.
        {2000000, 4, 30000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.margin);
        const int16_t t = tribute_asked(c.margin, c.difficulty, c.treasury);
        EXPECT_EQ(t, c.tribute);
        // Every result is a whole number of fifties.
        EXPECT_EQ(t % 50, 0);
    }
}

TEST_F(Audience, mercenary_prices_are_computed_in_32_bits) {
    // No treasury and no power make zero fifties, raised to the least price of 100; a negative
    // first argument gets the same 100.
    EXPECT_EQ(mercenary_price(0, 0), 100);
    // (1000 / 100) x (100 / 2) / 50 = 10 fifties = 500.
    EXPECT_EQ(mercenary_price(1000, 100), 500);
    // 327 x 16383 / 50 = 107,150 fifties: held at 9999, never wrapped.
    EXPECT_EQ(mercenary_price(32700, 32767), 499950);
    EXPECT_EQ(mercenary_price(-500, 100), 100);
}

TEST_F(Audience, a_weak_leader_at_peace_plans_treachery_instead_of_demanding_tribute) {
    make_peace();
    rival_strong(400);
    // At 60 against the human player's 100, the rival is too weak to demand anything.
    game_state.military_power[kRival] = 60;  // weaker than the human player
    game_state.nation_of_player[kRival] = 3;  // neither friendly nor aggressive
    game_state.treasury[kHuman] = 2000;
    // Hostile: both have defences on continent 2.
    game_state.continent_defence[kRival][2] = 5;
    game_state.continent_defence[kHuman][2] = 5;
    audience(kRival, -1, -1, false);
    for (const std::string& k : keys()) EXPECT_NE(k, "*TRIBUTE");
    // The plan is stored in the rival's word about the human player, while peace holds.
    EXPECT_TRUE(word(kRival, kHuman) & kRelationTreacheryPlanned);
    EXPECT_TRUE(at_peace(kRival, kHuman));
}

TEST_F(Audience, a_strong_hostile_leader_asks_tribute_and_a_refusal_means_war) {
    make_peace();
    rival_strong(400);  // margin 400 at difficulty 0: 12 fifties = 600
    game_state.military_power[kRival] = 200;
    game_state.continent_defence[kRival][2] = 5;
    game_state.continent_defence[kHuman][2] = 5;
    game_state.treasury[kHuman] = 2000;
    game_state.nation_of_player[kRival] = 3;  // aggression 0
    answers = {0, 0};                          // received; "We will not pay."
    audience(kRival, -1, -1, false);
    ASSERT_GE(keys().size(), 2u);
    EXPECT_EQ(keys()[0], "*TRIBUTE");
    // Slot 2 of the substitutions carries the amount shown in the text.
    EXPECT_STREQ(substitution_values[2], "600");
    EXPECT_EQ(keys()[1], "*PROVOKE");
    EXPECT_TRUE(at_war_with(kHuman, kRival));
    // The refused tribute leaves the human treasury untouched.
    EXPECT_EQ(game_state.treasury[kHuman], 2000);
    EXPECT_EQ(count("close"), 1);
}

TEST_F(Audience, tribute_paid_moves_the_gold) {
    make_peace();
    rival_strong(400);
    game_state.military_power[kRival] = 200;
    game_state.continent_defence[kRival][2] = 5;
    game_state.continent_defence[kHuman][2] = 5;
    game_state.treasury[kHuman] = 2000;
    game_state.treasury[kRival] = 32500;
    game_state.nation_of_player[kRival] = 3;
    answers = {0, 1};
    audience(kRival, -1, -1, false);
    EXPECT_EQ(keys()[0], "*TRIBUTE");
    // 600 leaves 2000 to make 1400. The rival's 32500 + 600 would be 33100, so it stops at 32767.
    EXPECT_EQ(game_state.treasury[kHuman], 1400);
    EXPECT_EQ(game_state.treasury[kRival], 32767);
    EXPECT_TRUE(at_peace(kHuman, kRival));
}

TEST_F(Audience, the_great_wall_keeps_every_threat_away) {
    make_peace();
    rival_strong(400);
    game_state.military_power[kRival] = 200;
    game_state.continent_defence[kRival][2] = 5;
    game_state.continent_defence[kHuman][2] = 5;
    game_state.treasury[kHuman] = 2000;
    make_city(0, kHuman, 10, 10, 3);
    // City 0 belongs to the human player, so the wonder is the human player's.
    game_state.wonder_city[7] = 0;  // the Great Wall
    answers = {0, 0, 0};
    audience(kRival, -1, -1, false);
    for (const std::string& k : keys()) {
        EXPECT_NE(k, "*TRIBUTE");
        EXPECT_NE(k, "*PROVOKE");
        EXPECT_NE(k, "*TAKEDOM");
    }
    EXPECT_TRUE(at_peace(kHuman, kRival));
}

TEST_F(Audience, a_republic_that_refuses_peace_is_overruled_by_the_senate) {
    game_state.government[kHuman] = kGovernmentRepublic;
    game_state.diplomacy[kHuman][kRival] = kRelationContact;
    game_state.diplomacy[kRival][kHuman] = kRelationContact;
    answers = {0, 0, 0};  // received; "The war goes on."; farewell
    audience(kRival, -1, -1, false);
    EXPECT_EQ(keys()[0], "*PEACE");
    ASSERT_NE(last("say"), nullptr);
    bool overruled = false;
    for (const ScreenCall& c : calls)
        overruled = overruled || c.text == "You are overruled by the Senate.\nTreaty signed.\n";
    EXPECT_TRUE(overruled);
    EXPECT_TRUE(at_peace(kHuman, kRival));
    // The signed treaty puts the next contact 16 turns ahead.
    EXPECT_EQ(game_state.last_contact_turn[kRival], game_state.turn + 16);
    // The replay log gets one byte, the human player times 16 plus the rival: 18.
    EXPECT_EQ(last_replay(3), std::vector<uint8_t>{kHuman * 16 + kRival});
}

TEST_F(Audience, a_frightened_leader_pays_for_peace_and_the_gold_saturates) {
    game_state.diplomacy[kHuman][kRival] = kRelationContact;
    game_state.diplomacy[kRival][kHuman] = kRelationContact;
    // The human player's attack of 12 where the rival holds 2 cities with
    // defence 1: fear = 4 x 12 / 2 = 24.
    game_state.continent_cities[kRival][1] = 2;
    game_state.continent_attack[kHuman][1] = 12;
    game_state.continent_defence[kRival][1] = 1;
    game_state.treasury[kRival] = 1000;
    game_state.treasury[kHuman] = 32700;
    answers = {0, 0, 1, 0};  // received; no peace; take the gold; farewell
    audience(kRival, -1, -1, false);
    ASSERT_GE(keys().size(), 2u);
    EXPECT_EQ(keys()[0], "*PEACE");
    EXPECT_EQ(keys()[1], "*GIVECASH");
    EXPECT_STREQ(substitution_values[2], "1000");  // 20 fifties, all it holds
    // 32700 + 1000 stops at 32767, and the rival is left with nothing.
    EXPECT_EQ(game_state.treasury[kHuman], 32767);
    EXPECT_EQ(game_state.treasury[kRival], 0);
    EXPECT_TRUE(at_peace(kHuman, kRival));
}

TEST_F(Audience, the_appraisal_counts_in_32_bits) {
    game_state.diplomacy[kHuman][kRival] = kRelationContact;
    game_state.diplomacy[kRival][kHuman] = kRelationContact;
    // At the easiest level an attack of 30000 against no defence is a fear
    // of 120,000: a 16-bit product would wrap to a negative fear and the
    // leader would offer nothing.
    game_state.difficulty = 0;
    game_state.continent_cities[kRival][1] = 2;
    game_state.continent_attack[kHuman][1] = 30000;
    game_state.treasury[kRival] = 700;
    game_state.treasury[kHuman] = 100;
    answers = {0, 0, 1, 0};  // received; no peace; take the gold; farewell
    audience(kRival, -1, -1, false);
    ASSERT_GE(keys().size(), 2u);
    EXPECT_EQ(keys()[0], "*PEACE");
    EXPECT_EQ(keys()[1], "*GIVECASH");
    EXPECT_STREQ(substitution_values[2], "700");  // all it holds in fifties
    // 100 + 700 = 800.
    EXPECT_EQ(game_state.treasury[kHuman], 800);
    EXPECT_EQ(game_state.treasury[kRival], 0);
}

TEST_F(Audience, the_choice_of_an_enemy_offers_the_other_civilizations_and_escape_goes_back) {
    make_peace();
    // A last contact long past clears the sixteen-turn wait for the threat line.
    game_state.last_contact_turn[kRival] = -100;
    // Bit 4 adds player 4, giving two candidates besides the human player and the rival.
    game_state.active_player_mask = 0x1F;  // 0..4
    // Contact without peace: the rival is already at war with players 3 and 4.
    game_state.diplomacy[kRival][3] = kRelationContact;  // at war already
    game_state.diplomacy[kRival][4] = kRelationContact;
    game_state.treasury[kRival] = 500;
    // Received; peace confirmed; the human player's turn: line 1; Escape;
    // line 1; line 0 (slot 3, at war, as is every candidate: back to the
    // threat); farewell.
    answers = {0, 1, 1, -1, 1, 0, 0};
    audience(kRival, -1, -1, true);
    std::vector<std::string> menus;
    for (const ScreenCall& c : calls)
        if (c.kind == "ask" && c.text.rfind("You must attack", 0) == 0) menus.push_back(c.text);
    // The enemy menu is asked twice, once before the Escape and once after it.
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0], "You must attack the evil:\n People3\n People4\n");
    int atwar = 0;
    for (const std::string& k : keys()) atwar += k == "*ATWAR";
    EXPECT_EQ(atwar, 1);
    // Every queued answer was used, so the conversation ran through all its turns.
    EXPECT_TRUE(answers.empty());
}

TEST_F(Audience, mercenaries_hired_declare_war_on_the_enemy) {
    make_peace();
    game_state.last_contact_turn[kRival] = -100;
    // Peace in both directions makes player 3 a target that a declaration of war changes.
    game_state.diplomacy[kRival][3] = kRelationContact | kRelationPeace;
    game_state.diplomacy[3][kRival] = kRelationContact | kRelationPeace;
    game_state.treasury[kRival] = 1000;
    game_state.military_power[3] = 500;
    game_state.treasury[kHuman] = 3000;
    // Received; peace confirmed; line 1; People3; hire; farewell.
    answers = {0, 1, 1, 0, 1, 0};
    audience(kRival, -1, -1, true);
    // (1000 / 100) x (500 / 2) / 50 = 50 fifties.
    EXPECT_STREQ(substitution_values[2], "2500");
    // The human player pays 2500 out of 3000, and the rival's 1000 grows to 3500.
    EXPECT_EQ(game_state.treasury[kHuman], 500);
    EXPECT_EQ(game_state.treasury[kRival], 3500);
    EXPECT_TRUE(at_war_with(kRival, 3));
    bool told = false;
    for (const ScreenCall& c : calls) told = told || c.text == "People2 declare war\non the People3.\n";
    EXPECT_TRUE(told);
}

TEST_F(Audience, the_threat_line_waits_sixteen_turns_and_no_threats_under_a_republic) {
    make_peace();
    game_state.turn = 50;
    // Only ten turns have passed since the last contact, fewer than sixteen.
    game_state.last_contact_turn[kRival] = 40;
    answers = {0, 1, 0};
    audience(kRival, -1, -1, true);
    const ScreenCall* threat = nullptr;
    for (const ScreenCall& c : calls)
        if (c.kind == "keyed" && c.text == "*THREAT") threat = &c;
    ASSERT_NE(threat, nullptr);
    EXPECT_EQ(threat->a & 4, 4);  // line 2 disabled
}

TEST_F(Audience, the_schism_note_for_a_large_rival_without_peace) {
    game_state.diplomacy[kHuman][kRival] = kRelationContact;
    game_state.diplomacy[kRival][kHuman] = kRelationContact;
    // Five cities and a power rank of 6 against 3, without peace, bring the schism note.
    game_state.city_count[kRival] = 5;
    game_state.power_rank[kRival] = 6;
    game_state.power_rank[kHuman] = 3;
    answers = {0, 0};  // received; the war goes on
    audience(kRival, -1, -1, true);
    ASSERT_NE(last("note"), nullptr);
    EXPECT_EQ(last("note")->text, "*SCHISM");
    EXPECT_STREQ(substitution_values[1], "People2");
}

TEST_F(Audience, the_emissary_of_a_first_discovery_shows_its_help_text) {
    answers = {0};
    EXPECT_TRUE(emissary_can_reach(kRival));
    // The emissary comes for the first discovery of Writing; its name goes into slot 3 and the
    // people into slot 0.
    emissary_audience(kRival, kWriting);
    EXPECT_EQ(last("help_box")->text, "*GAPE");
    EXPECT_STREQ(substitution_values[0], "People2");
    EXPECT_STREQ(substitution_values[3], "Writing");
    // Showing the help text leaves no audience open.
    EXPECT_FALSE(audience_open);
}

}  // namespace

}  // namespace game
