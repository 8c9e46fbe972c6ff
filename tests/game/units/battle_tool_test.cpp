// vorrin-tool battle on saved games the test writes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "support/temporary_directory.h"
#include "support/tool_runner.h"
#include "units_fixture.h"
#include "video/pages.h"
#include "video/picture_writer.h"

namespace game {

namespace {

// This is the terrain code land() puts on square (21, 20), and the output names that square
// "Hills".
constexpr uint8_t kHillsCode = 12;
// These are the unit type numbers the tests place, and the tool echoes them as "type", for example
// 3 for the legion and 2 for the phalanx.
constexpr int8_t kPhalanx = 2, kLegion = 3, kArmor = 11, kTrireme = 16;

class BattleToolTest : public UnitsTest {
  protected:
    // Writes GAME.SVE and GAME.map of the present game; returns the first.
    std::string write_game() {
        // The save is the raw bytes of game_state, and the map page is encoded as a picture beside
        // it as GAME.map. The tool fails without that file, so both are written together.
        const std::string save = (dir_ / "GAME.SVE").string();
        std::ofstream(save, std::ios::binary)
            .write(reinterpret_cast<const char*>(&game_state), sizeof game_state);
        const std::vector<uint8_t> map =
            encode_picture(page_memory(kMapPage), kPageWidth, kPageHeight, nullptr);
        std::ofstream((dir_ / "GAME.map").string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(map.data()), std::streamsize(map.size()));
        return save;
    }
    // Reads a whole file, so a test can show the tool leaves the save unchanged.
    static std::vector<char> bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    TemporaryDirectory dir_;
};

// A veteran legion of kHuman attacks from (20, 20) toward direction 3, the hills square holding a
// rival militia and a fortified phalanx. The JSON shows kHuman as slot 1 and kRival as slot 2. The
// phalanx, unit 1, is picked as defender over the militia, unit 0.
TEST_F(BattleToolTest, a_fortified_phalanx_on_hills) {
    game_state.difficulty = 2;
    land(21, 20, kHillsCode);
    place(kHuman, kLegion, 20, 20, kUnitVeteran);
    place(kRival, kMilitia, 21, 20);
    place(kRival, kPhalanx, 21, 20, kUnitFortified);
    const std::string save = write_game();
    const std::vector<char> before = bytes(save);
    const ToolRun run = run_vorrin_tool("battle " + save + " --attacker 1:0 --toward 3");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    EXPECT_NE(out.find("\"attacker\": {\n    \"slot\": 1,\n    \"unit\": 0,\n    \"type\": 3,\n"
                       "    \"veteran\": true,\n    \"moves_left\": 3\n  }"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\"defender\": {\n    \"slot\": 2,\n    \"unit\": 1,\n    \"type\": 2,\n"
                       "    \"fortified\": true,\n    \"veteran\": false,\n"
                       "    \"terrain\": \"Hills\",\n    \"fortress\": false,\n"
                       "    \"city\": false,\n    \"walls\": false\n  }"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\"allowed\": true,\n  \"refusal\": null,\n  \"attack\": 36,\n"
                       "  \"defence\": 48,\n  \"stack_dies\": true,\n  \"city_size_loss\": false"),
              std::string::npos)
        << out;
    // The tool only reads, so the save must be byte-for-byte the same.
    EXPECT_EQ(bytes(save), before);
}

// Unit 1 is the sentried armor sharing a sea square with a trireme. Its attack toward the phalanx
// on land is refused with "*AMPHIB". Direction 7 leads to a square with no defender, which is also
// refused.
TEST_F(BattleToolTest, refusals_and_empty_squares) {
    sea(20, 20);
    place(kHuman, kTrireme, 20, 20);
    place(kHuman, kArmor, 20, 20, kUnitSentried);
    place(kRival, kPhalanx, 21, 20);
    const std::string save = write_game();
    ToolRun run = run_vorrin_tool("battle " + save + " --attacker 1:1 --toward 3");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\"allowed\": false,\n  \"refusal\": \"*AMPHIB\""), std::string::npos)
        << run.output;
    run = run_vorrin_tool("battle " + save + " --attacker 1:1 --toward 7");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\"defender\": null,\n  \"allowed\": false"), std::string::npos)
        << run.output;
}

// Each argument list here must exit 1: slot 9, units 5 and 127 where only unit 0 exists,
// directions 0 and 9, a slot with no unit part, a missing save, and no arguments.
TEST_F(BattleToolTest, bad_files_slots_units_and_directions_exit_1) {
    place(kHuman, kLegion, 20, 20);
    const std::string save = write_game();
    for (const std::string& arguments :
         {"battle " + save + " --attacker 9:0 --toward 3",
          "battle " + save + " --attacker 1:5 --toward 3",
          "battle " + save + " --attacker 1:127 --toward 3",
          "battle " + save + " --attacker 1:0 --toward 0",
          "battle " + save + " --attacker 1:0 --toward 9",
          "battle " + save + " --attacker 1 --toward 3",
          "battle " + (dir_ / "MISSING.SVE").string() + " --attacker 1:0 --toward 3",
          std::string("battle")}) {
        const ToolRun run = run_vorrin_tool(arguments);
        EXPECT_EQ(run.status, 1) << arguments << "\n" << run.output;
    }
    // A short file, a missing map and a unit off the map.
    std::ofstream((dir_ / "SHORT.SVE").string(), std::ios::binary).write("abc", 3);
    // A three-byte save must also exit 1.
    EXPECT_EQ(
        run_vorrin_tool("battle " + (dir_ / "SHORT.SVE").string() + " --attacker 1:0 --toward 3")
            .status,
        1);
    // With GAME.map removed, the same valid command fails.
    std::filesystem::remove(dir_ / "GAME.map");
    EXPECT_EQ(run_vorrin_tool("battle " + save + " --attacker 1:0 --toward 3").status, 1);
    // x 250 puts the unit off the map. write_game also rewrites GAME.map, so the off-map unit is
    // the only fault and is reported with "damaged".
    game_state.units[kHuman][0].x = 250;
    write_game();
    const ToolRun off = run_vorrin_tool("battle " + save + " --attacker 1:0 --toward 3");
    EXPECT_EQ(off.status, 1);
    EXPECT_NE(off.output.find("damaged"), std::string::npos) << off.output;
}

}  // namespace

}  // namespace game
