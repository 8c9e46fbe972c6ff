/*
 * Checks the emulated DOS conventional memory: the initial image and its chain of memory blocks,
 * first-fit allocation with splitting and merging of free neighbours, and resizing. It also covers
 * the DOS error codes for bad blocks and a damaged chain, and how far pointers map segments both
 * into the image and onto native host buffers.
 */
#include "dos/conventional_memory.h"

#include <gtest/gtest.h>

#include "support/program_exit.h"

namespace {

class ConventionalMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        catch_program_exits();
        init_conventional_memory();
    }
    // Each block header lies one paragraph below its data: the mark 'M' or 'Z' at offset 0, the
    // owner word at offset 1 and the size in paragraphs at offset 3.
    static uint8_t header_mark(uint16_t paragraph) { return far_pointer(paragraph, 0)[0]; }
    static uint16_t header_size(uint16_t paragraph) { return read_word(far_pointer(paragraph, 3)); }
    static uint16_t header_owner(uint16_t paragraph) {
        return read_word(far_pointer(paragraph, 1));
    }
};

TEST_F(ConventionalMemoryTest, initial_image_has_equipment_word_and_two_blocks) {
    EXPECT_EQ(read_word(conventional_memory() + 0x410), 0x0026);
    // The first block ends right where the last one begins: 0x019F + 1 + 0x3A1E = 0x3BBE, which is
    // marked 'Z' and is free with owner 0.
    EXPECT_EQ(header_mark(0x019F), 'M');
    EXPECT_EQ(header_owner(0x019F), 0x01A0);
    EXPECT_EQ(header_size(0x019F), 0x3A1E);
    EXPECT_EQ(header_mark(0x3BBE), 'Z');
    EXPECT_EQ(header_owner(0x3BBE), 0);
    EXPECT_EQ(header_size(0x3BBE), 0x6441);
}

TEST_F(ConventionalMemoryTest, asking_for_everything_reports_largest_free_block) {
    uint16_t segment = 0, largest = 0;
    // 0xFFFF paragraphs never fit, and the failure reports the largest free block.
    EXPECT_EQ(dos_allocate(0xFFFF, &segment, &largest), kDosNoMemory);
    EXPECT_EQ(largest, 0x6441);
}

TEST_F(ConventionalMemoryTest, whole_free_block_is_taken_without_split) {
    uint16_t segment = 0;
    // The data starts one paragraph after the header at 0x3BBE. Taking the exact size keeps the
    // 'Z' mark and only sets the owner.
    ASSERT_EQ(dos_allocate(0x6441, &segment, nullptr), kDosOk);
    EXPECT_EQ(segment, 0x3BBF);
    EXPECT_EQ(header_mark(0x3BBE), 'Z');
    EXPECT_EQ(header_owner(0x3BBE), 0x01A0);
}

TEST_F(ConventionalMemoryTest, first_fit_reuses_freed_block_and_splits_it) {
    uint16_t a = 0, b = 0, c = 0;
    ASSERT_EQ(dos_allocate(10, &a, nullptr), kDosOk);
    ASSERT_EQ(dos_allocate(10, &b, nullptr), kDosOk);
    EXPECT_EQ(a, 0x3BBF);
    // b follows a's 10 paragraphs and b's own header: 0x3BBF + 10 + 1 = 0x3BCA.
    EXPECT_EQ(b, 0x3BCA);
    ASSERT_EQ(dos_free(a), kDosOk);
    ASSERT_EQ(dos_allocate(4, &c, nullptr), kDosOk);
    EXPECT_EQ(c, 0x3BBF);
    // The 10-paragraph hole is split: 4 paragraphs for c, then a new free header at 0x3BBF + 4
    // with 10 - 4 - 1 = 5 paragraphs left.
    EXPECT_EQ(header_mark(0x3BC3), 'M');
    EXPECT_EQ(header_owner(0x3BC3), 0);
    EXPECT_EQ(header_size(0x3BC3), 5);
}

TEST_F(ConventionalMemoryTest, neighbouring_free_blocks_merge_during_the_scan) {
    uint16_t a = 0, b = 0, c = 0, d = 0;
    ASSERT_EQ(dos_allocate(10, &a, nullptr), kDosOk);
    ASSERT_EQ(dos_allocate(10, &b, nullptr), kDosOk);
    ASSERT_EQ(dos_allocate(10, &c, nullptr), kDosOk);
    dos_free(a);
    dos_free(b);
    // 21 = 10 + 1 + 10, so the request fits only in a and b's blocks and b's header merged into
    // one, done during the same first-fit scan.
    ASSERT_EQ(dos_allocate(21, &d, nullptr), kDosOk);
    EXPECT_EQ(d, a);
}

