/*
 * Checks how the 320 by 200 screen maps into a window. destination_rect gives the largest centred
 * 4:3 rectangle and sharp_factor an integer scale for it. render_to_screen and screen_to_render
 * convert positions between the two, with clamping to the screen's edges.
 */
#include "host/frame_geometry.h"

#include <gtest/gtest.h>

namespace {

struct RectCase {
    float window_w, window_h;
    FrameRect expected;
    int sharp;
};

class DestinationRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(DestinationRectTest, is_the_largest_centred_4_by_3_rectangle) {
    const RectCase& c = GetParam();
    FrameRect r = destination_rect(c.window_w, c.window_h);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.w, c.expected.w);
    EXPECT_FLOAT_EQ(r.h, c.expected.h);
    EXPECT_EQ(sharp_factor(r), c.sharp);
}

// For 1000 x 600 the height limits, so the width is 800 at x = (1000 - 800) / 2 = 100; for 1280 x
// 2000 the width limits, so the height is 960 at y = 520. The factors fit w / 320 rounded down and
// held within 1..6: 800 gives 2, 200 gives 1 and 4000 is held at 6.
INSTANTIATE_TEST_SUITE_P(Cases, DestinationRectTest,
                         ::testing::Values(RectCase{1000, 600, {100, 0, 800, 600}, 2},
                                           RectCase{1280, 2000, {0, 520, 1280, 960}, 4},
                                           RectCase{960, 720, {0, 0, 960, 720}, 3},
                                           RectCase{400, 300, {0, 0, 400, 300}, 1},
                                           RectCase{200, 150, {0, 0, 200, 150}, 1},
                                           RectCase{4000, 3000, {0, 0, 4000, 3000}, 6},
                                           RectCase{8000, 6000, {0, 0, 8000, 6000}, 6}));

TEST(FrameGeometryTest, render_positions_map_to_screen_pixels_clamped) {
    // x maps as (x - 200) / 800 * 320 and y as y / 600 * 200: 202.5 gives exactly 1, 202.4 just
    // under it, 3.0 gives 1 and 2.9 gives 0.97; 1100 gives 360, which is clamped to 319.
    const FrameRect r = destination_rect(1200, 600);  // (200, 0, 800, 600)
    int x, y;
    render_to_screen(r, 100, 300, &x, &y);  // black bar on the left
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 100);
    render_to_screen(r, 1100, 599.9f, &x, &y);  // black bar on the right
    EXPECT_EQ(x, 319);
    EXPECT_EQ(y, 199);
    render_to_screen(r, 202.4f, 2.9f, &x, &y);  // just short of pixel (1, 1)
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    render_to_screen(r, 202.5f, 3.0f, &x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

TEST(FrameGeometryTest, screen_to_render_is_the_inverse_at_pixel_centres) {
    // Pixel centres, taken at the corners and in the middle, go to render points and back to the
    // same pixel.
    const FrameRect r = destination_rect(1000, 600);
    for (int sx : {0, 1, 160, 319})
        for (int sy : {0, 99, 199}) {
            float rx, ry;
            screen_to_render(r, float(sx) + 0.5f, float(sy) + 0.5f, &rx, &ry);
            int x, y;
            render_to_screen(r, rx, ry, &x, &y);
            EXPECT_EQ(x, sx);
            EXPECT_EQ(y, sy);
        }
}

TEST(FrameGeometryTest, empty_window_maps_to_the_origin) {
    // A zero-size window maps every position to (0, 0), and the factor stays at its minimum of 1.
    const FrameRect r = destination_rect(0, 0);
    int x = -1, y = -1;
    render_to_screen(r, 5, 5, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(sharp_factor(r), 1);
}

}  // namespace
