// vorrin-tool save-info --prices: the incite price of every city and the
// bribe of every unit standing alone, as the game would ask them.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "city_fixture.h"
#include "game/cities/city_economy.h"
#include "game/state/rule_tables.h"
#include "support/tool_runner.h"

namespace game {

namespace {

class SaveInfoPricesTest : public CityTest {
  protected:
    void SetUp() override {
        CityTest::SetUp();
        // The process id in the directory name keeps test processes that run at once from sharing
        // or deleting one another's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("vorrin_save_info_prices_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        CityTest::TearDown();
    }
    std::string save() {
        const std::filesystem::path path = dir_ / "GAME.SVE";
        std::ofstream out(path, std::ios::binary);
        // The raw bytes of game_state become the save, so the tool reads exactly the state the
        // test built.
        out.write(reinterpret_cast<const char*>(&game_state), sizeof game_state);
        return path.string();
    }
    std::filesystem::path dir_;
};

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches are counted too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(SaveInfoPricesTest, prices_are_whole_numbers_and_a_capital_has_none) {
    // City 0 of player 2 gets a palace, so its incite price is reported as null.
    add_building(make_city(0, 2, 30, 20, 8), kBuildingPalace);
    make_city(1, 2, 34, 20, 12);
    game_state.treasury[2] = 32000;
    add_unit(2, kMilitia, 50, 20, 0);  // alone: k = 16
    add_unit(2, kMilitia, 52, 20, 0);  // a stack of two
    add_unit(2, kMilitia, 52, 20, 0);
    add_unit(2, kMilitia, 34, 20, 1);  // in a city
    const ToolRun run = run_vorrin_tool("save-info " + save() + " --prices");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string& json = run.output;
    ASSERT_NE(json.find("\"prices\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"incite\": null"), std::string::npos) << json;
    // (32,000 + 1,000) / (4 + 3) x 12: more than a word holds.
    EXPECT_NE(json.find("\"incite\": 56568"), std::string::npos) << json;
    // The subvert price is twice the incite price, 2 x 56568 = 113136.
    EXPECT_NE(json.find("\"subvert\": 113136"), std::string::npos) << json;
    // The expected bribe takes the militia's cost from the rule tables: (32000 + 750) / 18 = 1819,
    // times that cost, halved.
    const long bribe = (32000 + 750) / 18 * game_state.unit_types[kMilitia].cost / 2;
    EXPECT_NE(json.find("\"bribe\": " + std::to_string(bribe)), std::string::npos) << json;
    // Only the lone militia gets a bribe: neither the stack of two nor the unit inside city 1 is
    // priced.
    EXPECT_EQ(occurrences(json, "\"bribe\""), 1u) << json;
}

}  // namespace

}  // namespace game
