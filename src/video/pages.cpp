/*
 * Maps the eight page numbers to pixel memory and implements the page slots. Each page's pixels
 * live in emulated memory at a segment; all pages start at the video segment, so their pixels
 * coincide with the screen until set_page_segment moves them. Pages 1 to 7 keep their graphics
 * layer and text mask in arrays here, while page 0 uses the presentation's. Page numbers are taken
 * modulo 8, writes go through page_store so layer and mask follow the pixels, and show_page and
 * dissolve_page move a page onto page 0.
 */
#include "video/pages.h"

#include <cstring>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "host/process.h"
#include "host/video.h"
#include "video/graphics_driver.h"
#include "video/graphics_slots.h"
#include "video/mouse_pointer.h"
#include "video/page_store.h"

namespace {

uint16_t g_segments[kPageCount] = {kVideoSegment, kVideoSegment, kVideoSegment, kVideoSegment,
                                   kVideoSegment, kVideoSegment, kVideoSegment, kVideoSegment};
// Filled on first use from the page's segment, replaced by set_page_segment and cleared by
// reset_pages.
uint8_t* g_pixels[kPageCount];
// Page 0's layer and mask belong to the presentation; pages 1 to 7 keep theirs here.
uint8_t g_layers[kPageCount - 1][kPageSize];
uint8_t g_masks[kPageCount - 1][kPageSize];

uint8_t* pixels_of(uint16_t page) {
    uint8_t*& p = g_pixels[page & 7];
    if (!p) p = far_pointer(g_segments[page & 7], 0);
    return p;
}

void copy_page_to_screen(const PageImages& from) {
    PageImages screen = page_images(0);
    // A page still on the screen segment is the screen itself.
    std::memmove(screen.pixels, from.pixels, kPageSize);
    std::memmove(screen.layer, from.layer, kPageSize);
    std::memmove(screen.mask, from.mask, kPageSize);
}

}  // namespace

PageImages page_images(uint16_t page) {
    page &= 7;
    if (page == 0) return {pixels_of(0), page0_graphics_layer(), page0_text_mask()};
    return {pixels_of(page), g_layers[page - 1], g_masks[page - 1]};
}

uint8_t* page_memory(uint16_t page) {
    return pixels_of(page);
}
uint8_t* page_graphics_layer(uint16_t page) {
    return page_images(page).layer;
}
uint8_t* page_text_mask(uint16_t page) {
    return page_images(page).mask;
}
uint16_t page_segment(uint16_t page) {
    return g_segments[page & 7];
}

uint16_t allocate_page(uint16_t page) {
    check_slot(graphics_slot::allocate_page);
    // Page 0 is never allocated; its current segment is returned.
    if ((page & 7) == 0) return g_segments[0];
    uint16_t segment = 0;
    // Asks for 4096 paragraphs, 64 KiB; failure returns 0. The segment is not recorded here: it
    // takes effect through set_page_segment.
    if (dos_allocate(kPageParagraphs, &segment, nullptr) != kDosOk) return 0;
    return segment;
}

uint16_t largest_free_block() {
    check_slot(graphics_slot::largest_free_block);
    uint16_t segment = 0, largest = 0;
    // A request for 0xFFFF paragraphs is expected to fail, giving the largest free block; success
    // is treated as fatal.
    if (dos_allocate(0xFFFF, &segment, &largest) == kDosOk) fatal_error("allocated 1 MB");
    return largest;
}

void set_page_segment(uint16_t page, uint16_t segment) {
    check_slot(graphics_slot::set_page_segment);
    page &= 7;
    g_segments[page] = segment;
    g_pixels[page] = far_pointer(segment, 0);
    PageImages images = page_images(page);
    // The pixels already at the new segment become the page's graphics layer and the mask is
    // cleared, so the page starts with no text pixels.
    std::memcpy(images.layer, images.pixels, kPageSize);
    std::memset(images.mask, 0, kPageSize);
}

uint8_t get_pixel(uint16_t page, int16_t x, int16_t y) {
    check_slot(graphics_slot::get_pixel);
    // page_offset wraps at 65,536, so any x and y read inside the page block.
    return pixels_of(page)[page_offset(x, y)];
}

void read_pixel_row(uint8_t* buffer, uint16_t page, int16_t x, int16_t y, uint16_t count) {
    check_slot(graphics_slot::read_pixel_row);
    const uint8_t* pixels = pixels_of(page);
    uint16_t offset = page_offset(x, y);
    for (uint16_t i = 0; i < count; ++i) buffer[i] = pixels[uint16_t(offset + i)];
}

