// vorrin-tool save-info --city: the game's own evaluation of one city of a
// saved game and its map.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "city_fixture.h"
#include "support/tool_runner.h"
#include "game/cities/city_economy.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "video/pages.h"
#include "video/picture_writer.h"

namespace game {

namespace {

// Runs the tool's save-info command with the given arguments and returns its status and output.
ToolRun run_tool(const std::string& arguments) {
    return run_vorrin_tool("save-info " + arguments);
}

// The integer after "key": following `from` in the text; -99999 when none.
long number_after(const std::string& text, const std::string& from, const std::string& key) {
    // The key is searched from the first match of from onward; the number starts key.size() + 4
    // characters on, past both quotes, the colon and the space, so for "food" found at 100 it is
    // read from 108, and strtol gives 0 if no digits follow.
    size_t start = text.find(from);
    if (start == std::string::npos) return -99999;
    size_t at = text.find("\"" + key + "\": ", start);
    if (at == std::string::npos) return -99999;
    return std::strtol(text.c_str() + at + key.size() + 4, nullptr, 10);
}

class SaveInfoCityTest : public CityTest {
  protected:
    void SetUp() override {
        CityTest::SetUp();
        // A directory named after the process id keeps concurrent runs apart; TearDown removes it
        // with everything written there.
        dir_ = std::filesystem::temp_directory_path() /
               ("vorrin_save_info_city_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        CityTest::TearDown();
    }
    void write(const std::string& name, const void* data, size_t size) {
        // Replaces any file of that name in the test directory with the raw bytes.
        std::ofstream out(dir_ / name, std::ios::binary);
        out.write(static_cast<const char*>(data), std::streamsize(size));
    }
    // A Monarchy capital working five Ocean squares with two routes, and
    // its two partners.
    std::string write_pair(bool with_map = true) {
        game_state.government[1] = kGovernmentMonarchy;
        int16_t x, y;
        plain_square(x, y);
        CityRecord& city = make_city(0, 1, x, y, 5);
        add_building(city, kBuildingPalace);
        // Bits 0 to 4 and bit 20 mark the worked squares, matching the five Ocean squares and the
        // Desert square set next.
        city.worked_squares = 0x10001F;
        set_square(city, 20, kDesert);
        for (int16_t k = 0; k < 5; ++k) set_square(city, k, kOcean);
        set_production(0, 4);
        city.shield_stock = 12;
        CityRecord& a = make_city(1, 1, int16_t(x + 10), y, 3);
        CityRecord& b = make_city(2, 2, int16_t(x + 20), y, 3);
        // Both partners have trade 20; the evaluation test expects an income of 2 from the home
        // partner and 4 from the foreign one.
        a.trade_value = 20;
        b.trade_value = 20;
        city.trade_routes[0] = 1;
        city.trade_routes[1] = 2;
        add_unit(1, 4, x, y, 0);
        // The whole game state is written as the save, and unless with_map is false the map page
        // is written beside it, encoded as a picture; the save's path is returned.
        write("GAME.SVE", &game_state, sizeof game_state);
        if (with_map) {
            std::vector<uint8_t> map = encode_picture(page_memory(kMapPage), kPageWidth, kPageHeight);
            write("GAME.map", map.data(), map.size());
        }
        return (dir_ / "GAME.SVE").string();
    }
    std::filesystem::path dir_;
};

TEST_F(SaveInfoCityTest, evaluation_matches_the_games_own) {
    const std::string path = write_pair();
    ToolRun run = run_tool(path + " --city 0");
    ASSERT_EQ(run.status, 0) << run.output;

    // Surveying city 0 in this process gives the figures the tool's output must match.
    current_city = 0;
    process_city(0, kCitySurvey);
    const CityFigures f = city_figures;
    const CityRecord& city = game_state.cities[0];
    const std::string e = "\"evaluation\"";
    EXPECT_EQ(number_after(run.output, e, "trade"), 16);  // 10, 2 from home, 4 from abroad
    EXPECT_EQ(number_after(run.output, e, "food"), f.food);
    EXPECT_EQ(number_after(run.output, e, "shields"), f.shields);
    EXPECT_EQ(number_after(run.output, e, "trade"), f.trade);
    EXPECT_EQ(number_after(run.output, e, "corruption"), f.corruption);
    EXPECT_EQ(number_after(run.output, e, "luxury"), f.luxury);
    EXPECT_EQ(number_after(run.output, e, "tax"), f.tax);
    EXPECT_EQ(number_after(run.output, e, "science"), f.science);
    EXPECT_EQ(number_after(run.output, e, "happy"), f.happy);
    EXPECT_EQ(number_after(run.output, e, "unhappy"), f.unhappy);
    EXPECT_EQ(number_after(run.output, e, "supported_units"), 1);
    EXPECT_EQ(number_after(run.output, e, "shield_upkeep"), f.shield_upkeep);
    EXPECT_EQ(number_after(run.output, e, "settlers_supported"), 0);
    EXPECT_EQ(number_after(run.output, e, "units_abroad"), 0);
    EXPECT_EQ(number_after(run.output, e, "specialists"), f.specialists);
    EXPECT_EQ(number_after(run.output, e, "worked_squares"), long(city.worked_squares));

    const std::string p = "\"production\"";
    EXPECT_EQ(number_after(run.output, p, "item"), 4);
    EXPECT_NE(run.output.find("\"name\": \"Musketeers\""), std::string::npos);
    EXPECT_EQ(number_after(run.output, p, "cost"), 30);
    EXPECT_EQ(number_after(run.output, p, "stock"), 12);
    // The tool's turns and buy price must equal what the game's own functions give on the same
    // state.
    EXPECT_EQ(number_after(run.output, p, "turns"), turns_needed(0, 30));
    EXPECT_EQ(number_after(run.output, p, "buy_price"), buy_price(0));

    const std::string r = "\"trade_routes\"";
    EXPECT_EQ(number_after(run.output, r, "partner"), 1);
    EXPECT_EQ(number_after(run.output, r, "income"), 2);
    size_t second = run.output.find("\"partner\": 2");
    ASSERT_NE(second, std::string::npos) << run.output;
    // Searching from the second partner finds its own income rather than that of the first route.
    EXPECT_EQ(number_after(run.output.substr(second), "\"partner\"", "income"), 4);
}

TEST_F(SaveInfoCityTest, specialists_sit_in_the_top_bits_of_the_work_mask) {
    int16_t x, y;
    plain_square(x, y);
    CityRecord& city = make_city(3, 1, x, y, 3);
    // The value 2 placed from bit 26 up is read as two specialists; bits 0 and 20 remain worked
    // squares, and the whole mask is echoed back.
    city.worked_squares = (2u << 26) | 0x100001;
    write("GAME.SVE", &game_state, sizeof game_state);
    std::vector<uint8_t> map = encode_picture(page_memory(kMapPage), kPageWidth, kPageHeight);
    write("GAME.map", map.data(), map.size());
    ToolRun run = run_tool((dir_ / "GAME.SVE").string() + " --city 3");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(number_after(run.output, "\"evaluation\"", "specialists"), 2);
    EXPECT_EQ(number_after(run.output, "\"evaluation\"", "worked_squares"), long((2u << 26) | 0x100001));
}

TEST_F(SaveInfoCityTest, bad_pairs_and_indices_exit_with_status_one) {
    const std::string path = write_pair();
    // Each of these indices, whether too large, negative, 5 or not a number, must end with status
    // 1.
    for (const char* index : {"128", "-1", "5", "x"}) {
        ToolRun run = run_tool(path + " --city " + index);
        EXPECT_EQ(run.status, 1) << index << ": " << run.output;
    }

    std::filesystem::remove(dir_ / "GAME.map");
    ToolRun run = run_tool(path + " --city 0");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("map file"), std::string::npos) << run.output;
    // Without --city the map is not needed.
    EXPECT_EQ(run_tool(path).status, 0);

