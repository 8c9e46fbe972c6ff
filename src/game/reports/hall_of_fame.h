// The hall of fame: the six best games, kept in "fame.dta" in the save
// directory from one game to the next.
#pragma once

#include <cstddef>
#include <cstdint>

namespace game {

// One game of the hall of fame; also the record of "fame.dta"
// (little-endian, 46 bytes).
struct HallOfFameRecord {
    int16_t score;  // 0 or less: empty (a cleared record holds -1)
    int16_t difficulty;
    int16_t reserved;
    int16_t year;  // negative: BC
    int16_t achievements;
    int16_t citizens;
    int16_t population;  // tens of thousands of people
    char leader_name[14];
    uint8_t unused[2];  // written as 0
    char plural_name[16];
};
static_assert(sizeof(HallOfFameRecord) == 46);
static_assert(offsetof(HallOfFameRecord, year) == 6);
static_assert(offsetof(HallOfFameRecord, population) == 12);
static_assert(offsetof(HallOfFameRecord, leader_name) == 14);
static_assert(offsetof(HallOfFameRecord, plural_name) == 30);

inline constexpr int16_t kFameRecords = 6;
inline constexpr const char* kFameFile = "fame.dta";

// In rank order, 0 the best.
extern HallOfFameRecord hall_of_fame[kFameRecords];

// Every score becomes -1; the other fields stay.
void clear_hall_of_fame();
// The list from "fame.dta" (read only). A missing or short file leaves the
// list cleared; a record whose difficulty is not a level 0..4 is empty, and
// every name ends within its field.
void load_hall_of_fame();
// Writes the list to a temporary file that then replaces "fame.dta"; when
// that fails the old file stays, a warning is written and false returned.
bool save_hall_of_fame();
// The rank a game of this score and difficulty takes: the first record it
// beats by (difficulty + 2) x score (ties stay below the older record), 5
// when it beats none.
int16_t fame_rank(int16_t score, int16_t difficulty);
// Moves records rank..4 down one place (record 5 is lost) and writes the
// human player's game of the last score at `rank`.
void insert_fame_record(int16_t rank);
// The rating "(difficulty + 1) x score / 50" of a record, in percent.
int32_t fame_rating(int16_t score, int16_t difficulty);
bool fame_record_empty(const HallOfFameRecord& record);

}  // namespace game
