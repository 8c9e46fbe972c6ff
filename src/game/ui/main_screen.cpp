// The main screen around the map squares: menu bar, status panel, palace
// silhouette, the scattered drawing of the map view, city names and the
// miniature map.
#include "game/ui/main_screen.h"

#include <algorithm>
#include <cstring>

#include "game/ui/game_graphics.h"
#include "game/ui/map_squares.h"
#include "game/ui/message_box.h"
#include "game/ui/sprite_sets.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "game/state/game_links.h"
#include "game/state/game_resume.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "video/drawing.h"
#include "video/graphics_driver.h"
#include "video/pages.h"
#include "video/palette_effects.h"
#include "video/picture_files.h"
#include "video/sprites.h"

namespace game {

// draw_mini_map sets both: x0 is its x minus 32, which turns negative near the left edge (x 10
// gives -22), and y0 is 0 once the slot knows kNavigation, otherwise y minus 19.
int16_t mini_map_x0 = 0, mini_map_y0 = 0;
// True only while redraw_main_screen runs; draw_status_panel then leaves out the population
// message.
bool redrawing_main_screen = false;
// Below 100 citizens it holds the count divided by 10, from 100 on the count divided by 100 plus
// 9; a message shows only when the new value exceeds the old one.
int16_t population_milestone = 1;
int16_t research_cost_bonus = 0;

namespace {

// The miniature map gives one pixel to each map square: 80 by 50 pixels starting at screen row 8.
constexpr int16_t kMiniMapY = 8, kMiniMapWidth = 80, kMiniMapHeight = 50;
// Column on the map page where the one-pixel-per-square known map begins; its row 0 is map row 0.
constexpr int16_t kKnownMapX = 240;
constexpr int16_t kPaletteSteps = 5;
// Index into the message box's advisor headings, where 4 is the domestic advisor's.
constexpr int16_t kDomesticAdvisor = 4;

// Menu titles: the first letter white, the colour byte 0x87, the rest in colour 7.
constexpr struct {
    const char* title;
    int16_t x;
} kMenuTitles[5] = {{"G\x87"
                     "AME",
                     8},
                    {"O\x87"
                     "RDERS",
                     64},
                    {"A\x87"
                     "DVISORS",
                     128},
                    {"W\x87"
                     "ORLD",
                     192},
                    {"D\x87"
                     "OMINAPEDIA",
                     240}};

// Clamps in 32 bits, so a sum such as label.x - 8 is bounded before it is narrowed.
int16_t clamp16(int32_t v, int16_t low, int16_t high) {
    return int16_t(std::clamp<int32_t>(v, low, high));
}

void clear_text() {
    message_text()[0] = '\0';
}

// The visibility map is stored column by column, at x * kMapHeight + y, with one bit per slot
// (slot & 7).
bool has_seen(int16_t slot, int16_t x, int16_t y) {
    return (game_state.visibility_map[x * kMapHeight + y] >> (slot & 7)) & 1;
}

// Names the cities draw_city collected while the view was drawn, so no later square covers a name.
void draw_city_labels() {
    char name[40];
    for (int16_t i = 0; i < city_label_count; ++i) {
        const CityLabel& label = city_labels[i];
        // The name goes 16 pixels below the square's top, so a square at row 184 or lower would
        // put it below the screen.
        if (label.y >= 184) continue;
        clear_text();
        append_city_name(label.city);
        // 327 - x is the room from the text's start at x - 8 to the right edge at 319; the start
        // never goes left of the view at 80.
        fit_text(message_text(), int16_t(327 - label.x), name, sizeof name);
        draw_shadow_text(name, clamp16(label.x - 8, 80, 999), int16_t(label.y + 16), 11);
    }
}

// The view's left column lands 32 pixels into the miniature map; when x - 32 is negative the
// picture starts at column x + 48 instead (x 10 gives 58).
void draw_mini_map(int16_t slot, int16_t x, int16_t y) {
    const int16_t l = slot_knows_advance(slot, kNavigation) ? 0 : int16_t(y - 19);
    const int16_t m = int16_t(x - 32);
    const int16_t o = m >= 0 ? m : int16_t(x + 48);
    mini_map_x0 = m;
    mini_map_y0 = l;
    fill_box(0, kMiniMapY, kMiniMapWidth - 1, kMiniMapY + kMiniMapHeight - 1, 0);
    // Only the rows that land inside the miniature map.
    const int16_t first = std::max<int16_t>(l, 0);
    const int16_t last = std::min<int16_t>(kMapHeight - 1, int16_t(l + kMiniMapHeight - 1));
    // Rows are limited to the map: without Navigation a view near the top makes l negative, and
    // the miniature map rows above map row 0 stay black.
    if (first <= last && o >= 0 && o < kMapWidth) {
        const uint16_t rows = uint16_t(last - first + 1);
        const int16_t sy = int16_t(kMiniMapY + first - l);
        // The copy wraps: map columns o to the last fill the left part, and columns 0 to o - 1
        // follow at kMapWidth - o.
        if (o < kMapWidth)
            copy_rect(page_port(kMapPage), int16_t(kKnownMapX + o), first, uint16_t(kMapWidth - o),
                      rows, screen_port, 0, sy);
        if (o > 0)
            copy_rect(page_port(kMapPage), kKnownMapX, first, uint16_t(o), rows, screen_port,
                      int16_t(kMapWidth - o), sy);
    }
    for (const CityRecord& city : game_state.cities) {
        if (city.status == -1) continue;
        // Foreign cities with a seen size of 0 get no dot, as on the map view.
        if (city.owner != slot && city.seen_size == 0) continue;
        const int16_t column = wrap_x(int16_t(city.x - o));
        const int16_t row = int16_t(city.y - l);
        if (row < 0 || row >= kMiniMapHeight || column < 0 || column >= kMiniMapWidth) continue;
        set_pixel(screen_port, column, int16_t(row + kMiniMapY), kSlotLightColours[city.owner & 7]);
    }
    draw_bevel(0, kMiniMapY, kMiniMapWidth - 1, kMiniMapHeight - 1, 15, 8);
    // x - m is always 32, so the frame starts one pixel left of the view's column; its top y - l +
    // 7 is one row above the view's row, drawn at y - l + 8.
    draw_frame(int16_t(x - m - 1), int16_t(y - l + 7), 17, 10, 15);
}

// Below 100 citizens the text is count / 10 followed by 00,000: 35 gives 300,000. From 100 on it
// is count / 100, then ,0 and 00,000: 250 gives 2,000,000.
void population_message() {
    const int16_t human = game_state.human_player;
    clear_text();
    const int16_t p = citizen_total(human);
    clear_text();
    append_text("The population of the\nfertile ");
    append_text(game_state.people_adjectives[human & 7]);
    append_text(" empire now\nexceeds ");
    const int16_t old = population_milestone;
    // Above 99 the milestone moves when (milestone - 9) * 100 is below the count: at 150 a
    // milestone of 10 stays 10 and nothing shows, at 200 it becomes 11 and the message shows.
    if (p > 99 && int16_t((population_milestone - 9) * 100) < p) {
        append_number(int16_t(p / 100));
        append_text(",0");
        population_milestone = int16_t(p / 100 + 9);
    }
    if (p <= 99 && int16_t(population_milestone * 10) < p) {
        append_number(int16_t(p / 10));
        population_milestone = int16_t(p / 10);
    }
    // The box needs both a risen milestone and load_marker of at least -1.
    if (population_milestone > old && load_marker >= -1) {
        append_text("00,000 citizens.\n");
        dialog_advisor = kDomesticAdvisor;
        message_box_saved(message_text(), 100, 80);
    }
}

}  // namespace

// A black bar over rows 0 to 7 with the five titles at row 1.
void draw_menu_bar() {
    fill_box(0, 0, 319, 7, 0);
    for (const auto& entry : kMenuTitles) draw_text_transparent(entry.title, entry.x, 1, 15);
}

// Draws a ground line, then up to nine 7-pixel columns of palace pieces for a slot that has
// cities. The human's levels and styles come from the game state; other slots grow a pseudo-random
// palace from points, repeatable because the seed is slot * world_seed.
void draw_palace_silhouette(int16_t slot, int16_t points, int16_t x, int16_t y) {
    draw_screen_line(int16_t(x - 5), int16_t(y + 13), int16_t(x + 68), int16_t(y + 13), 2);
    if (slot < 0 || slot >= kSlotCount || game_state.city_count[slot] == 0) return;
    int16_t levels[9], styles[9];
    for (int16_t i = 0; i < 9; ++i) {
        // Level -1 is an empty column; the middle three start at level 0, which draws nothing but
        // lets them rise.
        levels[i] = (i >= 3 && i <= 5) ? 0 : -1;
        styles[i] = 0;
    }
    if (slot == game_state.human_player) {
        for (int16_t i = 0; i < 9; ++i) {
            levels[i] = game_state.palace_levels[i];
            styles[i] = game_state.palace_styles[i];
        }
    } else {
        // points + 3 growth steps, 3 to 36, and a top level of n / 5 that is never above 3: 7
        // points give 10 steps and level 2.
        const int16_t n = clamp16(points + 3, 3, 36);
        const int16_t top = int16_t(n / 5);
        uint16_t seed = uint16_t(slot * game_state.world_seed);
        for (int16_t step = 0; step < n; ++step) {
            int16_t k = 0, v = 0;
            for (int16_t tries = 0; tries < 999; ++tries) {
                seed = uint16_t(5 * seed + 1);
                k = int16_t((seed & 0xFF) % 9);
                v = int16_t(levels[k] + 1);
                // A column left of the middle rises to v only when column k + 1 already reaches v
                // and column 7 - k is not empty; on the right likewise with k - 1 and 9 - k, so
                // levels spread outward from the middle.
                const bool rejected = (k < 4 && (levels[k + 1] < v || levels[7 - k] == -1)) ||
                                      (k > 4 && (levels[k - 1] < v || levels[9 - k] == -1)) ||
                                      v > top || v > 3;
                if (!rejected) break;
            }
            // After 999 rejected tries the last pick is applied anyway.
            levels[k] = v;
            styles[k] = int16_t(slot % 3);
        }
    }
    for (int16_t i = 0; i < 9; ++i) {
        if (levels[i] <= 0) continue;
        int16_t kind;
        // Kind 2 in the middle, 0 or 4 at an outer end (the two outermost columns or beside an
        // empty one), 1 or 3 in between; the sprite index is 5 * (level - 1) + kind.
        if (i == 4)
            kind = 2;
        else if (i < 4)
            kind = (i <= 1 || levels[i - 1] == -1) ? 0 : 1;
        else
            kind = (i >= 7 || levels[i + 1] == -1) ? 4 : 3;
        const int16_t style = clamp16(styles[i], 0, 2);
        const uint16_t sprite = silhouette_pieces[style][5 * clamp16(levels[i] - 1, 0, 3) + kind];
        if (sprite) draw_sprite(screen_port, int16_t(x + 7 * i), int16_t(y - 1), sprite);
    }
}

void draw_status_panel() {
    const int16_t human = game_state.human_player & 7;
    draw_stone_panel(0, 58, 80, 39);
    fill_box(3, 60, 76, 70, 11);
    // A white bar two pixels per peace turn, at most 60, on rows 60 and 61: 10 turns give pixels 3
    // to 22.
    if (game_state.peace_turns > 1)
        fill_box(3, 60, int16_t(3 + clamp16(2 * game_state.peace_turns, 0, 60) - 1), 61, 15);
    draw_palace_silhouette(human, game_state.palace_progress, 8, 58);

    clear_text();
    const int16_t total = citizen_total(human);
    append_text("#");
    if (total != 0) draw_text_transparent(message_text(), 2, 73, 0);

    clear_text();
    append_date();
    draw_text_transparent(message_text(), 2, 81, 0);

    // One of four research cells, 4 * progress / divisor, where divisor is (bonus + 2 * difficulty
    // + 6) * advances * era + 1 and era is 1 for negative years. Bonus 0, difficulty 1, 5
    // advances, a negative year: divisor 41, so progress 20 gives 80 / 41 = 1, the second cell.
    const int16_t era = game_state.year < 0 ? 1 : 2;
    const int16_t divisor =
        int16_t(int16_t(int16_t(research_cost_bonus + 2 * game_state.difficulty + 6) *
                        game_state.advance_count[human]) *
                    era +
                1);
    const int16_t progress = int16_t(4 * game_state.research_progress[human]);
    const int16_t v = divisor == 0 ? 3 : clamp16(progress / divisor, 0, 3);
    copy_rect(page_port(kMapPage), int16_t(kResearchIndicatorX + 8 * v), kResearchIndicatorY, 8, 8,
              screen_port, 48, 80);
    if (game_state.warming_level != 0) {
        // Shown only when warming_level is not 0; every 4 levels move one cell, up to the fourth.
        const int16_t w = clamp16(game_state.warming_level / 4, 0, 3);
        copy_rect(page_port(kMapPage), int16_t(kWarmingIndicatorX + 8 * w), kWarmingIndicatorY, 8, 8,
                  screen_port, 56, 80);
    }

    // Treasury, then the rest of 10 after tax and science, then tax and science: treasury 120, tax
    // 4, science 5 gives 120$ 1.4.5.
    clear_text();
    const int16_t tax = game_state.tax_rate[human], science = game_state.science_rate[human];
    append_number(game_state.treasury[human]);
    append_text("$ ");
    append_number(int16_t(10 - tax - science));
    append_text(".");
    append_number(tax);
    append_text(".");
    append_number(science);
    draw_text_transparent(message_text(), 2, 89, 0);

    if (!redrawing_main_screen) population_message();
}

// Draws bar and panel, then visits each of the view's squares once in a scattered order, then the
// city names and the miniature map. last_found_owner is saved and put back because
// draw_square_and_unit reads it after each unit_at.
void draw_map_view(int16_t slot, int16_t x, int16_t y) {
    const int16_t saved_owner = last_found_owner;
    pointer_off();
    draw_menu_bar();
    draw_status_panel();
    view_x = wrap_x(x);
    view_y = clamp16(y, 0, kLastViewY);
    city_label_count = 0;

    // h = 5h + 1 mod 256 visits all 256 values once from any start; the low nibble is the column,
    // the high nibble the row. Values from 192 up and column 15 are skipped, leaving the 180
    // squares: h 3 is followed by 16, column 0 row 1.
    uint8_t h = uint8_t(random(256));
    for (int16_t n = 0; n < 256; ++n) {
        const int16_t column = h & 15, row = h >> 4;
        if (h < 192 && column < kMapViewColumns) {
            const int16_t mx = wrap_x(int16_t(view_x + column));
            const int16_t my = int16_t(view_y + row);
            if (has_seen(slot, mx, my))
                draw_square_and_unit(mx, my);
            else
                fill_box(int16_t(kMapViewX + 16 * column), int16_t(kMapViewY + 16 * row),
                         int16_t(kMapViewX + 16 * column + 15), int16_t(kMapViewY + 16 * row + 15),
                         0);
        }
        h = next_scatter(h);
    }
    draw_city_labels();
    // Takes the requested x and y, not the wrapped and clamped corner.
    draw_mini_map(slot, x, y);
    last_found_owner = saved_owner;
    pointer_on();
}

// In full-colour mode only: the era palette named by era_file_name replaces part of the upper half
// of the sprite palette, and the screen fades to the result.
void set_game_palette() {
    if (!game_links().full_colour) return;
    stop_cycling();
    char name[13];
    era_file_name("back0a.pal", name);
    // Zeroed, so a failed load leaves first and last at 0 and no colour is copied, since the loop
    // starts at 128.
    uint8_t era[kPaletteChunkSize] = {};
    uint8_t sprites[kPaletteChunkSize] = {};
    load_palette_into(name, era, sizeof era);
    load_palette_into("sp256.pal", sprites, sizeof sprites);
    // Bytes 4 and 5 give the era's first and last colour index; entries start at byte 6, three
    // bytes each. With first 160 and last 175, colours 160 to 175 take era entries 0 to 15.
    const int first = era[4], last = era[5];
    for (int i = 128; i < 256; ++i)
        if (i >= first && i <= last) std::memcpy(sprites + 6 + 3 * i, era + 6 + 3 * (i - first), 3);
    fade_to_palette(kPaletteSteps, sprites);
    start_cycling();
}

// Fades to black, redraws the screen with the population message held back, then fades in to the
// game palette.
void redraw_main_screen() {
    stop_cycling();
    redrawing_main_screen = true;
    if (game_links().full_colour) fade_to_colour(kPaletteSteps, 0, 0, 0);
    pointer_off();
    draw_map_view(game_state.human_player, view_x, view_y);
    draw_stone_panel(0, 97, 80, 103);
    pointer_on();
    set_game_palette();
    redrawing_main_screen = false;
    start_cycling();
}

}  // namespace game