    // A map file that does not decode as a picture is rejected as well.
    const char garbage[] = "not a picture";
    write("GAME.map", garbage, sizeof garbage);
    EXPECT_EQ(run_tool(path + " --city 0").status, 1);

    // A valid map is written back so that each damaged save below is the only fault.
    std::vector<uint8_t> map = encode_picture(page_memory(kMapPage), kPageWidth, kPageHeight);
    write("GAME.map", map.data(), map.size());
    struct Damage {
        const char* name;
        void (*apply)(GameState&);
    };
    const Damage damages[] = {
        {"government", [](GameState& g) { g.government[1] = 6; }},
        {"rates", [](GameState& g) { g.tax_rate[1] = 6, g.science_rate[1] = 5; }},
        {"production", [](GameState& g) { g.cities[0].production = 28; }},
        {"size", [](GameState& g) { g.cities[0].size = 0; }},
        {"square", [](GameState& g) { g.cities[1].y = 50; }},
        {"stored defender", [](GameState& g) { g.cities[0].stored_defenders[0] = 30; }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // The damage goes into a copy, so game_state stays whole for the next case; the copy is
        // written over GAME.SVE.
        auto image = std::make_unique<GameState>(game_state);
        damage.apply(*image);
        write("GAME.SVE", image.get(), sizeof *image);
        run = run_tool(path + " --city 0");
        EXPECT_EQ(run.status, 1) << run.output;
        // Each out-of-range field must give status 1 and this message.
        EXPECT_NE(run.output.find("values a game cannot have"), std::string::npos) << run.output;
    }
}

TEST_F(SaveInfoCityTest, help_names_the_fields) {
    // The help text must name the option and the fields of the output.
    ToolRun run = run_tool("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* field : {"--city", "worked_squares", "buy_price", "trade_routes", "income"})
        EXPECT_NE(run.output.find(field), std::string::npos) << field;
}

}  // namespace

}  // namespace game
