// Caravans: the revenue they bring and the route slot they take.
#include "city_fixture.h"
#include "game/cities/trade_routes.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"

namespace game {

namespace {

class TradeRoutesTest : public CityTest {
  protected:
    void SetUp() override {
        CityTest::SetUp();
        // Two cities of player 1 on one row, ten squares apart, each with trade value 10, are the
        // home and the destination of every caravan.
        CityRecord& home = make_city(0, 1, 20, 20, 5);
        home.trade_value = 10;
        CityRecord& destination = make_city(1, 1, 30, 20, 5);
        destination.trade_value = 10;
    }
    // The caravan is placed on the destination's square, and its unit index is returned.
    int16_t caravan() { return add_unit(1, kCaravan, 30, 20, 0); }
};

TEST_F(TradeRoutesTest, revenue_halves_at_home_and_on_one_landmass) {
    game_state.treasury[1] = 100;
    const int16_t unit = caravan();
    EXPECT_EQ(caravan_arrives(1, unit, 1), 1);
    EXPECT_EQ(game_state.treasury[1], 104);  // 20 x 20 / 24 = 16, halved twice
    // Research gets the same 4 that the treasury gains, from 100 to 104.
    EXPECT_EQ(game_state.research_progress[1], 4);
    // The caravan is used up: its type becomes -1.
    EXPECT_EQ(game_state.units[1][unit].type, -1);
    // The first empty route slot of the home city now names city 1.
    EXPECT_EQ(game_state.cities[0].trade_routes[0], 1);
    ASSERT_NE(last("message"), nullptr);
    // The goods named in the message are picked by the unit index modulo 8.
    EXPECT_EQ(last("message")->text, std::string(kCaravanGoods[unit % 8]) +
                                         " caravan from " + game_state.city_names[0] + "\narrives in " +
                                         game_state.city_names[1] +
                                         "\nTrade route established\nRevenue: $4.\n");
}

TEST_F(TradeRoutesTest, foreign_revenue_falls_with_railroad_and_flight) {
    CityRecord& destination = game_state.cities[1];
    // Giving the destination to player 2 on landmass 2 removes both halvings, so the revenue is
    // the full 16.
    destination.owner = 2;
    set_landmass(30, 20, 2);
    const int16_t expected[] = {16, 11, 8};
    for (int step = 0; step < 3; ++step) {
        // Grants stay in force, so step 2 counts railroad and flight together.
        if (step == 1) grant(2, kRailRoad);
        if (step == 2) grant(2, kFlight);
        EXPECT_EQ(caravan_revenue(1, 0, 1), expected[step]) << step;
    }
}

TEST_F(TradeRoutesTest, a_better_route_replaces_the_weakest_below_it) {
    // All three route slots of the home city are filled, with partners of trade value 5, 3 and 8.
    const int16_t counts[] = {5, 3, 8};
    CityRecord& home = game_state.cities[0];
    for (int16_t i = 0; i < 3; ++i) {
        CityRecord& partner = make_city(int16_t(10 + i), 1, int16_t(40 + 3 * i), 30, 3);
        partner.trade_value = int8_t(counts[i]);
        home.trade_routes[i] = uint8_t(10 + i);
    }
    // At 4, the new partner beats only the weakest route, city 11 with 3, so only slot 1 changes.
    game_state.cities[1].trade_value = 4;
    caravan_arrives(1, caravan(), 1);
    EXPECT_EQ(home.trade_routes[0], 10);
    EXPECT_EQ(home.trade_routes[1], 1);
    EXPECT_EQ(home.trade_routes[2], 12);

    // The weakest now counts 4 and the new route 2: every slot stays, the
    // revenue is still paid and the message says no route was made.
    CityRecord& weak = make_city(20, 1, 60, 30, 3);
    weak.trade_value = 2;
    // The treasury before the second arrival shows that revenue is paid even when no route is
    // made.
    const int16_t treasury = game_state.treasury[1];
    caravan_arrives(1, caravan(), 20);
    EXPECT_EQ(home.trade_routes[1], 1);
    EXPECT_GT(game_state.treasury[1], treasury);
    EXPECT_EQ(last("message")->text.find("Trade route established"), std::string::npos);
}

TEST_F(TradeRoutesTest, a_route_already_held_changes_nothing) {
    CityRecord& home = game_state.cities[0];
    // A route to city 1 already sits in slot 1, so the arrival adds no second one and slot 0 stays
    // empty.
    home.trade_routes[1] = 1;
    caravan_arrives(1, caravan(), 1);
    EXPECT_EQ(home.trade_routes[0], kNoneByte);
    EXPECT_EQ(home.trade_routes[1], 1);
    // The revenue of 4 is still paid.
    EXPECT_EQ(game_state.treasury[1], 4);
    EXPECT_EQ(last("message")->text.find("Trade route established"), std::string::npos);
}

}  // namespace

}  // namespace game
