/*
 * Tests the settlers' terrain jobs. work_terrain advances a job one turn per call and reports
 * working, finished or a refusal. job_length and job_refusal answer the same questions without
 * doing any work, and irrigation_water decides whether a square has a water source next to it.
 * give_order routes order keys to these jobs and shows a help note when one is refused. A job
 * keeps its turn count in the unit's counter and its kind in the job flags, and both must be clear
 * once the job ends.
 */
#include "game/units/terrain_jobs.h"

#include <gtest/gtest.h>

#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/units/unit_orders.h"
#include "support/game_records.h"
#include "units_fixture.h"

namespace game {

namespace {

constexpr uint8_t kDesertCode = 14, kPlainsCode = 6, kGrassCode = 10, kForestCode = 2,
                  kHillsCode = 12, kMountainsCode = 13, kTundraCode = 7, kArcticCode = 15,
                  kSwampCode = 3, kJungleCode = 11, kOceanCode = 1, kRiverCode = 9;

class TerrainJobsTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        game_state.rule_flags = 15;
    }
    // Works the job on (10, 10) until it ends; the turns it took (0 refused).
    int16_t work_until_done(int16_t unit, TerrainJob job) {
        // One work_terrain call stands for one turn; after 40 turns the helper gives up and
        // returns -1.
        for (int16_t turn = 1; turn <= 40; ++turn) {
            const JobStep step = work_terrain(kHuman, unit, job);
            // The count includes the finishing call, so a two-turn road returns 2.
            if (step == JobStep::finished) return turn;
            // Any step other than working or finished is a refusal and yields 0.
            if (step != JobStep::working) return 0;
        }
        return -1;
    }
};

struct WorkCase {
    const char* terrain;
    uint8_t code;
    TerrainJob job;
    int16_t turns;        // 0: refused
    uint8_t becomes;      // terrain code afterwards
    int16_t bits_after;   // improvement bits afterwards
};

TEST_F(TerrainJobsTest, each_terrain_and_job_takes_its_turns_and_has_its_effect) {
    // Jobs that change the terrain leave no improvement bits. For example, plains mined for 15
    // turns end as forest with bits 0, while desert mined for 5 stays desert and gains the mine
    // bit.
    const WorkCase cases[] = {
        {"desert irrigated", kDesertCode, TerrainJob::irrigation, 5, kDesertCode, kImprovementIrrigation},
        {"desert mined", kDesertCode, TerrainJob::mine, 5, kDesertCode, kImprovementMine},
        {"plains irrigated", kPlainsCode, TerrainJob::irrigation, 5, kPlainsCode, kImprovementIrrigation},
        {"plains mined become forest", kPlainsCode, TerrainJob::mine, 15, kForestCode, 0},
        {"grassland mined become forest", kGrassCode, TerrainJob::mine, 10, kForestCode, 0},
        {"forest irrigated becomes plains", kForestCode, TerrainJob::irrigation, 5, kPlainsCode, 0},
        {"forest has no mine", kForestCode, TerrainJob::mine, 0, kForestCode, 0},
        {"hills irrigated", kHillsCode, TerrainJob::irrigation, 10, kHillsCode, kImprovementIrrigation},
        {"hills mined", kHillsCode, TerrainJob::mine, 10, kHillsCode, kImprovementMine},
        {"mountains not irrigated", kMountainsCode, TerrainJob::irrigation, 0, kMountainsCode, 0},
        {"mountains mined", kMountainsCode, TerrainJob::mine, 10, kMountainsCode, kImprovementMine},
        {"tundra nothing", kTundraCode, TerrainJob::irrigation, 0, kTundraCode, 0},
        {"arctic nothing", kArcticCode, TerrainJob::mine, 0, kArcticCode, 0},
        {"swamp irrigated becomes grassland", kSwampCode, TerrainJob::irrigation, 15, kGrassCode, 0},
        {"jungle mined becomes forest", kJungleCode, TerrainJob::mine, 15, kForestCode, 0},
        {"river irrigated", kRiverCode, TerrainJob::irrigation, 5, kRiverCode, kImprovementIrrigation},
        {"river has no mine", kRiverCode, TerrainJob::mine, 0, kRiverCode, 0},
        {"road on grassland", kGrassCode, TerrainJob::road, 2, kGrassCode, kImprovementRoad},
        {"road on hills", kHillsCode, TerrainJob::road, 4, kHillsCode, kImprovementRoad},
        {"road on a river needs bridges", kRiverCode, TerrainJob::road, 0, kRiverCode, 0},
        {"pollution only where there is some", kGrassCode, TerrainJob::pollution, 0, kGrassCode, 0},
        {"fortress needs construction", kGrassCode, TerrainJob::fortress, 0, kGrassCode, 0},
    };
    for (const WorkCase& c : cases) {
        // Each case resets the fixture, so terrain and improvements from earlier cases do not
        // carry over.
        SetUp();
        land(10, 10, c.code);
        // Water for irrigation in place comes from a river to the north.
        land(10, 9, kRiverCode);
        const int16_t settlers = place(kHuman, kSettlers, 10, 10);
        EXPECT_EQ(work_until_done(settlers, c.job), c.turns) << c.terrain;
        EXPECT_EQ(terrain_code_at(10, 10), c.becomes) << c.terrain;
        EXPECT_EQ(improvements_at(10, 10), c.bits_after) << c.terrain;
        const UnitRecord& unit = game_state.units[kHuman][settlers];
        // After a finished or refused job, no job flag and no turn count may remain on the unit.
        EXPECT_EQ(unit.flags & kJobFlags, 0) << c.terrain;
        EXPECT_EQ(unit.counter, 0) << c.terrain;
    }
}

