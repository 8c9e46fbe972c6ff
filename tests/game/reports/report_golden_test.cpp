// Report screens and an encyclopaedia page drawn on the free data set,
// compared with the reviewed pictures beside this file. Set
// VORRIN_UPDATE_GOLDEN=1 to rewrite them after reviewing a change on purpose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dos/c_library.h"
#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/diplomacy/relations.h"
#include "game/reports/advisor_reports_screen.h"
#include "game/reports/encyclopaedia_index.h"
#include "game/reports/encyclopaedia_screen.h"
#include "game/reports/world_reports_screen.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"
#include "game/ui/game_graphics.h"
#include "game/ui/ui_drawing.h"
#include "host/host_clock.h"
#include "host/input.h"
#include "host/process.h"
#include "host/video.h"
#include "report_fixture.h"
#include "support/frame_capture.h"
#include "support/game_records.h"
#include "video/fonts.h"
#include "video/pages.h"
#include "video/picture_files.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// Reviewed pictures live in the source tree under the path fixed at build time, not in the build
// directory.
std::string golden(const char* name) {
    return std::string(VORRIN_SOURCE_DIR "/tests/game/reports/") + name;
}

// g_key_at is the clock time from which one_key_feed presses its key, and 0 means no key is
// pending. g_waiting and g_dac hold page 0 and the palette as they stood at that moment.
uint64_t g_key_at = 0;
std::vector<uint8_t> g_waiting;
uint8_t g_dac[256][3];

// One key once the screen waits; the screen as it stood is kept.
void one_key_feed() {
    // Before queueing the space, the feed copies page 0 and the palette, so the check sees the
    // screen while it waited for input. Clearing g_key_at makes it press only one key per capture.
    if (g_key_at == 0 || host_now_ns() < g_key_at) return;
    g_waiting.assign(page_memory(0), page_memory(0) + kPageSize);
    get_dac_range(0, 256, &g_dac[0][0]);
    queue_key(' ');
    g_key_at = 0;
}

class ReportGolden : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        const fs::path data(VORRIN_DATA_DIR);
        // Without the data set the report screens cannot be drawn, so the test is skipped rather
        // than failed.
        if (!fs::exists(data / "iconpg1.pic") || !fs::exists(data / "fonts.dm")) GTEST_SKIP() << "no data set";
        std::ifstream in(data / "fonts.dm", std::ios::binary);
        fonts.assign(std::istreambuf_iterator<char>(in), {});
        load_font_table(fonts.data(), uint32_t(fonts.size()));
        set_directories(VORRIN_DATA_DIR, VORRIN_DATA_DIR);
        full_colour = true;
        low_memory = false;
        load_game_graphics();
        load_palette("sp257.pic");
        game_state.government[1] = 2;
        std::strcpy(game_state.people_plural_names[1], "Romans");
        std::strcpy(game_state.leader_names[1], "Caesar");
        const char* names[] = {"Rome", "Veii", "Antium", "Cumae", "Neapolis", "Ravenna", "Mediolanum"};
        for (int16_t i = 0; i < 7; ++i) {
            const int16_t c = city(1, int16_t(10 + 5 * i), int16_t(10 + 3 * (i % 3)), uint8_t(2 + 2 * i));
            std::strcpy(game_state.city_names[c], names[i]);
            // Production alternates between 4 and a negative value that differs for each city, and
            // shield stock grows by 7 per city, so the rows of the report differ.
            game_state.cities[c].production = int8_t(i % 2 ? 4 : -kBuildingGranary - i);
            game_state.cities[c].shield_stock = int16_t(7 * i);
        }
        add_building(game_state.cities[0], kBuildingPalace);
        add_building(game_state.cities[0], kBuildingTemple);
        add_building(game_state.cities[2], kBuildingMarketPlace);
    }
    void TearDown() override {
        set_event_feed(nullptr);
        set_directories(".", ".");
        ReportTest::TearDown();
    }
    template <typename Show>
    void capture(Show show) {
        dos::srand(1);  // the stone border's style is drawn at random
        g_waiting.clear();
        // The feed is armed before show() runs. show() returns only after the queued space closes
        // the screen, and an empty g_waiting means the key never came.
        g_key_at = at(300);
        set_event_feed(one_key_feed);
        show();
        ASSERT_EQ(g_waiting.size(), size_t(kPageSize));
        std::memcpy(page_memory(0), g_waiting.data(), kPageSize);
        // The colours the player saw, not those the screen closed with.
        stop_cycling();
        set_dac_range(0, 256, &g_dac[0][0]);
    }
    static void check(const char* name) {
        // With the variable set, the test writes the picture instead of comparing it, so it passes
        // whatever the screen shows.
        if (std::getenv("VORRIN_UPDATE_GOLDEN")) {
            ASSERT_TRUE(save_page0_png(golden(name)));
            return;
        }
        EXPECT_TRUE(page0_matches_png(golden(name)));
    }
    std::vector<uint8_t> fonts;
};

TEST_F(ReportGolden, the_city_status_of_seven_cities) {
    capture([] { city_status_report(1); });
    check("city_status.png");
}

TEST_F(ReportGolden, the_attitude_survey_with_its_totals) {
    capture([] { attitude_report(1); });
    check("attitude_survey.png");
}

TEST_F(ReportGolden, the_page_of_a_root_advance) {
    capture([] { encyclopaedia_page(kAlphabet, kSectionAdvances, false); });
    check("alphabet_page.png");
}

TEST_F(ReportGolden, the_page_of_an_improvement_with_its_city_picture) {
    capture([] { encyclopaedia_page(kBuildingTemple, kSectionImprovements, false); });
    check("temple_page.png");
}

}  // namespace

}  // namespace game
