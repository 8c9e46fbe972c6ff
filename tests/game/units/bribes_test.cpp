/*
 * Checks bribe pricing and the flow by which a unit is bought from its owner. The fixture replaces
 * the upheaval screens' menu hook with a lambda. The lambda appends every prompt to the static
 * menus list and returns the static answer, so a test sets answer before bribe_unit and then reads
 * the prompts it produced. SetUp gives the human 1000 gold and the rival 250. TearDown restores
 * the default screens so the hook does not outlive the fixture.
 */
#include <string>

#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/bribes.h"
#include "game/units/unit_links.h"
#include "game/units/upheaval_links.h"
#include "support/game_records.h"
#include "units_fixture.h"

namespace game {

namespace {

constexpr int8_t kArmor = 11;

class BribeTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        // menus and answer are static, so they carry over from one test to the next unless they
        // are reset here, before any prompt can be shown.
        menus.clear();
        answer = -1;
        upheaval_screens() = UpheavalScreens{};
        // The lambda captures nothing; it reaches the fixture only through the static members.
        upheaval_screens().menu = [](const char* text, uint32_t, int16_t, int16_t, int16_t) -> int16_t {
            menus.push_back(text);
            return answer;
        };
        // The rival's 250 is the first price case: 250 + 750 = 1000.
        game_state.treasury[kHuman] = 1000;
        game_state.treasury[kRival] = 250;
    }
    void TearDown() override {
        upheaval_screens() = UpheavalScreens{};
        UnitsTest::TearDown();
    }
    // Each prompt text the hook received, oldest first.
    static std::vector<std::string> menus;
    // Menu choice the hook returns; in these prompts 0 is Forget it and 1 is Pay.
    static int16_t answer;
};

std::vector<std::string> BribeTest::menus;
int16_t BribeTest::answer = -1;

TEST_F(BribeTest, prices_never_wrap_nor_go_negative) {
    // No capital: k = 16, price = (treasury + 750) / 18 x cost, halved
    // except for settlers.
    const int16_t cost = game_state.unit_types[kMilitia].cost;
    const int16_t settler_cost = game_state.unit_types[kSettlers].cost;
    const int16_t militia = place(kRival, kMilitia, 20, 20);
    const int16_t settlers = place(kRival, kSettlers, 22, 20);
    struct Case {
        int16_t treasury;
        int32_t militia, settlers;
    };
    // A treasury of 32767 gives 33517, which is past 16 bits, so prices are int32. At -3000 the
    // debt adds nothing and only the 750 remains.
    const Case cases[] = {
        {250, 1000 / 18 * cost / 2, 1000 / 18 * settler_cost},
        {32767, 33517 / 18 * cost / 2, 33517 / 18 * settler_cost},
        {-3000, 750 / 18 * cost / 2, 750 / 18 * settler_cost},
    };
    for (const Case& c : cases) {
        game_state.treasury[kRival] = c.treasury;
        EXPECT_EQ(bribe_price(kRival, militia), c.militia) << c.treasury;
        EXPECT_EQ(bribe_price(kRival, settlers), c.settlers) << c.treasury;
    }
    // An armour unit of a rich civilization beside its capital asks more
    // than a word holds; the price is shown whole and cannot be paid.
    city(kRival, 30, 20, 3);
    game_state.cities[0].buildings = 1;
    game_state.treasury[kRival] = 32767;
    const int16_t armor = place(kRival, kArmor, 31, 20);
    // 33517 / 3 = 11172, times the armour cost, halved; the next check requires this to exceed
    // 32767.
    const int32_t price = 33517 / 3 * game_state.unit_types[kArmor].cost / 2;
    EXPECT_EQ(bribe_price(kRival, armor), price);
    EXPECT_GT(price, 32767);
    game_state.treasury[kHuman] = 32767;
    // Even a full 16-bit treasury falls short, so the prompt carries no choices, the unit stays
    // and no gold moves.
    answer = 1;
    bribe_unit(kRival, armor, kHuman);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], "Babylonian Armor\nwill desert for " + std::to_string(price) +
                            "$.\nTreasury: 32767$.\n");
    EXPECT_EQ(game_state.units[kRival][armor].type, kArmor);
    EXPECT_EQ(game_state.treasury[kHuman], 32767);
}

