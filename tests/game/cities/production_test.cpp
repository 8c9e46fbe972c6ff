// Completion, buying, selling, the computer's purchases and the choice of
// the next production.
#include <cstring>

#include "city_fixture.h"
#include "game/cities/city_economy.h"
#include "game/state/game_links.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

// The fixture puts a city of civilization 1 in slot 0 and one of civilization 2 in slot 1; the
// dialogs and purchases below show 1 playing as the person and 2 as the computer.
class ProductionTest : public CityTest {
  protected:
    CityRecord& human_city(int16_t size = 3) {
        return make_city(0, 1, 30, 20, size);
    }
    CityRecord& computer_city(int16_t size = 3) {
        return make_city(1, 2, 50, 20, size);
    }
};

TEST_F(ProductionTest, buy_prices) {
    struct Case {
        const char* name;
        int16_t production;
        int16_t stock;
        int16_t price;
    };
    // Negative production values are improvements or wonders and the others unit types; the price
    // is 0 once the stock reaches the cost, as with 15 shields against the Militia's 10.
    const Case cases[] = {
        {"Militia from nothing", kMilitia, 0, 50},
        {"wonder of cost 30 with 100 in stock", -25, 100, 800},
        {"Temple with 10 in stock", -kBuildingTemple, 10, 60},
        {"Battleship from nothing", 21, 0, 3200},
        {"spaceship part doubles", -kBuildingSsStructural, 10, 280},
        {"already complete", kMilitia, 15, 0},
    };
    CityRecord& city = human_city();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        city.production = int8_t(c.production);
        city.shield_stock = c.stock;
        EXPECT_EQ(buy_price(0), c.price);
    }
    // A unit of cost 99 from nothing: 999 x 999 / 20 + 1998, doubled, would
    // not fit a word; the price stops at 32,767.
    game_state.unit_types[20].cost = 99;
    city.production = 20;
    city.shield_stock = 0;
    EXPECT_EQ(buy_price(0), 32767);
}

TEST_F(ProductionTest, buying_takes_the_price_and_fills_the_stock) {
    CityRecord& city = human_city();
    city.production = kMilitia;
    game_state.treasury[1] = 60;
    // Index 0 answers the first line, Yes, so the purchase goes through: 60 minus 50 leaves 10,
    // and the stock is filled to the Militia's 10 shields.
    choice_answer = 0;
    EXPECT_TRUE(buy_production(0));
    EXPECT_EQ(city.shield_stock, 10);
    EXPECT_EQ(game_state.treasury[1], 10);
    EXPECT_EQ(last("choice")->text, "Cost to complete\nMilitia: $50\nTreasury: $60\n Yes\n No\n");

    city.shield_stock = 0;
    EXPECT_FALSE(buy_production(0));  // 10 in the treasury: information only
    // Without enough money the dialog is shown without its Yes and No lines.
    EXPECT_EQ(last("choice")->text, "Cost to complete\nMilitia: $50\nTreasury: $10\n");

    game_state.treasury[1] = 500;
    // Civil disorder blocks the purchase even with 500 in hand, and nothing is taken.
    city.status = kCityDisorder;
    EXPECT_FALSE(buy_production(0));
    EXPECT_NE(last("choice")->text.find("CIVIL DISORDER\n"), std::string::npos);
    EXPECT_EQ(game_state.treasury[1], 500);
}

TEST_F(ProductionTest, one_sale_per_city_and_turn) {
    CityRecord& city = human_city();
    add_building(city, kBuildingTemple);
    add_building(city, kBuildingCityWalls);
    game_state.treasury[1] = 5;
    // Here the second line, Yes., accepts the sale; the Temple brings 40, so 5 becomes 45.
    choice_answer = 1;
    EXPECT_TRUE(sell_improvement(0, kBuildingTemple));
    EXPECT_EQ(last("choice")->text, "Do you want to sell\nyour Temple for 40$?\n No.\n Yes.\n");
    EXPECT_EQ(game_state.treasury[1], 45);
    EXPECT_FALSE(has_building(city, kBuildingTemple));
    // A second sale in the same turn is refused until process_city runs the city's turn.
    EXPECT_FALSE(sell_improvement(0, kBuildingCityWalls));
    process_city(0, kCityTurn);
    EXPECT_TRUE(sell_improvement(0, kBuildingCityWalls));
    EXPECT_TRUE(map_redraw_needed);

    game_state.treasury[1] = 32760;
    add_building(city, kBuildingTemple);
    // Clearing the status lets another sale through within the turn; 32,760 plus 40 is clamped at
    // 32,767.
    city.status = 0;
    EXPECT_TRUE(sell_improvement(0, kBuildingTemple));
    EXPECT_EQ(game_state.treasury[1], 32767);
}