TEST_F(TerrainJobsTest, railroads_fortresses_and_pollution_with_their_lengths) {
    grant_advance(kHuman, kRailRoad);
    grant_advance(kHuman, kConstruction);
    add_improvements(kImprovementRoad, 10, 10);
    const int16_t settlers = place(kHuman, kSettlers, 10, 10);
    // With a road already in place, the road job builds a railroad and takes 4 turns.
    EXPECT_EQ(job_length(10, 10, TerrainJob::road), 4);
    EXPECT_EQ(work_until_done(settlers, TerrainJob::road), 4);
    EXPECT_TRUE(improvements_at(10, 10) & kImprovementRailroad);
    // Nothing more to build.
    EXPECT_EQ(job_refusal(kHuman, 10, 10, TerrainJob::road), JobRefusal::done);

    EXPECT_EQ(work_until_done(settlers, TerrainJob::fortress), 5);  // grassland 1 + 4
    EXPECT_TRUE(improvements_at(10, 10) & kImprovementFortress);

    // The pollution bit plus the global counter at 3. Cleaning takes 4 turns and lowers the
    // counter by one.
    add_improvements(kImprovementPollution, 10, 10);
    game_state.polluted_squares = 3;
    EXPECT_EQ(work_until_done(settlers, TerrainJob::pollution), 4);
    EXPECT_FALSE(improvements_at(10, 10) & kImprovementPollution);
    EXPECT_EQ(game_state.polluted_squares, 2);
}

TEST_F(TerrainJobsTest, water_for_irrigation_counts_only_squares_on_the_map) {
    // Row 0 and the seam: the neighbours off the map are no water, the
    // ones across the seam are.
    land(0, 0, kPlainsCode);
    // No other neighbour of (0, 0) is water, so the result depends only on (79, 0) across the
    // seam.
    EXPECT_FALSE(irrigation_water(0, 0));
    sea(79, 0);
    EXPECT_TRUE(irrigation_water(0, 0));
    // Row 49 has no row below it, and its off-map neighbours must not count as water.
    land(5, 49, kPlainsCode);
    EXPECT_FALSE(irrigation_water(5, 49));
    // An irrigated city is no source; an irrigated field is.
    add_improvements(kImprovementIrrigation | kImprovementCity, 6, 49);
    EXPECT_FALSE(irrigation_water(5, 49));
    remove_improvements(kImprovementCity, 6, 49);
    EXPECT_TRUE(irrigation_water(5, 49));
    // With no river near (20, 20), the refusal reason is no_water.
    EXPECT_EQ(job_refusal(kHuman, 20, 20, TerrainJob::irrigation), JobRefusal::no_water);
}

TEST_F(TerrainJobsTest, a_job_that_cannot_be_done_ends_and_explains_itself) {
    const int16_t settlers = place(kHuman, kSettlers, 20, 20);
    // Irrigation without water: the job ends with the help text.
    give_order(kHuman, settlers, 'i');
    EXPECT_EQ(notes, std::vector<std::string>{"*NOWATER"});
    EXPECT_EQ(game_state.units[kHuman][settlers].flags & kJobFlags, 0);
    EXPECT_EQ(game_state.units[kHuman][settlers].moves_left, 3);
    // Already irrigated: silently.
    notes.clear();
    add_improvements(kImprovementIrrigation, 20, 20);
    // Irrigating a square that is already irrigated ends the order without a note.
    give_order(kHuman, settlers, 'i');
    EXPECT_TRUE(notes.empty());
    // Not settlers.
    const int16_t militia = place(kHuman, kMilitia, 21, 20);
    // A road order from a unit that is not settlers.
    give_order(kHuman, militia, 'r');
    EXPECT_EQ(notes, std::vector<std::string>{"*SETTLERS"});
    // A mine on the forest.
    notes.clear();
    land(22, 20, kForestCode);
    const int16_t other = place(kHuman, kSettlers, 22, 20);
    give_order(kHuman, other, 'm');
    EXPECT_EQ(notes, std::vector<std::string>{"*NOMINE"});
}

TEST_F(TerrainJobsTest, switching_jobs_starts_the_count_again) {
    land(10, 9, kRiverCode);
    const int16_t settlers = place(kHuman, kSettlers, 10, 10);
    // Each call adds one to counter.
    EXPECT_EQ(work_terrain(kHuman, settlers, TerrainJob::irrigation), JobStep::working);
    EXPECT_EQ(work_terrain(kHuman, settlers, TerrainJob::irrigation), JobStep::working);
    EXPECT_EQ(game_state.units[kHuman][settlers].counter, 2);
    // A different job restarts counter at 1 and spends the whole move. The road then finishes on
    // the next call, two turns in all.
    EXPECT_EQ(work_terrain(kHuman, settlers, TerrainJob::road), JobStep::working);
    EXPECT_EQ(game_state.units[kHuman][settlers].counter, 1);
    EXPECT_EQ(game_state.units[kHuman][settlers].moves_left, 0);
    EXPECT_EQ(work_terrain(kHuman, settlers, TerrainJob::road), JobStep::finished);
}

}  // namespace

}  // namespace game
