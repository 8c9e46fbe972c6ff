// vorrin-tool save-info on images the test writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "state_fixture.h"
#include "support/tool_runner.h"
#include "support/temporary_directory.h"

namespace game {

namespace {

// Each call runs the save-info command with the arguments after a space, so an empty string passes
// no file at all.
ToolRun run_tool(const std::string& arguments) {
    return run_vorrin_tool("save-info " + arguments);
}

// Each test gets a fresh directory, made in SetUp after the base fixture's setup and removed with
// its contents in TearDown before the base teardown.
class SaveInfoTest : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        dir_ = unique_temporary_directory("vorrin-save-info");
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        StateTest::TearDown();
    }
    // Writes size bytes as a binary file in the test directory and returns its path, using the
    // name as given.
    std::string write_file(const char* name, const void* data, size_t size) {
        auto path = dir_ / name;
        std::ofstream out(path, std::ios::binary);
        out.write(static_cast<const char*>(data), std::streamsize(size));
        return path.string();
    }
    // Fills the fields the summary reports, then writes the whole in-memory game state as the
    // image, so the file is sizeof g bytes. Tests may change game_state afterwards and write it
    // again under another name.
    std::string write_game() {
        GameState& g = game_state;
        g.turn = 123;
        g.year = 1250;
        g.difficulty = 3;
        g.human_player = 1;
        g.active_player_mask = 0x03;
        std::strcpy(g.leader_names[1], "Augustus");
        // The plural is padded with spaces to 12 bytes, and the summary must trim it to "Romans".
        std::memcpy(g.people_plural_names[1], "Romans     ", 12);
        std::strcpy(g.people_adjectives[1], "Roman");
        g.treasury[1] = 432;
        g.government[1] = 2;
        g.advance_count[1] = 2;
        g.advance_bits[1][0] = 1 << 0;  // Alphabet
        // Advance bits run 16 to a word, so bit 1 of word 2 is advance 2 × 16 + 1 = 33.
        g.advance_bits[1][2] = 1 << 1;  // The Wheel (33)
        CityRecord& city = g.cities[5];
        city.status = 0;
        city.owner = 1;
        city.x = 36;
        city.y = 19;
        city.size = 7;
        // The summary test expects this production of -12 to be reported as University.
        city.production = -12;
        city.name_index = 0;
        g.units[1][0].type = 0;
        g.units[1][1].type = 3;
        return write_file("DOMIN0.SVE", &g, sizeof g);
    }

    std::filesystem::path dir_;
};

TEST_F(SaveInfoTest, summary_of_a_saved_game) {
    ToolRun run = run_tool(write_game());
    ASSERT_EQ(run.status, 0) << run.output;
    const char* expected[] = {
        "\"turn\": 123",
        "\"year\": 1250",
        "\"date\": \"1250 AD\"",
        "\"difficulty\": 3",
        "\"difficulty_name\": \"King\"",
        "\"human_player\": 1",
        "\"leader\": \"Augustus\"",
        "\"plural\": \"Romans\"",
        "\"adjective\": \"Roman\"",
        "\"treasury\": 432",
        "\"government_name\": \"Monarchy\"",
        "\"Alphabet\"",
        "\"The Wheel\"",
        "\"units\": 2",
        "\"name\": \"Rome\"",
        "\"size\": 7",
        "\"production_name\": \"University\"",
    };
    for (const char* text : expected) EXPECT_NE(run.output.find(text), std::string::npos) << text;
    // The raw image appears only with --full.
    EXPECT_EQ(run.output.find("\"image\""), std::string::npos);
    // One city entry only: the free records are left out.
    EXPECT_EQ(run.output.find("\"index\": 5"), run.output.rfind("\"index\""));
}