TEST_F(ProductionTest, turns_to_build_uses_a_surplus_of_at_least_one) {
    human_city();
    city_figures.shields = 0;
    city_figures.shield_upkeep = 0;
    // Emptied before each call so that the string checked holds only the result of that call.
    message_text()[0] = 0;
    // A cost of 4 means 40 shields: with no surplus the divisor is taken as one, giving 40 turns,
    // while 50 shields a turn finish it in one.
    turns_to_build(0, 4);
    EXPECT_STREQ(message_text(), " (40 turns");
    city_figures.shields = 50;
    message_text()[0] = 0;
    turns_to_build(0, 4);
    EXPECT_STREQ(message_text(), " (1 turn");
}

TEST_F(ProductionTest, leftover_shields_are_lost_to_a_person_and_kept_by_a_computer) {
    CityRecord& mine = human_city();
    set_production(0, 4);  // Musketeers, 30 shields
    mine.shield_stock = 37;
    // The person's city loses the 7 shields beyond the Musketeers' 30.
    complete_production(0);
    EXPECT_EQ(mine.shield_stock, 0);
    EXPECT_EQ(game_state.units_active[1][4], 1);

    CityRecord& theirs = computer_city();
    // An empty treasury keeps the computer from buying on completion; its cost of 48 shields
    // leaves 7 of the 55.
    game_state.treasury[2] = 0;
    set_production(1, 4);  // 48 shields at difficulty 0
    theirs.shield_stock = 55;
    complete_production(1);
    EXPECT_EQ(theirs.shield_stock, 7);
    EXPECT_EQ(game_state.units_active[2][4], 1);
}

TEST_F(ProductionTest, settlers_take_a_citizen_but_not_the_last_at_chieftain) {
    CityRecord& city = human_city(1);
    set_production(0, kSettlers);
    city.shield_stock = 100;
    complete_production(0);
    // At size 1 the Settlers are not built and all 100 shields stay.
    EXPECT_EQ(city.shield_stock, 100);
    EXPECT_EQ(game_state.units_active[1][kSettlers], 0);

    // At size 2 the city gives up a citizen; with Barracks the new unit is a veteran.
    city.size = 2;
    add_building(city, kBuildingBarracks);
    complete_production(0);
    EXPECT_EQ(city.size, 1);
    EXPECT_EQ(city.shield_stock, 0);
    ASSERT_EQ(game_state.units_active[1][kSettlers], 1);
    EXPECT_NE(game_state.units[1][0].flags & kUnitVeteran, 0);
    ASSERT_NE(last("message"), nullptr);
    EXPECT_NE(last("message")->text.find(" builds Settlers.\n"), std::string::npos);
    EXPECT_TRUE(review_city);
}

TEST_F(ProductionTest, size_one_settlers_of_a_civilization_with_two_cities_disband_the_city) {
    game_state.difficulty = 1;
    CityRecord& city = human_city(1);
    make_city(2, 1, 40, 30, 3);
    set_production(0, kSettlers);
    city.shield_stock = 40;
    complete_production(0);
    // At difficulty 1, with a second city, a size-1 city building Settlers is given up, its status
    // set to -1, and the unit still appears.
    EXPECT_EQ(city.status, -1);
    EXPECT_EQ(game_state.units_active[1][kSettlers], 1);
}

