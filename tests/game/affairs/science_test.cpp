/*
 * Checks research and discovery: the cost a civilization's points must pass, the bonus from the
 * leading rival, what doubles or stops the points, the goal menu, the human player's discovery and
 * next goal, Future Technology, what acquiring an advance sets and sets off, and the picture cut
 * for the discovery screen. Each test sets the game state directly, runs one step or acquisition,
 * and reads back points, bits, counts, replay entries and recorded screen calls.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/affairs/advances.h"
#include "game/affairs/discovery_icon.h"
#include "game/affairs/research.h"
#include "game/reports/encyclopaedia_index.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"
#include "support/turn_fixture.h"

namespace game {

namespace {

class ScienceTest : public TurnFixture {
  protected:
    void know_all_real_advances(int16_t owner) {
        // Grants each advance numbered from 0 to Fusion Power inclusive.
        for (int16_t a = 0; a <= kFusionPower; ++a) grant(owner, a);
    }
};

// One cost case: the figures that set a civilization's research cost, and the largest point total
// that is still kept, one below the total that completes.
struct CostCase {
    const char* name;
    int16_t owner, difficulty, advances, year, turn;
    int16_t highest_rival;  // advance count of slot 7 (the research bonus)
    int16_t last_kept;      // points that do not complete yet
};

TEST_F(ScienceTest, research_completes_only_above_the_cost) {
    const CostCase cases[] = {
        {"human, level 2, 10 advances, BC", 1, 2, 10, -1000, 100, 0, 100},
        {"human, level 2, 10 advances, AD (points / 2)", 1, 2, 10, 1, 200, 0, 201},
        {"human, easiest, 2 advances, BC", 1, 0, 2, -3000, 10, 0, 18},
        {"computer, level 4, 20 advances, 1000 AD, bonus 3", 2, 4, 20, 1000, 153, 20, 521},
        {"computer, level 1, 5 advances, AD, bonus capped at 6", 2, 1, 5, 1500, 9, 40, 191},
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One test runs every case, so the fixture is set up again each time.
        SetUp();
        game_state.rule_flags = 0;  // completions empty the points without a discovery
        game_state.difficulty = c.difficulty;
        game_state.year = c.year;
        game_state.turn = c.turn;
        game_state.advance_count[c.owner] = c.advances;
        game_state.advance_count[7] = c.highest_rival;
        game_state.human_research = kBronzeWorking;
        // The points start one below the limit. A step of one point reaches the limit and keeps
        // it, and the next point passes it, so the completion empties the points. In the first
        // case 100 is kept and 101 completes.
        game_state.research_progress[c.owner] = int16_t(c.last_kept - 1);
        research_step(c.owner, 1, false);
        EXPECT_EQ(game_state.research_progress[c.owner], c.last_kept);
        research_step(c.owner, 1, false);
        EXPECT_EQ(game_state.research_progress[c.owner], 0);
    }
}

TEST_F(ScienceTest, research_bonus_comes_from_the_saved_state) {
    struct {
        int16_t year, turn, highest, bonus;
    } cases[] = {
        {-20, 200, 40, 0}, {1, 200, 30, 6}, {1500, 90, 12, 2}, {1500, 90, 5, 0}, {1, 0, 3, 3}};
    // Only the year, the turn and the rival count in slot 4 change, with the own count at 0. A BC
    // year gives no bonus even against 40 advances, while an AD year at turn 200 against 30 gives
    // 6.
    for (auto c : cases) {
        game_state.year = c.year;
        game_state.turn = c.turn;
        game_state.advance_count[1] = 0;
        game_state.advance_count[4] = c.highest;
        EXPECT_EQ(research_bonus(), c.bonus) << c.year << " " << c.turn << " " << c.highest;
    }
    // The barbarians' count is not a rival's.
    game_state.advance_count[4] = 0;
    game_state.advance_count[0] = 30;
    EXPECT_EQ(research_bonus(), 0);
}

TEST_F(ScienceTest, easiest_level_doubles_research_that_follows_others_but_not_without_a_goal) {
    game_state.rule_flags = 0;
    game_state.advance_count[1] = 30;
    game_state.human_research = kBronzeWorking;
    // A first learner of 3 means another civilization knew Bronze Working already, so at the
    // easiest level 5 points count as 10.
    game_state.advance_first_learner[kBronzeWorking] = 3;
    research_step(1, 5, false);
    EXPECT_EQ(game_state.research_progress[1], 10);

    // No goal: nothing is known to follow, whatever lies before the table.
    game_state.human_research = -1;
    game_state.research_progress[1] = 0;
    game_state.goal_y[7][15] = -1;
    research_step(1, 5, false);
    // With no goal, the 5 points are kept without doubling.
    EXPECT_EQ(game_state.research_progress[1], 5);
}

TEST_F(ScienceTest, anarchy_produces_no_science_and_the_known_goal_loses_its_points) {
    game_state.rule_flags = 0;
    game_state.advance_count[2] = 30;
    game_state.government[2] = 0;
    game_state.research_progress[2] = 7;
    // Government 0 is anarchy: the 9 points add nothing to the 7 already saved.
    research_step(2, 9, false);
    EXPECT_EQ(game_state.research_progress[2], 7);

    grant(1, kBronzeWorking);
    game_state.advance_count[1] = 30;
    game_state.human_research = kBronzeWorking;
    game_state.research_progress[1] = 40;
    // The goal is already known, so it is dropped to -1 and the 40 saved points are lost; only
    // this step's 3 remain.
    research_step(1, 3, false);
    EXPECT_EQ(game_state.human_research, -1);
    EXPECT_EQ(game_state.research_progress[1], 3);
}

TEST_F(ScienceTest, a_city_needing_attention_defers_the_human_players_completion) {
    game_state.rule_flags = 0;
    game_state.human_research = kBronzeWorking;
    game_state.research_progress[1] = 500;
    // The third argument defers the completion: 501 points stay until a step without it completes
    // and empties them.
    research_step(1, 1, true);
    EXPECT_EQ(game_state.research_progress[1], 501);
    research_step(1, 1, false);
    EXPECT_EQ(game_state.research_progress[1], 0);
}

TEST_F(ScienceTest, goal_menu_leaves_out_every_third_candidate_except_at_the_easiest_level) {
    // Knowing nothing, the candidates are the advances without prerequisites.
    const std::vector<int16_t> all = {kBronzeWorking,   kCeremonialBurial, kAlphabet,
                                      kHorsebackRiding, kMasonry,          kPottery,
                                      kTheWheel};
    std::vector<int16_t> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    int16_t out[kAdvanceCount];
    game_state.difficulty = 0;
    // At the easiest level every candidate is offered, in number order.
    int16_t n = research_goal_candidates(out, kAdvanceCount);
    EXPECT_EQ(std::vector<int16_t>(out, out + n), sorted);

    // Count 0: from the third candidate on, numbers divisible by 3 go (The
    // Wheel 33 and Pottery 42); Alphabet 0 is only the first.
    game_state.difficulty = 2;
    n = research_goal_candidates(out, kAdvanceCount);
    std::vector<int16_t> expected;
    int found = 0;
    for (int16_t a : sorted) {
        ++found;
        if (found >= 3 && a % 3 == 0) continue;
        expected.push_back(a);
    }
    EXPECT_EQ(std::vector<int16_t>(out, out + n), expected);
    EXPECT_EQ(std::vector<int16_t>(out, out + n),
              (std::vector<int16_t>{kAlphabet, kMasonry, kBronzeWorking, kCeremonialBurial,
                                    kHorsebackRiding}));
}

TEST_F(ScienceTest, human_discovery_announces_acquires_and_asks_for_the_next_goal) {
    game_state.turn = 10;
    game_state.difficulty = 1;
    grant(1, kAlphabet);
    game_state.human_research = kWriting;
    answers = {1};  // the second line of the goal menu
    // The discovery returns the advance learned; the first screen call is a sound, and the
    // newspaper names the people by their adjective.
    EXPECT_EQ(discover(1, 0), kWriting);
    EXPECT_TRUE(has_advance(1, kWriting));
    ASSERT_NE(last("newspaper"), nullptr);
    EXPECT_EQ(calls.front().kind, "sound");
    bool announced = false;
    for (const ScreenCall& call : calls)
        if (call.kind == "newspaper" &&
            call.text == "Adj1 wise men\ndiscover the secret\nof Writing!\n")
            announced = true;
    EXPECT_TRUE(announced);
    const ScreenCall* menu = last("message");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->a, 6);
    EXPECT_EQ(menu->text.rfind(
                  "Which discovery should our\nwise men be pursuing, sire?\nPick one...\n ", 0),
              0u);
    int16_t out[kAdvanceCount];
    // The candidates are computed again now that Writing is known, so the goal matches the second
    // line of the menu the player was shown.
    const int16_t n = research_goal_candidates(out, kAdvanceCount);
    ASSERT_GE(n, 2);
    EXPECT_EQ(game_state.human_research, out[1]);
}

TEST_F(ScienceTest, escape_in_the_goal_menu_takes_the_first_line) {
    game_state.turn = 10;
    // Escape (-1) takes the first line rather than leaving the goal unset.
    answers = {-1};
    discover(1, 0);
    int16_t out[kAdvanceCount];
    research_goal_candidates(out, kAdvanceCount);
    EXPECT_EQ(game_state.human_research, out[0]);
}

TEST_F(ScienceTest, future_technology_is_numbered_in_the_announcement_and_the_goal_step) {
    game_state.turn = 300;
    know_all_real_advances(1);
    const int16_t count = game_state.advance_count[1];
    // With two future technologies known, the third raises future_tech_count and advance_count but
    // sets no advance bit and no first learner; the announcement is numbered 3 and the next menu
    // offers the fourth.
    game_state.future_tech_count = 2;
    game_state.human_research = kFutureTech;
    EXPECT_EQ(discover(1, 0), kFutureTech);
    EXPECT_EQ(game_state.future_tech_count, 3);
    EXPECT_EQ(game_state.advance_count[1], count + 1);
    EXPECT_FALSE(has_advance(1, kFutureTech));
    EXPECT_EQ(game_state.advance_first_learner[kFutureTech], 0);
    bool announced = false;
    for (const ScreenCall& call : calls)
        if (call.kind == "newspaper" && call.text.find("of Future Tech. 3!\n") != std::string::npos)
            announced = true;
    EXPECT_TRUE(announced);
    ASSERT_NE(last("message"), nullptr);
    EXPECT_EQ(last("message")->text, " Future Technology 4\n");
    EXPECT_EQ(game_state.human_research, kFutureTech);
}

TEST_F(ScienceTest,
       acquisition_on_turn_zero_sets_only_the_bit_and_a_known_advance_changes_nothing) {
    game_state.turn = 0;
    // The third argument is where the advance came from. On turn 0 only the bit is set, with no
    // count, first learner or replay entry.
    acquire_advance(2, kPottery, 2);
    EXPECT_TRUE(has_advance(2, kPottery));
    EXPECT_EQ(game_state.advance_count[2], 0);
    EXPECT_EQ(game_state.advance_first_learner[kPottery], 0);
    EXPECT_EQ(game_state.replay_length, 0);

    game_state.turn = 5;
    // The advance is known already, so the count stays 0 and the source stays 2, not the new 3.
    acquire_advance(2, kPottery, 3);
    EXPECT_EQ(game_state.advance_count[2], 0);
    EXPECT_EQ(game_state.advance_source[2][kPottery], 2);
}

TEST_F(ScienceTest, first_learner_uses_only_the_low_three_bits) {
    game_state.turn = 5;
    // 0x08 is kept while the low three bits take civilization 2, giving 0x0A. A later learner
    // doesn't overwrite them, and first_learner returns only those bits, with 0 for -1.
    game_state.advance_first_learner[kMasonry] = 0x08;  // a unit type's first-built flag
    acquire_advance(2, kMasonry, 0);
    EXPECT_EQ(game_state.advance_first_learner[kMasonry], 0x0A);
    EXPECT_EQ(last_replay(5), (std::vector<uint8_t>{2, uint8_t(kMasonry)}));
    acquire_advance(3, kMasonry, 0);
    EXPECT_EQ(game_state.advance_first_learner[kMasonry], 0x0A);
    EXPECT_EQ(first_learner(kMasonry), 2);
    EXPECT_EQ(first_learner(-1), 0);
}

TEST_F(ScienceTest, great_library_gives_an_advance_when_the_second_civilization_learns_it) {
    game_state.turn = 5;
    make_city(3, 4, 20, 20, 6);
    // City 3 belongs to civilization 4 and holds wonder 5. Once a second civilization learns
    // Pottery, civilization 4 gains it with the Great Library as its source, and its count rises
    // to 1.
    game_state.wonder_city[5] = 3;
    acquire_advance(2, kPottery, 0);
    EXPECT_FALSE(has_advance(4, kPottery));
    acquire_advance(3, kPottery, 0);
    EXPECT_TRUE(has_advance(4, kPottery));
    EXPECT_EQ(game_state.advance_source[4][kPottery], kSourceGreatLibrary);
    EXPECT_EQ(game_state.advance_count[4], 1);
}

TEST_F(ScienceTest, gunpowder_makes_the_owners_barracks_obsolete) {
    game_state.turn = 5;
    CityRecord& own = make_city(0, 1, 10, 10, 3);
    CityRecord& other = make_city(1, 2, 30, 30, 3);
    add_building(own, kBuildingBarracks);
    add_building(other, kBuildingBarracks);
    // Only the learner's own barracks go; another civilization's stay.
    acquire_advance(1, kGunpowder, 0);
    EXPECT_FALSE(has_building(own, kBuildingBarracks));
    EXPECT_TRUE(has_building(other, kBuildingBarracks));
    const ScreenCall* message = last("message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "Development of Gunpowder\nmakes existing Barracks\nobsolete.\n");
    EXPECT_EQ(message->a, 3);
}

TEST_F(ScienceTest, computer_learning_writing_at_the_easiest_level_exchanges_ambassadors) {
    game_state.turn = 5;
    // At the easiest level, a computer learning Writing sets bit 0x40 for civilization 3 in the
    // human player's row and tells the player.
    acquire_advance(3, kWriting, 0);
    EXPECT_NE(game_state.diplomacy[1][3] & 0x40, 0);
    ASSERT_NE(last("message"), nullptr);
    EXPECT_EQ(last("message")->text, "People3 agree to\nan exchange of ambassadors.\n");
}

TEST_F(ScienceTest, computer_acquisitions_are_announced_only_with_an_embassy) {
    game_state.turn = 5;
    game_state.difficulty = 2;
    acquire_advance(3, kPottery, 0);
    EXPECT_EQ(count("message"), 0);
    game_state.diplomacy[1][3] = 0x40;
    // Without the 0x40 bit nothing is told; with it, the message names the learner, the advance
    // and the giver taken from the third argument.
    acquire_advance(3, kBronzeWorking, 2);
    ASSERT_NE(last("message"), nullptr);
    EXPECT_EQ(
        last("message")->text.rfind("People3 acquire\nBronze Working from\nthe People2!\n ", 0),
        0u);
}

// The discovery screen shows the same picture as the advance's page in the
// encyclopaedia: the icon is the advance's place in the encyclopaedia's list.
TEST_F(ScienceTest, icon_cut_stays_on_its_sheet) {
    DiscoveryIcon icon;
    ASSERT_TRUE(discovery_icon(kTrade, icon));  // icon 0: sheet 1, column 0, row 0
    EXPECT_STREQ(icon.sheet, "iconpg1.pic");
    EXPECT_EQ(icon.x, 1);
    EXPECT_EQ(icon.y, 1);
    EXPECT_EQ(icon.height, 68);
    ASSERT_TRUE(discovery_icon(kAlphabet, icon));  // icon 23: sheet 3, column 2, row 1
    EXPECT_STREQ(icon.sheet, "iconpg3.pic");
    EXPECT_EQ(icon.x, 223);
    EXPECT_EQ(icon.y, 70);
    ASSERT_TRUE(discovery_icon(kPhysics, icon));  // icon 2: sheet 1, column 2, row 0
    EXPECT_EQ(icon.x, 223);
    ASSERT_TRUE(discovery_icon(kLaborUnion, icon));  // icon 3: sheet 1, column 0, row 1
    EXPECT_EQ(icon.y, 70);
    ASSERT_TRUE(discovery_icon(kCodeOfLaws, icon));  // icon 12: sheet 2, column 0, row 1
    EXPECT_STREQ(icon.sheet, "iconpg2.pic");
    ASSERT_TRUE(discovery_icon(kUniversity, icon));  // icon 6: sheet 1, column 0, row 2
    EXPECT_EQ(icon.y, 139);
    EXPECT_EQ(icon.y + icon.height, 200);
    // Future Technology and -1 have no picture, so no icon is cut.
    EXPECT_FALSE(discovery_icon(kFutureTech, icon));
    EXPECT_FALSE(discovery_icon(-1, icon));
    for (int16_t a = 0; a < kEncyclopaediaAdvances; ++a) {
        ASSERT_TRUE(discovery_icon(a, icon)) << a;
        // The picture position i fixes the cut: nine pictures per sheet, three per row, 111 pixels
        // across and 69 down. For i = 23 the sheet is '1' + 23 / 9 = '3', x = 2 * 111 + 1 = 223
        // and y = (5 / 3) * 69 + 1 = 70.
        const int16_t i = advance_picture_position(a);
        // The seventh character of the sheet name is its digit; "iconpg1.pic" gives '1'.
        EXPECT_EQ(icon.sheet[6], char('1' + i / 9)) << a;
        EXPECT_EQ(icon.x, (i % 3) * 111 + 1) << a;
        EXPECT_EQ(icon.y, (i % 9) / 3 * 69 + 1) << a;
    }
}

}  // namespace

}  // namespace game
