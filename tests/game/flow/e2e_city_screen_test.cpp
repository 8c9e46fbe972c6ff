// The city screen through the whole program on a loaded game: a city opened
// by a click on the map, its panels, a worked square and the citizens row
// turned into specialists, the square cursor, a unit woken, production
// changed in the menu and bought, an improvement sold and a second sale
// refused, the automatic choice, a new name and the city view; a second
// city opened from look mode with its buildings paged; a computer's city
// seen through a diplomat, closing on the first key. The checks read the
// state and the texts on the screen, never the pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "e2e_driver.h"
#include "e2e_fixture.h"
#include "game/cities/city_figures.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/map_view.h"
#include "support/game_records.h"

namespace game {

namespace {

constexpr uint16_t kKeyRight = 0x4D00, kKeyHome = 0x4700, kKeyTab = 9;
constexpr int16_t kHuman = 1, kRival = 2;
constexpr int kSpecialistShift = 26;
constexpr int16_t kTesta = 0, kHill = 1, kRivalCity = 2;
constexpr int16_t kTestaX = 20, kTestaY = 20;
constexpr int16_t kDiplomatUnit = 0, kGuardUnit = 1;

// Testa (20, 20), size 6, works the six squares nearest (north, east,
// south, west, north-east, south-east) with no specialist and builds
// Militia with 5 shields stored; it has a Barracks, a Granary and a Temple
// and a sentried Militia inside. Hill (23, 17), size 1, has every
// improvement. A rival city (26, 20) stands next to the human player's
// Diplomat at (25, 20). 500 gold.
void write_fixture_game(const std::string& dir) {
    start_fixture_game(5, 2, 10, -3500, 1);
    GameState& g = game_state;
    for (int16_t s = 1; s <= 2; ++s) {
        g.tax_rate[s] = 5;
        g.science_rate[s] = 5;
    }
    // Met lately: no emissary, no first contact.
    g.diplomacy[kHuman][kRival] = g.diplomacy[kRival][kHuman] = 0x01;
    g.last_contact_turn[kRival] = 10;
    g.treasury[kHuman] = 500;
    g.capital_x[kHuman] = kTestaX;

    add_city_record(kHuman, kTestaX, kTestaY, 6);
    CityRecord& testa = g.cities[kTesta];
    testa.worked_squares = (1u << 20) | 0x3F;
    testa.shield_stock = 5;
    add_building(testa, kBuildingBarracks);
    add_building(testa, kBuildingGranary);
    add_building(testa, kBuildingTemple);
    std::strcpy(g.city_names[testa.name_index], "Testa");

    add_city_record(kHuman, 23, 17, 1);
    CityRecord& hill = g.cities[kHill];
    hill.worked_squares = (1u << 20) | (1u << 2);
    for (int16_t m = 1; m <= kLastBuilding; ++m) add_building(hill, m);
    std::strcpy(g.city_names[hill.name_index], "Hill");

    add_city_record(kRival, 26, 20, 3);
    std::strcpy(g.city_names[g.cities[kRivalCity].name_index], "Rivalia");

    add_unit_record(kHuman, kDiplomat, 25, 20);
    add_unit_record(kHuman, kMilitia, kTestaX, kTestaY, kUnitSentried);
    write_fixture_save(dir);
}

const CityRecord& testa() {
    return game_state.cities[kTesta];
}

int specialists() {
    return int(testa().worked_squares >> kSpecialistShift);
}

int specialist_kind_of(int slot) {
    return (testa().specialist_kinds >> (2 * slot)) & 3;
}

// The centre of square (x, y) of the map view where it now stands.
std::function<void(E2eStep&)> on_square(int16_t x, int16_t y) {
    return [x, y](E2eStep& step) {
        step.mouse_x = 80 + ((x - view_x + kMapWidth) % kMapWidth) * 16 + 8;
        step.mouse_y = 8 + (y - view_y) * 16 + 8;
    };
}

E2eStep click(const std::string& name, int x, int y, std::function<bool()> ready = nullptr) {
    E2eStep step{name, std::move(ready), kKeyNone};
    step.mouse_x = x;
    step.mouse_y = y;
    step.mouse_button = 1;
    return step;
}

// Pixels of colour 15 in a panel button: the selected one is recoloured.
int lit_pixels(const std::vector<uint8_t>& screen, int x1, int x2) {
    int count = 0;
    for (int y = 107; y < 114; ++y)
        for (int x = x1 + 1; x < x2; ++x) count += screen[size_t(y * 320 + x)] == 15;
    return count;
}

class E2eCityScreen : public E2eTest {};

TEST_F(E2eCityScreen, a_city_managed_from_its_screen_and_a_rival_city_seen) {
    write_fixture_game(save_dir_);
    int16_t view_before_x = -1, view_before_y = -1;
    struct Seen {
        int specialists_after_square = -1, kind_after_click = -1, kind_after_digit = -1;
        int specialists_after_cursor = -1;
        uint8_t guard_flags = 0xFF;
        int production_after_menu = -100, stock_after_buy = -1, treasury_after_buy = -1;
        int treasury_after_sale = -1, treasury_after_refusal = -1;
        bool barracks_after_sale = true, granary_after_refusal = false;
        bool sold_flag = false, automatic_on = false, automatic_off = true;
        int16_t view_x = -1, view_y = -1;
    } seen;
    auto playing = [] { return startup_stage == StartupStage::playing; };
    const std::function<bool()> rival_city_diplomat = [] {
        return startup_stage == StartupStage::playing &&
               game_state.units[kHuman][kDiplomatUnit].type == kDiplomat;
    };
    std::vector<E2eStep> steps = load_fixture_steps(true);
    E2eStep open = click("open", 0, 0, [&] {
        view_before_x = view_x;
        view_before_y = view_y;
        return rival_city_diplomat();
    });
    open.wait_for_idle = false;  // the Diplomat blinks
    open.aim = on_square(kTestaX, kTestaY);
    steps.push_back(open);
    std::vector<E2eStep> city = {
        {"opened", playing, key_of('h')},
        click("happy", 162, 113),  // MAP
        {"map-panel", nullptr, key_of('i')},
        // The worked square north of the city is released: a specialist.
        click("info", 168, 48),
        // The first specialist (after five citizens, 8 px each, and a gap).
        click("one-specialist", 54, 12,
              [&] {
                  seen.specialists_after_square = specialists();
                  return true;
              }),
        {"taxman",
         [&] {
             seen.kind_after_click = specialist_kind_of(0);
             return true;
         },
         key_of('1')},
        // The square cursor: one step east, and the square is released.
        {"scientist",
         [&] {
             seen.kind_after_digit = specialist_kind_of(0);
             return true;
         },
         key_of('p')},
        {"cursor", nullptr, kKeyRight},
        {"cursor-east", nullptr, kKeyEnter},
        {"wake",
         [&] {
             seen.specialists_after_cursor = specialists();
             return true;
         },
         key_of('a')},
        {"wake-cursor", nullptr, kKeyEnter},
        {"change",
         [&] {
             seen.guard_flags = game_state.units[kHuman][kGuardUnit].flags;
             return true;
         },
         key_of('c')},
        // From Militia up to Settlers.
        {"production-menu", nullptr, kKeyUp},
        {"settlers", nullptr, kKeyEnter},
        {"buy",
         [&] {
             seen.production_after_menu = testa().production;
             return true;
         },
         key_of('b')},
        {"buy-question", nullptr, kKeyEnter},
        // The first line of the buildings list: the Barracks.
        click("sell", 305, 4,
              [&] {
                  seen.stock_after_buy = testa().shield_stock;
                  seen.treasury_after_buy = game_state.treasury[kHuman];
                  return true;
              }),
        {"sell-question", nullptr, kKeyDown},
        {"sell-yes", nullptr, kKeyEnter},
        // A second sale the same turn: no question.
        click("sell-again", 305, 4,
              [&] {
                  seen.treasury_after_sale = game_state.treasury[kHuman];
                  seen.barracks_after_sale = has_building(testa(), kBuildingBarracks);
                  seen.sold_flag = (city_status(testa()) & kCitySoldThisTurn) != 0;
                  return true;
              }),
        {"refused", nullptr, key_of('s')},
        {"refused-again", nullptr, key_of('A')},
        {"automatic",
         [&] {
             seen.treasury_after_refusal = game_state.treasury[kHuman];
             seen.granary_after_refusal = has_building(testa(), kBuildingGranary);
             seen.automatic_on = (city_status(testa()) & kCityAutomatic) != 0;
             return true;
         },
         key_of('A')},
        {"rename",
         [&] {
             seen.automatic_off = (city_status(testa()) & kCityAutomatic) != 0;
             return true;
         },
         key_of('r')},
    };
    steps.insert(steps.end(), city.begin(), city.end());
    E2eStep name{"name", playing, kKeyNone, false};
    name.typed = "Nova";
    steps.push_back(name);
    steps.push_back({"name-done", playing, kKeyEnter, false});
    std::vector<E2eStep> rest = {
        {"renamed", nullptr, key_of('v')},
        // The city view waits for a key; the screen closes with it.
        {"city-view", nullptr, kKeyEnter},
        // Look mode from the Diplomat up to Hill; Enter opens it.
        {"map-again",
         [&] {
             seen.view_x = view_x;
             seen.view_y = view_y;
             return rival_city_diplomat();
         },
         kKeyTab, false},
        {"look-1", playing, kKeyHome, false},
        {"look-2", playing, kKeyHome, false},
        {"look-3", playing, kKeyUp, false},
        {"look-open", playing, kKeyEnter, false},
        {"hill", playing, key_of('M')},
        click("hill-more", 300, 194),  // EXIT
        {"hill-closed", rival_city_diplomat, kKeyEscape, false},
        // Into the rival's city: the missions, Investigate City.
        {"diplomat", rival_city_diplomat, kKeyRight, false},
        {"missions", playing, kKeyDown},
        {"investigate", playing, kKeyEnter},
        {"rival-city",
         [] { return game_state.units[kHuman][kDiplomatUnit].type == -1; },
         kKeyEnter},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    const std::vector<E2eStep> quit = quit_through_menu(
        [] { return game_state.units[kHuman][kDiplomatUnit].type == -1; });
    steps.insert(steps.end(), quit.begin(), quit.end());
    RunResult result = run(steps);
    for (const E2eStep& step : steps) save_png(step.name);
    ASSERT_EQ(result.status, 3) << result.message << "; " << progress();

    // The screen as it opens: title with the population, the regions, the
    // buttons and the buildings; INFO selected.
    EXPECT_TRUE(shows_text("opened", "Testa (Pop:210,000)"));
    for (const char* text : {"City Resources", "Food Storage", "CHANGE", "BUY", "EXIT", "RENAME",
                             "Barracks", "Granary", "Temple"})
        EXPECT_TRUE(shows_text("opened", text)) << text;
    const std::vector<uint8_t>& info = screen_at("opened");
    const std::vector<uint8_t>& happy = screen_at("happy");
    const std::vector<uint8_t>& map = screen_at("map-panel");
    EXPECT_GT(lit_pixels(info, 95, 128), lit_pixels(info, 129, 160));
    EXPECT_GT(lit_pixels(happy, 129, 160), lit_pixels(happy, 95, 128));
    EXPECT_GT(lit_pixels(map, 161, 193), lit_pixels(map, 129, 160));
    EXPECT_GT(lit_pixels(screen_at("info"), 95, 128), lit_pixels(screen_at("info"), 161, 193));
    EXPECT_GT(differing_pixels("happy", "map-panel", 96, 116, 131, 81), 100);

    // Specialists: the released square, the click on the row, the digit key
    // and the square cursor.
    EXPECT_EQ(seen.specialists_after_square, 1);
    EXPECT_EQ(seen.kind_after_click, 1);  // entertainer to taxman
    EXPECT_EQ(seen.kind_after_digit, 2);  // taxman to scientist
    EXPECT_EQ(seen.specialists_after_cursor, 2);
    EXPECT_EQ(testa().worked_squares & 0x3F, 0x3Cu);
    EXPECT_EQ(seen.guard_flags & kUnitSentried, 0);

    // Production: the menu, then the purchase of Settlers: for r shields to
    // go, r x r / 20 + 2 r gold.
    EXPECT_TRUE(shows_text("production-menu", "What shall we build in Testa?"));
    EXPECT_EQ(seen.production_after_menu, kSettlers);
    const int cost = 10 * game_state.unit_types[kSettlers].cost, to_go = cost - 5;
    const int price = to_go * to_go / 20 + 2 * to_go;
    EXPECT_TRUE(shows_text("buy-question", "Settlers: $" + std::to_string(price)));
    EXPECT_EQ(seen.treasury_after_buy, 500 - price);
    EXPECT_EQ(seen.stock_after_buy, cost);

    // The sale, then a second one refused without a question.
    EXPECT_TRUE(shows_text("sell-question", "your Barracks for 40$?"));
    EXPECT_EQ(seen.treasury_after_sale, 500 - price + 40);
    EXPECT_FALSE(seen.barracks_after_sale);
    EXPECT_TRUE(seen.sold_flag);
    EXPECT_FALSE(shows_text("sell-again", "Barracks"));
    EXPECT_FALSE(shows_text("refused", "Do you want to sell"));
    EXPECT_FALSE(shows_text("refused-again", "Do you want to sell"));
    EXPECT_EQ(seen.treasury_after_refusal, 500 - price + 40);
    EXPECT_TRUE(seen.granary_after_refusal);
    EXPECT_EQ(game_state.treasury[kHuman], 500 - price + 40);

    // The automatic choice on and off, the name, the view.
    EXPECT_TRUE(seen.automatic_on);
    EXPECT_TRUE(shows_text("automatic", "AUTO."));
    EXPECT_FALSE(seen.automatic_off);
    EXPECT_TRUE(shows_text("rename", "CHANGE"));
    EXPECT_TRUE(shows_text("name", "City Name..."));
    EXPECT_STREQ(game_state.city_names[testa().name_index], "Nova");
    EXPECT_TRUE(shows_text("renamed", "Nova (Pop:210,000)"));
    EXPECT_FALSE(shows_text("city-view", "City Resources"));

    // The map window is back where it stood.
    EXPECT_EQ(seen.view_x, view_before_x);
    EXPECT_EQ(seen.view_y, view_before_y);
    EXPECT_FALSE(shows_text("map-again", "City Resources"));

    // Hill's 21 buildings take two pages.
    EXPECT_TRUE(shows_text("hill", "Hill (Pop:10,000)"));
    EXPECT_TRUE(shows_text("hill", "MORE"));
    EXPECT_TRUE(shows_text("hill", "Palace"));
    EXPECT_FALSE(shows_text("hill-more", "Palace"));
    EXPECT_FALSE(shows_text("hill-more", "MORE"));
    EXPECT_FALSE(shows_text("hill-closed", "Food Storage"));

    // The rival's city: shown without the buttons, closed by the first key.
    EXPECT_TRUE(shows_text("missions", "Investigate City"));
    EXPECT_TRUE(shows_text("rival-city", "Rivalia (Pop:60,000)"));
    EXPECT_TRUE(shows_text("rival-city", "Food Storage"));
    for (const char* text : {"CHANGE", "BUY", "EXIT", "RENAME"})
        EXPECT_FALSE(shows_text("rival-city", text)) << text;
    EXPECT_FALSE(shows_text("game-menu", "Food Storage"));
}

}  // namespace

}  // namespace game