TEST_F(ProductionTest, improvements_complete_once) {
    grant(1, kPottery);
    CityRecord& city = human_city();
    set_production(0, -kBuildingGranary);
    city.shield_stock = 60;
    complete_production(0);
    EXPECT_TRUE(has_building(city, kBuildingGranary));
    EXPECT_EQ(city.shield_stock, 0);
    ASSERT_NE(last("newspaper"), nullptr);
    EXPECT_NE(last("newspaper")->text.find(" builds\nGranary.\n"), std::string::npos);

    city.shield_stock = 70;
    complete_production(0);
    EXPECT_EQ(city.shield_stock, 70);  // refused, nothing spent
}

TEST_F(ProductionTest, wonders_record_their_city) {
    CityRecord& city = computer_city();
    set_production(1, -(kFirstWonderEntry + 1));  // Hanging Gardens, 30 x 16
    city.shield_stock = 480;
    // An empty treasury means no computer purchase changes the stock before completion.
    game_state.treasury[2] = 0;
    complete_production(1);
    EXPECT_EQ(game_state.wonder_city[kWonderHangingGardens], 1);
    // The wonder's city square is made fully visible; the visibility layer is indexed x times
    // kMapHeight plus y.
    EXPECT_EQ(game_state.visibility_map[city.x * kMapHeight + city.y], 0xFF);
    EXPECT_EQ(city.shield_stock, 0);
    EXPECT_NE(last("newspaper")->text.find(" builds\nHanging Gardens.\n"), std::string::npos);

    CityRecord& other = make_city(3, 3, 10, 10, 3);
    set_production(3, -(kFirstWonderEntry + 1));
    other.shield_stock = 900;
    // Another city with more than enough shields cannot build the wonder again; it stays recorded
    // for city 1.
    complete_production(3);
    EXPECT_EQ(game_state.wonder_city[kWonderHangingGardens], 1);
}

TEST_F(ProductionTest, the_automatic_choice_picks_the_next_item_or_gives_up) {
    grant(1, kPottery);
    CityRecord& city = human_city();
    city.status = kCityAutomatic;
    set_production(0, -kBuildingGranary);
    city.shield_stock = 60;
    complete_production(0);
    // With automatic production, finishing the Granary picks Barracks next and keeps the flag.
    EXPECT_EQ(city.production, -kBuildingBarracks);
    EXPECT_NE(city.status & kCityAutomatic, 0);

    add_building(city, kBuildingBarracks);
    city.shield_stock = 0;
    // Once Barracks exists too, the automatic choice gives up: the flag is cleared and no menu is
    // shown.
    complete_production(0);
    EXPECT_EQ(city.status & kCityAutomatic, 0);
    EXPECT_EQ(count("menu"), 0);
}

