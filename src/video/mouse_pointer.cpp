/*
 * Paints the software pointer sprite into a page after saving the pixels, layer and mask beneath
 * it, and later puts them back. There is a single saved background: each draw_pointer overwrites
 * it, and restore_background writes it into page 0. The pointer is painted only while it has a
 * shape and is shown. pointer_moved, the host's motion hook, restores and repaints on page 0,
 * while move_pointer only records the position and warps the system pointer.
 */
#include "video/mouse_pointer.h"

#include <algorithm>

#include "host/input.h"
#include "host/video.h"
#include "video/page_store.h"
#include "video/sprites.h"

namespace {

// The saved background covers the whole screen, so a shape of any size is
// put back completely.
struct SavedBackground {
    bool saved = false;
    // The saved rectangle in screen coordinates; the arrays hold its pixels row after row.
    int32_t x = 0, y = 0, columns = 0, rows = 0;
    uint8_t pixels[kPageSize];
    uint8_t layer[kPageSize];
    uint8_t mask[kPageSize];
};

struct Pointer {
    bool shown = false;
    // The hot spot is subtracted from the position to find the sprite's top-left corner.
    int16_t hot_x = 0, hot_y = 0;
    // Shape 0 means no pointer: show, hide and drawing into a page do nothing.
    uint16_t shape = 0;
    int16_t x = 0, y = 0;
};

Pointer g_pointer;
SavedBackground g_background;

// The visible part [start, start + count) of an extent of `size` at `at`.
bool visible_span(int32_t at, int32_t size, int32_t screen, int32_t* start, int32_t* count) {
    if (at < 0) {
        if (-at >= size) return false;
        *start = 0;
        *count = size + at;
    } else {
        if (at >= screen) return false;
        *start = at;
        *count = std::min(size, screen - at);
    }
    return *count > 0;
}

void draw_pointer(uint16_t page) {
    uint16_t shape = g_pointer.shape;
    int32_t px = g_pointer.x - g_pointer.hot_x, py = g_pointer.y - g_pointer.hot_y;
    SavedBackground& b = g_background;
    // Cleared first, so a pointer entirely off the screen leaves nothing to restore.
    b.saved = false;
    if (!visible_span(px, sprite_width(shape), kPageWidth, &b.x, &b.columns) ||
        !visible_span(py, sprite_height(shape), kPageHeight, &b.y, &b.rows))
        return;
    PageImages images = page_images(page);
    int32_t i = 0;
    for (int32_t r = 0; r < b.rows; ++r) {
        for (int32_t c = 0; c < b.columns; ++c, ++i) {
            uint16_t o = page_offset(b.x + c, b.y + r);
            b.pixels[i] = images.pixels[o];
            b.layer[i] = images.layer[o];
            b.mask[i] = images.mask[o];
        }
    }
    b.saved = true;
    DrawPort screen{page, 0, 0, kPageWidth - 1, kPageHeight - 1, 0, 0, 0, 0};
    draw_sprite_on(screen, px, py, shape, true);
}

void restore_background() {
    SavedBackground& b = g_background;
    if (!b.saved) return;
    // The saved pixels go back to page 0 whatever page they came from; show_page copies that page
    // to the screen just after the pointer is drawn into it.
    PageImages screen = page_images(0);
    int32_t i = 0;
    for (int32_t r = 0; r < b.rows; ++r) {
        for (int32_t c = 0; c < b.columns; ++c, ++i) {
            uint16_t o = page_offset(b.x + c, b.y + r);
            screen.pixels[o] = b.pixels[i];
            screen.layer[o] = b.layer[i];
            screen.mask[o] = b.mask[i];
        }
    }
    mark_frame_changed();
    b.saved = false;
}

}  // namespace

void set_pointer_shape(int16_t hot_x, int16_t hot_y, uint16_t sprite) {
    g_pointer.hot_x = hot_x;
    g_pointer.hot_y = hot_y;
    g_pointer.shape = sprite;
}

void show_pointer() {
    if (!g_pointer.shape || g_pointer.shown) return;
    draw_pointer(0);
    g_pointer.shown = true;
}

void hide_pointer() {
    if (!g_pointer.shape || !g_pointer.shown) return;
    // Cleared before restoring, so a motion hook arriving now no longer redraws.
    g_pointer.shown = false;
    restore_background();
}

void move_pointer(int16_t x, int16_t y) {
    g_pointer.x = x;
    g_pointer.y = y;
    // Only the system pointer moves; the painted pointer stays until the next pointer_moved or
    // draw.
    if (mouse_present()) warp_pointer(x, y);
}

bool pointer_shown() {
    return g_pointer.shown;
}

void pointer_moved(int16_t x, int16_t y) {
    g_pointer.x = x;
    g_pointer.y = y;
    if (!g_pointer.shown) return;
    // Restoring first means the new background is saved from a page without the old pointer image.
    restore_background();
    draw_pointer(0);
}

void draw_pointer_into_page(uint16_t page) {
    if (g_pointer.shown && g_pointer.shape) draw_pointer(page);
}

void reset_pointer() {
    g_pointer = Pointer{};
    g_background.saved = false;
}
