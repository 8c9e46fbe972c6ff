/*
 * Tests how city_mission settles a caravan that reaches a city: walking into a nearby own city,
 * founding a trade route, adding shields to a wonder, or staying put when it stands on Ocean
 * beside a foreign city. The fixture places four size-5 cities on row 20, and caravan_beside drops
 * a caravan one square west of a target. Entries in answers are fed in turn to each menu the
 * mission opens, and menus records every prompt, so tests check its text, its disabled-option mask
 * and how many menus appeared.
 */
#include <gtest/gtest.h>

#include "game/cities/caravans.h"
#include "game/cities/city_economy.h"
#include "game/cities/diplomat_missions.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "upheaval_fixture.h"

namespace game {

namespace {

// Cities 0 to 2 belong to kHuman and city 3 to kRival; all have trade value 10, so every route
// joins equal partners.
class CaravanTest : public UpheavalTest {
  protected:
    static constexpr int16_t kHomeCity = 0;  // (10, 20)
    static constexpr int16_t kNear = 1;      // (14, 20), 4 from home
    static constexpr int16_t kFar = 2;       // (30, 20), 20 from home
    static constexpr int16_t kForeign = 3;   // (40, 20)
    // Stored negated as a city's production to set it building a wonder, which adds the help
    // option to the caravan menu.
    static constexpr int16_t kWonderEntry = kFirstWonderEntry + 2;

    void SetUp() override {
        UpheavalTest::SetUp();
        make_city(kHomeCity, kHuman, 10, 20, 5).trade_value = 10;
        make_city(kNear, kHuman, 14, 20, 5).trade_value = 10;
        make_city(kFar, kHuman, 30, 20, 5).trade_value = 10;
        make_city(kForeign, kRival, 40, 20, 5).trade_value = 10;
    }

    // The caravan is homed at kHomeCity whatever the player, so the rival caravan in the wonder
    // test calls add_unit directly to home it at kForeign.
    int16_t caravan_beside(int16_t player, int16_t city) {
        const CityRecord& c = game_state.cities[city];
        return add_unit(player, kCaravan, int16_t(c.x - 1), c.y, kHomeCity);
    }
};

TEST_F(CaravanTest, a_caravan_near_home_simply_enters) {
    const int16_t u = caravan_beside(kHuman, kNear);
    // Four squares from home no menu opens: the call returns false and the unit is still a
    // caravan.
    EXPECT_FALSE(city_mission(kHuman, u, kNear));
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(game_state.units[kHuman][u].type, kCaravan);
}

TEST_F(CaravanTest, a_trade_route_brings_revenue_and_uses_the_caravan) {
    const int16_t u = caravan_beside(kHuman, kForeign);
    // A foreign city needs no choice: the route fills the home city's first slot, the caravan is
    // removed (type -1) and revenue reaches the treasury.
    EXPECT_TRUE(city_mission(kHuman, u, kForeign));
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(game_state.units[kHuman][u].type, -1);
    EXPECT_EQ(game_state.cities[kHomeCity].trade_routes[0], kForeign);
    EXPECT_GT(game_state.treasury[kHuman], 0);

    // Far from home the player chooses; keeping moving walks in.
    const int16_t v = caravan_beside(kHuman, kFar);
    // Keep moving returns false and leaves the caravan in place.
    answers = {kCaravanKeepMoving};
    EXPECT_FALSE(city_mission(kHuman, v, kFar));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].text, "Will you?\n Keep moving\n Establish trade route\n");
    EXPECT_EQ(menus[0].disabled, 0u);
    answers = {kCaravanTradeRoute};
    EXPECT_TRUE(city_mission(kHuman, v, kFar));
    // The second route lands in slot 1 because slot 0 already holds kForeign.
    EXPECT_EQ(game_state.cities[kHomeCity].trade_routes[1], kFar);
}

TEST_F(CaravanTest, a_caravan_helps_build_a_wonder) {
    CityRecord& near = game_state.cities[kNear];
    near.production = int8_t(-kWonderEntry);
    near.shield_stock = 100;
    const int16_t u = caravan_beside(kHuman, kNear);
    answers = {kCaravanTradeRoute, kCaravanHelpWonder};  // the route is not offered so near
    // The first answer picks the route option, which is disabled this near home, so the call
    // returns false; the second call takes the wonder option, and both menus are recorded.
    EXPECT_FALSE(city_mission(kHuman, u, kNear));
    EXPECT_TRUE(city_mission(kHuman, u, kNear));
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1].text, "Will you?\n Keep moving\n Establish trade route\n Help build WONDER.\n");
    EXPECT_EQ(menus[1].disabled, 1u << kCaravanTradeRoute);
    // The caravan adds ten shields per point of its unit cost.
    EXPECT_EQ(near.shield_stock, 100 + 10 * game_state.unit_types[kCaravan].cost);
    EXPECT_EQ(game_state.units[kHuman][u].type, -1);
    EXPECT_EQ(near.trade_routes[0], kNoneByte);

    // A computer caravan always helps a wonder of its own.
    CityRecord& foreign = game_state.cities[kForeign];
    foreign.production = int8_t(-kWonderEntry);
    // 32760 plus the caravan's shields would pass 32767, so the expected 32767 shows the stock
    // stops at the int16_t maximum.
    foreign.shield_stock = 32760;
    const int16_t w = add_unit(kRival, kCaravan, 39, 20, kForeign);
    EXPECT_TRUE(city_mission(kRival, w, kForeign));
    EXPECT_EQ(foreign.shield_stock, 32767);
    // The computer caravan opens no menu, so only the two human menus remain.
    EXPECT_EQ(menus.size(), 2u);
}

TEST_F(CaravanTest, no_caravan_enters_a_foreign_city_from_a_ship) {
    const int16_t u = caravan_beside(kHuman, kForeign);
    // The caravan's own square becomes Ocean; the call returns true, yet the caravan remains and
    // no route is recorded.
    set_terrain_code(39, 20, uint8_t(kTerrain[kOcean].colour_code));
    EXPECT_TRUE(city_mission(kHuman, u, kForeign));
    EXPECT_EQ(game_state.units[kHuman][u].type, kCaravan);
    EXPECT_EQ(game_state.cities[kHomeCity].trade_routes[0], kNoneByte);
}

}  // namespace

}  // namespace game
