/*
 * Drives unit_turn and its key and click dispatchers with scripted input, checking which units are
 * asked for orders, in what order, and what the turn leaves in game_state and unit_turn_state. The
 * fixture replaces the wait_input screen with a lambda that records each unit asked, shown as
 * kNoUnitSelected for the end-of-turn state, and returns the next scripted key. Once the script
 * runs out it sets game_end_code to 1 so that unit_turn returns. The recentre screen is also
 * replaced: it records each centre and moves the view so that the centre sits at column 7, row 6.
 * Seams, screens and the turn state are reset before each test, and the seams and screens again
 * after it.
 */
#include "game/units/unit_turn.h"

#include <gtest/gtest.h>

#include <deque>

#include "game/state/game_resume.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/map_view.h"
#include "game/units/menu_bar.h"
#include "game/units/player_turn_links.h"
#include "game/units/unit_orders.h"
#include "support/game_records.h"
#include "units_fixture.h"

namespace game {

namespace {

constexpr int8_t kPhalanx = 2;

class UnitTurnTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        player_turn_seams() = PlayerTurnSeams{};
        player_turn_screens() = PlayerTurnScreens{};
        // The tests below read and set unit_turn_state fields directly, so they need it reset
        // between tests.
        reset_unit_turn_state();
        game_end_code = 0;
        game_state.game_options = 0;
        game_state.turn = 5;
        view_x = 0;
        view_y = 0;
        script.clear();
        asked.clear();
        recentred.clear();
        // A returned default TurnInput together with game_end_code 1 is what ends a turn that
        // would otherwise wait for ever.
        player_turn_screens().wait_input = [](int16_t, int16_t unit) -> TurnInput {
            asked.push_back(unit);
            if (script.empty()) {
                // Out of script: leave the turn rather than wait for ever.
                game_end_code = 1;
                return TurnInput{};
            }
            TurnInput input;
            input.key = script.front();
            script.pop_front();
            return input;
        };
        player_turn_screens().recentre = [](int16_t x, int16_t y) {
            // Each centre is stored as x*100+y, so 40,40 becomes 4040 and 2,7 becomes 207.
            recentred.push_back(int16_t(x * 100 + y));
            view_x = int16_t(x - 7);
            view_y = int16_t(y - 6);
        };
    }
    void TearDown() override {
        player_turn_seams() = PlayerTurnSeams{};
        player_turn_screens() = PlayerTurnScreens{};
        game_end_code = 0;
        UnitsTest::TearDown();
    }
    // Static so that the captureless screen lambdas can reach them.
    static inline std::deque<int16_t> script;
    static inline std::vector<int16_t> asked;
    static inline std::vector<int16_t> recentred;
};

// The sentried and fortified units are never asked. 'w' puts the waiting unit back until after the
// next unit, giving the order waiting, next, waiting. The space keys then end both units' moves.
TEST_F(UnitTurnTest, passes_skip_resting_units_and_a_waiting_unit_comes_back) {
    place(kHuman, kPhalanx, 5, 5, kUnitSentried);
    place(kHuman, kPhalanx, 5, 6, kUnitFortified);
    const int16_t waiting = place(kHuman, kPhalanx, 6, 5);
    const int16_t next = place(kHuman, kPhalanx, 6, 6);
    script = {'w', ' ', ' '};
    unit_turn(kHuman);
    EXPECT_EQ(asked, (std::vector<int16_t>{waiting, next, waiting}));
    EXPECT_EQ(game_end_code, 0);
    EXPECT_EQ(game_state.units[kHuman][waiting].moves_left, 0);
    // The human player's bit goes into the human mask.
    EXPECT_TRUE(game_state.human_player_mask & (1 << kHuman));
}

// Even with only a fortified unit the end-of-turn state is asked for input. 'x' does not leave it;
// Enter (13) does, before the script runs out, so game_end_code stays 0.
TEST_F(UnitTurnTest, the_end_of_turn_state_waits_even_when_no_unit_needed_orders) {
    place(kHuman, kPhalanx, 5, 5, kUnitFortified);
    script = {'x', int16_t(13)};
    unit_turn(kHuman);
    EXPECT_EQ(asked, (std::vector<int16_t>{kNoUnitSelected, kNoUnitSelected}));
    EXPECT_EQ(game_end_code, 0);

    // With the End of Turn option the state comes after the moves as well.
    SetUp();
    // With kOptionEndOfTurn, once the unit's moves are spent the end-of-turn state is asked as
    // well.
    game_state.game_options = kOptionEndOfTurn;
    const int16_t unit = place(kHuman, kPhalanx, 5, 5);
    script = {' ', ' '};
    unit_turn(kHuman);
    EXPECT_EQ(asked, (std::vector<int16_t>{unit, kNoUnitSelected}));
}

