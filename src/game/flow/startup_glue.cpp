// TEMPORARY GLUE (see startup_glue.h).
#include "game/flow/startup_glue.h"

#include <cstring>

#include "game/flow/advisor_portraits.h"
#include "game/flow/disk_check.h"
#include "game/flow/message_box.h"
#include "game/flow/ui_drawing.h"
#include "game/flow/ui_input.h"
#include "game/flow/ui_text.h"
#include "game/state/game_links.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "video/pages.h"
#include "video/picture_files.h"
#include "video/picture_reader.h"
#include "video/sprites.h"

// The map view's origin starts at (0, 0) and is not changed here.
int16_t map_view_x = 0;
int16_t map_view_y = 0;

namespace {

// A port covering x 0..319 and y 0..199 of page `page`.
DrawPort page_port(uint16_t page) {
    return DrawPort{page, 0, 0, 319, 199, 1, 15, 0, 1};
}

}  // namespace

// Needs disk 7 before the pictures load. The right-hand 160 x 150 area of "sp299.pic", starting at
// (160, 50), is copied onto the map page at the same place. The page then serves as the sheet the
// advisor icons are cut from.
void load_game_graphics() {
    ensure_disk(7, 1);
    load_picture_only(1, "sp299.pic");
    copy_rect(page_port(1), 160, 50, 160, 150, page_port(kMapPage), 160, 50);
    begin_sprite_heap();
    // Three 41 x 58 icons are cut at x 160, 202 and 244, all at y 142, between the two sprite heap
    // calls.
    for (int16_t i = 0; i < 3; ++i)
        advisor_icons[i] = capture_sprite(1, int16_t(160 + 42 * i), 142, 41, 58);
    end_sprite_heap();
    load_picture_only(1, "sp257.pic");
    uint8_t chunk[kPaletteChunkSize] = {};
    load_palette_into("sp256.pal", chunk, sizeof chunk);
    // The base colours are read from six bytes into the chunk loaded from "sp256.pal".
    set_base_colours(chunk + 6);
    load_advisor_portraits();
}

void redraw_main_screen() {
    // The pointer stays hidden while the screen is cleared and the map page's area is copied onto
    // it.
    pointer_off();
    fill_box(0, 0, 319, 199, 0);
    copy_rect(page_port(kMapPage), 160, 50, 160, 150, screen_port, 160, 50);
    pointer_on();
}
