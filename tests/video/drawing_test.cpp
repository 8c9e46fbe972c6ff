/*
 * Tests set_pixel, fill_rect and draw_line on page 1 through DrawPorts. A port's origin is added
 * after clipping, and its x and y limits bound the coordinates relative to that origin. A colour
 * word keeps the colour in its low byte and an operation in its high byte: 3 is XOR, 1 is AND, 2
 * is OR. Drawing writes both the page and its graphics layer and clears the text mask. Each
 * table-driven case clears page 1 first, and lit() reads back as (x, y) points the pixels that
 * hold one colour.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "video/drawing.h"
#include "video/pages.h"
#include "video_test_support.h"

namespace {

using Points = std::set<std::pair<int, int>>;

class DrawingTest : public VideoTest {
  protected:
    // Binding page 1 gives it a block of its own. Unbound pages alias the screen, so without this
    // step the tests would draw into video memory.
    void SetUp() override {
        VideoTest::SetUp();
        bind_page(1);
    }
    // This scans all kPageSize bytes and maps offset i to (i % 320, i / 320). For example, offset
    // 6405 gives (5, 20). Only pixels of exactly the given colour count.
    static Points lit(uint8_t colour = 15) {
        Points points;
        for (int i = 0; i < kPageSize; ++i)
            if (page_memory(1)[i] == colour) points.insert({i % 320, i / 320});
        return points;
    }
};

// Both x = 51, past the limit of 50, and x = -1 are rejected in port coordinates before the origin
// is added. Port point (0, 0) then lands at absolute (10, 20).
TEST_F(DrawingTest, set_pixel_clips_to_the_port_and_adds_the_origin) {
    DrawPort port = full_port(1);
    port.x_origin = 10;
    port.y_origin = 20;
    port.x_limit = 50;
    set_pixel(port, 51, 0, 15);
    set_pixel(port, -1, 0, 15);
    EXPECT_TRUE(lit().empty());
    set_pixel(port, 0, 0, 15);
    EXPECT_EQ(lit(), (Points{{10, 20}}));
    EXPECT_EQ(page_graphics_layer(1)[20 * 320 + 10], 15);
}

// The operations chain on the stored byte, as traced here. XOR gives 0x0C ^ 5 = 9, AND with 3
// gives 1, and OR with 0x40 gives 0x41. The XOR write also clears the text mask bit set
// beforehand.
TEST_F(DrawingTest, set_pixel_applies_the_pixel_operation) {
    DrawPort port = full_port(1);
    page_memory(1)[0] = 0x0C;
    page_text_mask(1)[0] = 1;
    set_pixel(port, 0, 0, 0x0305);
    EXPECT_EQ(page_memory(1)[0], 0x0C ^ 5);
    EXPECT_EQ(page_graphics_layer(1)[0], 0x0C ^ 5);
    EXPECT_EQ(page_text_mask(1)[0], 0);
    set_pixel(port, 0, 0, 0x0103);
    EXPECT_EQ(page_memory(1)[0], (0x0C ^ 5) & 3);
    set_pixel(port, 0, 0, 0x0240);
    EXPECT_EQ(page_memory(1)[0], ((0x0C ^ 5) & 3) | 0x40);
}

// A fill case holds the rectangle, a port x origin and the exact set of pixels expected to become
// colour 15.
struct FillCase {
    const char* name;
    int16_t x, y, w, h;
    int16_t x_origin;
    Points expected;
};

// The cases fix the edge behaviour of fill_rect. A width of w runs on from y * 320 + x, so a span
// starting at (318, 0) with w = 4 wraps into row 1. Rows at or past 200 are dropped. A negative x
// or y draws nothing. One-column fills are skipped at x = 0 and at the x limit, but drawn
// elsewhere. A zero width draws nothing.
TEST_F(DrawingTest, fill_rect_spans) {
    const FillCase cases[] = {
        {"plain", 2, 3, 2, 2, 0, {{2, 3}, {3, 3}, {2, 4}, {3, 4}}},
        {"above the screen", 5, -1, 2, 3, 0, {}},
        {"left of column 0", -3, 0, 10, 1, 0, {}},
        {"one pixel at column 0", 0, 0, 1, 1, 0, {}},
        {"two pixels at column 0", 0, 0, 2, 1, 0, {{0, 0}, {1, 0}}},
        {"one pixel elsewhere", 7, 0, 1, 1, 0, {{7, 0}}},
        {"one pixel at the last x limit", 319, 0, 1, 1, 0, {}},
        {"origin moves the span", 0, 0, 1, 1, 4, {{4, 0}}},
        {"rows below the screen are skipped", 1, 198, 1, 5, 0, {{1, 198}, {1, 199}}},
        {"columns continue into the next row",
         318,
         0,
         4,
         1,
         0,
         {{318, 0}, {319, 0}, {0, 1}, {1, 1}}},
        {"empty", 1, 1, 0, 4, 0, {}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(page_memory(1), page_memory(1) + kPageSize, 0);
        DrawPort port = full_port(1);
        port.x_origin = c.x_origin;
        fill_rect(port, c.x, c.y, c.w, c.h, 0x030F);  // the operation is ignored
        EXPECT_EQ(lit(), c.expected);
    }
}

// The one-column check compares x with the x limit kept from the last set_pixel or line call, not
// with the port passed to fill_rect. Here set_pixel records limit 9, so the fill at x = 9 is
// skipped, while the fill at x = 319 is drawn.
TEST_F(DrawingTest, fill_rect_single_column_test_follows_the_last_line_port) {
    DrawPort narrow = full_port(1);
    narrow.x_limit = 9;
    set_pixel(narrow, 100, 0, 1);  // records x limit 9 without drawing
    fill_rect(full_port(1), 9, 0, 1, 1, 15);
    fill_rect(full_port(1), 319, 1, 1, 1, 15);
    EXPECT_EQ(lit(), (Points{{319, 1}}));
}

// A line case holds the two ends, the port's x and y limits and the exact set of pixels expected
// in colour 15.
struct LineCase {
    const char* name;
    int16_t x1, y1, x2, y2;
    int16_t x_limit, y_limit;
    Points expected;
};

// Both ends are plotted, and swapping them gives the same pixels. A line is clipped to the range 0
// to the limit on each axis. A segment that lies wholly outside, including one that only passes
// the corner, draws nothing, and so does a negative limit.
TEST_F(DrawingTest, draw_line_plots_and_clips) {
    const LineCase cases[] = {
        {"shallow", 0, 0, 3, 1, 319, 199, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"reversed ends draw the same", 3, 1, 0, 0, 319, 199, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"single point", 4, 4, 4, 4, 319, 199, {{4, 4}}},
        {"diagonal down-left", 3, 0, 0, 3, 319, 199, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
        {"vertical", 2, 0, 2, 2, 319, 199, {{2, 0}, {2, 1}, {2, 2}}},
        {"steep", 0, 0, 1, 3, 319, 199, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {"clipped on the left",
         -10,
         5,
         10,
         5,
         319,
         199,
         {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}},
        {"clipped on the right", 8, 0, 20, 0, 10, 10, {{8, 0}, {9, 0}, {10, 0}}},
        {"both ends outside",
         -2,
         -2,
         12,
         12,
         9,
         9,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}},
        {"both ends on one side", -5, 0, -1, 5, 319, 199, {}},
        {"above, clipped to row 0", 4, -4, 4, 1, 319, 199, {{4, 0}, {4, 1}}},
        {"crossing the corner outside", -5, 3, 3, -5, 9, 9, {}},
        {"negative limit draws nothing", 0, 0, 3, 0, -1, 199, {}},
    };
    // Clearing the page before each case means lit() sees only that case's pixels.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(page_memory(1), page_memory(1) + kPageSize, 0);
        DrawPort port = full_port(1);
        port.x_limit = c.x_limit;
        port.y_limit = c.y_limit;
        draw_line(port, c.x1, c.y1, c.x2, c.y2, 15);
        EXPECT_EQ(lit(), c.expected);
    }
}

TEST_F(DrawingTest, draw_line_clip_rounds_to_nearest) {
    // From (0, 0) to (20, 7) clipped at x = 10: y = 70 / 20 = 3.5 rounds up to 4.
    DrawPort port = full_port(1);
    port.x_limit = 10;
    draw_line(port, 0, 0, 20, 7, 15);
    Points points = lit();
    EXPECT_TRUE(points.count({10, 4}));
    // A shallow line plots one pixel per column, so x = 0 to 10 gives exactly 11 points.
    EXPECT_EQ(points.size(), 11u);
}

// These ends span the whole int16_t range, where differences no longer fit in 16 bits. The test
// requires only that the calls return and leave some pixels inside the page.
TEST_F(DrawingTest, draw_line_with_far_ends_stays_in_the_page) {
    DrawPort port = full_port(1);
    draw_line(port, -32768, -32768, 32767, 32767, 15);
    draw_line(port, 32767, -32768, -32768, 32767, 15);
    draw_line(port, 0, -32768, 1, 32767, 15);
    EXPECT_FALSE(lit().empty());
}

// With origin (100, 50), port x = 0 to 2 covers offsets 100 to 102 of row 50. XOR with 1 turns 0
// into 1, and turns the preset 0x0F into 0x0E.
TEST_F(DrawingTest, draw_line_xor_and_origin) {
    DrawPort port = full_port(1);
    port.x_origin = 100;
    port.y_origin = 50;
    page_memory(1)[50 * 320 + 101] = 0x0F;
    draw_line(port, 0, 0, 2, 0, 0x0301);
    EXPECT_EQ(page_memory(1)[50 * 320 + 100], 1);
    EXPECT_EQ(page_memory(1)[50 * 320 + 101], 0x0E);
    EXPECT_EQ(page_memory(1)[50 * 320 + 102], 1);
}

}  // namespace
