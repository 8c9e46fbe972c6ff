/*
 * Plays the title. It waits for "fonts.dm", loads the graphics and sound drivers, allocates pages
 * 1 and 2 and seeds the world. The logo sprite and the two creation pictures are loaded, then two
 * scrolls slide the pictures in while credits from "credits.txt" change at listed steps, each step
 * timed against the music's position. A key during either scroll stops them and its letter can
 * preselect a menu choice. Otherwise the title waits for the logo's music position and wipes the
 * logo in. Both paths end by dissolving page 1 onto the screen and freeing the logo's sprite heap.
 */
#include "game/flow/title_sequence.h"

#include <cstring>

#include "dos/c_library.h"
#include "dos/conventional_memory.h"
#include "dos/file_services.h"
#include "dos/program_loader.h"
#include "game/ui/disk_check.h"
#include "game/ui/keyed_text.h"
#include "game/flow/startup_values.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "host/input.h"
#include "host/timing.h"
#include "host/video.h"
#include "sound/sound_driver.h"
#include "video/drawing.h"
#include "video/graphics_driver.h"
#include "video/pages.h"
#include "video/palette_effects.h"
#include "video/picture_files.h"
#include "video/sprites.h"

namespace game {

bool title_page_failed = false;

namespace {

constexpr int16_t kSoundTitleMusic = 3;
constexpr int16_t kCreditSize = 80;
constexpr int16_t kScrollSteps = 320;
constexpr int16_t kLogoY = 64;
constexpr uint16_t kLogoHeight = 80;

// Clears bit 0x20 of the byte at the far address 0040:0017 and leaves its other bits as they were.
void clear_numlock() {
    uint8_t* flags = far_pointer(0x0040, 0x0017);
    *flags = uint8_t(*flags & ~0x20);
}

// A linear search of a step table; the tables are at most 13 entries long.
template <size_t N>
bool listed(const int16_t (&steps)[N], int16_t step) {
    for (int16_t s : steps)
        if (s == step) return true;
    return false;
}

// Page `page`'s picture, `width` columns from its left edge, placed at the
// right edge of the screen: its top band to y 12, the bottom strip (the
// copy of y 76..99) to y 76 and its middle band to y 100.
void copy_strips(uint16_t page, int16_t width) {
    // The width grows by one column each step: step 0 shows 1 column at x 319, and step 319 shows
    // all 320 columns at x 0.
    int16_t x = int16_t(320 - width);
    DrawPort source = page_port(page);
    copy_rect(source, 0, 12, uint16_t(width), 64, screen_port, x, 12);
    // The page's y 176..199 band is drawn to y 76. keep_band fills that band with a copy of y
    // 76..99 after each picture loads.
    copy_rect(source, 0, 176, uint16_t(width), 24, screen_port, x, 76);
    copy_rect(source, 0, 100, uint16_t(width), 88, screen_port, x, 100);
}

void draw_credit(const char* credit) {
    // An empty credit draws nothing, so a cleared or exhausted credit leaves the picture bare.
    if (credit[0] == '\0') return;
    bool full = game_links().full_colour;
    // The same text is drawn at y 184, 182 and 183, the last on top. The colours come from the
    // 256-colour range when full_colour is set, and otherwise from 7 and 15.
    draw_centred_text(credit, 160, 184, full ? 252 : 7);
    draw_centred_text(credit, 160, 182, full ? 248 : 15);
    draw_centred_text(credit, 160, 183, full ? 250 : 15);
}

void next_credit(char* credit) {
    // At the end of "credits.txt", read_line's negative result blanks the credit, so later credit
    // steps show nothing.
    if (read_line(credit, kCreditSize) < 0) credit[0] = '\0';
}

// One scroll: `page` slides in from the right; false when a key ended it.
template <size_t C, size_t K>
bool scroll(uint16_t page, const int16_t (&credits)[C], const int16_t (&clears)[K],
            uint32_t position_offset, char* credit) {
    for (int16_t g = 0; g < kScrollSteps; ++g) {
        if (listed(credits, g)) next_credit(credit);
        if (listed(clears, g)) credit[0] = '\0';
        copy_strips(page, int16_t(g + 1));
        draw_credit(credit);
        // Each step is due at 21/4 music units after the last. In the first scroll, step 100 waits
        // for (2100 + 0) / 4 = 525. The second scroll's offset 6720 is 320 * 21, so its step 0
        // waits for 1680, just after the first scroll's last step at 6699 / 4 = 1674.
        uint32_t due = (uint32_t(g) * 21 + position_offset) / 4;
        // A key is checked during the wait and again after it, so a key stops the scroll within
        // one step even when the music is already past the step.
        while (sound_position() < due) {
            if (key_available()) return false;
        }
        if (key_available()) return false;
    }
    return true;
}

void load_drivers() {
    char graphics_name[] = "mgraphic.exe";
    graphics_name[0] = 'M';
    game_links().full_colour = graphics_name[0] == 'm' || graphics_name[0] == 'M';
    run_program(load_overlay(graphics_name, "fonts.dm"));
    char sound_name[] = "nsound.dml";
    // The sound driver's file name starts with 'a' when the player chose 'A' on the start screen,
    // and with 'n' otherwise.
    sound_name[0] = char(sound_driver_letter == 'A' ? 'a' : 'n');
    run_program(load_overlay(sound_name, nullptr));
    set_graphics_mode(0);
    clear_numlock();
    set_font(1);
}

// A page that cannot be allocated sets title_page_failed and gets no segment, but the other page
// is still tried.
void allocate_pages() {
    title_page_failed = false;
    for (uint16_t page = 1; page <= 2; ++page) {
        uint16_t segment = allocate_page(page);
        if (segment == 0) {
            title_page_failed = true;
            continue;
        }
        set_page_segment(page, segment);
    }
}

// The band y 76..99 of the page is kept at y 176..199 as well.
void keep_band(uint16_t page) {
    // Done once per picture so that copy_strips finds the band at y 176..199 of that page.
    DrawPort port = page_port(page);
    copy_rect(port, 0, 76, 320, 24, port, 0, 176);
}

}  // namespace

// The results are the main menu numbers used by main_menu_choice: N 0, L 1, E 2, C 3, in either
// case. Any other key gives -1, the value main_menu_choice has anyway after the title.
int16_t title_choice_for_key(char key) {
    switch (key) {
        case 'C':
        case 'c':
            return 3;
        case 'E':
        case 'e':
            return 2;
        case 'L':
        case 'l':
            return 1;
        case 'N':
        case 'n':
            return 0;
        default:
            return -1;
    }
}

void play_title() {
    startup_stage = StartupStage::title;
    main_menu_choice = -2;
    disk_groups = count_disk_groups();
    // When "fonts.dm" is missing, each pass logs it and waits for a key before checking again, and
    // it only carries on once the file can be accessed.
    if (dos::access("fonts.dm") != 0) {
        write_text_at(16, 29, "Please insert Disk 1.");
        while (dos::access("fonts.dm") != 0) {
            log_missing_file("fonts.dm");
            read_key();
        }
    }
    write_text_at(16, 29, "One Moment Please...   ");

    load_drivers();
    allocate_pages();
    sound_reset();
    // The world seed is whatever dos::randomize returns, cut to 16 bits.
    game_state.world_seed = int16_t(dos::randomize());

    fill_box(0, 0, 319, 199, 0);
    load_picture_with_palette(1, "logo.pic");
    begin_sprite_heap();
    // The logo comes from rows 64..143 of "logo.pic" on page 1, cut into its own sprite heap. A
    // returned 0 means no logo sprite or heap, and the later draws and the release are skipped.
    uint16_t logo = capture_sprite(1, 0, kLogoY, 320, kLogoHeight);
    uint16_t logo_heap = end_sprite_heap();
    load_picture_with_palette(1, "birth0.pic");
    keep_band(1);
    load_picture_with_palette(2, "birth1.pic");
    keep_band(2);
    load_palette("logo.pic");
    fill_box(0, 12, 319, 187, 0);
    define_colour_cycle(1, 14, 146, 152);
    start_cycling();
    game_state.game_options = uint16_t(game_state.game_options | kOptionSound);
    open_text_file("credits.txt");
    take_vblank_count();
    play_game_sound(kSoundTitleMusic, 0);

    char credit[kCreditSize] = "";
    // The second scroll runs only if the first was not stopped by a key. Both share the credit
    // buffer, so the first scroll's last credit stays on screen for steps 0..9 of the second.
    bool complete = scroll(1, kFirstScrollCredits, kFirstScrollClears, 0, credit) &&
                    scroll(2, kSecondScrollCredits, kSecondScrollClears, 6720, credit);
    close_text_file();

    main_menu_choice = -1;
    if (!complete) {
        // The low byte of the key read here picks the preselected choice.
        char key = char(read_key() & 0xFF);
        main_menu_choice = title_choice_for_key(key);
    } else {
        // After the scrolls, the title waits for the music to reach kLogoPosition, and a key cuts
        // the wait short.
        while (sound_position() < kLogoPosition) {
            if (key_available()) break;
        }
        // Page 1 is shown and the logo drawn onto page 1, not the screen. The loop then copies it
        // to the screen in 80 columns of 4 pixels, one tick apart.
        copy_rect(page_port(1), 0, 0, 320, 200, screen_port, 0, 0);
        if (logo != 0) draw_sprite(page_port(1), 0, kLogoY, logo);
        if (game_links().full_colour) {
            define_colour_cycle(4, 14, 224, 239);
            start_colour_cycle(4);
        }
        for (int16_t x = 0; x < 320; x = int16_t(x + 4)) {
            copy_rect(page_port(1), x, kLogoY, 4, kLogoHeight, screen_port, x, kLogoY);
            wait_ticks(1);
        }
        // The finished logo stays up for at most 100 waits of 5 ticks, less if a key arrives.
        // flush_input then drops that key, so it preselects nothing.
        for (int16_t t = 0; t < 100 && !key_available(); ++t) wait_ticks(5);
        flush_input();
    }

    if (game_links().full_colour) {
        stop_cycling();
        stop_colour_cycle(4);
    }
    // Page 1 is redrawn as the logo on black, dissolved in, then copied to the screen so that
    // screen and page end up the same.
    fill_rect(page_port(1), 0, 0, 320, 200, 0);
    if (logo != 0) draw_sprite(page_port(1), 0, kLogoY, logo);
    dissolve_page(1, 20);
    copy_rect(page_port(1), 0, 0, 320, 200, screen_port, 0, 0);
    if (logo_heap != 0) release_far(logo_heap, "logo");
}

}  // namespace game
