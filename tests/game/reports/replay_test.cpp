// Reading the replay log: the calendar, every record kind's line, the
// power ranking, a damaged log, the cities of the replay, the nation switch
// and the map written as text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dos/driver_slots.h"
#include "game/reports/replay.h"
#include "game/reports/replay_screen.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/replay_log.h"
#include "game/state/rule_tables.h"
#include "support/turn_fixture.h"
#include "video/drawing.h"
#include "video/pages.h"

namespace game {

namespace {

class ReplayTest : public TurnFixture {
  protected:
    void SetUp() override {
        TurnFixture::SetUp();
        reset_replay();
        game_state.replay_length = 0;
        std::snprintf(game_state.city_names[3], kCityNameSize, "Alba");
        std::snprintf(game_state.city_names[200], kCityNameSize, "Zeta");
    }
    // The lines of the whole log as the replay reads it.
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        int16_t offset = 0;
        ReplayRecord record;
        while (next_replay_record(offset, record)) {
            if (!replay_record_valid(record)) {
                out.push_back("(skipped)");
                continue;
            }
            replay_record_text(record);
            out.push_back(message_text());
        }
        return out;
    }
};

TEST_F(ReplayTest, the_replay_calendar) {
    struct {
        int16_t turn, year;
    } cases[] = {{0, -4000}, {200, 0}, {250, 1000}, {251, 1010}, {300, 1500}, {301, 1505},
                 {350, 1750}, {351, 1752}, {400, 1850}, {401, 1851}};
    for (auto c : cases) EXPECT_EQ(turn_to_year(c.turn), c.year) << c.turn;
}

TEST_F(ReplayTest, every_record_kind_has_its_line) {
    game_state.turn = 10;  // 3800 BC
    add_replay_event(kRecordFounded, 4, 2, 3, 10, 11);
    add_replay_event(kRecordWar, 1, 0x23, 0, 0, 0);
    add_replay_event(kRecordPeace, 1, 0x32, 0, 0, 0);
    add_replay_event(4, 0, 0, 0, 0, 0);  // never written: passed over without a line
    add_replay_event(kRecordAdvance, 2, 2, 0, 0, 0);
    add_replay_event(kRecordFirstUnit, 2, 3, 0, 0, 0);
    add_replay_event(7, 0, 0, 0, 0, 0);
    add_replay_event(kRecordGovernment, 2, 2, 5, 0, 0);
    game_state.turn = 260;  // 1100 AD
    add_replay_event(kRecordCaptured, 4, 3, 3, 10, 11);
    add_replay_event(kRecordWonder, 2, 3, 1, 0, 0);
    add_replay_event(kRecordWonder, 2, 3, 8, 0, 0);
    add_replay_event(kRecordHumanState, 3, 5, 0x01, 0x2C, 0);  // population 300
    add_replay_event(kRecordFounded, 4, 255, 200, 10, 11);
    add_replay_event(kRecordDestroyed, 2, 2, 3, 0, 0);
    const std::vector<std::string> expected = {
        "3800 BC: People2 found the city of Alba",
        "3800 BC: People2 declare war on People3",
        "3800 BC: People3 make peace with People2",
        "(skipped)",
        std::string("3800 BC: People2 discover ") + kAdvances[0].name,
        std::string("3800 BC: People3 produce first ") +
            std::string(game_state.unit_types[0].name, strnlen(game_state.unit_types[0].name, 12)),
        "(skipped)",
        "3800 BC: People2 form Democratic",
        "1100 AD: People3 capture Alba",
        std::string("1100 AD: People3 build the ") + kImprovements[25].name,
        std::string("1100 AD: People3 build ") + kImprovements[32].name,
        "1100 AD: People1: 5 cities; 3,000,000 population",
        "1100 AD: Zeta destroyed",
        "1100 AD: Adj2 civilization destroyed by People3",
    };
    EXPECT_EQ(lines(), expected);

    // The slots the lines are about.
    int16_t offset = 0;
    ReplayRecord record;
    std::vector<int16_t> slots;
    while (next_replay_record(offset, record)) slots.push_back(replay_record_slot(record));
    const std::vector<int16_t> expected_slots = {2, -1, -1, -1, 2, 3, -1, 2, 3, 3, 3, 1, -1, 2};
    EXPECT_EQ(slots, expected_slots);
}

TEST_F(ReplayTest, the_power_ranking_line) {
    // Slot 4 strongest, then 7, 3, 5, 2, 1 and 6.
    add_replay_event(kRecordRanking, 4, 0x47, 0x35, 0x21, 0x60);
    EXPECT_EQ(lines(), std::vector<std::string>{
                           "*** 1:People4 2:People7 3:People3 4:People5 5:People2 6:People1 7:People6 "});
}

TEST_F(ReplayTest, a_damaged_log_ends_or_skips_without_reading_past_it) {
    game_state.turn = 0;
    // A record with bad fields is passed over.
    add_replay_event(kRecordAdvance, 2, 2, 72, 0, 0);         // no advance 72
    add_replay_event(kRecordFounded, 4, 9, 3, 10, 11);        // no slot 9
    add_replay_event(kRecordCaptured, 4, 2, 3, 80, 11);       // off the map
    add_replay_event(kRecordWonder, 2, 2, 22, 0, 0);          // no wonder 22
    add_replay_event(kRecordGovernment, 2, 2, 6, 0, 0);
    add_replay_event(kRecordRanking, 4, 0x48, 0, 0, 0);       // no slot 8
    add_replay_event(kRecordFirstUnit, 2, 2, 28, 0, 0);
    add_replay_event(kRecordDestroyed, 2, 2, 3, 0, 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"(skipped)", "(skipped)", "(skipped)", "(skipped)",
                                                 "(skipped)", "(skipped)", "(skipped)",
                                                 "4000 BC: Adj2 civilization destroyed by People3"}));

    // An unknown kind ends the reading.
    game_state.replay_length = 0;
    add_replay_event(kRecordPeace, 1, 0x12, 0, 0, 0);
    add_replay_event(14, 0, 0, 0, 0, 0);
    add_replay_event(kRecordPeace, 1, 0x21, 0, 0, 0);
    EXPECT_EQ(lines().size(), 1u);

    // A record cut by the log's end ends it too.
    game_state.replay_length = 0;
    add_replay_event(kRecordPeace, 1, 0x12, 0, 0, 0);
    add_replay_event(kRecordFounded, 4, 2, 3, 10, 11);
    game_state.replay_length = int16_t(game_state.replay_length - 1);
    EXPECT_EQ(lines().size(), 1u);

    // A length beyond the log is clamped, a negative one reads nothing.
    std::memset(game_state.replay_log, 0x30, sizeof game_state.replay_log);  // kind 3, one byte each
    game_state.replay_length = 30000;
    int16_t offset = 0;
    ReplayRecord record;
    int n = 0;
    while (next_replay_record(offset, record)) ++n;
    EXPECT_EQ(n, kReplayLogSize / 3);
    EXPECT_LE(offset, kReplayLogSize);
    game_state.replay_length = -5;
    offset = 0;
    EXPECT_FALSE(next_replay_record(offset, record));
}

