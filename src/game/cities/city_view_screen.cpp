/*
 * Paints a city's view picture and the figure animations. cut_view_sprites loads sheet pictures
 * onto page 1 and cuts every sprite into one heap. draw_pass then loads the hill backdrop onto
 * that same page and paints fixed wonders, pylons, the grid row by row, walls, transit and a
 * title, and show_pass copies the result to the screen. city_view runs these in that order, can
 * let a newly built item appear after a pause, and waits for a key except in stage mode. Each
 * picture load replaces page 1, so sprites must be cut before the backdrop is loaded.
 */
#include "game/cities/city_view_screen.h"

#include <cstring>

#include "game/cities/city_economy.h"
#include "game/cities/city_figures.h"
#include "game/cities/city_view_layout.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/ui/game_graphics.h"
#include "game/ui/main_screen.h"
#include "game/ui/sprite_sets.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "host/input.h"
#include "host/timing.h"
#include "video/fonts.h"
#include "video/drawing.h"
#include "video/pages.h"
#include "video/palette_effects.h"
#include "video/picture_files.h"
#include "video/sprites.h"

namespace game {

namespace {

constexpr int16_t kCombustion = 37, kAutomobile = 58, kIndustrialization = 35, kUniversity = 13,
                  kGunpowder = 34;
constexpr int16_t kGreatWall = 7;
// Page 1 is both where sheet pictures are loaded and the canvas that is drawn on; page 3 is the
// animation stage.
constexpr uint16_t kSheetPage = 1, kStagePage = 3;
constexpr int16_t kCaptionLimit = 120;
constexpr int16_t kTitleFont = 6;
constexpr int16_t kAppearWait = 60;
constexpr int16_t kBuildSound = 44;
constexpr int16_t kFrameCount = 10;

// Sprite handles: 0 means no sprite and put skips it, and heap lets all of them be released at
// once.
struct ViewSprites {
    uint16_t houses[5][4];
    uint16_t streets[16];
    uint16_t improvements[kLastImprovement + 1];
    uint16_t wonders[kWonderCount + 1];
    uint16_t pieces[5];
    uint16_t heap;
};

uint16_t cut(const SheetRect& r) {
    if (r.width == 0) return 0;
    return capture_sprite(static_cast<int16_t>(kSheetPage), r.x, r.y, r.width, r.height);
}

// Sprites may stand partly outside the page (houses at the last column,
// wonders above the top): they are clipped, never wrapped.
void put(uint16_t page, int16_t x, int16_t y, uint16_t sprite) {
    if (sprite != 0) draw_sprite_clipped(page_port(page), x, y, sprite);
}

bool knows(int16_t slot, int16_t advance) {
    return slot_knows_advance(slot, advance);
}

void cut_view_sprites(const CityRecord& city, int16_t index, ViewSprites& s) {
    // Zeroed first, so slots for wonders the city lacks and for zero-width pieces hold handle 0.
    std::memset(&s, 0, sizeof s);
    const int16_t owner = city.owner & 7;
    begin_sprite_heap();
    load_picture_only(kSheetPage, "citypix1.pic");
    for (int16_t style = 0; style < 5; ++style)
        for (int16_t v = 0; v < 4; ++v) s.houses[style][v] = cut(house_piece_rect(style, v));
    const bool automobile = knows(owner, kAutomobile);
    for (int16_t m = 0; m < 16; ++m) s.streets[m] = cut(street_piece_rect(m, automobile));
    for (int16_t p = 0; p < 5; ++p) s.pieces[p] = cut(view_piece_rect(static_cast<ViewPiece>(p)));
    load_picture_only(kSheetPage, knows(owner, kCombustion) ? "citypix3.pic" : "citypix2.pic");
    for (int16_t i = kBuildingBarracks; i <= kLastImprovement; ++i) s.improvements[i] = cut(improvement_piece_rect(i));
    // Pass 0 cuts grid wonders from wonders.pic and pass 1 cuts fixed wonders from wonders2.pic.
    // Each sheet is loaded only if the city has a wonder of that kind.
    for (int sheet = 0; sheet < 2; ++sheet) {
        bool loaded = false;
        for (int16_t w = 1; w <= kWonderCount; ++w) {
            if (wonder_city_of(w) != index || is_fixed_wonder(w) != (sheet == 1)) continue;
            if (!loaded) load_picture_only(kSheetPage, sheet == 1 ? "wonders2.pic" : "wonders.pic");
            loaded = true;
            s.wonders[w] = cut(wonder_picture_rect(w));
        }
    }
    s.heap = end_sprite_heap();
}

// The layout is taken by value, so pruning changes only this copy. held names the item left out:
// improvement i as i, wonder w as w + kLastImprovement, and 0 draws everything.
void draw_pass(const CityRecord& city, int16_t index, CityViewLayout layout, const ViewSprites& s, int16_t held,
               const char* caption) {
    const uint16_t page = kSheetPage;
    load_picture_only(page, "hill.pic");
    const bool great_wall = wonder_city_of(kGreatWall) == index;
    for (int16_t w = 1; w <= kWonderCount; ++w) {
        // Fixed wonders are painted first, so everything painted after them overlaps them.
        if (!is_fixed_wonder(w) || wonder_city_of(w) != index || w + kLastImprovement == held) continue;
        const SheetRect r = wonder_picture_rect(w);
        int16_t x = r.x <= 9 ? static_cast<int16_t>(r.x - 1) : static_cast<int16_t>(r.x + 2);
        if (w == kWonderColossus) x = static_cast<int16_t>(x + 80);
        put(page, x, w == kWonderHooverDam ? static_cast<int16_t>(r.y - 6) : int16_t(0), s.wonders[w]);
    }
    // Pylons stand at x 0, 45, … 270, seven of them, or six starting from 45 when the Great Wall
    // holds the left corner.
    if (has_building(city, kBuildingPowerPlant) && held != kBuildingPowerPlant)
        for (int16_t x = great_wall ? int16_t(45) : int16_t(0); x < 310; x = static_cast<int16_t>(x + 45))
            put(page, x, 2, s.pieces[static_cast<int>(ViewPiece::pylon)]);
    prune_lonely_streets(layout);
    const int16_t house_parity = static_cast<int16_t>(index & 1);
    // Row-major order paints lower rows over upper ones; odd rows are shifted 8 pixels to the
    // right.
    for (int16_t r = 0; r < kViewRows; ++r)
        for (int16_t c = 0; c < kViewColumns; ++c) {
            const int8_t v = layout.at(c, r);
            const int16_t x = static_cast<int16_t>(16 * c + 8 * (r & 1));
            if (v == kCellEmpty) {
                // An empty cell at column 3 or beyond, with odd c + r and a non-empty cell to its
                // left, gets the bare street piece 0.
                if (c > 2 && ((c + r) & 1) && layout.at(static_cast<int16_t>(c - 1), r) != kCellEmpty)
                    put(page, static_cast<int16_t>(x - 5), static_cast<int16_t>(8 * r + 50), s.streets[0]);
            } else if (v == kCellStreet) {
                put(page, static_cast<int16_t>(x - 5), static_cast<int16_t>(8 * r + 50),
                    s.streets[street_mask(layout, c, r)]);
            } else if (v >= 0 && v <= 9) {
                // The style is v / 2. Houses of type 2 and up take a checkerboard variant, while
                // types 0 and 1 use the parity of the city index. Type 5 at (3, 4) gives style 2,
                // variant 1 + 2 = 3.
                const int16_t variant = v >= 2 ? static_cast<int16_t>(((c + r) & 1) + 2 * (v & 1))
                                               : static_cast<int16_t>(house_parity + 2 * (v & 1));
                put(page, x, static_cast<int16_t>(8 * r + 26), s.houses[v / 2][variant]);
            } else if (v > kCellCovered && v < kWonderCellBase) {
                const int16_t i = static_cast<int16_t>(v - kImprovementCellBase);
                if (i != held && i <= kLastImprovement)
                    put(page, x - 9 < 0 ? int16_t(0) : static_cast<int16_t>(x - 9), static_cast<int16_t>(8 * r + 16),
                        s.improvements[i]);
            } else if (v > kWonderCellBase) {
                const int16_t w = static_cast<int16_t>(v - kWonderCellBase);
                // Wonders are bottom-aligned: the sprite's foot sits at 8r + 66 whatever its
                // height.
                if (w + kLastImprovement != held && w <= kWonderCount)
                    put(page, x - 9 < 0 ? int16_t(0) : static_cast<int16_t>(x - 9),
                        static_cast<int16_t>(8 * r + 66 - static_cast<int16_t>(wonder_picture_rect(w).height)),
                        s.wonders[w]);
            }
        }
    if (has_building(city, kBuildingCityWalls) && held != kBuildingCityWalls) {
        // Wall pieces go at 0, 43, 86, 129 and 172, then 191, 234 and 277; the gate at 142 is
        // drawn over them last.
        for (int16_t x = 0; x < 320; x = static_cast<int16_t>(x == 172 ? 191 : x + 43))
            put(page, x, 108, s.pieces[static_cast<int>(ViewPiece::wall)]);
        put(page, 142, 108, s.pieces[static_cast<int>(ViewPiece::gate)]);
    }
    if (has_building(city, kBuildingMassTransit) && held != kBuildingMassTransit) {
        // Transit pieces go at 0, 46, … 276, then the end piece is drawn over the first.
        for (int16_t x = 0; x < 310; x = static_cast<int16_t>(x + 46))
            put(page, x, 115, s.pieces[static_cast<int>(ViewPiece::transit)]);
        put(page, 0, 115, s.pieces[static_cast<int>(ViewPiece::transit_end)]);
    }
    // The title: the caption in a box, or the name and the date.
    DrawPort port = page_port(page);
    port.font = kTitleFont;
    port.text_flags = 0;
    auto centred = [&](const char* text, int16_t x, int16_t y, uint8_t colour) {
        int16_t w = 0;
        for (const char* p = text; *p; ++p) w = static_cast<int16_t>(w + char_width(port.font, static_cast<uint8_t>(*p)));
        port.text_colour = colour;
        draw_text(port, static_cast<int16_t>(x - w / 2), y, text);
    };
    // The box sits at (80, 8). It is the widest line plus 8 pixels wide and (font height + 1) per
    // line plus 4 high, with a top edge line in colour 15.
    if (caption[0] != 0) {
        int16_t lines = 1, widest = 0, w = 0;
        for (const char* p = caption; *p; ++p) {
            if (*p == '\n') {
                // A trailing newline does not add an empty line.
                if (p[1]) lines = static_cast<int16_t>(lines + 1);
                w = 0;
                continue;
            }
            w = static_cast<int16_t>(w + char_width(port.font, static_cast<uint8_t>(*p)));
            if (w > widest) widest = w;
        }
        const int16_t h = static_cast<int16_t>(lines * (font_height(port.font) + 1) + 4);
        fill_rect(port, 80, 8, static_cast<int16_t>(widest + 8), h, 7);
        draw_line(port, 80, 8, static_cast<int16_t>(80 + widest + 7), 8, 15);
        int16_t y = 10;
        // Every line fits: city_view keeps only captions shorter than kCaptionLimit, leaving room
        // for the terminator.
        char line[kCaptionLimit];
        for (const char* p = caption; *p;) {
            const char* end = std::strchr(p, '\n');
            const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
            std::memcpy(line, p, n);
            line[n] = 0;
            port.text_colour = 0;
            draw_text(port, 84, y, line);
            y = static_cast<int16_t>(y + font_height(port.font) + 1);
            p += n + (end ? 1 : 0);
        }
    } else {
        message_text()[0] = 0;
        append_city_name(index);
        // The name and the date are each drawn twice, first in black one pixel down and right,
        // then in colour 15. The second copy relies on name[31] already being zero.
        char name[32];
        std::strncpy(name, message_text(), sizeof name - 1);
        name[sizeof name - 1] = 0;
        centred(name, 161, 3, 0);
        centred(name, 160, 2, 15);
        message_text()[0] = 0;
        append_date();
        std::strncpy(name, message_text(), sizeof name - 1);
        centred(name, 161, 16, 0);
        centred(name, 160, 15, 15);
        message_text()[0] = 0;
    }
}

// Copies the whole canvas to the screen. Colour cycle 4 runs only in full colour, and city_view
// stops it on every path after this.
void show_pass(int16_t mode) {
    copy_rect(page_port(kSheetPage), 0, 0, 320, 200, screen_port, 0, 0);
    if (mode == kViewCeremony && full_colour) load_palette("hill.pal");
    if (full_colour) {
        define_colour_cycle(4, 15, 64, 79);
        start_colour_cycle(4);
    }
}

}  // namespace

// Loads pop.pic onto page 1, so city_view calls it only after show_pass has copied the canvas; the
// figures are drawn onto page 0.
void draw_citizens(int16_t index, int16_t x, int16_t y, int16_t width) {
    const CityRecord& city = game_state.cities[index & (kCityCount - 1)];
    const int16_t size = city.size;
    if (size <= 0) return;
    const bool industrial = knows(game_state.human_player & 7, kIndustrialization);
    begin_sprite_heap();
    uint16_t sprites[9] = {};
    load_picture_only(kSheetPage, "pop.pic");
    for (int16_t i = 0; i < 9; ++i) sprites[i] = cut(view_citizen_rect(i, industrial));
    const uint16_t heap = end_sprite_heap();
    // Figures are 12 pixels apart unless that would overflow the width: size 25 in width 256 gives
    // a step of 10.
    const int16_t step = width < 12 * size ? static_cast<int16_t>(width / size) : int16_t(12);
    const int16_t specialists = city_figures.specialists;
    int16_t h = clamp_word(city_figures.happy, 0, size), u = clamp_word(city_figures.unhappy, 0, size);
    // Happy and unhappy shrink together until they fit beside the specialists. With size 6 and 2
    // specialists, 3 and 3 become 2 and 2, leaving 0 content.
    while (size - specialists < h + u && (h > 0 || u > 0)) {
        h = clamp_word(h - 1, 0, size);
        u = clamp_word(u - 1, 0, size);
    }
    const int16_t content = clamp_word(size - h - u - specialists, 0, size);
    auto figure = [&](int16_t sprite) {
        if (sprite >= 0 && sprite < 9) put(0, x, y, sprites[sprite]);
        x = static_cast<int16_t>(x + step);
    };
    for (int16_t i = 0; i < h; ++i) figure(static_cast<int16_t>(i & 1));
    if (h > 0) x = static_cast<int16_t>(x + 8);
    for (int16_t i = 0; i < content; ++i) figure(static_cast<int16_t>(2 + (i & 1)));
    if (content > 0) x = static_cast<int16_t>(x + 8);
    for (int16_t i = 0; i < u; ++i) figure(static_cast<int16_t>(4 + (i & 1)));
    x = static_cast<int16_t>(x + 12);
    // specialist_kind is called after current_city is set to this city. Kind 0 maps to sprite 8,
    // and kinds 1 and 2 map to sprites 6 and 7.
    current_city = index;
    for (int16_t s = 0; s < specialists; ++s) {
        const int16_t kind = specialist_kind(s);
        figure(static_cast<int16_t>(5 + (kind == 0 ? 3 : kind)));
    }
    if (heap != 0) release_far(heap, "citizens");
}

void city_view(int16_t index, int16_t mode) {
    if (!is_city_index(index) || game_state.cities[index].status == -1) return;
    const CityRecord& city = game_state.cities[index];
    char caption[kCaptionLimit] = "";
    // Copied before the layout is built, because city_view_seed empties the message buffer. A
    // caption of kCaptionLimit characters or more is dropped, which gives the name and date title
    // instead.
    if (std::strlen(message_text()) < static_cast<size_t>(kCaptionLimit)) std::strcpy(caption, message_text());
    CityViewLayout layout;
    build_city_view_layout(index, layout);
    pointer_off();
    stop_cycling();
    ViewSprites sprites;
    cut_view_sprites(city, index, sprites);
    // Modes at or above kBuildingBarracks name an improvement to appear.
    const int16_t held = mode >= kBuildingBarracks ? mode : int16_t(0);
    draw_pass(city, index, layout, sprites, held, caption);
    fill_rect(screen_port, 0, 0, 320, 200, 0);
    show_pass(mode);
    if (mode == kViewPanel) draw_citizens(index, 24, 140, 256);
    pointer_on();
    // Unless a key is already waiting, the picture shows without the item for 60 ticks. A key cuts
    // the wait short and skips the appearance; otherwise the full picture is redrawn and dissolved
    // in with a sound.
    if (held != 0 && !key_available()) {
        bool interrupted = false;
        take_vblank_count();
        for (int16_t t = 0; t < kAppearWait; t = static_cast<int16_t>(t + 1)) {
            wait_ticks(1);
            if (key_available()) {
                interrupted = true;
                break;
            }
        }
        if (!interrupted) {
            draw_pass(city, index, layout, sprites, 0, caption);
            play_game_sound(kBuildSound, 0);
            dissolve_page(kSheetPage, 10);
        }
    }
    if (sprites.heap != 0) release_far(sprites.heap, "city view");
    // Stage mode returns without waiting and without restarting cycling, leaving the picture on
    // screen.
    if (mode == kViewStage) {
        if (full_colour) stop_colour_cycle(4);
        return;
    }
    if (key_available()) {
        flush_input();
    } else {
        wait_for_key_or_click();
    }
    if (full_colour) stop_colour_cycle(4);
    if (full_colour) {
        fill_rect(screen_port, 0, 0, 320, 200, 0);
        redraw_main_screen();
    }
    start_cycling();
}

namespace {

struct Animation {
    const char* picture;
    int16_t x0, y0, step_x, step_y, width, height;
};

// Figures walk from from to to by step, each at big_x + dx[k] and row dy[k]. A key or mouse button
// bit 0 or 1 ends the walk early.
void play_animation(const Animation& a, int16_t figures, const int16_t* dx, const int16_t* dy, int16_t from,
                    int16_t to, int16_t step, bool same_frame) {
    stop_cycling();
    pointer_off();
    begin_sprite_heap();
    load_picture_only(kSheetPage, a.picture);
    uint16_t frames[kFrameCount];
    // Ten frames laid out in rows of four: frame 5 is at column 1, row 1 of the picture.
    for (int16_t i = 0; i < kFrameCount; ++i)
        frames[i] = capture_sprite(static_cast<int16_t>(kSheetPage), static_cast<int16_t>(a.step_x * (i % 4) + a.x0),
                                   static_cast<int16_t>(a.step_y * (i / 4) + a.y0), static_cast<uint16_t>(a.width),
                                   static_cast<uint16_t>(a.height));
    const uint16_t heap = end_sprite_heap();
    // The screen's lower half is saved in the stage's top half, and each step copies it back over
    // the lower half, so earlier figure positions are erased.
    copy_rect(screen_port, 0, 100, 320, 100, page_port(kStagePage), 0, 0);
    int16_t t = 0;
    for (int16_t big_x = from; step > 0 ? big_x <= to : big_x >= to; big_x = static_cast<int16_t>(big_x + step)) {
        copy_rect(page_port(kStagePage), 0, 0, 320, 100, page_port(kStagePage), 0, 100);
        for (int16_t k = 0; k < figures; ++k) {
            const int16_t x = static_cast<int16_t>(big_x + dx[k]);
            // Figures with x below -47 or past 319 are skipped.
            if (x < -47 || x > 319) continue;
            // Each figure runs three frames ahead of the one before it, unless same_frame keeps
            // them all in step.
            const int16_t frame = same_frame ? static_cast<int16_t>(t % kFrameCount)
                                             : static_cast<int16_t>((3 * k + t) % kFrameCount);
            put(kStagePage, x, static_cast<int16_t>(dy[k]), frames[frame]);
        }
        copy_rect(page_port(kStagePage), 0, 100, 320, 100, screen_port, 0, 100);
        wait_ticks(10);
        t = static_cast<int16_t>(t + 1);
        poll_mouse();
        if (key_available() || (game_mouse.buttons & 3)) break;
    }
    pointer_on();
    flush_input();
    if (heap != 0) release_far(heap, "animation");
}

// Screen rows of the four figures; the stage page keeps the lower half at
// the same rows.
constexpr int16_t kRiotDx[4] = {-96, -36, 0, -56};
constexpr int16_t kRiotDy[4] = {126, 128, 130, 132};

}  // namespace

void riot_animation() {
    const bool university = knows(game_state.human_player & 7, kUniversity);
    const Animation a = university ? Animation{"riot.pic", 1, 1, 79, 64, 78, 63}
                                   : Animation{"riot2.pic", 1, 1, 75, 66, 74, 65};
    // From -48 to 420 by 3: 157 steps.
    play_animation(a, 4, kRiotDx, kRiotDy, -48, 420, 3, false);
}

void celebration_animation() {
    const bool industrial = knows(game_state.human_player & 7, kIndustrialization);
    const Animation a{industrial ? "love2.pic" : "love1.pic", 1, 1, 79, 66, 78, 65};
    int16_t dx[4];
    // The spacing is half again as wide: -144, -54, 0, -84.
    for (int i = 0; i < 4; ++i) dx[i] = static_cast<int16_t>(kRiotDx[i] * 3 / 2);
    // Right to left from 420; the last step is at -45.
    play_animation(a, 4, dx, kRiotDy, 420, -47, -3, false);
}

void invaders_animation(int16_t slot) {
    Animation a{"invader3.pic", 1, 1, 79, 66, 78, 65};
    // The picture follows the invading slot's advances, not the human player's.
    if (knows(slot, kGunpowder))
        a = Animation{knows(slot, kAutomobile) ? "invaders.pic" : "invader2.pic", 0, 2, 79, 61, 78, 60};
    int16_t dx[8], dy[8];
    for (int16_t k = 0; k < 8; ++k) {
        dx[k] = static_cast<int16_t>(-48 * k);
        dy[k] = 132;
    }
    // Eight figures 48 pixels apart, all on the same frame, over 220 steps.
    play_animation(a, 8, dx, dy, 0, 657, 3, true);
}

}  // namespace game
