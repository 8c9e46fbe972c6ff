/*
 * Exercises autoplay both in-process through run_autoplay and as the command-line tool. A seeded
 * run must keep every checked invariant, and corrupted records must be caught by
 * check_game_invariants. The same arguments must write byte-identical save and map files, and a
 * save must play on with its turn count carried forward. Bad calls must exit with status 1 and
 * name the command. In-process tests call catch_program_exits first; tool runs go through
 * run_vorrin_tool and are judged by their status and output text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/flow/autoplay.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "support/program_exit.h"
#include "support/temporary_directory.h"
#include "support/tool_runner.h"

namespace game {

namespace {

// Reads the whole file as bytes; a file that cannot be opened yields an empty vector.
std::vector<char> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// check is set on every run, so the result fills failed_invariant and failure_detail.
AutoplayOptions options_for(uint16_t seed, int16_t turns) {
    AutoplayOptions options;
    options.seed = seed;
    options.turns = turns;
    options.check = true;
    return options;
}

TEST(AutoplayTest, ThirtyTurnsKeepEveryInvariant) {
    catch_program_exits();
    TemporaryDirectory dir;
    const AutoplayResult result = run_autoplay(options_for(7, 30), dir.path().string());
    // An empty name means no invariant failed; the detail is streamed only when the expectation
    // fails.
    EXPECT_EQ(result.failed_invariant, "") << result.failure_detail;
    EXPECT_EQ(result.turns_played, 30);
    // After thirty turns from seed 7 the game's turn counter equals the turns played.
    EXPECT_EQ(game_state.turn, 30);
    EXPECT_EQ(game_state.human_player_mask, 1 << game_state.human_player);
    int16_t cities = 0;
    // A status of -1 marks a free city record; every other record counts as a city.
    for (const CityRecord& city : game_state.cities) cities = int16_t(cities + (city.status != -1));
    EXPECT_GT(cities, 0);
}

TEST(AutoplayTest, BrokenRingsAndSquaresAreFound) {
    catch_program_exits();
    TemporaryDirectory dir;
    run_autoplay(options_for(3, 2), dir.path().string());
    ASSERT_EQ(check_game_invariants().name, "");
    UnitRecord* moved = nullptr;
    // Takes the first live unit in any slot; type -1 marks a free record.
    for (auto& slot : game_state.units)
        for (UnitRecord& unit : slot)
            if (!moved && unit.type != -1) moved = &unit;
    ASSERT_NE(moved, nullptr);
    const uint8_t x = moved->x;
    // Shifting x by 40 columns, wrapped by kMapWidth, must make some invariant fail, and restoring
    // x must clear it again.
    moved->x = uint8_t((x + 40) % kMapWidth);
    EXPECT_NE(check_game_invariants().name, "");
    moved->x = x;
    EXPECT_EQ(check_game_invariants().name, "");
    // The failing check is reported by field name; kCityCount lies one past the last city index.
    game_state.wonder_city[3] = 127;  // a free record
    EXPECT_EQ(check_game_invariants().name, "wonder_city");
    game_state.wonder_city[3] = kCityCount;  // built and since destroyed
    EXPECT_EQ(check_game_invariants().name, "");
}

TEST(AutoplayTest, TheSameArgumentsGiveTheSameBytes) {
    TemporaryDirectory first, second;
    // The spaces at both ends let common sit between the command name and the output directory.
    const std::string common = " --seed 11 --turns 25 --civs 5 --difficulty 2 --check --out ";
    const ToolRun a = run_vorrin_tool("autoplay" + common + first.path().string());
    const ToolRun b = run_vorrin_tool("autoplay" + common + second.path().string());
    ASSERT_EQ(a.status, 0) << a.output;
    ASSERT_EQ(b.status, 0) << b.output;
    // Both runs must write non-empty files, and the different output directories must not change a
    // single byte.
    for (const char* name : {"DOMIN0.SVE", "DOMIN0.map"}) {
        const std::vector<char> one = file_bytes(first / name), two = file_bytes(second / name);
        EXPECT_FALSE(one.empty()) << name;
        EXPECT_EQ(one, two) << name;
    }
    EXPECT_EQ(file_bytes(first / "DOMIN0.SVE").size(), kSavedGameSize);
    // Every summary key must appear in the output, including the median, p95 and max of the
    // end-of-turn times.
    for (const char* field : {"\"seed\": 11", "\"turns\": 25", "\"year\":", "\"civilizations_alive\":",
                              "\"cities\":", "\"units\":", "\"end_of_turn_ms\": {\"median\":",
                              "\"p95\":", "\"max\":"})
        EXPECT_NE(a.output.find(field), std::string::npos) << field << " in " << a.output;
    // save-info must read the written save and exit 0.
    const ToolRun info = run_vorrin_tool("save-info " + (first / "DOMIN0.SVE").string());
    EXPECT_EQ(info.status, 0) << info.output;
}

// Playing on from a save continues the same game: the turn count carries
// on and every check still holds; the tool names a save that does not load.
TEST(AutoplayTest, ASavedGamePlaysOn) {
    TemporaryDirectory first, second;
    const ToolRun made = run_vorrin_tool("autoplay --seed 5 --turns 12 --check --out " + first.path().string());
    ASSERT_EQ(made.status, 0) << made.output;
    const std::string save = (first / "DOMIN0.SVE").string();
    // Plays on from the save into a second directory; the reported turns are the 6 played in this
    // run only.
    const ToolRun on = run_vorrin_tool("autoplay --turns 6 --check --load " + save + " --out " + second.path().string());
    ASSERT_EQ(on.status, 0) << on.output;
    EXPECT_NE(on.output.find("\"turns\": 6"), std::string::npos) << on.output;

    catch_program_exits();
    // Slot 0 read from the first directory finds DOMIN0.SVE in-process, so 12 saved turns plus 6
    // leave turn 18.
    AutoplayOptions options = options_for(0, 6);
    options.load_slot = 0;
    options.load_dir = first.path().string();
    const AutoplayResult result = run_autoplay(options, second.path().string());
    EXPECT_EQ(result.load_failure, "");
    EXPECT_EQ(result.failed_invariant, "") << result.failure_detail;
    EXPECT_EQ(game_state.turn, 18);
    EXPECT_EQ(game_state.human_player_mask, 1 << game_state.human_player);

    options.load_slot = 3;  // nothing saved there
    EXPECT_NE(run_autoplay(options, second.path().string()).load_failure, "");
    // Each call must fail with status 1 and mention autoplay: writing into the directory the save
    // came from, loading the map file as a save, and loading a save that was never written.
    for (const std::string& call :
         {"autoplay --turns 1 --load " + save + " --out " + first.path().string(),
          "autoplay --turns 1 --load " + (first / "DOMIN0.map").string() + " --out " + second.path().string(),
          "autoplay --turns 1 --load " + (first / "DOMIN7.SVE").string() + " --out " + second.path().string()}) {
        const ToolRun run = run_vorrin_tool(call);
        EXPECT_EQ(run.status, 1) << call;
        EXPECT_NE(run.output.find("autoplay"), std::string::npos) << call;
    }
}

TEST(AutoplayTest, WrongCallsAreRefused) {
    // Refused calls: no --turns, --civs 9, and an output directory that does not exist.
    for (const char* call : {"autoplay --seed 1", "autoplay --seed 1 --turns 5 --civs 9",
                             "autoplay --seed 1 --turns 5 --out /no/such/dir"}) {
        const ToolRun run = run_vorrin_tool(call);
        EXPECT_EQ(run.status, 1) << call;
        EXPECT_NE(run.output.find("autoplay"), std::string::npos) << call;
    }
}

}  // namespace

}  // namespace game
