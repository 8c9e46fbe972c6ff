/*
 * Keeps the six-record hall of fame in memory and in its file. Loading fills the table only from a
 * full-size read and otherwise leaves it cleared; saving writes the whole table under a temporary
 * name and renames it over the old file. A finished game is placed by computing its rank with
 * fame_rank and then shifting the records below it with insert_fame_record. Records read from the
 * file and newly written records both pass through make_sound, so each one ends with a known
 * difficulty or an empty score, and with terminated names. fame_rating is only a display value and
 * does not decide the order.
 */
#include "game/reports/hall_of_fame.h"

#include <cstring>
#include <string>

#include "dos/file_services.h"
#include "host/process.h"
#include "game/reports/score.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"

namespace game {

HallOfFameRecord hall_of_fame[kFameRecords] = {};

namespace {

constexpr const char* kFameTemporary = "fame.$$$";
// The whole table moves as one block, 6 records of 46 bytes (276 bytes), in a single read or write
// call.
constexpr uint16_t kFameFileSize = sizeof hall_of_fame;

// A record that came from the file: only a known level counts, and every
// name ends within its field.
void make_sound(HallOfFameRecord& record) {
    // An unknown level empties the record instead of rejecting the file; the last byte of each
    // name field is forced to 0 even when that cuts a full-length name.
    if (record.difficulty < 0 || record.difficulty >= kDifficultyCount) record.score = -1;
    record.leader_name[sizeof record.leader_name - 1] = 0;
    record.plural_name[sizeof record.plural_name - 1] = 0;
}

int32_t weighted(int16_t score, int16_t difficulty) {
    // Ranking weight, for example score 400 at difficulty 1 weighs 1200 and score 300 at
    // difficulty 3 weighs 1500, so the second ranks higher; an empty record's score of -1 weighs
    // below any positive score.
    return (int32_t{difficulty} + 2) * score;
}

const char* write_failure_cause(bool written, int16_t error) {
    if (written) return "the old file could not be replaced";
    if (error == dos::kErrNoSpace) return "the disk is full";
    if (error == dos::kErrAccess) return "write access denied";
    return "the file could not be made";
}

}  // namespace

void clear_hall_of_fame() {
    for (HallOfFameRecord& record : hall_of_fame) record.score = -1;
}

bool fame_record_empty(const HallOfFameRecord& record) {
    return record.score <= 0;
}

void load_hall_of_fame() {
    clear_hall_of_fame();
    const int16_t handle = dos::open(kFameFile, dos::kOpenReadOnly | dos::kOpenBinary);
    if (handle < 0) return;
    // Read into a local copy first so a short read leaves the cleared table as it is instead of
    // half overwritten.
    HallOfFameRecord records[kFameRecords];
    const int16_t got = dos::read(handle, records, kFameFileSize);
    dos::close(handle);
    if (got != static_cast<int16_t>(kFameFileSize)) return;
    for (int16_t i = 0; i < kFameRecords; ++i) {
        make_sound(records[i]);
        hall_of_fame[i] = records[i];
    }
}

bool save_hall_of_fame() {
    // Cleared so the cause logged below comes from this attempt only.
    dos::game_errno = 0;
    const int16_t handle = dos::open(
        kFameTemporary, dos::kOpenWriteOnly | dos::kOpenCreate | dos::kOpenTruncate | dos::kOpenBinary);
    bool written = handle >= 0;
    if (written) {
        const int16_t done = dos::write(handle, hall_of_fame, kFameFileSize);
        // A short write without an error is a full disk, as DOS reports it.
        if (done >= 0 && done != static_cast<int16_t>(kFameFileSize)) dos::game_errno = dos::kErrNoSpace;
        // A failed close or any short write leaves written false, which sends the temporary file
        // to be deleted below.
        written = dos::close(handle) == 0 && done == static_cast<int16_t>(kFameFileSize);
    }
    // The list is written whole under a temporary name and only then takes
    // the old file's place.
    const bool replaced = written && dos::rename(kFameTemporary, kFameFile) == 0;
    if (!replaced) {
        // Taken before unlink so the cause reported is that of the write or the rename.
        const int16_t error = dos::game_errno;
        dos::unlink(kFameTemporary);
        log_warning("the hall of fame could not be written to fame.dta (%s); the old list stays",
                    write_failure_cause(written, error));
    }
    return replaced;
}

int16_t fame_rank(int16_t score, int16_t difficulty) {
    // Only records 0..4 are compared, so a score that beats none of them lands at 5, the place
    // insert_fame_record overwrites; the strict comparison ranks an equal weight below the record
    // already there.
    for (int16_t j = 0; j < kFameRecords - 1; ++j) {
        const HallOfFameRecord& record = hall_of_fame[j];
        if (weighted(record.score, record.difficulty) < weighted(score, difficulty)) return j;
    }
    return kFameRecords - 1;
}

void insert_fame_record(int16_t rank) {
    if (rank < 0 || rank >= kFameRecords) return;
    // Copying from the bottom up moves each record before it is overwritten; the old last record
    // is dropped.
    for (int16_t i = kFameRecords - 1; i > rank; --i) hall_of_fame[i] = hall_of_fame[i - 1];
    // The low three bits of human_player pick its slot in the per-player name tables.
    const int16_t human = static_cast<int16_t>(game_state.human_player & 7);
    HallOfFameRecord& record = hall_of_fame[rank];
    // Zeroing first leaves the unused bytes and the tail of plural_name at 0 in the file.
    record = HallOfFameRecord{};
    record.score = final_score;
    record.difficulty = game_state.difficulty;
    record.reserved = 0;
    record.year = game_state.year;
    record.achievements = achievements_score;
    record.citizens = citizens_score;
    record.population = citizen_total(human);
    std::memcpy(record.leader_name, game_state.leader_names[human], sizeof record.leader_name);
    // The plural field of the game holds 12 bytes; the rest of the record's
    // field stays zero.
    std::memcpy(record.plural_name, game_state.people_plural_names[human],
                sizeof game_state.people_plural_names[human]);
    make_sound(record);
}

int32_t fame_rating(int16_t score, int16_t difficulty) {
    return (int32_t{difficulty} + 1) * score / 50;
}

}  // namespace game