TEST_F(ProductionTest, computer_purchases) {
    struct Case {
        const char* name;
        int16_t production;
        int16_t stock;
        int16_t treasury;
        bool disorder;
        int16_t stock_after;
        int16_t treasury_after;
    };
    // Each case completes production in a fresh computer city; for the unit in an empty city, 22
    // shields are bought for 44, taking the stock from 10 to 32 and the treasury from 300 to 256.
    const Case cases[] = {
        // Legion: 2 x 16 = 32 shields; a third of the treasury at most.
        {"unit in an empty city", 3, 10, 300, false, 32, 256},
        {"at most a third", 3, 10, 30, false, 20, 10},
        {"rich: a little more", 3, 10, 3000, false, 37, 2946},
        {"nothing in stock", 3, 0, 300, false, 0, 300},
        {"in debt: nothing", 3, 10, -100, false, 10, -100},
        // Temple: 4 x 16 = 64; in disorder an eighth.
        {"improvement in disorder", -kBuildingTemple, 10, 80, true, 20, 60},
        {"improvement in order", -kBuildingTemple, 10, 80, false, 10, 80},
        // The Palace's own cost: 20 x 16 = 320.
        {"palace", -kBuildingPalace, 20, 300, false, 120, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again so that each case starts from a fresh game state.
        SetUp();
        CityRecord& city = computer_city();
        set_production(1, c.production);
        city.shield_stock = c.stock;
        city.status = int8_t(kCityAutomatic | (c.disorder ? kCityDisorder : 0));
        game_state.treasury[2] = c.treasury;
        complete_production(1);
        EXPECT_EQ(city.shield_stock, c.stock_after);
        EXPECT_EQ(game_state.treasury[2], c.treasury_after);
        // Every case ends with the automatic flag cleared.
        EXPECT_EQ(city.status & kCityAutomatic, 0);
    }
}

TEST_F(ProductionTest, production_changes_keep_the_counts_in_step) {
    CityRecord& city = human_city();
    city.production = -1;
    // The counts follow each change: the old unit type loses one and the new one gains one, an
    // improvement counts for no type, and kNoChoice leaves the production as it was.
    set_production(0, 3);
    EXPECT_EQ(game_state.units_in_production[1][3], 1);
    set_production(0, 5);
    EXPECT_EQ(game_state.units_in_production[1][3], 0);
    EXPECT_EQ(game_state.units_in_production[1][5], 1);
    set_production(0, -kBuildingTemple);
    EXPECT_EQ(game_state.units_in_production[1][5], 0);
    set_production(0, kNoChoice);
    EXPECT_EQ(city.production, -kBuildingTemple);
}

TEST_F(ProductionTest, the_menu_offers_what_the_owner_can_build) {
    CityRecord& city = human_city();
    set_production(0, kMilitia);
    menu_answer = 2;  // the third line
    int16_t choice = choose_production(1, 0);
    const CityScreenCall* menu = last("menu");
    ASSERT_NE(menu, nullptr);
    // rfind from position 0 checks that the text starts with the title.
    EXPECT_EQ(menu->text.rfind("What shall we build in ", 0), 0u);
    EXPECT_NE(menu->text.find("?\n Settlers (" ), std::string::npos);
    EXPECT_NE(menu->text.find(", ADM:1/1/1)\n "), std::string::npos);
    EXPECT_NE(menu->text.find("Barracks ("), std::string::npos);
    EXPECT_EQ(menu->text.find("Phalanx"), std::string::npos);  // Bronze Working unknown
    EXPECT_EQ(menu->a, 1);  // Militia preselected
    EXPECT_EQ(choice, -kBuildingBarracks);

    menu_answer = -1;
    EXPECT_EQ(choose_production(1, 0), kMilitia);  // Escape keeps it
    (void)city;
}

TEST_F(ProductionTest, advisors_speak_before_the_menu_with_instant_advice) {
    // With instant advice, the advisor call, naming a unit and Barracks, comes before the menu.
    game_state.game_options = kOptionInstantAdvice;
    human_city();
    menu_answer = -1;
    choose_production(1, 0);
    ASSERT_EQ(count("advice"), 1);
    EXPECT_EQ(calls[0].kind, "advice");
    EXPECT_GE(calls[0].a, 0);  // a unit
    EXPECT_EQ(calls[0].b, -kBuildingBarracks);
    EXPECT_EQ(calls[1].kind, "menu");
}

TEST_F(ProductionTest, a_computer_caravan_opens_a_route_to_the_best_foreign_city) {
    CityRecord& city = computer_city();
    city.trade_value = 6;
    CityRecord& poor = make_city(5, 3, 10, 30, 3);
    poor.trade_value = 4;
    CityRecord& rich = make_city(6, 4, 12, 40, 3);
    rich.trade_value = 9;
    make_city(7, 1, 14, 40, 3).trade_value = 50;  // a person's city is never chosen
    // An empty treasury, so any money found afterwards comes from the caravan.
    game_state.treasury[2] = 0;
    set_production(1, kCaravan);
    city.shield_stock = 80;
    complete_production(1);
    // Slot 6 with trade 9 wins over slot 5 with 4; the caravan is used up and pays into the
    // treasury.
    EXPECT_EQ(city.trade_routes[0], 6);
    EXPECT_GT(game_state.treasury[2], 0);
    EXPECT_EQ(game_state.units_active[2][kCaravan], 0);
}

TEST_F(ProductionTest, a_choice_in_the_middle_of_a_turn_leaves_the_turns_figures) {
    game_state.government[2] = kGovernmentMonarchy;
    CityRecord& city = computer_city(5);
    add_building(city, kBuildingPalace);
    // Bits 0 to 4 and bit 20 mark the worked squares, matching the five Ocean squares and the
    // Desert square set below.
    city.worked_squares = (1u << 20) | 0x1F;
    set_square(city, 20, kDesert);
    for (int16_t k = 0; k < 5; ++k) set_square(city, k, kOcean);
    CityRecord& partner = make_city(8, 2, 20, 20, 3);
    partner.trade_value = 40;
    city.trade_routes[0] = 8;
    add_unit(2, 3, city.x, city.y, 1);
    set_production(1, -kBuildingBarracks);
    city.shield_stock = 64;
    game_state.turn = 2;
    // Barracks completes during the turn and a new item is chosen; the trade figure must still
    // count the route only once.
    process_city(1, kCityTurn);
    EXPECT_TRUE(has_building(city, kBuildingBarracks));
    EXPECT_EQ(city_figures.trade, 10 + (40 + 10 + 4) / 16);  // the route counted once
}

TEST_F(ProductionTest, a_long_menu_has_two_pages) {
    // Every advance from 0 to 66 is granted so that the menu grows past one page.
    for (int16_t a = 0; a < 67; ++a) grant(1, a);
    CityRecord& city = human_city();
    city.status = kCityCoastal | kCityRiverOrMountains;
    game_state.wonder_city[kWonderManhattanProject] = 5;
    game_state.wonder_city[kWonderApolloProgram] = 5;
    add_building(city, kBuildingFactory);
    set_production(0, kMilitia);
    // Static so that the captureless lambda can count its calls; reset because the static outlives
    // a single test.
    static int shown = 0;
    shown = 0;
    city_screens().production_menu = [](const char* text, int16_t) -> int16_t {
        calls.push_back({"menu", text, 0, 0, 0});
        ++shown;
        std::string menu = text;
        int lines = 0;
        for (char ch : menu) lines += ch == '\n';
        // The first page ends in "more...": take it, then the first item.
        return shown == 1 ? int16_t(lines - 2) : int16_t(0);
    };
    int16_t choice = choose_production(1, 0);
    ASSERT_EQ(count("menu"), 2);
    EXPECT_NE(calls[0].text.find("more...\n"), std::string::npos);
    EXPECT_EQ(calls[0].text.find("Palace"), std::string::npos);
    EXPECT_NE(calls[1].text.find("Palace"), std::string::npos);
    // A negative choice is an improvement, taken from the second page.
    EXPECT_LT(choice, 0);
}

TEST_F(ProductionTest, computer_choice_early_exits) {
    computer_city();
    EXPECT_EQ(choose_production(2, 1), kMilitia);  // no units under Despotism
    CityRecord& barbarian = make_city(4, 0, 10, 40, 3);
    (void)barbarian;
    // Civilization 0 owns city 4 and a unit beside it; its choice is unit type 3, and type 7 once
    // civilization 5 has Philosophy.
    add_unit(0, 3, 11, 40, -1);
    EXPECT_EQ(choose_production(0, 4), 3);
    grant(5, kPhilosophy);
    EXPECT_EQ(choose_production(0, 4), 7);
}

TEST_F(ProductionTest, a_unit_type_without_strength_is_never_chosen) {
    for (int16_t a = 0; a < 67; ++a) grant(2, a);
    CityRecord& city = computer_city(8);
    add_unit(2, 3, city.x, city.y, 1);
    // With every strength zeroed, the choice must be an improvement or a type at or past
    // kDiplomat.
    for (UnitTypeRecord& type : game_state.unit_types) type.attack = type.defence = 0;
    const int16_t choice = choose_production(2, 1);
    EXPECT_TRUE(choice < 0 || choice >= kDiplomat) << choice;
}

TEST_F(ProductionTest, a_computer_city_keeps_building_its_palace) {
    CityRecord& city = computer_city();
    add_unit(2, 3, city.x, city.y, 1);
    set_production(1, -kBuildingPalace);
    // A Palace already under way is kept; with Militia in production some item is still chosen.
    EXPECT_EQ(choose_production(2, 1), -kBuildingPalace);
    set_production(1, kMilitia);
    int16_t choice = choose_production(2, 1);
    EXPECT_NE(choice, kNoChoice);
}

}  // namespace

}  // namespace game
