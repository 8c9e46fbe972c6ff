/*
 * Builds and draws sprites in one heap carved from the emulated conventional memory.
 * begin_sprite_heap claims the largest free block. Each sprite is then made by begin_sprite, one
 * add_sprite_row per row and end_sprite, which moves g_heap.current on to the next paragraph;
 * end_sprite_heap shrinks the block to what was used. Once a sprite no longer fits, close_heap
 * reduces the room to zero, so every later sprite fails with 0. Drawing walks the row records in a
 * sprite's segment, optionally clipped to a DrawPort, and never stores colour 0.
 */
#include "video/sprites.h"

#include <algorithm>
#include <vector>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "host/process.h"
#include "host/video.h"
#include "video/graphics_slots.h"
#include "video/page_store.h"

namespace {

// The segments here are paragraph numbers, so current - start is the number of paragraphs used so
// far.
struct SpriteHeap {
    uint16_t start = 0;    // the arena block; 0 when there is none
    uint16_t end = 0;      // first segment past the usable room
    uint16_t current = 0;  // segment of the sprite being built (or the next one)
    uint16_t offset = 0;   // bytes of the sprite being built
    bool building = false;
};

SpriteHeap g_heap;

// Returns the bytes left from current to end, capped at 4095 paragraphs so that offsets inside one
// sprite fit in 16 bits: 5000 paragraphs left gives 65520, not 80000.
uint32_t room() {
    if (g_heap.end <= g_heap.current) return 0;
    return std::min<uint32_t>(g_heap.end - g_heap.current, 4095) * 16;
}

// Makes room() return 0 from now on, so a heap that overflowed once takes no further sprites.
void close_heap() {
    g_heap.end = g_heap.current;
}

}  // namespace

void begin_sprite_heap() {
    check_slot(graphics_slot::largest_free_block);
    check_slot(graphics_slot::begin_sprite_heap);
    g_heap = SpriteHeap{};
    uint16_t segment = 0, largest = 0;
    // A request for 0xFFFF paragraphs is expected to fail, and its failure reports the largest
    // free block. A success is treated as fatal.
    if (dos_allocate(0xFFFF, &segment, &largest) == kDosOk) fatal_error("allocated 1 MB");
    // With no free block or a failed allocation, start stays 0 and the heap has no room, so every
    // begin_sprite returns 0.
    if (largest == 0 || dos_allocate(largest, &segment, nullptr) != kDosOk) return;
    g_heap.start = g_heap.current = segment;
    g_heap.end = uint16_t(segment + largest);
}

uint16_t end_sprite_heap() {
    check_slot(graphics_slot::end_sprite_heap);
    uint16_t start = g_heap.start;
    // Paragraphs used so far, since every finished sprite advanced current by whole paragraphs.
    uint16_t used = uint16_t(g_heap.current - g_heap.start);
    g_heap = SpriteHeap{};
    if (start == 0) return 0;
    // A heap that took no sprite is freed rather than resized to 0. Either way the state is
    // already cleared, so a failure also leaves no heap.
    uint16_t result = used ? dos_resize(start, used, nullptr) : dos_free(start);
    return result == kDosOk ? start : 0;
}

uint16_t begin_sprite(uint16_t width, uint16_t height) {
    check_slot(graphics_slot::begin_sprite);
    g_heap.building = false;
    // Four bytes are needed for the width and height words.
    if (room() < 4) {
        close_heap();
        return 0;
    }
    uint8_t* header = far_pointer(g_heap.current, 0);
    write_word(header, width);
    write_word(header + 2, height);
    // The first row record follows the 4-byte header.
    g_heap.offset = 4;
    g_heap.building = true;
    return g_heap.current;
}

uint16_t add_sprite_row(const uint8_t* pixels) {
    check_slot(graphics_slot::add_sprite_row);
    if (!g_heap.building) return 0;
    uint8_t* sprite = far_pointer(g_heap.current, 0);
    uint16_t width = read_word(sprite);
    // The worst case must fit, a full row plus its 4-byte record header, even if the row turns out
    // to be transparent. When it does not fit, the stored height drops by one so that it counts
    // only stored rows: a height-10 sprite with room for 6 rows ends with height 6 after 4 refused
    // rows.
    if (uint32_t(g_heap.offset) + width + 4 > room()) {
        write_word(sprite + 2, uint16_t(read_word(sprite + 2) - 1));
        close_heap();
        return 0;
    }
    // Leading zeros become the skip and trailing zeros are dropped. For width 6 and pixels 0 0 5 7
    // 0 0 this gives skip 2 and count 2; an all-zero row gives count 0 and skip equal to width.
    uint16_t skip = 0;
    while (skip < width && pixels[skip] == 0) ++skip;
    uint16_t count = 0;
    if (skip < width) {
        uint16_t end = width;
        while (pixels[end - 1] == 0) --end;
        count = uint16_t(end - skip);
    }
    uint8_t* record = sprite + g_heap.offset;
    write_word(record, count);
    write_word(record + 2, skip);
    std::copy(pixels + skip, pixels + skip + count, record + 4);
    g_heap.offset = uint16_t(g_heap.offset + count + 4);
    return g_heap.current;
}

