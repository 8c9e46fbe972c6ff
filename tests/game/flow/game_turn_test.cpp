/*
 * Tests for the turn flow and the steps it runs: the calendar, the spaceship, conquest and
 * retirement endings, automatic saves, the treasury cap and tax warning, barbarian raids and
 * uprisings, the power ranking and global warming. Each test sets fields of game_state and then
 * runs game_turn or a single step. It then checks the state and the screen calls the fixture
 * records, read through count and last and emptied by calls.clear. Before a turn that asks a
 * question, a test fills answers with the replies. Seams from turn_seams and turn_screens stand in
 * for the human player's moves, the save and the end-of-game sequence.
 */
#include <string>
#include <vector>

#include "game/affairs/power_ranking.h"
#include "game/ai/barbarian_events.h"
#include "game/ai/world_events.h"
#include "game/cities/city_figures.h"
#include "game/flow/game_turn.h"
#include "game/flow/save_game.h"
#include "game/flow/turn_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "support/turn_fixture.h"

namespace game {

namespace {

// Reduces every turn to the human player alone with a single Settlers unit. Tests call SetUp again
// partway through to start a second case from the same base state.
class GameTurnTest : public TurnFixture {
  protected:
    void SetUp() override {
        TurnFixture::SetUp();
        // The human player alone, with a Settlers unit: no one else acts.
        game_state.active_player_mask = 0x02;
        game_state.units[1][0].type = kSettlers;
        game_state.units[1][0].x = 20;
        game_state.units[1][0].y = 20;
        // Set far beyond any turn these tests reach.
        game_state.next_history_turn = 30000;
        // autosaves is static, so it outlives each test; clearing it here gives each test an empty
        // list.
        autosaves.clear();
    }
    // Static because the lambda given to turn_seams().autosave has no captures and can reach only
    // static storage.
    static std::vector<int16_t> autosaves;
};
std::vector<int16_t> GameTurnTest::autosaves;

// Counts the used entries in slot 0's unit table; a type of -1 marks a free entry.
int barbarian_units() {
    int n = 0;
    for (const UnitRecord& unit : game_state.units[0]) n += unit.type != -1;
    return n;
}

// Each case holds a year, whether a ship is in flight, and the next year. For example, -20 goes
// straight to 1, and 1750 goes to 1752 without a ship but 1751 with one. From 1850 the step is one
// year either way.
TEST_F(GameTurnTest, calendar_steps) {
    struct {
        int16_t year;
        bool ship;
        int16_t next;
    } cases[] = {
        {-4000, false, -3980}, {-20, false, 1},     {1, false, 20},      {980, false, 1000},
        {1000, false, 1010},   {1490, false, 1500}, {1500, false, 1505}, {1745, false, 1750},
        {1750, false, 1752},   {1750, true, 1751},  {1848, false, 1850}, {1849, true, 1850},
        {1850, false, 1851},   {1850, true, 1851},  {2099, false, 2100},
    };
    for (auto c : cases)
        EXPECT_EQ(next_year(c.year, c.ship), c.next) << c.year << (c.ship ? " ship" : "");
}

// Turn 199 becomes 200 and the year goes from -20 to 1. Research progress doubles for every slot
// on that turn (30 to 60, 7 to 14), and the following turn leaves it at 60.
TEST_F(GameTurnTest, the_year_zero_is_skipped_and_research_doubles) {
    game_state.year = -20;
    game_state.turn = 199;
    game_state.research_progress[1] = 30;
    game_state.research_progress[4] = 7;
    game_turn();
    EXPECT_EQ(game_state.year, 1);
    EXPECT_EQ(game_state.turn, 200);
    EXPECT_EQ(game_state.research_progress[1], 60);
    EXPECT_EQ(game_state.research_progress[4], 14);
    game_turn();
    EXPECT_EQ(game_state.year, 20);
    EXPECT_EQ(game_state.research_progress[1], 60);
}

// Flag bit 3 together with slot 3's arrival year marks a ship in flight, so the year moves by one
// instead of two.
TEST_F(GameTurnTest, a_ship_in_flight_slows_the_calendar_from_1750) {
    game_state.year = 1750;
    game_state.game_flags = 1u << 3;
    game_state.spaceship_arrival_year[3] = 1900;
    game_turn();
    EXPECT_EQ(game_state.year, 1751);
}

// The expected results fit a slot whose flag bit is set and whose arrival year lies after the
// first year and at or before the second. Slot 2's 1751 matches (1750, 1752] but not (1751, 1752].
// Slot 5's 1760 matches (1755, 1760]. With bit 2 cleared, slot 2 is no longer seen.
TEST_F(GameTurnTest, arrival_is_seen_when_the_calendar_steps_over_its_year) {
    game_state.game_flags = (1u << 2) | (1u << 5);
    game_state.spaceship_arrival_year[2] = 1751;
    game_state.spaceship_arrival_year[5] = 1760;
    EXPECT_EQ(arriving_slot(1750, 1752), 2);
    EXPECT_EQ(arriving_slot(1751, 1752), -1);
    EXPECT_EQ(arriving_slot(1755, 1760), 5);
    game_state.game_flags = 1u << 5;
    EXPECT_EQ(arriving_slot(1750, 1752), -1);
}

TEST_F(GameTurnTest, an_arriving_ship_or_a_conquest_ends_the_game_once) {
    // A ship launched by slot 1 arrives in 1851; the calendar steps from
    // 1850 to 1851 with it in flight.
    game_state.year = 1850;
    game_state.turn = 400;
    game_state.game_flags = 1u << 1;
    game_state.spaceship_arrival_year[1] = 1851;
    // The reply queued for the question the arrival raises.
    answers = {0};
    game_turn();
    ASSERT_NE(last("arrival"), nullptr);
    EXPECT_EQ(last("arrival")->a, 1);
    EXPECT_EQ(count("end_of_game"), 1);
    ASSERT_NE(last("newspaper"), nullptr);
    EXPECT_EQ(last("newspaper")->text, "*** GAME OVER ***\nAdj1 spaceship\narrives at Alpha Centauri.\n");
    EXPECT_EQ(game_end_code, 1);
    // A game played on after the arrival is not scored again, and the ship
    // that has landed does not arrive again.
    calls.clear();
    game_end_code = 0;
    game_turn();
    EXPECT_EQ(count("arrival"), 0);
    EXPECT_EQ(count("end_of_game"), 0);

    // Rerun SetUp so the conquest case starts from a fresh fixture state.
    SetUp();
    conquest_won = true;
    game_turn();
    EXPECT_EQ(count("conquest"), 1);
    EXPECT_EQ(count("end_of_game"), 1);
    EXPECT_EQ(count("arrival"), 0);
    EXPECT_EQ(count("keyed"), 0);  // a conquest ends without the question
    EXPECT_EQ(game_end_code, 1);
    EXPECT_NE(game_state.game_flags & kGameScored, 0);
}

// These numbers fit a rotation of one slot every 50 turns through slots 4 to 9: 50 gives 4, 100
// gives 5, 300 gives 9, and 350 wraps back to 4.
TEST_F(GameTurnTest, automatic_saves_rotate_through_slots_4_to_9) {
    EXPECT_EQ(autosave_slot(50), 4);
    EXPECT_EQ(autosave_slot(100), 5);
    EXPECT_EQ(autosave_slot(300), 9);
    EXPECT_EQ(autosave_slot(350), 4);

    // Stands in for the real save; it records the slot it was given and reports success.
    turn_seams().autosave = [](int16_t slot) -> int16_t {
        autosaves.push_back(slot);
        return 0;
    };
    game_state.game_options = kOptionAutoSave;
    // The first turn starts at 48 and saves nothing. The second starts at 49, reaches 50 and saves
    // to slot 4.
    game_state.turn = 48;
    game_turn();
    EXPECT_TRUE(autosaves.empty());
    game_turn();
    EXPECT_EQ(autosaves, std::vector<int16_t>{4});
    EXPECT_EQ(last_replay(11).size(), 3u);
    EXPECT_EQ(last_replay(12).size(), 4u);
    // With the option off, reaching turn 100 saves nothing.
    game_state.game_options = 0;
    game_state.turn = 99;
    game_turn();
    EXPECT_EQ(autosaves, std::vector<int16_t>{4});
}

struct ReignCase {
    int16_t difficulty, warning_year, end_year;
};

// By these cases the reign ends at 2100 - 20 x difficulty, with the warning 20 years earlier.
TEST_F(GameTurnTest, retirement_warning_and_the_end_of_the_reign_by_difficulty) {
    const ReignCase cases[] = {{0, 2080, 2100}, {2, 2040, 2060}, {4, 2000, 2020}};
    for (const ReignCase& c : cases) {
        SCOPED_TRACE(c.difficulty);
        SetUp();
        game_state.difficulty = c.difficulty;
        game_state.government[1] = kGovernmentDespotism;
        // After 1850 each turn steps one year, so starting a year early lands the turn exactly on
        // the warning year.
        game_state.year = int16_t(c.warning_year - 1);
        game_state.turn = 400;
        game_turn();
        ASSERT_NE(last("newspaper"), nullptr);
        EXPECT_EQ(last("newspaper")->text, "Emperor Leader1\nplans retirement\nin 20 years.\n");
        calls.clear();
        game_state.year = int16_t(c.end_year - 1);
        answers = {0};  // "*FAME": leave the game
        game_turn();
        EXPECT_EQ(game_state.year, c.end_year);
        ASSERT_NE(last("newspaper"), nullptr);
        EXPECT_EQ(last("newspaper")->text,
                  "*** GAME OVER ***\nLeader1 dynasty\nends after glorious\n6000 year reign!\n");
        ASSERT_NE(last("keyed"), nullptr);
        EXPECT_EQ(last("keyed")->text, "*FAME");
        EXPECT_NE(game_state.game_flags & kGameScored, 0);
        EXPECT_EQ(game_end_code, 1);
        EXPECT_EQ(count("closing"), 1);
    }
}

// One turn from 2099 brings the *FAME question. An answer of 0 or -1 ends the game with one
// closing picture; an answer of 1 plays on, with end code 0 and no closing.
TEST_F(GameTurnTest, fame_answers) {
    struct {
        int16_t answer, end_code, closing;
    } cases[] = {{0, 1, 1}, {-1, 1, 1}, {1, 0, 0}};
    for (auto c : cases) {
        SetUp();
        game_state.year = 2099;
        answers = {c.answer};
        game_turn();
        EXPECT_EQ(game_end_code, c.end_code) << c.answer;
        EXPECT_EQ(count("closing"), c.closing) << c.answer;
    }
}

TEST_F(GameTurnTest, retiring_runs_the_end_sequence_and_the_closing_picture) {
    // Static so the capture-free lambda below can count; it is reset here because a static keeps
    // its value between runs.
    static int sequences = 0;
    sequences = 0;
    // The human player's turn sets end code 2, and the test expects that to run the end sequence
    // exactly once.
    turn_seams().human_unit_turn = [] { game_end_code = 2; };
    turn_screens().end_of_game = [] { ++sequences; };
    const int16_t turn = game_state.turn;
    game_turn();
    EXPECT_EQ(sequences, 1);
    EXPECT_EQ(count("closing"), 1);
    EXPECT_EQ(game_state.turn, turn);  // the turn ends with the human player
}

// The human player's only unit is removed, and the turn is expected to end with code -1 after the
// archaeologists' screen.
TEST_F(GameTurnTest, vanished_people_bring_the_archaeologists) {
    game_state.units[1][0].type = -1;
    game_turn();
    EXPECT_EQ(count("archaeologists"), 1);
    EXPECT_EQ(game_end_code, -1);
}

TEST_F(GameTurnTest, treasury_is_cut_to_30000) {
    game_state.treasury[1] = 31000;
    game_turn();
    EXPECT_EQ(game_state.treasury[1], 30000);
}

// During the human player's turn the treasury drops from 50 to 40, a loss of 10. Ten such turns
// make 100, more than 40, so *TAXES is shown. A drop from 50 to 46 is a loss of 4, and ten times
// that is 40, short of 46, so there is no warning.
TEST_F(GameTurnTest, taxes_warning_when_ten_such_turns_would_empty_the_treasury) {
    make_city(0, 1, 10, 10, 1);
    make_city(1, 1, 20, 10, 1);
    game_state.treasury[1] = 50;
    turn_seams().human_unit_turn = [] { game_state.treasury[1] = 40; };
    game_turn();
    ASSERT_NE(last("keyed"), nullptr);
    EXPECT_EQ(last("keyed")->text, "*TAXES");
    EXPECT_EQ(last("keyed")->a, 4);
    calls.clear();
    game_state.treasury[1] = 50;
    turn_seams().human_unit_turn = [] { game_state.treasury[1] = 46; };
    game_turn();
    EXPECT_EQ(count("keyed"), 0);
}

// Start turn = 150 - 30 x difficulty.
TEST_F(GameTurnTest, barbarians_start_by_difficulty) {
    const int16_t starts[] = {150, 120, 90, 60, 30};
    for (int16_t d = 0; d < 5; ++d) {
        game_state.difficulty = d;
        EXPECT_EQ(barbarian_start_turn(), starts[d]);
    }
}

// Ocean body 1 is given a size of 4000, the large sea the raid needs.
TEST_F(GameTurnTest, sea_raid_lands_from_a_large_ocean) {
    fill_map(kOcean);
    game_state.body_sizes[1][1] = 4000;
    game_state.difficulty = 0;
    // Turn 143 is before the start turn of 150 at difficulty 0; turn 151 is after it.
    game_state.turn = 143;  // a raid turn before the barbarians' time
    barbarian_events();
    EXPECT_EQ(barbarian_units(), 0);
    game_state.turn = 151;
    barbarian_events();
    // n = 151 / 150 + 1 = 2: a Sail, two Legions and the leader.
    ASSERT_EQ(barbarian_units(), 4);
    EXPECT_EQ(game_state.units[0][0].type, 17);
    EXPECT_EQ(game_state.units[0][1].type, 3);
    EXPECT_EQ(game_state.units[0][2].type, 3);
    EXPECT_EQ(game_state.units[0][3].type, kDiplomat);
    // The leader lands sentried.
    EXPECT_NE(game_state.units[0][3].flags & kUnitSentried, 0);
}

TEST_F(GameTurnTest, sea_raid_without_ocean_is_skipped) {
    game_state.difficulty = 4;
    game_state.turn = 151;
    barbarian_events();  // all land: the search gives up
    EXPECT_EQ(barbarian_units(), 0);
    fill_map(kOcean);
    game_state.body_sizes[1][1] = 15;  // too small an ocean
    barbarian_events();
    EXPECT_EQ(barbarian_units(), 0);
}

TEST_F(GameTurnTest, uprising_without_a_square_or_room_changes_nothing) {
    // Every square is Ocean but the cities': no square for an uprising.
    fill_map(kOcean);
    // Fills every city record, 80 to a row starting at row 10, so the city table has no room left
    // either.
    for (int16_t i = 0; i < kCityCount; ++i)
        make_city(i, 1, int16_t(i % 80), int16_t(10 + i / 80), 8);
    game_state.treasury[1] = 30000;
    game_state.citizen_count[1] = 0;
    game_state.difficulty = 4;
    // Forty turns at difficulty 4, well past its start turn of 30.
    for (int16_t turn = 200; turn < 240; ++turn) {
        game_state.turn = turn;
        barbarian_events();
    }
    EXPECT_EQ(barbarian_units(), 0);
}

TEST_F(GameTurnTest, rich_treasury_raises_an_uprising_and_a_full_table_is_never_written) {
    // 30000 x 8 passes a word: the chance is computed in 32 bits.
    make_city(0, 1, 40, 25, 8);
    game_state.treasury[1] = 30000;
    game_state.citizen_count[1] = 0;
    game_state.difficulty = 4;
    int16_t turn = 200;
    // Stops at turn 3000 so that a chance that never comes cannot loop for ever.
    while (barbarian_units() == 0 && turn < 3000) {
        game_state.turn = turn++;
        barbarian_events();
    }
    ASSERT_GT(barbarian_units(), 2);
    // The last used entry is taken as the leader, and it is expected to be a Diplomat.
    int leader = -1;
    for (int i = 0; i < kUnitsPerSlot; ++i)
        if (game_state.units[0][i].type != -1) leader = i;
    EXPECT_EQ(game_state.units[0][leader].type, kDiplomat);
    const UnitRecord& first = game_state.units[0][0];
    // The uprising's first unit lands at least 6 squares from the only city, at (40, 25).
    EXPECT_GE(distance(first.x, 40, first.y, 25), 6);
    ASSERT_NE(last("message"), nullptr);
    // An rfind at position 0 succeeds only as a prefix match.
    EXPECT_EQ(last("message")->text.rfind("Travellers report:\nBarbarian uprising\nnear ", 0), 0u);

    // A full table: the events make nothing and write nothing.
    for (int i = 0; i < kScratchUnit; ++i) game_state.units[0][i].type = 2;
    // Every entry below kScratchUnit is already used; 400 more turns must never fill the
    // kScratchUnit entry.
    for (int n = 0; n < 400; ++n, ++turn) {
        game_state.turn = turn;
        barbarian_events();
    }
    EXPECT_EQ(game_state.units[0][kScratchUnit].type, -1);
}

TEST_F(GameTurnTest, power_ranking_breaks_ties_by_the_lower_slot) {
    // Bits 1 to 7: every slot except the barbarians.
    game_state.active_player_mask = 0xFE;
    game_state.turn = 40;
    game_state.treasury[2] = 320;
    game_state.treasury[3] = 320;
    game_state.treasury[5] = 640;
    game_state.diplomacy[2][3] = 0x01;
    game_state.diplomacy[2][5] = 0x03;
    power_ranking();
    // Ranks run from 7 at the top. Slot 5 leads with 640, and slots 2 and 3 tie at 320, so the
    // lower slot, 2, ranks above 3. Slots 1 and 4 tie with nothing, so 1 ranks above 4.
    EXPECT_EQ(game_state.power_rank[5], 7);
    EXPECT_EQ(game_state.power_rank[2], 6);
    EXPECT_EQ(game_state.power_rank[3], 5);
    EXPECT_EQ(game_state.power_rank[1], 4);
    EXPECT_EQ(game_state.power_rank[4], 3);
    EXPECT_EQ(game_state.power_rank[7], 1);
    EXPECT_EQ(game_state.power_history[10][5], 2);
    EXPECT_EQ(game_state.war_history[10][2], 1u << 3);
    EXPECT_FALSE(leader_alert);
}

// The human player has five cities and 3200 gold at turn 201, and every rival has at most two
// cities. The ranking raises the alert. Slot 3's value toward slot 1 goes from 0 to 0x01, slot 4's
// gains 0x100 (0x03 becomes 0x103), and slot 6, with a single city, is left at 0.
TEST_F(GameTurnTest, a_far_ahead_human_player_alarms_the_others) {
    game_state.active_player_mask = 0xFE;
    game_state.turn = 201;
    game_state.treasury[1] = 3200;
    for (int16_t i = 0; i < 5; ++i) make_city(i, 1, int16_t(10 + 3 * i), 10, 3);
    make_city(10, 3, 50, 30, 3);
    make_city(11, 3, 55, 30, 3);
    make_city(12, 4, 50, 40, 3);
    make_city(13, 4, 55, 40, 3);
    make_city(14, 6, 60, 40, 3);
    game_state.diplomacy[4][1] = 0x03;
    power_ranking();
    EXPECT_TRUE(leader_alert);
    EXPECT_EQ(game_state.diplomacy[3][1], 0x01);
    EXPECT_EQ(game_state.diplomacy[4][1], 0x103);
    EXPECT_EQ(game_state.diplomacy[6][1], 0);
}

TEST_F(GameTurnTest, warming_counts_only_neighbours_on_the_map) {
    fill_map(kOcean);
    // Row 0 has five neighbours on the map, all Ocean.
    set_terrain_code(10, 0, uint8_t(kTerrain[kGrassland].colour_code));
    set_terrain_code(40, 49, uint8_t(kTerrain[kForest].colour_code));
    // Level 0 changes nothing. Level 2 turns grassland into swamp and forest into jungle, even on
    // the edge rows whose neighbours lie partly off the map.
    warming_event(0);
    EXPECT_EQ(terrain_at(10, 0), kGrassland);
    EXPECT_EQ(terrain_at(40, 49), kForest);
    warming_event(2);
    EXPECT_EQ(terrain_at(10, 0), kSwamp);
    EXPECT_EQ(terrain_at(40, 49), kJungle);
    // The visibility map is indexed x * kMapHeight + y.
    EXPECT_NE(game_state.visibility_map[10 * kMapHeight + 0] & 1, 0);
}

// With pollution, a level of 16 produces one warming event and drops back to 0. With no pollution,
// the level falls by one, from 5 to 4.
TEST_F(GameTurnTest, warming_level_follows_pollution) {
    game_state.polluted_squares = 10;
    game_state.warming_level = 16;
    global_warming_and_wonders();
    EXPECT_EQ(game_state.warming_level, 0);
    EXPECT_EQ(game_state.warming_events, 1);
    game_state.polluted_squares = 0;
    game_state.warming_level = 5;
    global_warming_and_wonders();
    EXPECT_EQ(game_state.warming_level, 4);
}

}  // namespace

}  // namespace game
