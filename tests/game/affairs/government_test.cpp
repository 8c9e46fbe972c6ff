/*
 * Checks how a civilization's government changes: how long anarchy lasts, which governments are
 * offered, the human player's choice dialog, how a computer civilization's change is told, and the
 * confirmed revolution. Dialog answers are queued in `answers`, and results are read from the game
 * state, the recorded screen calls and the replay.
 */
#include <string>
#include <vector>

#include "game/affairs/government.h"
#include "game/cities/city_figures.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"
#include "support/turn_fixture.h"

namespace game {

namespace {

class GovernmentTest : public TurnFixture {
  protected:
    // City 5 becomes the owner's and the Pyramids' city, which is how the wonder counts as the
    // owner's.
    void give_pyramids(int16_t owner) {
        make_city(5, owner, 40, 20, 4);
        game_state.wonder_city[kWonderPyramids] = 5;
    }
    // Anarchy from turn `start`; returns the turn whose step ended it.
    int16_t anarchy_ends(int16_t owner, int16_t start) {
        game_state.government[owner] = 0;
        // Each turn after `start` runs one anarchy step with answer 0 queued; after 20 turns
        // without a new government the result is -1.
        for (int16_t turn = int16_t(start + 1); turn <= start + 20; ++turn) {
            game_state.turn = turn;
            answers = {0};
            anarchy_step(owner);
            if (game_state.government[owner] != 0) return turn;
        }
        return -1;
    }
};

// Anarchy ends on the first later turn divisible by four: from 5 it ends at 8, from 8 at 12. The
// flag adds one more step of four, and the Pyramids end it on the next turn.
TEST_F(GovernmentTest, anarchy_lasts_to_the_next_step_of_four_turns) {
    struct {
        const char* name;
        int16_t owner;
        bool flag, pyramids;
        int16_t start, ends;
    } cases[] = {
        {"revolution of the human player", 1, false, false, 5, 8},
        {"revolution on a boundary turn", 1, false, false, 8, 12},
        {"collapse of Democracy: one step longer", 1, true, false, 5, 12},
        {"revolution with the Pyramids", 1, false, true, 5, 6},
        {"collapse with the Pyramids", 1, true, true, 5, 6},
        {"computer civilization", 3, false, false, 5, 8},
        {"computer civilization with the Pyramids", 3, false, true, 5, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One test runs every case, so the fixture is set up again each time; a previous case's
        // Pyramids city or flag would otherwise carry over.
        SetUp();
        if (c.pyramids) give_pyramids(c.owner);
        if (c.flag) game_state.diplomacy[c.owner][0] = kAnarchyFlag;
        EXPECT_EQ(anarchy_ends(c.owner, c.start), c.ends);
        EXPECT_EQ(game_state.diplomacy[c.owner][0] & kAnarchyFlag, 0);
    }
}

TEST_F(GovernmentTest, governments_offered_follow_the_advances_or_the_pyramids) {
    int16_t offered[kGovernmentCount];
    // Despotism alone with no advances; Monarchy and Republic follow once their advances are
    // known, and the Pyramids offer all five.
    ASSERT_EQ(governments_offered(1, offered), 1);
    EXPECT_EQ(offered[0], kGovernmentDespotism);
    grant(1, kMonarchy);
    grant(1, kTheRepublic);
    ASSERT_EQ(governments_offered(1, offered), 3);
    EXPECT_EQ(offered[1], kGovernmentMonarchy);
    EXPECT_EQ(offered[2], kGovernmentRepublic);
    give_pyramids(1);
    EXPECT_EQ(governments_offered(1, offered), 5);
}

TEST_F(GovernmentTest, the_human_players_dialog_repeats_on_escape) {
    game_state.turn = 30;
    game_state.government[1] = 0;
    game_state.diplomacy[1][3] = 0x08 | 0x01;
    give_pyramids(1);
    // Two escapes show the dialog again, three messages in all, and answer 3 picks the fourth
    // line, Republic.
    answers = {-1, -1, 3};
    set_government(1, 1);
    EXPECT_EQ(count("message"), 3);
    EXPECT_EQ(last("message")->text,
              "Select type of\nGovernment...\n Despotism\n Monarchy\n Communist\n Republic\n "
              "Democratic\n");
    EXPECT_EQ(game_state.government[1], kGovernmentRepublic);
    EXPECT_EQ(count("cabinet"), 1);
    EXPECT_EQ(last_replay(8), (std::vector<uint8_t>{1, uint8_t(kGovernmentRepublic)}));
    EXPECT_EQ(game_state.diplomacy[1][3], 0x01);  // grudges end with the old government
}

TEST_F(GovernmentTest, computer_change_is_told_only_to_an_embassy) {
    game_state.government[3] = kGovernmentMonarchy;
    // With no 0x40 bit for civilization 3 in the human player's row, the overthrow is silent and
    // the anarchy flag stays clear; the tax rate still becomes 4.
    set_government(3, 0);
    EXPECT_EQ(count("message"), 0);
    EXPECT_EQ(game_state.diplomacy[3][0] & kAnarchyFlag, 0);
    EXPECT_EQ(game_state.tax_rate[3], 4);

    game_state.diplomacy[1][3] = 0x40;
    game_state.government[3] = kGovernmentMonarchy;
    set_government(3, 0);
    EXPECT_EQ(last("message")->text, "The Adj3 government\nhas been overthrown!\n");
    EXPECT_EQ(last("message")->a, 1);
    EXPECT_NE(game_state.diplomacy[3][0] & kAnarchyFlag, 0);
    // The flag set by the overthrow is cleared by the next change, Republic, which sets the tax
    // rate to 2.
    set_government(3, kGovernmentRepublic);
    EXPECT_EQ(last("message")->text, "Adj3 government\nchanged to Republic!\n");
    EXPECT_EQ(game_state.diplomacy[3][0] & kAnarchyFlag, 0);
    EXPECT_EQ(game_state.government[3], kGovernmentRepublic);
    EXPECT_EQ(game_state.tax_rate[3], 2);
}

TEST_F(GovernmentTest, revolution_needs_confirmation) {
    answers = {0};
    // Answer 0 declines and keeps Despotism; answer 1 puts the human player into anarchy at once.
    EXPECT_FALSE(start_revolution());
    EXPECT_EQ(game_state.government[1], kGovernmentDespotism);
    answers = {1};
    EXPECT_TRUE(start_revolution());
    EXPECT_EQ(game_state.government[1], kGovernmentAnarchy);
    EXPECT_EQ(last("newspaper")->text, "The People1 are\nrevolting! Citizens\ndemand new govt.\n");
}

}  // namespace

}  // namespace game
