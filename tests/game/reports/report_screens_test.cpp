// The report screens driven by keys: each opens over the screen, pages a
// list longer than the screen, and puts the screen back when closed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dos/file_services.h"
#include "game/diplomacy/relations.h"
#include "game/reports/advisor_reports_screen.h"
#include "game/reports/replay.h"
#include "game/reports/replay_screen.h"
#include "game/reports/report_entry_screen.h"
#include "game/reports/world_reports_screen.h"
#include "game/state/game_state.h"
#include "game/state/rule_tables.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_input.h"
#include "host/process.h"
#include "report_fixture.h"
#include "support/game_records.h"
#include "support/temporary_directory.h"
#include "video/pages.h"

namespace game {

namespace {

class ReportScreens : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        fill_page(0, 42);
        before.assign(page_memory(0), page_memory(0) + kPageSize);
        counter = pointer_counter();
    }
    // Keys every 100 ms of virtual time.
    void keys(std::initializer_list<SDL_Scancode> list) {
        uint64_t t = 100;
        for (SDL_Scancode k : list) {
            input.key(at(t), k);
            t += 100;
        }
    }
    void expect_screen_back() {
        EXPECT_EQ(std::memcmp(page_memory(0), before.data(), kPageSize), 0);
        EXPECT_EQ(pointer_counter(), counter);
    }
    std::vector<uint8_t> before;
    int16_t counter = 0;
};

TEST_F(ReportScreens, every_report_closes_on_a_key_and_puts_the_screen_back) {
    city(1, 20, 20, 5);
    city(2, 40, 20, 3);
    game_state.units_active[1][4] = 2;
    game_state.units_lost[2][4] = 1;
    game_state.wonder_city[1] = 0;
    game_state.wonder_city[2] = 128;  // built and since destroyed
    game_state.turn = 220;
    game_state.power_history[3][2] = 90;
    for (ReportKind kind : {ReportKind::city_status, ReportKind::intelligence, ReportKind::attitude,
                            ReportKind::trade, ReportKind::science, ReportKind::wonders, ReportKind::top_cities,
                            ReportKind::world_map, ReportKind::demographics, ReportKind::power_graph}) {
        SCOPED_TRACE(int(kind));
        keys({SDL_SCANCODE_SPACE});
        open_report(kind);
        EXPECT_EQ(input.pending(), 0u) << int(kind);
        expect_screen_back();
    }
    // The military status is followed by the losses: two keys.
    keys({SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE});
    open_report(ReportKind::military);
    EXPECT_EQ(input.pending(), 0u);
    expect_screen_back();
    // The historian pauses before each line and forgets the keys pressed
    // meanwhile.
    input.key(at(9000), SDL_SCANCODE_SPACE);
    open_report(ReportKind::historian);
    EXPECT_EQ(input.pending(), 0u);
    expect_screen_back();
    // F9 is the score (tested with it); F11 and F0 are no report.
    EXPECT_FALSE(open_report_for_key(11));
    EXPECT_FALSE(open_report_for_key(0));
}

TEST_F(ReportScreens, a_city_list_longer_than_the_screen_is_paged) {
    for (int16_t i = 0; i < 30; ++i) city(1, int16_t(2 + 2 * (i % 38)), int16_t(4 + 8 * (i / 10)), 1);
    // 30 lines from y 32 in steps of 8: two pages, two keys.
    keys({SDL_SCANCODE_SPACE});
    input.key(at(5000), SDL_SCANCODE_SPACE);
    city_status_report(1);
    EXPECT_EQ(input.pending(), 0u);
    expect_screen_back();
    // Short lists close on the first key.
    for (int16_t i = 25; i < 30; ++i) game_state.cities[i].status = -1;
    for (int16_t i = 5; i < 25; ++i) game_state.cities[i].status = -1;
    keys({SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE});
    city_status_report(1);
    EXPECT_EQ(input.pending(), 1u);
}

TEST_F(ReportScreens, military_losses_of_every_type_are_paged) {
    for (int16_t t = 0; t < kUnitTypeCount; ++t) {
        game_state.units_active[1][t] = 1;
        game_state.units_lost[3][t] = 2;
    }
    // Status: 28 types of 9 pixels (two pages); losses: 27 of 7 (two pages).
    keys({SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE});
    military_report(1);
    EXPECT_EQ(input.pending(), 0u);
    expect_screen_back();
}

TEST_F(ReportScreens, intelligence_ignores_digits_of_blocks_without_an_embassy_or_beyond_the_last) {
    game_state.active_player_mask = 0x0E;  // slots 1..3
    game_state.diplomacy[1][3] = kRelationContact | kRelationEmbassy;
    game_state.diplomacy[3][2] = kRelationContact | kRelationPeace;
    // '2' (no embassy) and '7' (no block) are ignored; 'x' ends.
    keys({SDL_SCANCODE_2, SDL_SCANCODE_7, SDL_SCANCODE_X});
    intelligence_report();
    EXPECT_EQ(input.pending(), 0u);
    expect_screen_back();
    // '3' opens the detail page; a key closes it and the report.
    keys({SDL_SCANCODE_3, SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE});
    intelligence_report();
    EXPECT_EQ(input.pending(), 1u);
    expect_screen_back();
}

TEST_F(ReportScreens, the_historian_awards_points_and_counts_the_report) {
    game_state.active_player_mask = 0x0E;
    game_state.treasury[1] = 10;
    game_state.treasury[2] = 20;
    game_state.treasury[3] = 30;
    game_state.military_power[1] = 3;
    game_state.military_power[2] = 2;
    game_state.military_power[3] = 1;
    keys({SDL_SCANCODE_SPACE});
    input.key(at(5000), SDL_SCANCODE_SPACE);
    historian_report();
    expect_screen_back();
    EXPECT_EQ(game_state.historian_points[0], 1);
    // Whatever the category, the ranks gave 7, 6 and 5 points.
    EXPECT_EQ(game_state.historian_points[1] + game_state.historian_points[2] + game_state.historian_points[3], 18);
}

TEST_F(ReportScreens, a_replay_write_that_fails_says_file_error_and_keeps_the_old_text) {
    TemporaryDirectory dir;
    set_directories(dir.path().c_str(), dir.path().c_str());
    { std::ofstream(dir / "REPLAY.TXT", std::ios::binary) << "old"; }
    auto replay_text = [&] {
        std::ifstream in(dir / "REPLAY.TXT", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    conquest_review = false;
    for (dos::FileFault fault : {dos::FileFault::short_write, dos::FileFault::no_space, dos::FileFault::rename}) {
        SCOPED_TRACE(int(fault));
        // "Write Replay to Disk", then the error box closed.
        keys({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
        input.key(at(3000), SDL_SCANCODE_SPACE);
        dos::inject_file_fault(fault, 1);
        replay_offer();
        EXPECT_FALSE(dos::file_fault_pending());
        dos::inject_file_fault(dos::FileFault::none, 0);
        EXPECT_EQ(replay_mode, kReplayWrite);
        EXPECT_EQ(message(), "File Error\n");
        EXPECT_EQ(replay_text(), "old");
        EXPECT_FALSE(std::filesystem::exists(dir / "REPLAY.$$$"));
    }
    keys({SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN});
    EXPECT_EQ(replay_offer(), kReplayWrite);
    EXPECT_GT(replay_text().size(), 4000u);
    set_directories(".", ".");
}

}  // namespace

}  // namespace game