TEST_F(BribeTest, a_bribe_moves_exactly_one_unit_to_the_briber) {
    const int16_t u = place(kRival, kMilitia, 20, 20);
    // One active militia for the rival, so the count can be seen to pass from the rival to the
    // human.
    game_state.units_active[kRival][kMilitia] = 1;
    const int32_t price = bribe_price(kRival, u);
    answer = 1;
    bribe_unit(kRival, u, kHuman);
    ASSERT_EQ(menus.size(), 1u);
    // Forget it comes first and Pay second, which is why answer 1 buys.
    EXPECT_NE(menus[0].find(" Forget it.\n Pay\n"), std::string::npos);
    EXPECT_EQ(game_state.units[kRival][u].type, -1);
    EXPECT_EQ(game_state.units_active[kRival][kMilitia], 0);
    EXPECT_EQ(game_state.units_active[kHuman][kMilitia], 1);
    EXPECT_EQ(game_state.treasury[kHuman], 1000 - price);
    // The square itself is reported as the human's afterwards, not just the unit record.
    EXPECT_EQ(unit_owner_at(20, 20), kHuman);
}

TEST_F(BribeTest, nobody_pays_for_a_unit_that_cannot_exist) {
    // Fills every human slot below kScratchUnit, leaving nowhere to put the bought unit.
    for (int16_t i = 0; i < kScratchUnit; ++i) place(kHuman, kMilitia, 60, 40);
    const int16_t u = place(kRival, kMilitia, 20, 20);
    answer = 1;
    bribe_unit(kRival, u, kHuman);
    ASSERT_EQ(menus.size(), 1u);
    // The offer is still shown but without a Pay line, and neither the unit nor the gold changes.
    EXPECT_EQ(menus[0].find(" Pay\n"), std::string::npos);
    EXPECT_EQ(game_state.units[kRival][u].type, kMilitia);
    EXPECT_EQ(game_state.treasury[kHuman], 1000);
}

TEST_F(BribeTest, a_computer_pays_at_most_half_its_treasury_and_only_for_a_lone_unit) {
    const int16_t u = place(kHuman, kMilitia, 20, 20);
    const int32_t price = bribe_price(kHuman, u);
    // One gold short of twice the price: the computer declines.
    game_state.treasury[kRival] = int16_t(2 * price - 1);
    bribe_unit(kHuman, u, kRival);
    EXPECT_EQ(game_state.units[kHuman][u].type, kMilitia);
    // A second human militia on the square means the target is no longer alone, so even exactly
    // twice the price buys nothing.
    place(kHuman, kMilitia, 20, 20);
    game_state.treasury[kRival] = int16_t(2 * price);
    bribe_unit(kHuman, u, kRival);
    EXPECT_EQ(game_state.units[kHuman][u].type, kMilitia);  // not alone
    // Both the slot and the square's stack link are cleared, leaving the target alone again.
    game_state.units[kHuman][1].type = -1;
    remove_unit_from_square(kHuman, 1, 20, 20);
    bribe_unit(kHuman, u, kRival);
    EXPECT_EQ(game_state.units[kHuman][u].type, -1);
    // 2 × price − price: the computer paid exactly the price out of its treasury.
    EXPECT_EQ(game_state.treasury[kRival], price);
    // A computer buyer sees no menu; the result is announced in a message instead.
    EXPECT_TRUE(menus.empty());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Roman Militia unit\nbribed by Babylonians.\n");
}

TEST_F(BribeTest, the_diplomat_step_offers_the_bribe) {
    const int16_t d = place(kHuman, kDiplomat, 19, 20);
    const int16_t u = place(kRival, kMilitia, 20, 20);
    // 0 picks Forget it, so only the one offer prompt is expected and the militia stays the
    // rival's.
    answer = 0;
    unit_links().offer_bribe(kHuman, d, 20, 20);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(game_state.units[kRival][u].type, kMilitia);
}

}  // namespace

}  // namespace game