// With the view at 0,0, the unit at 5,5 is asked first. The unit at 40,40 is asked after one
// recentre onto it. It holds slot 0, so the resume slot is left at 127.
TEST_F(UnitTurnTest, units_outside_the_view_are_deferred_and_resume_after_the_last_recentre) {
    const int16_t far = place(kHuman, kPhalanx, 40, 40);
    const int16_t near = place(kHuman, kPhalanx, 5, 5);
    script = {' ', ' '};
    unit_turn(kHuman);
    // The unit in view first; the far one once the pass has passed slot 127.
    EXPECT_EQ(asked, (std::vector<int16_t>{near, far}));
    EXPECT_EQ(recentred, std::vector<int16_t>{4040});
    // Unit 0 forced the recentre: the resume slot is 127, not -1.
    EXPECT_EQ(far, 0);
    EXPECT_EQ(unit_turn_state.resume_slot, 127);
}

TEST_F(UnitTurnTest, a_computer_unit_is_stopped_after_five_answers) {
    // Static so that the captureless seam lambda can count its calls.
    static int calls;
    calls = 0;
    // Answering 'w' for ever would never end the unit's turn. After kAnswerCap answers the unit is
    // stopped: no moves, and its goto and last direction are set to kNoneByte. The human screen is
    // never asked.
    player_turn_seams().computer_unit_order = [](int16_t, int16_t) -> int16_t {
        ++calls;
        return 'w';
    };
    const int16_t unit = place(kRival, kPhalanx, 5, 5);
    game_state.units[kRival][unit].last_direction = 3;
    unit_turn(kRival);
    EXPECT_EQ(calls, kAnswerCap);
    EXPECT_EQ(game_state.units[kRival][unit].moves_left, 0);
    EXPECT_EQ(game_state.units[kRival][unit].goto_x, kNoneByte);
    EXPECT_EQ(game_state.units[kRival][unit].last_direction, kNoneByte);
    EXPECT_TRUE(asked.empty());
}

// On the first turn 'r' only sets kUnitBuildingRoad. On the next turn the road key comes by
// itself, the road appears and the flag is cleared. Only the end-of-turn state is asked, and Enter
// ends it.
TEST_F(UnitTurnTest, a_job_comes_back_by_itself_and_the_road_is_built_over_two_turns) {
    const int16_t settlers = place(kHuman, kSettlers, 5, 5);
    script = {'r'};
    unit_turn(kHuman);
    EXPECT_EQ(game_state.units[kHuman][settlers].flags, kUnitBuildingRoad);
    EXPECT_EQ(improvements_at(5, 5), 0);
    // Next turn the key comes by itself; nobody was asked, so the turn
    // stops at End of Turn.
    script = {13};
    asked.clear();
    unit_turn(kHuman);
    EXPECT_EQ(asked, std::vector<int16_t>{kNoUnitSelected});
    EXPECT_EQ(improvements_at(5, 5), kImprovementRoad);
    EXPECT_EQ(game_state.units[kHuman][settlers].flags, 0);
}

TEST_F(UnitTurnTest, the_quit_question_shares_the_turn_loops_end_code) {
    place(kHuman, kPhalanx, 5, 5);
    static int16_t answer;
    // The quit question gets whatever answer holds, whatever its text or options.
    player_turn_screens().choice = [](const char*, int16_t, int16_t, int16_t) { return answer; };
    // Answer 0 keeps playing, and the space then ends the unit's moves. Answer 1 sets
    // game_end_code to 1, the same code the scripted loop uses to leave.
    answer = 0;
    script = {kKeyQuit, ' '};
    unit_turn(kHuman);
    EXPECT_EQ(game_end_code, 0);
    SetUp();
    player_turn_screens().choice = [](const char*, int16_t, int16_t, int16_t) { return answer; };
    place(kHuman, kPhalanx, 5, 5);
    answer = 1;
    script = {kKeyQuit};
    unit_turn(kHuman);
    EXPECT_EQ(game_end_code, 1);
    // A retirement asked for from the menu stays a retirement.
    SetUp();
    player_turn_screens().choice = [](const char*, int16_t, int16_t, int16_t) { return answer; };
    place(kHuman, kPhalanx, 5, 5);
    // A game_end_code of 2 already set is not overwritten by the quit key.
    game_end_code = 2;
    dispatch_key(kHuman, kKeyQuit);
    EXPECT_EQ(game_end_code, 2);
}