TEST_F(ReplayTest, cities_of_the_replay_and_the_nearest_one) {
    EXPECT_EQ(replay_nearest_city(10, 10), 0);
    EXPECT_EQ(replay_nearest_distance, 999);
    replay_add_city(2, 10, 10);
    replay_add_city(3, 20, 10);
    EXPECT_EQ(replay_nearest_city(14, 10), 0);
    EXPECT_EQ(replay_nearest_distance, 4);
    EXPECT_EQ(replay_nearest_city(15, 10), 0);  // a tie goes to the lower index
    replay_set_owner(4, 20, 10);
    EXPECT_EQ(replay_cities[1].owner, 4);
    replay_set_owner(-1, 10, 10);  // destroyed
    EXPECT_EQ(replay_nearest_city(11, 10), 1);
    replay_add_city(5, 30, 30);  // takes the freed entry
    EXPECT_EQ(replay_cities[0].owner, 5);
    for (int i = 0; i < kReplayCities + 3; ++i) replay_add_city(6, 1, 1);  // a full table takes no more
    EXPECT_EQ(replay_cities[kReplayCities - 1].owner, 6);
}

TEST_F(ReplayTest, the_nation_switch_names_the_nations_of_their_time_and_restores_every_byte) {
    game_state.human_player = 1;
    game_state.alternate_nation_mask = 0x08;  // slot 3 started as nation 11
    game_state.nation_of_player[3] = 3;       // after the fall of nation 11
    std::memcpy(game_state.people_plural_names[0], "Barbarians\0\x7F", 12);
    std::memcpy(game_state.people_adjectives[0], "Barbarian\0\x55", 11);
    std::memcpy(game_state.people_plural_names[5], "Odd\0junk\0\0\0\x01", 12);
    std::memcpy(game_state.people_plural_names[1], "Mine", 5);
    GameState before = game_state;

    const NationNames kept = keep_nation_names();
    start_nation_switch();
    EXPECT_EQ(game_state.nation_of_player[3], 11);
    EXPECT_STREQ(game_state.people_plural_names[3], kNations[11].plural);
    EXPECT_STREQ(game_state.people_adjectives[2], kNations[2].adjective);
    EXPECT_EQ(std::string(game_state.people_plural_names[2]), std::string(kNations[2].adjective) + "s");
    EXPECT_STREQ(game_state.people_plural_names[1], "Mine");  // the human player keeps his names
    EXPECT_EQ(std::memcmp(game_state.people_plural_names[0], before.people_plural_names[0], 12), 0);
    EXPECT_EQ(std::memcmp(game_state.people_adjectives[0], before.people_adjectives[0], 11), 0);

    switch_destroyed_nation(3);
    EXPECT_EQ(game_state.nation_of_player[3], 3);
    EXPECT_STREQ(game_state.people_adjectives[3], kNations[3].adjective);

    restore_nation_names(kept);
    EXPECT_EQ(std::memcmp(&game_state, &before, sizeof before), 0);
}

