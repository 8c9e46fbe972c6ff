/*
 * Checks what happens to a city when it is taken or destroyed: the plunder arithmetic, what a
 * conqueror keeps, the end of a size 1 city, barbarian burning, advance theft and the cleanup done
 * by destroy_city. Captures are driven either by move_unit_step into the city square or by calling
 * capture_city directly. Results are read from game_state and from the messages the fixture
 * records. Loops over cases call SetUp again so that each case starts from a fresh state.
 */
#include "game/units/city_capture.h"

#include <gtest/gtest.h>

#include "dos/c_library.h"
#include "game/affairs/advances.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/city_removal.h"
#include "game/units/unit_movement.h"
#include "units_fixture.h"

namespace game {

namespace {

constexpr int16_t kEast = 3;
constexpr int8_t kArmor = 11;
constexpr uint32_t kPalace = 1u << 0, kBarracks = 1u << 1, kGranary = 1u << 2, kTemple = 1u << 3,
                   kWalls = 1u << 7, kSdi = 1u << 16;

class CityCaptureTest : public UnitsTest {};

// Treasury and citizen count of the losing player, the city's size and the expected plunder.
struct PlunderCase {
    int16_t treasury, size, citizens, plunder;
};

TEST_F(CityCaptureTest, plunder_is_computed_in_32_bits_and_held_to_the_treasury) {
    // The cases fit treasury × size / (citizens + 1): 300 × 3 / 6 = 150 and 30000 × 8 / 11 =
    // 21818. 1000 × 12 / 1 = 12000 is cut to the 1000 actually held.
    const PlunderCase cases[] = {
        {300, 3, 5, 150},       // 300 x 3 / 6
        {30000, 8, 10, 21818},  // 240000 / 11: past 16 bits in between
        {1000, 12, 0, 1000},    // more than the treasury: held to it
        {-50, 4, 3, 0},         // a debt yields nothing
        {0, 4, 3, 0},
    };
    for (const PlunderCase& c : cases) {
        // Fresh state for each case, since city() adds another city on every call.
        SetUp();
        const int16_t town = city(kRival, 21, 20, uint8_t(c.size));
        game_state.treasury[kRival] = c.treasury;
        game_state.citizen_count[kRival] = c.citizens;
        EXPECT_EQ(city_plunder(town), c.plunder) << c.treasury << " " << c.size;
    }
}

TEST_F(CityCaptureTest, conquest_takes_buildings_size_and_gold) {
    const int16_t town = city(kRival, 21, 20, 4);
    // A second rival city, so the town is not the rival's last.
    city(kRival, 60, 40, 4);
    CityRecord& c = game_state.cities[town];
    c.buildings = kPalace | kBarracks | kGranary | kTemple | kWalls | kSdi;
    c.shield_stock = 55;
    c.status = kCityDisorder | 0x10;
    c.stored_defenders[0] = 0x42;
    game_state.treasury[kRival] = 600;
    game_state.citizen_count[kRival] = 5;
    // Near the 16-bit top: 32700 + 400 would overflow, so the plunder must saturate at 32767.
    game_state.treasury[kHuman] = 32700;
    game_state.government[kHuman] = 1;
    const int16_t a = place(kHuman, kArmor, 20, 20);
    // The armour steps east onto 21,20 and takes the city in that move.
    move_unit_step(kHuman, a, kEast);
    EXPECT_EQ(game_state.units[kHuman][a].x, 21);
    EXPECT_EQ(c.owner, kHuman);
    // Conquest costs the city one size, from 4 to 3.
    EXPECT_EQ(c.size, 3);
    EXPECT_EQ(c.shield_stock, 0);
    // Palace and Temple always go; of the rest every second of the first 16
    // stays (Barracks bit 1 and Walls bit 7 on one draw, Granary bit 2 on the
    // other); SDI Defense (bit 16) always goes.
    EXPECT_EQ(c.buildings & (kPalace | kTemple | kSdi), 0u);
    EXPECT_TRUE(c.buildings == (kBarracks | kWalls) || c.buildings == kGranary) << c.buildings;
    EXPECT_EQ(c.stored_defenders[0], kNoneByte);
    EXPECT_EQ(c.status & kCityDisorder, kCityDisorder);  // the human under Despotism
    EXPECT_EQ(game_state.treasury[kRival], 600 - 400);   // 600 x 4 / 6
    EXPECT_EQ(game_state.treasury[kHuman], 32767);       // saturated
    EXPECT_EQ(square_owner_at(21, 20), kHuman);
    EXPECT_EQ(land_value_at(22, 21), kHuman);
    EXPECT_EQ(game_state.last_contact_turn[kRival], -2);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages[0].find(" capture\n"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(". 400 gold\npieces plundered.\n"), std::string::npos);
    // The capital moves.
    EXPECT_EQ(game_state.cities[1].production, -1);
}

TEST_F(CityCaptureTest, a_size_1_city_falls_to_conquest_but_survives_a_revolt) {
    const int16_t town = city(kRival, 21, 20, 1);
    city(kRival, 60, 40, 4);
    // Points wonder slot 3 at the town so that its release can be checked.
    game_state.wonder_city[3] = town;
    // A rival unit far away but homed to the town; it is disbanded along with the city.
    const int16_t homed = place(kRival, kArmor, 50, 20);
    game_state.units[kRival][homed].home_city = uint8_t(town);
    const int16_t a = place(kHuman, kArmor, 20, 20);
    move_unit_step(kHuman, a, kEast);
    // Status -1 marks the city as removed, and its square loses its improvements.
    EXPECT_EQ(game_state.cities[town].status, -1);
    EXPECT_EQ(improvements_at(21, 20), 0);
    EXPECT_EQ(game_state.wonder_city[3], 128);
    EXPECT_EQ(game_state.units[kRival][homed].type, -1);
    // The rival falls from two cities to one.
    EXPECT_EQ(game_state.city_count[kRival], 1);

    // Fresh state for the second half.
    SetUp();
    const int16_t kept = city(kRival, 21, 20, 1);
    // Taken without fighting, the same size 1 city keeps its size and only changes owner.
    capture_city(kHuman, kept, kCaptureWithoutFighting);
    EXPECT_NE(game_state.cities[kept].status, -1);
    EXPECT_EQ(game_state.cities[kept].size, 1);
    EXPECT_EQ(game_state.cities[kept].owner, kHuman);
}

TEST_F(CityCaptureTest, a_weak_barbarian_burns_the_city) {
    const int16_t town = city(kRival, 21, 20, 5);
    city(kRival, 60, 40, 4);
    // Player 0 attacks as the barbarians here; its militia raider burns a size 5 city instead of
    // taking it.
    const int16_t raider = place(0, kMilitia, 20, 20);
    capture_city(0, town, kCaptureConquest, raider);
    EXPECT_EQ(game_state.cities[town].status, -1);
}

TEST_F(CityCaptureTest, the_taker_carries_off_an_advance) {
    acquire_advance(kRival, kBronzeWorking, kRival);
    acquire_advance(kRival, kAlphabet, kRival);
    // Player 3 already knows Alphabet, so Bronze Working is the only one of the rival's advances
    // it can take.
    acquire_advance(3, kAlphabet, 3);
    take_advance(3, kRival);
    EXPECT_TRUE(has_advance(3, kBronzeWorking));
    // advance_source records which player the advance was taken from.
    EXPECT_EQ(game_state.advance_source[3][kBronzeWorking], kRival);
    // The human player picks from the list.
    next_answer = 0;
    take_advance(kHuman, kRival);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Select one...\n Bronze Working\n Alphabet\n");
    EXPECT_TRUE(has_advance(kHuman, kBronzeWorking));
}

TEST_F(CityCaptureTest, destroying_a_city_clears_its_routes_and_hands_the_land_back) {
    const int16_t town = city(kRival, 21, 20, 3);
    const int16_t partner = city(kRival, 40, 20, 3);
    // The partner's second route slot points at the city about to be destroyed.
    game_state.cities[partner].trade_routes[1] = uint8_t(town);
    // The city is building armour and the rival's production count includes it, so destroy_city
    // must take it back off.
    game_state.cities[town].production = kArmor;
    game_state.units_in_production[kRival][kArmor] = 1;
    // A square the city had claimed; afterwards it must read its base land value again.
    set_land_value(22, 20, uint8_t(kRival));
    destroy_city(town, 21, 20);
    EXPECT_EQ(game_state.cities[partner].trade_routes[1], kNoneByte);
    EXPECT_EQ(game_state.units_in_production[kRival][kArmor], 0);
    EXPECT_EQ(land_value_at(22, 20), base_land_value_at(22, 20));
}

}  // namespace

}  // namespace game