uint16_t end_sprite() {
    check_slot(graphics_slot::end_sprite);
    if (!g_heap.building) return 0;
    uint16_t sprite = g_heap.current;
    // Rounds the sprite up to whole paragraphs so that the next sprite starts at offset 0 of its
    // own segment: 11 bytes take 1 paragraph and 17 take 2.
    g_heap.current = uint16_t(g_heap.current + (g_heap.offset + 15) / 16);
    g_heap.offset = 0;
    g_heap.building = false;
    return sprite;
}

uint16_t capture_sprite(int16_t page, int16_t x, int16_t y, uint16_t width, uint16_t height) {
    check_slot(graphics_slot::capture_sprite);
    // Page 0 stays 0, and page -3 becomes page 3.
    uint16_t p = uint16_t(page <= 0 ? -page : page);
    if (begin_sprite(width, height) == 0) return 0;
    const uint8_t* pixels = page_images(p).pixels;
    std::vector<uint8_t> row(width);
    for (uint32_t r = 0; r < height; ++r) {
        uint16_t offset = page_offset(x, y + int32_t(r));
        // The uint16_t cast wraps the index to 16 bits.
        for (uint32_t i = 0; i < width; ++i) row[i] = pixels[uint16_t(offset + i)];
        // Rows go through add_sprite_row, so trimming and the height cut when room runs out apply
        // here too; its return value is not checked.
        add_sprite_row(row.data());
    }
    return end_sprite();
}

uint16_t sprite_width(uint16_t sprite) {
    return sprite ? read_word(far_pointer(sprite, 0)) : 0;
}
uint16_t sprite_height(uint16_t sprite) {
    return sprite ? read_word(far_pointer(sprite, 0) + 2) : 0;
}

SpriteRect draw_sprite_on(const DrawPort& port, int32_t x, int32_t y, uint16_t sprite, bool clip) {
    SpriteRect none{0, 0, 0, 0};
    if (sprite == 0) return none;
    const uint8_t* data = far_pointer(sprite, 0);
    int32_t width = read_word(data), height = read_word(data + 2);
    if (width == 0 || height == 0) return none;
    // Rows or columns removed at each side. Without clip they all stay 0 and the whole sprite is
    // drawn.
    int32_t top_cut = 0, bottom_cut = 0, left_cut = 0, right_cut = 0;
    if (clip) {
        if (y < 0) {
            top_cut = -y;
            if (top_cut >= height) return none;
        }
        // The limits are the last visible row and column in port coordinates. A negative limit, or
        // a start beyond the limit, draws nothing.
        if (port.y_limit < 0 || port.y_limit < y) return none;
        // Rows past y_limit are cut: height 10 at y 95 with y_limit 99 gives 10 + 95 - 99 - 1 = 5
        // cut rows, leaving rows 95 to 99.
        bottom_cut = std::max<int32_t>(0, height + y - port.y_limit - 1);
        if (x < 0) {
            left_cut = -x;
            if (left_cut >= width) return none;
        }
        if (port.x_limit < 0 || port.x_limit < x) return none;
        right_cut = std::max<int32_t>(0, width + x - port.x_limit - 1);
    }
    PageImages page = page_images(port.page);
    uint16_t at = 4;  // offsets stay inside the sprite's segment
    // Row records vary in length, so the cut top rows can only be passed over by adding 4 + count
    // for each one.
    for (int32_t r = 0; r < top_cut; ++r) at = uint16_t(at + 4 + read_word(data + at));
    int32_t last_column = width - right_cut - 1;
    for (int32_t r = top_cut; r < height - bottom_cut; ++r) {
        uint16_t count = read_word(data + at);
        uint16_t skip = read_word(data + uint16_t(at + 2));
        uint16_t pixels = uint16_t(at + 4);
        uint16_t row = page_offset(x + port.x_origin, y + r + port.y_origin);
        // The drawn columns are the row's stored span intersected with the uncut columns. When the
        // span ends before left_cut, the loop does nothing.
        int32_t from = std::max<int32_t>(skip, left_cut);
        int32_t to = std::min<int32_t>(int32_t(skip) + count - 1, last_column);
        for (int32_t c = from; c <= to; ++c) {
            uint8_t v = data[uint16_t(pixels + c - skip)];
            // Colour 0 inside the stored span is still transparent.
            if (v) store_pixel(page, uint16_t(row + c), v);
        }
        at = uint16_t(at + 4 + count);
    }
    // This is called even when no pixel was stored.
    mark_frame_changed();
    int32_t drawn_height = height - top_cut - bottom_cut;
    int32_t drawn_width = width - left_cut - right_cut;
    // The top and bottom cuts can together cover the whole height, for instance with y negative
    // and a small y_limit. An all-zero rectangle is then returned.
    if (drawn_height <= 0 || drawn_width <= 0) return none;
    // The rectangle starts at the first uncut row and column, in port coordinates without the
    // origin added.
    return SpriteRect{int16_t(x + left_cut), int16_t(y + top_cut), int16_t(drawn_width),
                      int16_t(drawn_height)};
}

void draw_sprite(const DrawPort& port, int16_t x, int16_t y, uint16_t sprite) {
    check_slot(graphics_slot::draw_sprite);
    // The drawn rectangle is discarded here; draw_sprite_clipped returns it.
    draw_sprite_on(port, x, y, sprite, false);
}

SpriteRect draw_sprite_clipped(const DrawPort& port, int16_t x, int16_t y, uint16_t sprite) {
    check_slot(graphics_slot::draw_sprite_clipped);
    return draw_sprite_on(port, x, y, sprite, true);
}

void reset_sprite_heap() {
    g_heap = SpriteHeap{};
}