TEST_F(ReplayTest, painting_follows_the_cities_as_they_rise_and_fall) {
    mark_slots(0, kDriverSlotCount);  // the drawing goes through the graphics driver's slots
    const auto at = [](int16_t x, int16_t y) { return get_pixel(0, int16_t(4 * x), int16_t(4 * y + 4)); };
    replay_mode = kReplayConquest;  // the silent review paints nothing
    replay_add_city(3, 20, 20);
    fill_rect(page_port(0), 0, 0, 320, 200, 0);
    paint_replay_area(20, 20);
    EXPECT_EQ(at(20, 20), 0);

    replay_mode = kReplayQuick;
    paint_replay_area(20, 20);
    EXPECT_EQ(at(20, 20), 15);                     // the city itself
    EXPECT_EQ(at(22, 21), kSlotLightColours[3]);   // its land
    EXPECT_EQ(at(24, 23), kSlotLightColours[3]);   // distance 5
    EXPECT_EQ(at(24, 24), 8);                      // distance 6: no one's land
    EXPECT_EQ(at(15, 20), kSlotLightColours[3]);
    EXPECT_EQ(at(14, 20), 0);                      // outside the painted area
    EXPECT_EQ(at(20, 25), 0);
    set_landmass(21, 20, 2);                       // another land mass
    paint_replay_area(20, 20);
    EXPECT_EQ(at(21, 20), 8);
    replay_set_owner(1, 20, 20);                   // captured by slot 1: white shows grey
    paint_replay_area(20, 20);
    EXPECT_EQ(at(22, 21), 7);
    replay_set_owner(-1, 20, 20);                  // destroyed
    paint_replay_area(20, 20);
    EXPECT_EQ(at(20, 20), 8);
    EXPECT_EQ(at(22, 21), 8);
    // Rows 0..1 and 49 are never painted; columns do not wrap.
    paint_replay_area(0, 0);
    EXPECT_EQ(at(0, 1), 0);
    EXPECT_EQ(at(79, 2), 0);
    EXPECT_EQ(at(0, 2), 8);
}

TEST_F(ReplayTest, the_map_as_text) {
    // Grassland, with Ocean from column 40 on.
    for (int16_t x = 40; x < kMapWidth; ++x)
        for (int16_t y = 0; y < kMapHeight; ++y) set_terrain_code(x, y, uint8_t(kTerrain[kOcean].colour_code));
    std::memset(game_state.name_site_x, 0xFF, sizeof game_state.name_site_x);
    game_state.name_site_x[3] = 10;
    game_state.name_site_y[3] = 7;
    add_improvements(kImprovementCity, 10, 7);
    game_state.name_site_x[200] = 36;
    game_state.name_site_y[200] = 7;  // a former city; its name runs over the coast
    const std::string text = replay_map_text();
    ASSERT_EQ(text.size(), 4100u);
    const std::string row = text.substr(7 * 82, 82);
    EXPECT_EQ(row.substr(0, 10), "..........");
    EXPECT_EQ(row.substr(10, 6), "*Alba.");
    EXPECT_EQ(row.substr(36, 6), "+Zeta ");
    EXPECT_EQ(row.substr(80, 2), "\r\n");
    EXPECT_EQ(text.substr(0, 82).find_first_not_of(". \r\n"), std::string::npos);
}

}  // namespace

}  // namespace game