TEST_F(SaveInfoTest, science_gives_the_games_own_research_figures) {
    GameState& g = game_state;
    // The file written here is not used; the call fills game_state, which is changed and written
    // again as DOMIN1.SVE.
    write_game();
    // King (3): the human player's factor is 6 + 6 + the bonus; a rival
    // with 20 advances at turn 123 gives the bonus 20 - 13 = 6 (at most 6).
    g.active_player_mask = 0x07;
    g.advance_count[2] = 20;
    g.research_progress[1] = 30;
    g.research_progress[2] = 400;
    g.human_research = 30;  // Literacy
    const std::string path = write_file("DOMIN1.SVE", &g, sizeof g);
    ToolRun run = run_tool(path + " --science");
    ASSERT_EQ(run.status, 0) << run.output;
    const char* expected[] = {
        "\"science\": {",
        "\"research_bonus\": 6",
        "\"divisor\": 2",
        // Human: max (6 + 6 + 6, 11 - 2) x 2 advances.
        "\"slot\": 1,\n        \"advance_count\": 2,\n        \"research_progress\": 30,\n        \"cost\": 36,\n"
        "        \"goal\": 30,\n        \"goal_name\": \"Literacy\"",
        // Computer: (14 - 3 + 6) x 20.
        "\"slot\": 2,\n        \"advance_count\": 20,\n        \"research_progress\": 400,\n        \"cost\": 340,\n"
        "        \"goal\": -1,\n        \"goal_name\": \"\"",
    };
    for (const char* text : expected) EXPECT_NE(run.output.find(text), std::string::npos) << text << run.output;
    // Slot 0 is in the game, slot 3 is not.
    const std::string science = run.output.substr(run.output.find("\"science\""));
    EXPECT_NE(science.find("\"slot\": 0"), std::string::npos);
    EXPECT_EQ(science.find("\"slot\": 3"), std::string::npos);
    // BC: no bonus, no divisor.
    g.year = -500;
    run = run_tool(write_file("DOMIN2.SVE", &g, sizeof g) + " --science");
    EXPECT_NE(run.output.find("\"research_bonus\": 0"), std::string::npos);
    EXPECT_NE(run.output.find("\"divisor\": 1"), std::string::npos);
}

TEST_F(SaveInfoTest, full_listing_holds_every_field) {
    // The listing must print the mask 0x42 as decimal 66.
    game_state.alternate_nation_mask = 0x42;
    ToolRun run = run_tool(write_game() + " --full");
    ASSERT_EQ(run.status, 0) << run.output;
    const char* expected[] = {
        "\"image\"",         "\"world_seed\"",  "\"visibility_map\"",
        "\"replay_log\"",    "\"block_links\"", "\"spaceships\"",
        "\"next_in_stack\"", "\"requires\"",    "\"alternate_nation_mask\": 66"};
    for (const char* text : expected) EXPECT_NE(run.output.find(text), std::string::npos) << text;
}

// A 100-byte file and one of kSavedGameSize + 1 bytes are both refused with status 1, so the
// length must match exactly; a missing file and no argument fail with their own messages.
TEST_F(SaveInfoTest, files_of_another_size_are_refused) {
    std::string short_file = write_file("short.SVE", &game_state, 100);
    ToolRun run = run_tool(short_file);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("is not a saved game"), std::string::npos) << run.output;

    std::vector<uint8_t> longer(kSavedGameSize + 1);
    std::string long_file = write_file("long.SVE", longer.data(), longer.size());
    run = run_tool(long_file);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("is not a saved game"), std::string::npos) << run.output;

    run = run_tool((dir_ / "missing.SVE").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot open"), std::string::npos) << run.output;

    run = run_tool("");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("usage"), std::string::npos) << run.output;
}

}  // namespace

}  // namespace game

namespace game {

namespace {

// The same fixture under a second name, which keeps the relations test in its own group.
class SaveInfoRelationsTest : public SaveInfoTest {};

// Mask 0x06 makes only slots 1 and 2 active. Each ordered pair is listed with its raw word in
// decimal (0x41 = 65, 0x129 = 297) and the flags read from it, and each slot also gets its own
// entry.
TEST_F(SaveInfoRelationsTest, relations_list_each_pair_of_active_slots_and_each_slot) {
    GameState& g = game_state;
    write_game();
    g.active_player_mask = 0x06;  // 1 and 2
    g.diplomacy[1][2] = 0x41;      // contact and embassy: at war
    g.diplomacy[2][1] = 0x129;     // contact, grudge, fought, treachery planned
    g.diplomacy[2][0] = 0x04;      // the revolution flag
    g.last_contact_turn[2] = 117;
    ToolRun run = run_tool(write_file("DOMIN3.SVE", &g, sizeof g) + " --relations");
    ASSERT_EQ(run.status, 0) << run.output;
    // Searching from "relations" onward keeps text printed earlier from matching.
    const std::string out = run.output.substr(run.output.find("\"relations\""));
    for (const char* expected :
         {"\"from\": 1,", "\"to\": 2,", "\"word\": 65,", "\"embassy\": true", "\"at_war\": true",
          "\"word\": 297,", "\"treachery_planned\": true", "\"betrayed\": true", "\"fought\": true",
          "\"relation_slots\"", "\"revolution\": true", "\"last_contact_turn\": 117"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
    EXPECT_EQ(out.find("\"from\": 0,"), std::string::npos);  // slot 0 is not active
}

}  // namespace

}  // namespace game
