// vorrin-tool save-info --score: the score's terms of the person's slot on
// a saved game and its map, as the game computes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/reports/score.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "support/temporary_directory.h"
#include "support/tool_runner.h"
#include "support/turn_fixture.h"
#include "video/pages.h"
#include "video/picture_writer.h"

namespace game {

namespace {

// Reads the integer after "key": in the tool's output, searching only from the "score" key onward
// so that same-named keys printed earlier are skipped. The 4 skips the two quotes, the colon and
// the space. A missing key, or a missing "score" (the inner find then gives npos, and so does the
// outer), returns -99999, which no expected term equals.
long number_after(const std::string& text, const std::string& key) {
    const size_t at = text.find("\"" + key + "\": ", text.find("\"score\""));
    if (at == std::string::npos) return -99999;
    return std::strtol(text.c_str() + at + key.size() + 4, nullptr, 10);
}

class SaveInfoScoreTest : public TurnFixture {
  protected:
    // Writes the global state's raw bytes as GAME.SVE and the map page, encoded as a picture, as
    // GAME.map beside it, and returns the save's path. The inner scope closes the save; the map
    // stream closes on return, before the tool runs.
    std::string write_pair() {
        {
            std::ofstream out(dir_.path() / "GAME.SVE", std::ios::binary);
            out.write(reinterpret_cast<const char*>(&game_state), sizeof game_state);
        }
        std::vector<uint8_t> map = encode_picture(page_memory(kMapPage), kPageWidth, kPageHeight);
        std::ofstream out(dir_.path() / "GAME.map", std::ios::binary);
        out.write(reinterpret_cast<const char*>(map.data()), std::streamsize(map.size()));
        return (dir_.path() / "GAME.SVE").string();
    }
    TemporaryDirectory dir_;
};

TEST_F(SaveInfoScoreTest, the_terms_of_the_persons_slot) {
    game_state.year = 1990;
    game_state.turn = 450;
    make_city(0, 1, 20, 20, 6);
    make_city(1, 1, 30, 20, 4);
    game_state.wonder_city[3] = 1;
    game_state.polluted_squares = 2;
    game_state.peace_turns = 10;
    game_state.future_tech_count = 2;
    game_state.spaceship_colonists[1] = 3;
    game_state.spaceship_success = 50;
    game_state.spaceship_arrival_year[1] = 1995;  // launched, still in flight
    game_state.game_flags = 0x0002;
    const std::string path = write_pair();
    const GameState saved = game_state;
    // Taken in-process from the same state that was just written, so the tool's figures must match
    // the game's own computation.
    const ScoreTerms expected = score_terms(1);

    ToolRun run = run_vorrin_tool("save-info " + path + " --score");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(number_after(run.output, "slot"), 1);
    EXPECT_EQ(number_after(run.output, "citizens"), expected.citizens);
    EXPECT_GT(expected.citizens, 0);
    // One wonder at 20; 2 polluted squares at -10 each, 10 peace turns at 3 and 2 future advances
    // at 5, the unit values the score tests use.
    EXPECT_EQ(number_after(run.output, "wonders"), 20);
    // The arrival year 1995 is after the year 1990, so the launched ship adds nothing yet.
    EXPECT_EQ(number_after(run.output, "spaceship"), 0);
    EXPECT_EQ(number_after(run.output, "pollution"), -20);
    EXPECT_EQ(number_after(run.output, "peace"), 30);
    EXPECT_EQ(number_after(run.output, "future_tech"), 10);
    EXPECT_EQ(number_after(run.output, "total"), expected.total);

    // Arrived: the ship's points are added.
    game_state = saved;
    game_state.spaceship_arrival_year[1] = 1985;
    write_pair();
    run = run_vorrin_tool("save-info " + path + " --score");
    ASSERT_EQ(run.status, 0) << run.output;
    // 3 colonists at 50 give 75, as 4 at 80 give 160 in the score tests; both fit colonists times
    // success, halved.
    EXPECT_EQ(number_after(run.output, "spaceship"), 75);
    EXPECT_EQ(number_after(run.output, "total"), expected.total + 75);

    // The last two civilizations: the conquest bonus.
    game_state = saved;
    game_state.active_player_mask = 0x03;
    game_state.competition = 7;
    game_state.turn = 300;
    write_pair();
    run = run_vorrin_tool("save-info " + path + " --score");
    ASSERT_EQ(run.status, 0) << run.output;
    // Only slots 0 and 1 remain. The expected 1600 fits 100 × competition − 2 × turn + 1500, the
    // same form that gives 1700 for competition 6 at turn 200 in the score tests.
    EXPECT_EQ(number_after(run.output, "total"), 700 - 600 + 1500);
}

TEST_F(SaveInfoScoreTest, a_missing_map_is_refused) {
    const std::string path = write_pair();
    std::filesystem::remove(dir_.path() / "GAME.map");
    const ToolRun run = run_vorrin_tool("save-info " + path + " --score");
    // Without the map beside the save the tool exits with status 1 and names the map file.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("map file"), std::string::npos) << run.output;
}

}  // namespace

}  // namespace game
