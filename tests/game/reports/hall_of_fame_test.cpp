// The hall of fame: its file as outside input, the ranking with its ties,
// a full list, and a write that fails.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/file_services.h"
#include "game/reports/hall_of_fame.h"
#include "game/reports/hall_of_fame_screen.h"
#include "game/reports/score.h"
#include "game/state/game_state.h"
#include "support/fixture_files.h"
#include "support/turn_fixture.h"

namespace game {

namespace {

// Each test starts with an empty list and player 1 set to "Caesar", year 1990 and difficulty 2;
// insert_fame_record copies these into a new record.
class HallOfFameTest : public TurnFixture {
  protected:
    void SetUp() override {
        TurnFixture::SetUp();
        clear_hall_of_fame();
        std::snprintf(game_state.leader_names[1], sizeof game_state.leader_names[1], "Caesar");
        // Twelve bytes with no terminator check that the plural name is copied as exactly twelve
        // bytes; "Roman" is copied with its terminator.
        std::memcpy(game_state.people_plural_names[1], "Romanesques!", 12);  // no terminator
        std::memcpy(game_state.people_adjectives[1], "Roman", 6);
        game_state.year = 1990;
        game_state.difficulty = 2;
    }
    void write_fame(const std::string& bytes) const {
        // write_fame writes a lowercase name, while read_fame tries FAME.DTA first and then
        // fame.dta, so the checks hold whether or not the file system cares about case.
        std::ofstream out(dirs_.save() / "fame.dta", std::ios::binary);
        out << bytes;
    }
    std::string read_fame() const {
        std::ifstream in(dirs_.save() / "FAME.DTA", std::ios::binary);
        if (!in) in.open(dirs_.save() / "fame.dta", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Builds a record that is all zero except the score, the difficulty, year 1900, the leader and
    // the plural "Folk".
    static HallOfFameRecord record(int16_t score, int16_t difficulty, const char* leader) {
        HallOfFameRecord r{};
        r.score = score;
        r.difficulty = difficulty;
        r.year = 1900;
        std::snprintf(r.leader_name, sizeof r.leader_name, "%s", leader);
        std::snprintf(r.plural_name, sizeof r.plural_name, "Folk");
        return r;
    }
    FixtureDirectories dirs_;
};

// Loading with no file empties the list, so the "Old" record is gone. A 200-byte file is shorter
// than the 276 bytes a save writes, and it also gives every score -1.
TEST_F(HallOfFameTest, a_missing_or_short_file_gives_an_empty_list) {
    hall_of_fame[0] = record(500, 1, "Old");
    load_hall_of_fame();
    for (const HallOfFameRecord& r : hall_of_fame) EXPECT_EQ(r.score, -1);
    EXPECT_FALSE(std::filesystem::exists(dirs_.save() / "FAME.DTA"));  // reading creates nothing
    write_fame(std::string(200, '\x10'));
    load_hall_of_fame();
    for (const HallOfFameRecord& r : hall_of_fame) EXPECT_EQ(r.score, -1);
}

// The scores run from 900 down. Out-of-range difficulties make records 1 and 2 empty, and the
// unterminated names come back terminated at 13 and 15 characters. Record 5 keeps 895, so the
// damaged records shift nothing.
TEST_F(HallOfFameTest, a_damaged_file_is_read_soundly) {
    HallOfFameRecord records[kFameRecords];
    for (int16_t i = 0; i < kFameRecords; ++i) records[i] = record(int16_t(900 - i), 1, "Leader");
    records[1].difficulty = 9;   // not a level: empty
    records[2].difficulty = -1;  // likewise
    std::memset(records[3].leader_name, 'A', sizeof records[3].leader_name);
    std::memset(records[4].plural_name, 'B', sizeof records[4].plural_name);
    write_fame(std::string(reinterpret_cast<const char*>(records), sizeof records));
    load_hall_of_fame();
    EXPECT_EQ(hall_of_fame[0].score, 900);
    EXPECT_TRUE(fame_record_empty(hall_of_fame[1]));
    EXPECT_TRUE(fame_record_empty(hall_of_fame[2]));
    EXPECT_EQ(std::strlen(hall_of_fame[3].leader_name), 13u);
    EXPECT_EQ(std::strlen(hall_of_fame[4].plural_name), 15u);
    EXPECT_EQ(hall_of_fame[5].score, 895);
}

// A new score goes above the first record it strictly beats. 500 at level 2 weighs 2000, which
// ties C and beats D at 1600, giving rank 3. 250 weighs 1000, equal to E, so it beats none and
// gets rank 5. 1 at level 4 weighs 6 and also gets 5.
TEST_F(HallOfFameTest, ranking_weighs_the_level_and_ties_stay_below_the_older_record) {
    // Weighted scores (difficulty + 2) x score: 4000, 3000, 2000, 1600, 1000.
    hall_of_fame[0] = record(1000, 2, "A");
    hall_of_fame[1] = record(1000, 1, "B");
    hall_of_fame[2] = record(500, 2, "C");
    hall_of_fame[3] = record(400, 2, "D");
    hall_of_fame[4] = record(250, 2, "E");
    EXPECT_EQ(fame_rank(500, 2), 3);   // ties record 2, beats record 3
    EXPECT_EQ(fame_rank(1001, 2), 0);
    EXPECT_EQ(fame_rank(251, 2), 4);
    EXPECT_EQ(fame_rank(250, 2), 5);   // beats none: sixth
    EXPECT_EQ(fame_rank(1, 4), 5);
    hall_of_fame[4].score = -1;        // an empty record is beaten by any score
    EXPECT_EQ(fame_rank(1, 0), 4);
    // Products beyond 16 bits.
    hall_of_fame[0] = record(30000, 4, "Big");
    EXPECT_EQ(fame_rank(30000, 3), 1);
    EXPECT_EQ(fame_rank(29000, 4), 1);
    EXPECT_EQ(fame_rating(30000, 4), 3000);
}

// Scores 600 to 100 at level 2 weigh 2400 to 400. 350 weighs 1400, below C's 1600 and above D's
// 1200, so it gets rank 3. D and E move down one place, and F drops off the end.
TEST_F(HallOfFameTest, entering_a_full_list_loses_the_last_record_and_copies_twelve_plural_bytes) {
    for (int16_t i = 0; i < kFameRecords; ++i)
        hall_of_fame[i] = record(int16_t(600 - 100 * i), 2, std::string(1, char('A' + i)).c_str());
    final_score = 350;
    citizens_score = 200;
    achievements_score = 150;
    const int16_t rank = fame_rank(final_score, game_state.difficulty);
    ASSERT_EQ(rank, 3);
    insert_fame_record(rank);
    EXPECT_STREQ(hall_of_fame[2].leader_name, "C");
    EXPECT_STREQ(hall_of_fame[3].leader_name, "Caesar");
    EXPECT_STREQ(hall_of_fame[4].leader_name, "D");
    EXPECT_STREQ(hall_of_fame[5].leader_name, "E");  // "F" is gone
    const HallOfFameRecord& r = hall_of_fame[3];
    EXPECT_EQ(r.score, 350);
    EXPECT_EQ(r.difficulty, 2);
    EXPECT_EQ(r.reserved, 0);
    EXPECT_EQ(r.year, 1990);
    EXPECT_EQ(r.citizens, 200);
    EXPECT_EQ(r.achievements, 150);
    EXPECT_EQ(std::string(r.plural_name), "Romanesques!");
    // Only twelve bytes come from the unterminated source; every byte after them is zero, so the
    // stored name is terminated.
    for (size_t i = 12; i < sizeof r.plural_name; ++i) EXPECT_EQ(r.plural_name[i], 0) << i;
}

TEST_F(HallOfFameTest, saving_replaces_the_file_and_a_failed_write_keeps_the_old_one) {
    hall_of_fame[0] = record(700, 3, "First");
    ASSERT_TRUE(save_hall_of_fame());
    std::string bytes = read_fame();
    // A save writes 276 bytes, the length that the short-file test falls below.
    ASSERT_EQ(bytes.size(), 276u);
    clear_hall_of_fame();
    load_hall_of_fame();
    EXPECT_EQ(hall_of_fame[0].score, 700);
    EXPECT_STREQ(hall_of_fame[0].leader_name, "First");

    // The temporary file cannot be made: the old list stays on disk.
    std::filesystem::create_directory(dirs_.save() / "FAME.$$$");
    hall_of_fame[0] = record(100, 0, "Second");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save_hall_of_fame());
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("fame.dta"), std::string::npos) << warning;
    EXPECT_EQ(read_fame(), bytes);
}

TEST_F(HallOfFameTest, a_write_or_rename_that_fails_keeps_the_old_list_and_warns_why) {
    hall_of_fame[0] = record(700, 3, "First");
    ASSERT_TRUE(save_hall_of_fame());
    const std::string bytes = read_fame();
    // Pairs each injected fault with words its warning must contain.
    struct Fault {
        dos::FileFault kind;
        const char* cause;
    };
    const Fault faults[] = {
        {dos::FileFault::short_write, "the disk is full"},
        {dos::FileFault::no_space, "the disk is full"},
        {dos::FileFault::rename, "the old file could not be replaced"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.cause);
        hall_of_fame[0] = record(100, 0, "Second");
        // Arms one fault. file_fault_pending being false afterwards shows the save reached it, and
        // no FAME.$$$ may remain.
        dos::inject_file_fault(fault.kind, 1);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(save_hall_of_fame());
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(dos::file_fault_pending());
        EXPECT_NE(warning.find(fault.cause), std::string::npos) << warning;
        EXPECT_EQ(read_fame(), bytes);
        EXPECT_FALSE(std::filesystem::exists(dirs_.save() / "FAME.$$$"));
        load_hall_of_fame();
        EXPECT_STREQ(hall_of_fame[0].leader_name, "First");
    }
    // Disarms fault injection so later tests write normally.
    dos::inject_file_fault(dos::FileFault::none, 0);
}

// The expected ranks stop at 19 for both a score of 30000 and a first argument of 30. They give -1
// for rating 0 and for a first argument of -1.
TEST_F(HallOfFameTest, rank_among_the_famous_rulers) {
    game_state.difficulty = 2;
    EXPECT_EQ(fame_screen_rank(5, 1000), 12);  // rating 60
    EXPECT_EQ(fame_screen_rank(5, 17), 0);     // rating 1
    EXPECT_EQ(fame_screen_rank(5, 16), -1);    // rating 0
    EXPECT_EQ(fame_screen_rank(5, 30000), 19);
    EXPECT_EQ(fame_screen_rank(4, 0), 4);      // the palace's rank
    EXPECT_EQ(fame_screen_rank(30, 0), 19);
    EXPECT_EQ(fame_screen_rank(-1, 0), -1);
}

}  // namespace

}  // namespace game
