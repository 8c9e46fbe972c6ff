/*
 * Supplies the drawn pieces for the upheaval hooks: a mission menu that sets the disabled-line
 * mask and the advisor before the message box, the opening of a city's screen, and the nuclear
 * blast animation. Both animations capture sprites from a picture loaded into page 3 into a
 * temporary sprite heap, play them with fixed tick waits, and then release the heap. The blast
 * draws over the screen saved on page 1, so each frame erases the last. The ceremony redraws the
 * whole hill picture at every step and stops early on a key or a mouse click.
 */
#include "game/cities/upheaval_screen.h"

#include <string>

#include "game/cities/city_screen.h"
#include "game/cities/city_view_screen.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/ui/main_screen.h"
#include "game/ui/map_view.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "game/units/upheaval_links.h"
#include "host/input.h"
#include "video/pages.h"
#include "video/picture_files.h"
#include "video/sprites.h"

namespace game {

namespace {

constexpr uint16_t kSavedPage = 1;  // save_screen keeps the screen here
constexpr uint16_t kSheetPage = 3;

constexpr int16_t kBlastFrames = 28;
constexpr int16_t kBlastPerRow = 7;
constexpr int16_t kBlastPitch = 45;
constexpr int16_t kBlastSize = 44;
constexpr int16_t kBlastShown = 35;
constexpr int16_t kBlastRepeatFrom = 21;
constexpr int16_t kBlastTicks = 5;
constexpr int16_t kBlastSound = 42;
constexpr int16_t kBlastLeft = 80, kBlastRight = 276, kBlastTop = 8, kBlastBottom = 156;

constexpr int16_t kWalkers = 4;
constexpr int16_t kWalkFrames = 4;
constexpr int16_t kWalkerPitch = 16;
constexpr int16_t kWalkerWidth = 15, kWalkerHeight = 47;
constexpr int16_t kWalkFrom = 80, kWalkTo = 119;
constexpr int16_t kWalkTicks = 10;
constexpr int16_t kWalkerSpacing = 24;
constexpr int16_t kWalkerY = 140;
constexpr uint8_t kCaptionColour = 6;

int16_t menu(const char* text, uint32_t disabled, int16_t x, int16_t y, int16_t advisor) {
    dialog_disabled_mask = disabled;
    dialog_advisor = advisor;
    return message_box(text, x, y);
}

// The city index is masked with kCityCount - 1, and the screen is opened as the city's owner.
void view_city(int16_t city) {
    open_city_screen(game_state.cities[city & (kCityCount - 1)].owner, city);
}

int16_t clamp_to(int16_t value, int16_t lo, int16_t hi) {
    return value < lo ? lo : value > hi ? hi : value;
}

// The frame's corner: the square's place in the map view (the frame
// centred on it), kept on the map part of the screen.
void blast_corner(int16_t x, int16_t y, int16_t& sx, int16_t& sy) {
    // A column still negative after `wrap_x` is moved up by one map width.
    int16_t column = wrap_x(int16_t(x - view_x));
    if (column < 0) column = int16_t(column + kMapWidth);
    const int16_t row = int16_t(y - view_y);
    // The frame overhangs the square by this much on the left and top, so that it is centred on
    // the square.
    const int16_t centre = (kBlastSize - kSquareSize) / 2;
    // The clamps keep the frame's corner within x 80..276 and y 8..156.
    sx = clamp_to(int16_t(kMapViewX + kSquareSize * column - centre), kBlastLeft, kBlastRight);
    sy = clamp_to(int16_t(kMapViewY + kSquareSize * row - centre), kBlastTop, kBlastBottom);
}

bool key_or_click() {
    poll_mouse();
    // Any key waiting, or either of the two low mouse button bits, counts.
    return key_available() || (game_mouse.buttons & 3);
}

}  // namespace

void nuclear_blast(int16_t x, int16_t y) {
    pointer_off();
    save_screen();
    begin_sprite_heap();
    // Frame i is cut from a grid of 7 per row at a 45-pixel pitch, starting 1 pixel in: frame 9
    // lies at (91, 46).
    load_picture_only(kSheetPage, "nuke1.pic");
    uint16_t frames[kBlastFrames];
    for (int16_t i = 0; i < kBlastFrames; ++i)
        frames[i] = capture_sprite(int16_t(kSheetPage), int16_t(1 + kBlastPitch * (i % kBlastPerRow)),
                                   int16_t(1 + kBlastPitch * (i / kBlastPerRow)), kBlastSize,
                                   kBlastSize);
    // A heap handle of 0 means there is nothing to release afterwards.
    const uint16_t heap = end_sprite_heap();
    int16_t sx, sy;
    blast_corner(x, y, sx, sy);
    play_game_sound(kBlastSound, 0);
    for (int16_t shown = 0; shown < kBlastShown; ++shown) {
        // 35 frames are shown from a sheet of 28: after frame 27, frames 21..27 play once more
        // (shown 28 is frame 21, shown 34 is frame 27).
        const int16_t frame =
            shown < kBlastFrames ? shown : int16_t(kBlastRepeatFrom + shown - kBlastFrames);
        // Copying the rectangle back from the saved page erases the previous frame. A frame whose
        // capture returned 0 is skipped.
        copy_rect(page_port(kSavedPage), sx, sy, kBlastSize, kBlastSize, screen_port, sx, sy);
        if (frames[frame] != 0) draw_sprite_clipped(screen_port, sx, sy, frames[frame]);
        wait_ticks(kBlastTicks);
    }
    restore_screen();
    if (heap != 0) release_far(heap, "nuclear blast");
    pointer_on();
}

void new_city_ceremony(int16_t city) {
    // Out-of-range or unused (status -1) city records get no ceremony.
    if (city < 0 || city >= kCityCount || game_state.cities[city].status == -1) return;
    pointer_off();
    stop_cycling();
    begin_sprite_heap();
    load_picture_only(kSheetPage, "settlers.pic");
    uint16_t frames[kWalkers * kWalkFrames];
    // 16 sprites, 16 pixels apart on the sheet's top row; walker k uses sprites k*4 to k*4+3.
    for (int16_t i = 0; i < kWalkers * kWalkFrames; ++i)
        frames[i] = capture_sprite(int16_t(kSheetPage), int16_t(kWalkerPitch * i), 0, kWalkerWidth,
                                   kWalkerHeight);
    const uint16_t heap = end_sprite_heap();
    // "hill.pic" overwrites the settlers' sheet on page 3 after the sprites were captured, and
    // then serves as the background.
    load_picture_only(kSheetPage, "hill.pic");
    load_palette("hill.pal");
    message_text()[0] = 0;
    append_text((city_label(city) + " founded: ").c_str());
    append_date();
    append_text(".");
    // The caption is copied out before `message_text` is cleared.
    const std::string caption = message_text();
    message_text()[0] = 0;
    bool pressed = false;
    // The walk lasts 40 steps (80..119) unless a key or click stops it. Each step repaints the
    // full 320x200 background and the caption.
    for (int16_t at = kWalkFrom; at <= kWalkTo && !pressed; ++at) {
        const int16_t step = int16_t(at - kWalkFrom);
        copy_rect(page_port(kSheetPage), 0, 0, 320, 200, screen_port, 0, 0);
        draw_centred_text(caption.c_str(), 160, 4, kCaptionColour);
        for (int16_t k = 0; k < kWalkers; ++k) {
            // Walker k shows frame (step+k)%4, so the four walk out of step. They stand 24 pixels
            // apart, with the first at `at`.
            const uint16_t sprite = frames[k * kWalkFrames + (step + k) % kWalkFrames];
            if (sprite != 0)
                draw_sprite_clipped(screen_port, int16_t(at - k * kWalkerSpacing), kWalkerY, sprite);
        }
        wait_ticks(kWalkTicks);
        pressed = key_or_click();
    }
    if (heap != 0) release_far(heap, "ceremony");
    pointer_on();
    // A key or click skips the city view, flushes the input and restarts colour cycling.
    if (pressed) {
        flush_input();
        start_cycling();
        return;
    }
    city_view(city, kViewCeremony);
}

void install_upheaval_screens() {
    UpheavalScreens& s = upheaval_screens();
    s.menu = menu;
    s.draw_status_panel = draw_status_panel;
    s.nuclear_blast = nuclear_blast;
    s.view_city = view_city;
}

}  // namespace game