void write_pixel_row(const uint8_t* data, uint16_t page, int16_t x, int16_t y, uint16_t count) {
    check_slot(graphics_slot::write_pixel_row);
    if (count == 0 || count == 0xFFFF) return;
    // The count is rounded up to even, e.g. 5 writes 6 bytes; 0 and 0xFFFF return before writing.
    uint32_t bytes = (uint32_t(count) + 1) & ~1u;
    PageImages images = page_images(page);
    uint16_t offset = page_offset(x, y);
    for (uint32_t i = 0; i < bytes; ++i) store_pixel(images, uint16_t(offset + i), data[i]);
    mark_frame_changed();
}

void copy_rect(const DrawPort& source, int16_t x, int16_t y, uint16_t width, uint16_t height,
               const DrawPort& target, int16_t target_x, int16_t target_y) {
    check_slot(graphics_slot::copy_rect);
    // A zero width returns before anything is marked changed; a zero height still marks the frame.
    if (width == 0) return;
    PageImages from = page_images(source.page);
    PageImages to = page_images(target.page);
    int32_t sx = x + source.x_origin, sy = y + source.y_origin;
    int32_t tx = target_x + target.x_origin, ty = target_y + target.y_origin;
    for (uint32_t row = 0; row < height; ++row) {
        // Rows go top to bottom and columns left to right with no clipping, so an overlapping copy
        // on one page follows that order.
        uint16_t from_offset = page_offset(sx, sy + int32_t(row));
        uint16_t to_offset = page_offset(tx, ty + int32_t(row));
        for (uint32_t i = 0; i < width; ++i)
            copy_pixel(from, uint16_t(from_offset + i), to, uint16_t(to_offset + i));
    }
    mark_frame_changed();
}

void replace_colour(const DrawPort& port, int16_t x, int16_t y, uint16_t width, uint16_t height,
                    uint8_t old_colour, uint8_t new_colour) {
    check_slot(graphics_slot::replace_colour);
    PageImages images = page_images(port.page);
    int32_t ax = x + port.x_origin, ay = y + port.y_origin;
    for (uint32_t row = 0; row < height; ++row) {
        uint16_t offset = page_offset(ax, ay + int32_t(row));
        for (uint32_t i = 0; i < width; ++i) {
            uint16_t o = uint16_t(offset + i);
            if (images.pixels[o] != old_colour) continue;
            images.pixels[o] = new_colour;
            // Pixels with a set mask keep their layer, which still holds the picture colour under
            // the letter.
            if (o < kPageSize && images.mask[o] == 0) images.layer[o] = new_colour;
        }
    }
    mark_frame_changed();
}

void show_page(uint16_t page) {
    check_slot(graphics_slot::show_page);
    // Page 0 is already the screen; otherwise the pointer is painted into the page so it appears
    // once the page is copied.
    if ((page & 7) == 0) return;
    draw_pointer_into_page(page);
    copy_page_to_screen(page_images(page));
    mark_frame_changed();
}

void dissolve_page(uint16_t page, uint16_t speed) {
    check_slot(graphics_slot::dissolve_page);
    // The BIOS tick wait happens even when page 0 makes the dissolve return at once.
    wait_for_bios_tick();
    if ((page & 7) == 0) return;
    PageImages from = page_images(page);
    PageImages screen = page_images(0);
    // Example: speed 100 gives a retrace wait every 88 pixels; speeds above 8800 give 1; speed 0
    // never waits.
    uint32_t pause_every = speed ? (8800u / speed ? 8800u / speed : 1u) : 0;
    uint32_t copied = 0;
    uint16_t g = 1;
    do {
        if (g <= kPageSize) {
            copy_pixel(from, uint16_t(g - 1), screen, uint16_t(g - 1));
            ++copied;
            if (pause_every && copied % pause_every == 0) {
                mark_frame_changed();
                wait_for_retrace();
            }
        }
        // A 16-bit Galois shift register with taps 0xB400 passes through all 65,535 non-zero
        // values before returning to 1; values 1 to 64000 map to offsets 0 to 63999, so each
        // visible pixel is copied once, in scattered order.
        g = uint16_t((g >> 1) ^ ((g & 1) ? 0xB400 : 0));
    } while (g != 1);
    mark_frame_changed();
}

void reset_pages() {
    for (int p = 0; p < kPageCount; ++p) {
        g_segments[p] = kVideoSegment;
        g_pixels[p] = nullptr;
    }
    // Clears every layer and mask so no page keeps text pixels or a graphics layer from before.
    std::memset(g_layers, 0, sizeof g_layers);
    std::memset(g_masks, 0, sizeof g_masks);
    std::memset(page0_graphics_layer(), 0, kPageSize);
    std::memset(page0_text_mask(), 0, kPageSize);
}
