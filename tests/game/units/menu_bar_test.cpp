/*
 * Checks the text, shortcut keys and disabled bitmask that the menu-bar builders return.
 * orders_menu builds a unit's orders from its type, its square and the advances it knows.
 * game_menu and world_menu follow the turn and game_flags, and toggle_option flips bits of
 * game_options. The unit panel functions render moves in thirds and the unit's description lines.
 * In each MenuText, keys[i] is the key of line i, 0 for a blank line, and bit i of disabled greys
 * out that line.
 */
#include "game/units/menu_bar.h"

#include <gtest/gtest.h>

#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_orders.h"
#include "game/units/unit_panel.h"
#include "support/game_records.h"
#include "units_fixture.h"

namespace game {

namespace {

// Unit types and terrain codes in the form the menu code reads them.
constexpr int8_t kPhalanx = 2, kFighter = 14, kTransport = 24;
constexpr uint8_t kPlainsCode = 6, kForestCode = 2;
// The single byte that the expected texts put before each shortcut letter.
const std::string kKey(1, char(0x8F));

class MenuBarTest : public UnitsTest {};

TEST_F(MenuBarTest, orders_of_a_foot_soldier_on_plains) {
    land(10, 10, kPlainsCode);
    const int16_t phalanx = place(kHuman, kPhalanx, 10, 10);
    const MenuText menu = orders_menu(kHuman, phalanx);
    EXPECT_EQ(menu.text, " No Orders " + kKey + "space\n Fortify " + kKey + "f\n Wait " + kKey +
                             "w\n Sentry " + kKey + "s\n GoTo\n \n Disband Unit " + kKey + "D\n");
    // The blank separator line carries key 0 and keeps its index, so Disband is entry 6.
    EXPECT_EQ(menu.keys, (std::vector<int16_t>{' ', 'f', 'w', 's', 'g', 0, 'D'}));
    EXPECT_EQ(menu.disabled, 0u);
    // Unit index 128 yields a menu with no keys.
    EXPECT_TRUE(orders_menu(kHuman, 128).keys.empty());
}

TEST_F(MenuBarTest, orders_of_settlers_follow_the_square) {
    // Forest under the settlers and plains to the north.
    land(10, 10, kForestCode);
    land(10, 9, kPlainsCode);
    const int16_t settlers = place(kHuman, kSettlers, 10, 10);
    MenuText menu = orders_menu(kHuman, settlers);
    EXPECT_NE(menu.text.find(" Found New City " + kKey + "b\n"), std::string::npos);
    EXPECT_NE(menu.text.find(" Build Road " + kKey + "r\n"), std::string::npos);
    EXPECT_NE(menu.text.find(" Change to Plains " + kKey + "i\n"), std::string::npos);
    EXPECT_EQ(menu.text.find(kKey + "m\n"), std::string::npos);  // no mine on forest
    // The fortress without Construction cannot be chosen.
    const size_t fortress = size_t(std::find(menu.keys.begin(), menu.keys.end(), 'f') - menu.keys.begin());
    EXPECT_TRUE(menu.disabled & (1u << fortress));

    // Plains without water: irrigation shown but unavailable; a road and
    // RailRoad known: the railroad; pillage on a worked square.
    const int16_t other = place(kHuman, kSettlers, 30, 30);
    land(30, 30, kPlainsCode);
    add_improvements(kImprovementRoad, 30, 30);
    grant_advance(kHuman, kRailRoad);
    menu = orders_menu(kHuman, other);
    EXPECT_NE(menu.text.find(" Build RailRoad " + kKey + "r\n"), std::string::npos);
    const size_t irrigation = size_t(std::find(menu.keys.begin(), menu.keys.end(), 'i') - menu.keys.begin());
    ASSERT_LT(irrigation, menu.keys.size());
    EXPECT_TRUE(menu.disabled & (1u << irrigation));
    EXPECT_NE(menu.text.find(" Pillage " + kKey + "P\n"), std::string::npos);
}

TEST_F(MenuBarTest, orders_in_a_city_and_for_ships_and_fighters) {
    // Settlers in their own city get Add to City under key b, along with Home City.
    city(kHuman, 10, 10, 3);
    const int16_t settlers = place(kHuman, kSettlers, 10, 10);
    const MenuText menu = orders_menu(kHuman, settlers);
    EXPECT_NE(menu.text.find(" Add to City " + kKey + "b\n"), std::string::npos);
    EXPECT_NE(menu.text.find(" Home City " + kKey + "h\n"), std::string::npos);
    sea(20, 20);
    const int16_t transport = place(kHuman, kTransport, 20, 20);
    // A sentried Phalanx on board is what makes Unload appear for the Transport.
    place(kHuman, kPhalanx, 20, 20, kUnitSentried);
    const MenuText ship = orders_menu(kHuman, transport);
    EXPECT_NE(ship.text.find(" Unload " + kKey + "u\n"), std::string::npos);
    // A ship's menu has no Fortify.
    EXPECT_EQ(ship.text.find("Fortify"), std::string::npos);
    add_improvements(kImprovementRoad, 30, 30);
    const int16_t fighter = place(kHuman, kFighter, 30, 30);
    // A Fighter on a road square gets no Pillage.
    EXPECT_EQ(orders_menu(kHuman, fighter).text.find("Pillage"), std::string::npos);
}

TEST_F(MenuBarTest, game_and_world_menus_follow_the_game) {
    // Turn 0 with no flags greys out saving and allows Retire; turn 3 with the game over flips
    // both.
    game_state.turn = 0;
    game_state.game_flags = 0;
    MenuText menu = game_menu();
    EXPECT_EQ(menu.text,
              " Tax Rate\n Luxuries Rate\n FindCity\n Options\n Save Game\n REVOLUTION!\n \n "
              "Retire\n QUIT to DOS\n");
    EXPECT_TRUE(menu.disabled & (1u << kGameSave));
    EXPECT_FALSE(menu.disabled & (1u << kGameRetire));
    // keys is indexed by the kGame constants, the same positions used for the disabled bits.
    EXPECT_EQ(menu.keys[kGameQuit], kKeyQuit);
    EXPECT_EQ(menu.keys[kGameRevolution], kKeyRevolution);
    game_state.turn = 3;
    game_state.game_flags = 0x100;  // the game is over
    menu = game_menu();
    EXPECT_FALSE(menu.disabled & (1u << kGameSave));
    EXPECT_TRUE(menu.disabled & (1u << kGameRetire));
    EXPECT_NE(menu.text.find(" View Replay\n"), std::string::npos);

    game_state.game_flags = 0x1FF;
    // world_menu disables entry 5 for flags 0x1FF but not for 0x8000.
    EXPECT_TRUE(world_menu().disabled & (1u << 5));
    game_state.game_flags = 0x8000;  // a high bit: tested unsigned
    EXPECT_FALSE(world_menu().disabled & (1u << 5));
}

TEST_F(MenuBarTest, options_toggle_one_bit_each) {
    game_state.game_options = 0;
    // Option 2 is the end-of-turn bit, and toggling it twice clears it, so only the Palace bit
    // from option 7 remains.
    toggle_option(2);
    EXPECT_EQ(game_state.game_options, kOptionEndOfTurn);
    toggle_option(2);
    toggle_option(7);
    EXPECT_EQ(game_state.game_options, kOptionPalace);
}

// moves is in thirds of a move; counter feeds the bracketed number shown for air units.
struct MovesCase {
    int8_t type;
    uint8_t moves;
    uint8_t counter;
    const char* text;
};

TEST_F(MenuBarTest, the_unit_panel_shows_moves_in_thirds_and_the_air_range) {
    // Whole moves come first and leftover thirds follow a dot. For example, 7 thirds are 2 moves
    // and 1 third, read as 2.1, and 2 thirds read 0.2. For the Fighter the bracket reads 10 with
    // counter 0 and 14 with counter 1.
    const MovesCase cases[] = {
        {kPhalanx, 3, 0, "Moves: 1"},
        {kPhalanx, 2, 0, "Moves: 0.2"},
        {kPhalanx, 7, 0, "Moves: 2.1"},
        {kPhalanx, 0, 0, "Moves: 0"},
        {kFighter, 30, 0, "Moves: 10(10)"},
        {kFighter, 12, 1, "Moves: 4(14)"},
    };
    for (const MovesCase& c : cases) {
        // SetUp resets the fixture, so each case starts from an empty board.
        SetUp();
        const int16_t unit = place(kHuman, c.type, 10, 10);
        game_state.units[kHuman][unit].moves_left = c.moves;
        game_state.units[kHuman][unit].counter = c.counter;
        EXPECT_EQ(unit_moves_text(kHuman, unit), c.text);
    }
    // A unit without a home reads NONE; the square's improvements follow.
    add_improvements(kImprovementRoad, 12, 12);
    add_improvements(kImprovementMine, 12, 12);
    // The Veteran flag gives the Veteran line, and the missing home city gives NONE.
    const int16_t unit = place(kHuman, kPhalanx, 12, 12, kUnitVeteran);
    std::vector<std::string> texts;
    for (const PanelLine& line : unit_panel_lines(kHuman, unit)) texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Roman", "Phalanx", "Veteran", "Moves: 1", "NONE",
                                                "(Grassland)", "(Road)", "(Mining)"}));
}

}  // namespace

}  // namespace game