TEST_F(ConventionalMemoryTest, resize_grows_into_free_neighbour_and_shrinks_back) {
    uint16_t a = 0, b = 0, largest = 0;
    ASSERT_EQ(dos_allocate(10, &a, nullptr), kDosOk);
    ASSERT_EQ(dos_allocate(10, &b, nullptr), kDosOk);
    dos_free(b);
    // Growing from 10 to 15 paragraphs takes room from the freed block after a.
    EXPECT_EQ(dos_resize(a, 15, &largest), kDosOk);
    EXPECT_EQ(header_size(a - 1), 15);
    EXPECT_EQ(dos_resize(a, 5, &largest), kDosOk);
    EXPECT_EQ(header_size(a - 1), 5);
    // Shrinking back leaves free space right after a's 5 paragraphs. It is merged with the free
    // space up to the end, so it carries the 'Z' mark.
    EXPECT_EQ(header_mark(a + 5), 'Z');
    EXPECT_EQ(header_owner(a + 5), 0);
}

TEST_F(ConventionalMemoryTest, growing_the_last_block_fails_with_its_size) {
    uint16_t a = 0, largest = 0;
    ASSERT_EQ(dos_allocate(0x6441, &a, nullptr), kDosOk);
    // Nothing follows the last block, so largest reports its present size.
    EXPECT_EQ(dos_resize(a, 0x6442, &largest), kDosNoMemory);
    EXPECT_EQ(largest, 0x6441);
}

TEST_F(ConventionalMemoryTest, freeing_invalid_blocks_reports_error_9) {
    // Segment 0 and a segment with no valid header both give kDosBadBlock.
    EXPECT_EQ(dos_free(0), kDosBadBlock);
    EXPECT_EQ(dos_free(0x5000), kDosBadBlock);
    EXPECT_EQ(dos_resize(0x5000, 1, nullptr), kDosBadBlock);
}

TEST_F(ConventionalMemoryTest, damaged_chain_reports_error_7) {
    // Spoiling the mark of the last header makes the next allocation scan report the chain as
    // damaged.
    far_pointer(0x3BBE, 0)[0] = 'X';
    uint16_t segment = 0;
    EXPECT_EQ(dos_allocate(1, &segment, nullptr), kDosChainDamaged);
}

TEST_F(ConventionalMemoryTest, far_pointers_resolve_image_and_native_segments) {
    // Image segments map to segment * 16 bytes into the image.
    EXPECT_EQ(far_pointer(0xA000, 0), conventional_memory() + 0xA0000);
    static uint8_t native[0x30000];
    uint16_t low = segment_of(native);
    // A host buffer gets a segment at or above kNativeSegmentBase. Pointers 0x1000 bytes apart
    // share that segment and differ in offset, while a pointer 0x20000 bytes on maps to the next
    // segment with offset 0.
    uint16_t near = segment_of(native + 0x1000);
    EXPECT_GE(low, kNativeSegmentBase);
    EXPECT_EQ(near, low);
    EXPECT_EQ(offset_of(native + 0x1000), 0x1000);
    EXPECT_EQ(far_pointer(low, 0x10), native + 0x10);
    uint16_t far_seg = segment_of(native + 0x20000);
    EXPECT_EQ(far_seg, low + 1);
    EXPECT_EQ(offset_of(native + 0x20000), 0);
}

TEST_F(ConventionalMemoryTest, unused_native_segment_is_fatal) {
    try {
        // A native segment that no host buffer was given ends the program with status 2.
        far_pointer(0xCFFF, 0);
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.message, "segment CFFF is not in use");
    }
}

TEST_F(ConventionalMemoryTest, far_copy_copies_forwards_and_returns_source_end) {
    uint8_t* src = far_pointer(0x5000, 0);
    for (int i = 0; i < 8; ++i) src[i] = uint8_t(i + 1);
    // Source and destination overlap by one byte, so the forwards copy spreads the first value:
    // bytes 1 to 4 all become 1.
    uint8_t* end = far_copy(0x5000, 0, 0x5000, 1, 4);  // overlapping, forwards
    EXPECT_EQ(end, src + 4);
    EXPECT_EQ(src[1], 1);
    EXPECT_EQ(src[4], 1);
}

}  // namespace
