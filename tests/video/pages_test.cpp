/*
 * Tests the page layer. A bound page owns a 64 KB DOS block, and unbound pages alias video memory.
 * Each page keeps a graphics layer, the picture without text, and a text mask next to its pixels.
 * The tests cover allocation when memory is short, reading and writing rows by absolute offset,
 * copy_rect, replace_colour, show_page and dissolve_page. Dissolve timing is observed through the
 * pause and tick callbacks passed to set_driver_waits, which write into file-level globals.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "host/video.h"
#include "support/program_exit.h"
#include "video/graphics_driver.h"
#include "video/pages.h"
#include "video_test_support.h"

namespace {

class PagesTest : public VideoTest {};

TEST_F(PagesTest, unbound_pages_alias_the_screen) {
    EXPECT_EQ(page_memory(3), far_pointer(kVideoSegment, 0));
    // Page 3 and page 11 are both unbound, so they share the same screen pointer.
    EXPECT_EQ(page_memory(11), page_memory(3));
}

// The next allocation lands at least kPageParagraphs past the page, which shows the whole 64 KB
// block is reserved. Page 0 is the screen, so allocate_page(0) returns the video segment.
TEST_F(PagesTest, allocate_page_reserves_a_whole_64k_block) {
    uint16_t segment = allocate_page(1);
    ASSERT_NE(segment, 0);
    uint16_t next = 0;
    ASSERT_EQ(dos_allocate(1, &next, nullptr), kDosOk);
    EXPECT_GE(next, segment + kPageParagraphs);
    EXPECT_EQ(allocate_page(0), kVideoSegment);
}

// A request for 0xFFFF paragraphs fails but reports the largest free block. Taking all but 100
// paragraphs of it leaves too little for a page, and allocate_page returns 0.
TEST_F(PagesTest, allocate_page_returns_zero_when_memory_is_short) {
    uint16_t largest = 0, segment = 0;
    dos_allocate(0xFFFF, &segment, &largest);
    ASSERT_EQ(dos_allocate(largest - 100, &segment, nullptr), kDosOk);
    EXPECT_EQ(allocate_page(1), 0);
}

// The reported size must be one that DOS can actually allocate.
TEST_F(PagesTest, largest_free_block_reports_the_arena) {
    uint16_t largest = largest_free_block();
    uint16_t segment = 0;
    EXPECT_EQ(dos_allocate(largest, &segment, nullptr), kDosOk);
}

// Rebinding a page to a segment loads that memory's pixels into the graphics layer and clears the
// mask, since the new content holds no text.
TEST_F(PagesTest, set_page_segment_copies_pixels_into_the_layer_and_clears_the_mask) {
    uint16_t segment = allocate_page(2);
    far_pointer(segment, 0)[1234] = 77;
    page_text_mask(2)[1234] = 1;
    set_page_segment(2, segment);
    EXPECT_EQ(page_memory(2), far_pointer(segment, 0));
    EXPECT_EQ(page_graphics_layer(2)[1234], 77);
    EXPECT_EQ(page_text_mask(2)[1234], 0);
}

TEST_F(PagesTest, get_pixel_reads_absolute_offsets_whatever_the_ports_say) {
    bind_page(2);
    page_memory(2)[48005] = 9;
    // Offset 48005 is 150 * 320 + 5.
    EXPECT_EQ(get_pixel(2, 5, 150), 9);
    // Offsets wrap inside the page's 64 KB, which the page block owns.
    page_memory(2)[uint16_t(210 * 320 + 5)] = 4;
    EXPECT_EQ(get_pixel(2, 5, 210), 4);
}

TEST_F(PagesTest, slot_operations_check_their_slot_first) {
    reset_driver_slots();
    try {
        get_pixel(2, 0, 0);
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 2);
        // Status 2 and the message name slot 14, so the check happens before get_pixel touches any
        // page.
        EXPECT_EQ(e.message, "driver slot 14 called before its driver was loaded");
    }
}

TEST_F(PagesTest, write_pixel_row_rounds_odd_counts_up) {
    bind_page(1);
    const uint8_t data[4] = {1, 2, 3, 4};
    // The arguments here are page 1, x = 10, y = 1, so the row starts at offset 330. A count of 3
    // is rounded up to 4, which copies 1 to 4 into offsets 330 to 333 and leaves 334 at 0. The
    // graphics layer gets the same bytes.
    write_pixel_row(data, 1, 10, 1, 3);
    EXPECT_EQ(std::vector<uint8_t>(page_memory(1) + 330, page_memory(1) + 335),
              (std::vector<uint8_t>{1, 2, 3, 4, 0}));
    EXPECT_EQ(page_graphics_layer(1)[333], 4);
    // A count of 0xFFFF writes nothing, just like a count of 0, so offset 340 stays 0.
    write_pixel_row(data, 1, 20, 1, 0xFFFF);
    write_pixel_row(data, 1, 20, 1, 0);
    EXPECT_EQ(page_memory(1)[340], 0);
}

TEST_F(PagesTest, write_pixel_row_past_the_page_end_stays_in_the_page_block) {
    uint16_t segment = bind_page(1);
    uint8_t* next_header = far_pointer(uint16_t(segment + kPageParagraphs), 0);
    uint8_t header_before = next_header[0];
    std::vector<uint8_t> data(64, 5);
    // The start is 204 * 320 + 220 = 65500. Bytes 65500 to 65535 take 36 of the 64, and the other
    // 28 wrap to offsets 0 to 27. The memory header just past the page block must not change.
    write_pixel_row(data.data(), 1, 220, 204, 64);  // offsets 65500 .. 65535, then 0 .. 27
    EXPECT_EQ(page_memory(1)[65535], 5);
    EXPECT_EQ(page_memory(1)[27], 5);
    EXPECT_EQ(page_memory(1)[28], 0);
    EXPECT_EQ(next_header[0], header_before);
}

TEST_F(PagesTest, read_pixel_row_copies_from_the_offset) {
    bind_page(1);
    for (int i = 0; i < 5; ++i) page_memory(1)[640 + 7 + i] = uint8_t(i + 1);
    uint8_t out[5] = {};
    // Row 2, x = 7 is offset 647, the five bytes set above.
    read_pixel_row(out, 1, 7, 2, 5);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 5), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

TEST_F(PagesTest, copy_rect_copies_pixels_layer_and_mask_with_origins) {
    bind_page(1);
    bind_page(3);
    DrawPort from = full_port(1);
    from.x_origin = 10;
    DrawPort to = full_port(3);
    to.y_origin = 5;
    page_memory(1)[320 * 2 + 12] = 7;
    page_graphics_layer(1)[320 * 2 + 12] = 3;
    page_text_mask(1)[320 * 2 + 12] = 1;
    // The source point (2, 2) with x origin 10 is absolute (12, 2). The target (0, 0) with y
    // origin 5 is (0, 5). Pixel, layer and mask are all copied.
    copy_rect(from, 2, 2, 2, 2, to, 0, 0);
    EXPECT_EQ(page_memory(3)[320 * 5], 7);
    EXPECT_EQ(page_graphics_layer(3)[320 * 5], 3);
    EXPECT_EQ(page_text_mask(3)[320 * 5], 1);
    copy_rect(from, 0, 0, 0, 5, to, 0, 0);  // width 0: nothing
}

TEST_F(PagesTest, copy_rect_within_a_page_runs_forwards) {
    bind_page(1);
    DrawPort port = full_port(1);
    for (int i = 0; i < 4; ++i) page_memory(1)[i] = uint8_t(10 + i);
    // The copy runs forwards through an overlap one pixel to the right. Each read therefore sees
    // the byte just written, and 10 spreads over all five pixels.
    copy_rect(port, 0, 0, 4, 1, port, 1, 0);
    EXPECT_EQ(std::vector<uint8_t>(page_memory(1), page_memory(1) + 5),
              (std::vector<uint8_t>{10, 10, 10, 10, 10}));
}

// replace_colour changes matching page pixels everywhere. The layer changes only where the text
// mask is clear, so the layer under text keeps the colour it had.
TEST_F(PagesTest, replace_colour_keeps_the_layer_under_text) {
    bind_page(1);
    DrawPort port = full_port(1);
    port.x_origin = 1;
    page_memory(1)[1] = 4;  // a picture pixel
    page_graphics_layer(1)[1] = 4;
    page_memory(1)[2] = 4;  // a text pixel over colour 9
    page_graphics_layer(1)[2] = 9;
    page_text_mask(1)[2] = 1;
    page_memory(1)[3] = 5;
    replace_colour(port, 0, 0, 3, 1, 4, 6);
    EXPECT_EQ(page_memory(1)[1], 6);
    EXPECT_EQ(page_graphics_layer(1)[1], 6);
    EXPECT_EQ(page_memory(1)[2], 6);
    EXPECT_EQ(page_graphics_layer(1)[2], 9);
    EXPECT_EQ(page_memory(1)[3], 5);
}

// show_page copies pixels, layer and mask to page 0's three images and raises frame_changed.
TEST_F(PagesTest, show_page_copies_all_three_images_to_the_screen) {
    bind_page(1);
    std::memset(page_memory(1), 3, kPageSize);
    std::memset(page_graphics_layer(1), 2, kPageSize);
    page_text_mask(1)[100] = 1;
    show_page(1);
    EXPECT_EQ(page_memory(0)[63999], 3);
    EXPECT_EQ(page0_graphics_layer()[0], 2);
    EXPECT_EQ(page0_text_mask()[100], 1);
    EXPECT_TRUE(frame_changed());
}

// The callbacks passed to set_driver_waits capture nothing, so they reach the test's state through
// these globals.
int g_pauses;
std::vector<uint32_t> g_copied_at_pause;
int g_ticks;

// Counts screen pixels equal to 1, that is, pixels already copied from an all-ones page.
uint32_t pixels_copied() {
    uint32_t n = 0;
    for (int i = 0; i < kPageSize; ++i) n += page_memory(0)[i] == 1;
    return n;
}

// At speed 1 the dissolve pauses after every 8800 copied pixels. That is 7 pauses, at 8800 up to
// 61600, plus one tick. All 64000 pixels end up copied, each once.
TEST_F(PagesTest, dissolve_page_copies_every_pixel_once_and_pauses_by_speed) {
    bind_page(1);
    std::memset(page_memory(1), 1, kPageSize);
    std::memset(page_memory(0), 0, kPageSize);
    g_copied_at_pause.clear();
    g_ticks = 0;
    set_driver_waits([] { g_copied_at_pause.push_back(pixels_copied()); }, [] { ++g_ticks; });
    dissolve_page(1, 1);
    EXPECT_EQ(g_ticks, 1);
    std::vector<uint32_t> expected;
    for (uint32_t n = 8800; n < 64000; n += 8800) expected.push_back(n);
    EXPECT_EQ(g_copied_at_pause, expected);
    EXPECT_EQ(pixels_copied(), 64000u);
}

// At speed 0 no pause is called and the whole page is still copied. The page 0 call only ticks, so
// the two calls together give two ticks and no pauses.
TEST_F(PagesTest, dissolve_page_with_speed_zero_never_pauses_and_page_zero_only_waits) {
    bind_page(1);
    std::memset(page_memory(1), 1, kPageSize);
    g_pauses = 0;
    g_ticks = 0;
    set_driver_waits([] { ++g_pauses; }, [] { ++g_ticks; });
    dissolve_page(1, 0);
    EXPECT_EQ(g_pauses, 0);
    EXPECT_EQ(pixels_copied(), 64000u);
    dissolve_page(0, 3);
    EXPECT_EQ(g_ticks, 2);
    EXPECT_EQ(g_pauses, 0);
}

TEST_F(PagesTest, dissolve_order_follows_the_shift_register) {
    bind_page(1);
    std::memset(page_memory(1), 1, kPageSize);
    std::memset(page_memory(0), 0, kPageSize);
    // The pause callback throws, so the dissolve stops at its first pause and leaves the screen as
    // it was at that moment.
    set_driver_waits([] { throw 1; }, [] {});
    // Speed 8800 pauses after the first copied pixel: pixel g - 1 with g = 1.
    EXPECT_THROW(dissolve_page(1, 8800), int);
    // The first pixel of the sequence is offset 0, and it is the only one copied before the pause.
    EXPECT_EQ(page_memory(0)[0], 1);
    EXPECT_EQ(pixels_copied(), 1u);
}

}  // namespace
