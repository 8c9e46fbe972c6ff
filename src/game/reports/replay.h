// Reading the replay log back: the records and their lines, the calendar of
// the replay, the cities known so far, the nations named at each point, and
// the world map as text.
#pragma once

#include <cstdint>
#include <string>

namespace game {

inline constexpr int16_t kReplayQuick = 1;
inline constexpr int16_t kReplayComplete = 2;
inline constexpr int16_t kReplayWrite = 3;
inline constexpr int16_t kReplayConquest = 4;

// Record kinds of the log.
enum ReplayKind : int16_t {
    kRecordFounded = 1,  // slot 255: the city is destroyed
    kRecordWar = 2,
    kRecordPeace = 3,
    kRecordAdvance = 5,
    kRecordFirstUnit = 6,
    kRecordGovernment = 8,
    kRecordCaptured = 9,
    kRecordWonder = 10,
    kRecordHumanState = 11,
    kRecordRanking = 12,
    kRecordDestroyed = 13,
};
inline constexpr uint8_t kRecordCityRemoved = 255;

// Transient state of the replay (never saved).
extern int16_t replay_mode;
extern int16_t replay_slot;  // the slot the current line is about, -1 none
extern int16_t replay_nearest_distance;
extern bool conquest_review;  // the conquest's gallery: the replay runs silently
extern int8_t conquest_gallery_count;
extern uint8_t conquest_gallery[14];

struct ReplayCity {
    int8_t owner;  // -1 free
    uint8_t x;
    uint8_t y;
};
inline constexpr int16_t kReplayCities = 128;
extern ReplayCity replay_cities[kReplayCities];

void reset_replay();

// The replay's calendar: steps of 20, 10, 5, 2 and 1 years from 4000 BC.
int16_t turn_to_year(int16_t turn);

// One record of the log.
struct ReplayRecord {
    int16_t kind = 0;
    int16_t turn = 0;
    int16_t count = 0;
    uint8_t data[4] = {};
};
// Data bytes of a kind; -1 for a kind the log never holds.
int16_t replay_data_count(int16_t kind);
// The record at `offset` of the saved log (its length clamped to 0..4096);
// false at the end, at a record cut short and at an unknown kind, all of
// which end the reading. Advances `offset` past the record.
bool next_replay_record(int16_t& offset, ReplayRecord& record);
// Whether every field names something the game has (slots, cities'
// squares, advances, unit types, governments, wonders); records that do not
// are passed over.
bool replay_record_valid(const ReplayRecord& record);
// The slot a record's line is about (-1 none).
int16_t replay_record_slot(const ReplayRecord& record);
// The record's line in the message buffer: the date and what happened, or
// the power ranking.
void replay_record_text(const ReplayRecord& record);

void replay_add_city(int16_t slot, int16_t x, int16_t y);
void replay_set_owner(int16_t slot, int16_t x, int16_t y);
// The index of the nearest city of the replay (0 when none); the distance
// goes to `replay_nearest_distance` (999 when none).
int16_t replay_nearest_city(int16_t x, int16_t y);

// The slot's adjective and plural become those of its nation now.
void set_nation_names(int16_t slot);
// The nations and names of slots 1..7 as they stand, to come back exactly
// after the replay has named the nations of its time.
struct NationNames {
    int16_t nations[8] = {};
    char plurals[8][12] = {};
    char adjectives[8][11] = {};
};
NationNames keep_nation_names();
// Every slot 1..7 but the human player's takes its starting nation and its
// names.
void start_nation_switch();
void restore_nation_names(const NationNames& kept);
// The slot destroyed at this point of the replay gives way to the other
// nation of its pair.
void switch_destroyed_nation(int16_t slot);

// The world map as 50 lines of 80 characters with CR LF: " " Ocean, "."
// land, "*" a city's site with its name after it, "+" a former city's.
std::string replay_map_text();

}  // namespace game
