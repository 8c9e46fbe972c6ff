/*
 * Tests the sprite heap and the mouse pointer drawn from sprites. Sprites are built row by row
 * between begin_sprite and end_sprite in a heap opened with begin_sprite_heap; each is a
 * paragraph-aligned block named by its segment and is drawn into a page through a DrawPort,
 * optionally clipped. The pointer tests draw a 16 by 16 sprite of colour 12 over page 0 filled
 * with 3, so any 12 left after hiding is a trail.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dos/conventional_memory.h"
#include "video/mouse_pointer.h"
#include "video/pages.h"
#include "video/sprites.h"
#include "video_test_support.h"

namespace {

class SpritesTest : public VideoTest {
  protected:
    void SetUp() override {
        VideoTest::SetUp();
        bind_page(1);
        begin_sprite_heap();
    }
    static std::vector<uint8_t> bytes(uint16_t segment, size_t n) {
        // A sprite is read as raw bytes from offset 0 of its segment.
        const uint8_t* p = far_pointer(segment, 0);
        return {p, p + n};
    }
    uint16_t make_sprite(uint16_t width, const std::vector<std::vector<uint8_t>>& rows) {
        // begin_sprite returns the segment the sprite will occupy, and end_sprite must return the
        // same one.
        uint16_t s = begin_sprite(width, uint16_t(rows.size()));
        for (const auto& r : rows) add_sprite_row(r.data());
        EXPECT_EQ(end_sprite(), s);
        return s;
    }
};

TEST_F(SpritesTest, rows_encode_the_run_between_the_outer_non_zero_pixels) {
    uint16_t s = make_sprite(6, {{0, 0, 5, 0, 7, 0}, {0, 0, 0, 0, 0, 0}});
    // After the width and height words, each row holds the length of the run between its outermost
    // non-zero pixels, the run's start column and its pixels, with inner zeros kept; an all-zero
    // row has length 0 and start 6, the width.
    EXPECT_EQ(bytes(s, 4 + 7 + 4),
              (std::vector<uint8_t>{6, 0, 2, 0, 3, 0, 2, 0, 5, 0, 7, 0, 0, 6, 0}));
}

TEST_F(SpritesTest, sprites_are_paragraph_aligned) {
    // 15 bytes round up to one 16-byte paragraph, so the next sprite starts one segment later.
    uint16_t a = make_sprite(2, {{1, 2}, {0, 3}});  // 4 + 6 + 5 = 15 bytes
    uint16_t b = make_sprite(1, {{9}});
    EXPECT_EQ(b, a + 1);
}

TEST_F(SpritesTest, end_sprite_heap_shrinks_to_what_was_used) {
    uint16_t start = make_sprite(40, {std::vector<uint8_t>(40, 1)});  // 48 bytes: 3 paragraphs
    EXPECT_EQ(end_sprite_heap(), start);
    uint16_t next = 0;
    ASSERT_EQ(dos_allocate(1, &next, nullptr), kDosOk);
    EXPECT_EQ(next, start + 4);  // 3 paragraphs + the next block's header
}

TEST_F(SpritesTest, end_sprite_heap_with_nothing_built_frees_the_block) {
    uint16_t start = begin_sprite(1, 1);  // a header alone uses no paragraph
    EXPECT_EQ(end_sprite_heap(), start);
    uint16_t segment = 0;
    ASSERT_EQ(dos_allocate(1, &segment, nullptr), kDosOk);
    // The freed block is handed out again from its first paragraph.
    EXPECT_EQ(segment, start);
}

TEST_F(SpritesTest, an_exhausted_heap_drops_the_row_and_closes) {
    uint16_t largest = 0, segment = 0;
    end_sprite_heap();
    // This request only serves to learn the largest free block, so the next allocation leaves
    // exactly three paragraphs free.
    dos_allocate(0xFFFF, &segment, &largest);
    ASSERT_EQ(dos_allocate(uint16_t(largest - 3), &segment, nullptr), kDosOk);
    begin_sprite_heap();  // 2 paragraphs: room for 32 bytes
    uint16_t s = begin_sprite(10, 3);
    ASSERT_NE(s, 0);
    std::vector<uint8_t> row(10, 1);
    EXPECT_EQ(add_sprite_row(row.data()), s);  // 4 + 14 = 18 bytes
    EXPECT_EQ(add_sprite_row(row.data()), s);  // 18 + 14 = 32: just fits
    EXPECT_EQ(add_sprite_row(row.data()), 0);  // 32 + 14 does not
    // The row that does not fit is dropped and the sprite keeps the two that did, so its height
    // becomes 2.
    EXPECT_EQ(sprite_height(s), 2);
    end_sprite();
    // After a row has failed the heap is closed, so even a one-pixel sprite cannot start.
    EXPECT_EQ(begin_sprite(1, 1), 0);
}

TEST_F(SpritesTest, capture_sprite_reads_a_page_rectangle) {
    page_memory(1)[320 * 5 + 7] = 4;
    page_memory(1)[320 * 6 + 8] = 6;
    // -1 here captures from page 1, bound in SetUp, a 2 by 2 rectangle at column 7, row 5.
    uint16_t s = capture_sprite(-1, 7, 5, 2, 2);
    ASSERT_NE(s, 0);
    std::memset(page_memory(1), 0, kPageSize);
    // On a cleared page the captured pixels reappear at the same offsets inside the rectangle, and
    // the zero pixel is not drawn.
    draw_sprite(full_port(1), 100, 100, s);
    EXPECT_EQ(page_memory(1)[320 * 100 + 100], 4);
    EXPECT_EQ(page_memory(1)[320 * 101 + 101], 6);
    EXPECT_EQ(page_memory(1)[320 * 100 + 101], 0);
}

TEST_F(SpritesTest, drawing_keeps_pixels_under_transparent_ones) {
    uint16_t s = make_sprite(3, {{1, 0, 2}});
    std::memset(page_memory(1), 9, kPageSize);
    page_text_mask(1)[0] = 1;
    DrawPort port = full_port(1);
    draw_sprite(port, 0, 0, s);
    EXPECT_EQ(page_memory(1)[0], 1);
    // An opaque sprite pixel clears the text mask at that spot and goes into the graphics layer as
    // well as page memory.
    EXPECT_EQ(page_text_mask(1)[0], 0);
    EXPECT_EQ(page_graphics_layer(1)[0], 1);
    EXPECT_EQ(page_memory(1)[1], 9);
    EXPECT_EQ(page_memory(1)[2], 2);
}

TEST_F(SpritesTest, draw_sprite_clipped_cuts_and_reports_the_drawn_rectangle) {
    uint16_t s = make_sprite(4, {{1, 2, 3, 4}, {5, 6, 7, 8}});
    DrawPort port = full_port(1);
    // Port column 0 is page column 10, so x -1 is page column 9, which is cut off; the reported
    // rectangle starts at port column 0 and is 3 wide.
    port.x_origin = 10;
    SpriteRect r = draw_sprite_clipped(port, -1, 3, s);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 3);
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 2);
    EXPECT_EQ(page_memory(1)[320 * 3 + 9], 0);
    EXPECT_EQ(page_memory(1)[320 * 3 + 10], 2);
    EXPECT_EQ(page_memory(1)[320 * 4 + 12], 8);

    port.y_limit = 4;
    port.x_limit = 20;
    // The limits are inclusive: columns 18 to 20 and only row 4 are drawn, so page row 5, column
    // 30 stays untouched.
    r = draw_sprite_clipped(port, 18, 4, s);  // right 1 column and bottom row cut
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 1);
    EXPECT_EQ(page_memory(1)[320 * 5 + 30], 0);
    // A sprite wholly above the port reports zero width; one wholly right of x_limit reports zero
    // height.
    r = draw_sprite_clipped(port, 0, -2, s);
    EXPECT_EQ(r.width, 0);
    r = draw_sprite_clipped(port, 21, 0, s);
    EXPECT_EQ(r.height, 0);
}

class PointerTest : public SpritesTest {
  protected:
    void SetUp() override {
        SpritesTest::SetUp();
        std::vector<std::vector<uint8_t>> rows(16, std::vector<uint8_t>(16, 12));
        shape = make_sprite(16, rows);
        std::memset(page_memory(0), 3, kPageSize);
    }
    uint16_t shape = 0;
};

TEST_F(PointerTest, show_draws_at_the_hot_spot_and_hide_restores_once) {
    show_pointer();  // no shape yet: nothing
    EXPECT_FALSE(pointer_shown());
    set_pointer_shape(2, 1, shape);
    move_pointer(10, 10);
    show_pointer();
    EXPECT_TRUE(pointer_shown());
    // Hot spot (2, 1) at (10, 10) puts the shape's top-left at column 8, row 9, while column 7
    // keeps the background.
    EXPECT_EQ(page_memory(0)[320 * 9 + 8], 12);
    EXPECT_EQ(page_memory(0)[320 * 9 + 7], 3);
    hide_pointer();
    EXPECT_EQ(page_memory(0)[320 * 9 + 8], 3);
    // The second hide must not restore again, or it would overwrite this later change.
    page_memory(0)[320 * 9 + 8] = 5;
    hide_pointer();
    EXPECT_EQ(page_memory(0)[320 * 9 + 8], 5);
}

TEST_F(PointerTest, motion_moves_a_shown_pointer) {
    set_pointer_shape(0, 0, shape);
    show_pointer();
    // pointer_moved erases the old image and draws at the new place; move_pointer below changes
    // the position only.
    pointer_moved(100, 50);
    EXPECT_EQ(page_memory(0)[0], 3);
    EXPECT_EQ(page_memory(0)[320 * 50 + 100], 12);
    move_pointer(0, 0);  // not redrawn
    EXPECT_EQ(page_memory(0)[320 * 50 + 100], 12);
}

TEST_F(PointerTest, pointer_near_the_corner_saves_what_is_visible) {
    set_pointer_shape(0, 0, shape);
    // At (318, 198) only a 2 by 2 corner of the shape is on the page, so only that part is saved
    // and restored.
    move_pointer(318, 198);
    show_pointer();
    EXPECT_EQ(page_memory(0)[63999], 12);
    hide_pointer();
    EXPECT_EQ(page_memory(0)[63999], 3);
    EXPECT_EQ(page_memory(0)[0], 3);  // nothing wrapped into row 0
}

TEST_F(PointerTest, a_large_shape_leaves_no_trail) {
    std::vector<std::vector<uint8_t>> rows(40, std::vector<uint8_t>(40, 12));
    set_pointer_shape(0, 0, make_sprite(40, rows));  // 1600 pixels, beyond 512
    move_pointer(50, 50);
    show_pointer();
    pointer_moved(200, 100);
    hide_pointer();
    // Every byte must be 3 again, so the whole shape's background is saved and restored, on motion
    // and on hide.
    for (int i = 0; i < kPageSize; ++i) ASSERT_EQ(page_memory(0)[i], 3) << i;
}

TEST_F(PointerTest, show_page_draws_the_pointer_into_the_source_page) {
    set_pointer_shape(0, 0, shape);
    move_pointer(20, 20);
    show_pointer();
    std::memset(page_memory(1), 7, kPageSize);
    // After show_page both page 1 and page 0 hold the pointer, and hiding restores page 1's colour
    // 7 on page 0.
    show_page(1);
    EXPECT_EQ(page_memory(1)[320 * 20 + 20], 12);
    EXPECT_EQ(page_memory(0)[320 * 20 + 20], 12);
    hide_pointer();
    EXPECT_EQ(page_memory(0)[320 * 20 + 20], 7);
}

}  // namespace