TEST_F(UnitTurnTest, the_rate_menus_keep_the_three_rates_at_ten) {
    // Every valid tax and science pair is tried with every choice from 0 to 10. A tax choice must
    // leave luxuries unchanged. A luxury choice must keep the tax, keep science at 0 or above, and
    // keep tax plus science at 10 or below.
    for (int16_t tax = 0; tax <= 10; ++tax)
        for (int16_t science = 0; science <= 10 - tax; ++science)
            for (int16_t k = 0; k <= 10; ++k) {
                game_state.tax_rate[kHuman] = tax;
                game_state.science_rate[kHuman] = science;
                apply_tax_choice(kHuman, k);
                const int16_t luxuries_before = int16_t(10 - tax - science);
                EXPECT_EQ(10 - game_state.tax_rate[kHuman] - game_state.science_rate[kHuman],
                          luxuries_before);
                game_state.tax_rate[kHuman] = tax;
                game_state.science_rate[kHuman] = science;
                apply_luxury_choice(kHuman, k);
                EXPECT_EQ(game_state.tax_rate[kHuman], tax);
                EXPECT_GE(game_state.science_rate[kHuman], 0);
                EXPECT_LE(game_state.tax_rate[kHuman] + game_state.science_rate[kHuman], 10);
            }
    game_state.tax_rate[kHuman] = 4;
    game_state.science_rate[kHuman] = 4;
    // Tax 4 and science 4 leave luxuries at 2, so tax may go from 0% to 80%, with science shown as
    // 80% minus the tax.
    EXPECT_EQ(tax_menu_text(kHuman),
              "Select new Tax rate:\n 0% Tax, (80% Science)\n 10% Tax, (70% Science)\n 20% Tax, "
              "(60% Science)\n 30% Tax, (50% Science)\n 40% Tax, (40% Science)\n 50% Tax, (30% "
              "Science)\n 60% Tax, (20% Science)\n 70% Tax, (10% Science)\n 80% Tax, (0% "
              "Science)\n ");
    game_state.tax_rate[kHuman] = 8;
    // The science shown is 10 - tax - luxuries, not science_rate. With tax 8, 0% luxuries gives
    // 20% science and the list stops at 20% luxuries.
    EXPECT_EQ(luxury_menu_text(kHuman),
              "Select new Luxuries rate:\n 0% Luxuries, (20% Science)\n 10% Luxuries, (10% "
              "Science)\n 20% Luxuries, (0% Science)\n ");
    // Rates of a damaged save are brought back first.
    game_state.tax_rate[kHuman] = 14;
    game_state.science_rate[kHuman] = -3;
    // 14 is brought down to 10, and -3 is brought up to 0.
    clamp_rates(kHuman);
    EXPECT_EQ(game_state.tax_rate[kHuman], 10);
    EXPECT_EQ(game_state.science_rate[kHuman], 0);
}

// Click pixels are 80 + 16*column and 8 + 16*row of the view, with 2 for a right click and 1 for a
// left one.
TEST_F(UnitTurnTest, clicks_wrap_across_the_seam_and_ignore_rows_off_the_map) {
    const int16_t unit = place(kHuman, kPhalanx, 0, 10);
    view_x = 72;
    view_y = 40;
    unit_turn_state.selected = unit;
    // A right click on (79, 10), next to the unit across the seam: row 10
    // is off the view, so first a view that holds it.
    view_y = 5;
    // View column 7 from view_x 72 is x 79, and row 5 from view_y 5 is y 10. The unit at 0,10
    // therefore gets a goto to 79,10 across the seam.
    dispatch_click(kHuman, int16_t(80 + 16 * 7), int16_t(8 + 16 * 5), 2);
    EXPECT_EQ(game_state.units[kHuman][unit].goto_x, 79);
    EXPECT_EQ(game_state.units[kHuman][unit].goto_y, 10);
    // Rows below the map are ignored.
    view_y = 45;
    recentred.clear();
    // Row 10 from view_y 45 is y 55, off the map, so the click does nothing and nothing is
    // recentred.
    dispatch_click(kHuman, 100, 8 + 16 * 10, 1);
    EXPECT_TRUE(recentred.empty());
    // An empty square elsewhere recentres the view there, x wrapped.
    view_y = 5;
    // Column 10 gives 82, which wraps to 2, and row 2 gives y 7, so the view is recentred at 2,7.
    dispatch_click(kHuman, int16_t(80 + 16 * 10), 8 + 16 * 2, 1);
    EXPECT_EQ(recentred, std::vector<int16_t>{2 * 100 + 7});
}

TEST_F(UnitTurnTest, movement_keys_and_the_look_cursor) {
    // 0x4800 is the up arrow, giving direction 1, and 0x4700 is Home, giving 8. A nonzero low
    // byte, as from keypad 8 with NumLock, gives 0.
    EXPECT_EQ(key_direction(0x4800), 1);
    EXPECT_EQ(key_direction(0x4700), 8);
    EXPECT_EQ(key_direction(8), 8);  // Backspace
    EXPECT_EQ(key_direction(0x4838), 0);  // keypad 8 with NumLock: a scroll
    const int16_t unit = place(kHuman, kPhalanx, 5, 5);
    unit_turn_state.selected = unit;
    // 0x4D00, the right arrow, moves the selected unit from x 5 to x 6.
    dispatch_key(kHuman, 0x4D00);
    EXPECT_EQ(game_state.units[kHuman][unit].x, 6);
    dispatch_key(kHuman, 9);  // Tab: look mode
    EXPECT_TRUE(unit_turn_state.look_mode);
    // In look mode the arrow moves the look cursor to y 4 while the unit stays at y 5. Escape (27)
    // then leaves look mode.
    dispatch_key(kHuman, 0x4800);
    EXPECT_EQ(game_state.units[kHuman][unit].y, 5);
    EXPECT_EQ(unit_turn_state.look_y, 4);
    dispatch_key(kHuman, 27);
    EXPECT_FALSE(unit_turn_state.look_mode);
}

}  // namespace

}  // namespace game
