// The nuclear blast on a headless screen: drawn at the square kept on the
// map part of the screen, and the screen put back afterwards.
#include "game/cities/upheaval_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/state/game_state.h"
#include "game/ui/map_view.h"
#include "host/host_clock.h"
#include "host/window_events.h"
#include "host/process.h"
#include "support/ui_fixture.h"
#include "video/pages.h"

namespace game {

namespace {

// Holds a single copy of page 0, taken while the blast is being drawn.
std::vector<uint8_t> g_shot;
uint64_t g_shot_at = 0;

void shoot_once() {
    // The copy is taken only once, at the first event after g_shot_at, so it shows the blast in
    // the middle of its animation.
    if (g_shot.empty() && host_now_ns() >= g_shot_at)
        g_shot.assign(page_memory(0), page_memory(0) + kPageSize);
}

class UpheavalScreenTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        set_directories(VORRIN_DATA_DIR, VORRIN_DATA_DIR);
        g_shot.clear();
    }
    void TearDown() override {
        // The feed is removed so shoot_once is not called after the test.
        set_event_feed(nullptr);
        set_directories(".", ".");
        UiTest::TearDown();
    }
};

TEST_F(UpheavalScreenTest, the_blast_at_the_corner_of_the_view_stays_on_the_map_and_leaves_no_trace) {
    view_x = 0;
    view_y = 0;
    // Page 0 is filled with colour 3, so any pixel of another colour was drawn by the blast.
    fill_page(0, 3);
    g_shot_at = at(1000);
    set_event_feed(shoot_once);
    const uint64_t start = host_now_ns();
    nuclear_blast(0, 0);
    // 35 frames of 5 ticks.
    EXPECT_GE(host_now_ns() - start, uint64_t(35) * 5 * 1'000'000'000 / 71);
    // Afterwards every pixel is colour 3 again: the screen was put back.
    EXPECT_EQ(count_colour(0, 0, 320, 200, 3), 320 * 200);
    ASSERT_FALSE(g_shot.empty());
    int inside = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            if (g_shot[size_t(y * 320 + x)] == 3) continue;
            // Every drawn pixel must fall in a 44 by 44 frame at x 80 to 123 and y 8 to 51.
            const bool in_frame = x >= 80 && x < 124 && y >= 8 && y < 52;
            (in_frame ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

}  // namespace

}  // namespace game
