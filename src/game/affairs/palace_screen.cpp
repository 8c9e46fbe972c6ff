/*
 * Builds the palace picture on page 1 and runs the two palace screens. draw_palace resets
 * palace_pieces from the built sections, cut_palace_pieces captures their sprites from the castle
 * pictures of the needed levels into one sprite heap, compose_sections places them left to right,
 * and the heap is released before each garden is loaded into its own short-lived heap. g_sprites
 * and g_heap are shared: handles are valid only between a cut and the next release_pieces.
 * improve_palace shows the palace, takes an entry by key or click, previews three variants of a
 * chosen section at its next level, then stores the new level and style and redraws.
 */
#include "game/affairs/palace_screen.h"

#include <cstdio>

#include "game/affairs/palace.h"
#include "game/state/game_links.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/rule_tables.h"
#include "game/ui/keyed_text.h"
#include "game/ui/main_screen.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"
#include "host/input.h"
#include "video/drawing.h"
#include "video/pages.h"
#include "video/palette_effects.h"
#include "video/picture_files.h"
#include "video/sprites.h"

namespace game {

namespace {

constexpr uint16_t kPalacePage = 1;
// X offsets and widths of pieces 0..4 inside one 160x100 quadrant of a castle picture; piece p
// spans kPieceX[p] to kPieceX[p] + kPieceWidth[p] - 1.
constexpr int16_t kPieceX[5] = {0, 53, 78, 103, 132};
constexpr uint16_t kPieceWidth[5] = {52, 24, 24, 28, 27};
constexpr uint16_t kPieceHeight = 99;
// Wide sections take pieces 3 and 4 from these fixed x positions at y 101 instead of from their
// quadrant.
constexpr int16_t kWidePieceX[2] = {160, 196};
constexpr uint16_t kWidePieceWidth = 35;
constexpr int16_t kPalaceY = 36;

// Extra downward offset in pixels, indexed [level 0..4][variant 0..2][piece 0..4], added after the
// level itself; for example level 3, variant 0, piece 1 gives 3, so that piece is drawn 6 pixels
// below y.
constexpr int8_t kPieceDrop[5][3][5] = {
    {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}, {{1, 0, 0, 2, 2}, {1, 0, 0, 1, 1}, {1, 0, 0, 2, 2}},
    {{1, 0, 0, 2, 2}, {1, 0, 0, 1, 1}, {1, 0, 0, 2, 2}}, {{1, 3, 3, 2, 2}, {1, 0, 0, 1, 1}, {1, 0, 0, 2, 2}},
    {{1, 3, 3, 2, 2}, {1, 0, 0, 1, 1}, {1, 0, 0, 2, 2}}};

// Sprite handle per section 0..8 and piece slot k; 0 means nothing is drawn.
uint16_t g_sprites[9][2];
// The heap that holds every sprite in g_sprites; 0 when nothing is cut.
uint16_t g_heap = 0;
// The preview draws the chosen section in every box at one level.
bool g_preview = false;
// Level shown by show_variants; set with g_preview only while the preview is drawn.
int16_t g_preview_level = 0;

int16_t level(int16_t s) {
    return game_state.palace_levels[s];
}
int16_t variant(int16_t s) {
    // Only the low two bits of the stored style count, so a variant is 0..3; callers use it as % 3
    // or as its two bits.
    return static_cast<int16_t>(game_state.palace_styles[s] & 3);
}

// Zeroes every handle as well as freeing the heap, so no sprite from a freed heap can be drawn
// afterwards.
void release_pieces() {
    if (g_heap != 0) release_far(g_heap, "palace");
    g_heap = 0;
    for (auto& pair : g_sprites) pair[0] = pair[1] = 0;
}

void put(int16_t x, int16_t y, uint16_t sprite) {
    if (sprite != 0) draw_sprite_clipped(page_port(kPalacePage), x, y, sprite);
}

void load_on_palace_page(const char* name, int16_t x, int16_t y) {
    load_picture(kPalacePage, x, y, name, PaletteDestination{kPaletteKeep, nullptr});
}

// Background levels 1..3 overlay "cbacks<level>.pic" at y 135; level 0 keeps the background
// already loaded.
void load_background_level() {
    const int16_t b = level(kPalaceBackground);
    if (b >= 1 && b <= kGardenTopLevel) {
        char name[16];
        std::snprintf(name, sizeof name, "cbacks%d.pic", b);
        load_on_palace_page(name, 0, 135);
    }
}

// Each side loads its own picture numbered 2 x level - 2 + side, so a level-2 garden is
// "cbrush2.pic" on the left and "cbrush3.pic" on the right; the sprite is drawn once and its heap
// freed straight away.
void draw_gardens() {
    for (int16_t side = 0; side < 2; ++side) {
        const int16_t l = level(side == 0 ? kLeftGarden : kRightGarden);
        if (l <= 0 || l > kGardenTopLevel) continue;
        char name[16];
        std::snprintf(name, sizeof name, "cbrush%d.pic", 2 * l - 2 + side);
        begin_sprite_heap();
        const uint16_t sprite = load_sprite_picture(name);
        const uint16_t heap = end_sprite_heap();
        put(side == 0 ? int16_t(0) : int16_t(184), l == 1 ? int16_t(105) : int16_t(94), sprite);
        if (heap != 0) release_far(heap, "garden");
    }
}

// Walks sections 1..7 left to right, moving x by each section's width: 48 for an unbuilt one, a
// wall or the centre, 25 for an end (plus 24 when section 3 is a left end or section 5 a right
// end).
void compose_sections() {
    int16_t x = 16;
    // The start shifts 24 left when section 2 is unbuilt and one right for a variant-1 centre.
    if (!section_built(2)) x = static_cast<int16_t>(x - 24);
    if (variant(kPalaceCentre) == 1) x = static_cast<int16_t>(x + 1);
    const int16_t y = kPalaceY;
    // right ends as the highest built section; e as the last left end met.
    int16_t right = 0, e = 0;
    for (int16_t s = 1; s <= kPalaceSections; ++s)
        if (section_built(s)) right = s;
    for (int16_t s = 1; s <= kPalaceSections; ++s) {
        const int16_t l = level(s);
        switch (section_kind(s)) {
            case SectionKind::none: x = static_cast<int16_t>(x + 48); break;
            case SectionKind::left_end:
                // Section 3 as a left end also draws its piece 1 just right of piece 0.
                if (s == 3) draw_palace_piece(l, s, static_cast<int16_t>(x + 25), y, 1);
                // A variant-1 left end other than section 3 skips piece 0 here; it is drawn after
                // the loop.
                if (!(variant(s) == 1 && s != 3)) draw_palace_piece(l, s, x, y, 0);
                x = static_cast<int16_t>(x + 25 + (s == 3 ? 24 : 0));
                e = s;
                break;
            case SectionKind::wall:
                // A wall beside an end of the same variant first draws that end's piece 7 pixels
                // in and 2 up, so the wall's own pieces drawn next cover it.
                if (e == s - 1 && e > 0 && variant(s) == variant(e))
                    draw_palace_piece(l, e, static_cast<int16_t>(x + 7), static_cast<int16_t>(y - 2), 0);
                if (right == s + 1 && variant(s) == variant(right))
                    draw_palace_piece(l, right, static_cast<int16_t>(x + 7), static_cast<int16_t>(y - 2), 1);
                draw_palace_piece(l, s, x, y, 0);
                x = static_cast<int16_t>(x + 24);
                draw_palace_piece(l, s, x, y, 1);
                x = static_cast<int16_t>(x + 24);
                break;
            case SectionKind::centre:
                // A variant-1 centre is drawn one pixel further left and leaves x one pixel short
                // on each side.
                if (variant(s) == 1) x = static_cast<int16_t>(x - 1);
                draw_palace_piece(l, s, static_cast<int16_t>(x - 2), y, 0);
                x = static_cast<int16_t>(x + 48);
                if (variant(s) == 1) x = static_cast<int16_t>(x - 1);
                break;
            case SectionKind::right_end: {
                const int16_t left = level(static_cast<int16_t>(s - 1));
                if (s == 5) {
                    draw_palace_piece(l, s, x, y, 0);
                    x = static_cast<int16_t>(x + 24);
                }
                // A variant-1 right end lower than its left neighbour drops by the difference plus
                // one; for l 1 and left 3 it is drawn 3 pixels lower.
                if (variant(s) != 1 || l >= left)
                    draw_palace_piece(l, s, static_cast<int16_t>(x - (variant(s) == 1 ? 3 : 2)), y, 1);
                else
                    draw_palace_piece(l, s, static_cast<int16_t>(x - 3), static_cast<int16_t>(y + left - l + 1), 1);
                x = static_cast<int16_t>(x + 25);
                break;
            }
        }
    }
    // The deferred left-end piece goes last so it overlays the wall beside it, at x e x 48 - 36
    // (60 for section 2) and lowered by the next section's level minus its own.
    if (e > 0 && e != 3 && variant(e) == 1)
        draw_palace_piece(level(e), e, static_cast<int16_t>(e * 48 - 36),
                          static_cast<int16_t>(y + level(static_cast<int16_t>(e + 1)) - level(e)), 0);
}

// Waits for a key or a click; returns the key (0 for a click).
uint16_t wait_choice() {
    // Busy-polls; a click is reported only after both buttons are up, so one press is never read
    // as two choices.
    for (;;) {
        if (key_available()) return read_game_key();
        poll_mouse();
        if (game_mouse.buttons & 3) {
            do {
                poll_mouse();
            } while (game_mouse.buttons & 3);
            return 0;
        }
    }
}

// Keys 1..7 pick sections and a..c gardens 9..11; a click above y 154 picks a garden by x / 107,
// otherwise a section by x / 48 + 1, so x 0..47 is section 1. Any other key gives -1 for
// palace_choice_accepted to judge, and the loop repeats until it accepts.
int16_t choose_entry() {
    for (;;) {
        const uint16_t key = wait_choice();
        int16_t entry = -1;
        if (key >= '1' && key <= '7') entry = static_cast<int16_t>(key - '0');
        else if (key >= 'a' && key <= 'c') entry = static_cast<int16_t>(key - 'a' + kLeftGarden);
        else if (key == 0)
            entry = game_mouse.y < 154 ? static_cast<int16_t>(game_mouse.x / 107 + kLeftGarden)
                                       : static_cast<int16_t>(game_mouse.x / 48 + 1);
        if (palace_choice_accepted(entry)) return entry;
    }
}

// Gives sections 1..3 the pieces of section v, so box j shows v's pieces cut from the quadrant of
// variant j - 1; only the castle picture of level n is loaded.
void show_variants(int16_t v, int16_t n) {
    for (auto& pair : palace_pieces) pair[0] = pair[1] = -1;
    assign_palace_pieces(v, false);
    for (int16_t j = 1; j <= 3; ++j) {
        palace_pieces[j][0] = palace_pieces[v][0];
        palace_pieces[j][1] = palace_pieces[v][1];
    }
    release_pieces();
    g_preview = true;
    g_preview_level = n;
    cut_palace_pieces(static_cast<int16_t>(1 << n), false);
    fill_rect(screen_port, 16, 2, 288, 102, 9);
    draw_centred_text("Select new section.", 160, 3, 15);
    // Boxes at x 20, 120 and 220, each 80x92, with a clipped port so sprites stay inside their
    // box.
    const uint8_t box = full_colour ? uint8_t(1) : uint8_t(3);
    for (int16_t i = 1; i <= 3; ++i) {
        const int16_t bx = static_cast<int16_t>(i * 100 - 80);
        fill_rect(screen_port, bx, 10, 80, 92, box);
        DrawPort port = screen_port;
        port.x_origin = bx;
        port.y_origin = 10;
        port.x_limit = 79;
        port.y_limit = 91;
        for (int16_t k = 0; k < 2; ++k) {
            const uint16_t sprite = g_sprites[i][k];
            if (sprite == 0) continue;
            const int16_t p = palace_pieces[i][k];
            // Box i uses the drop of variant i - 1, matching the quadrant cut for section i.
            const int16_t drop = p >= 0 ? kPieceDrop[n][i - 1][p] : int16_t(0);
            draw_sprite_clipped(port, static_cast<int16_t>(k == 0 ? 4 : 40), static_cast<int16_t>(n + drop - 8),
                                sprite);
        }
        char number[4];
        std::snprintf(number, sizeof number, "%d", i);
        draw_text_in_colour(number, static_cast<int16_t>(i * 100 - 44), 12, 15);
    }
    g_preview = false;
    release_pieces();
}

}  // namespace

// For each level bit 0..4 in the mask, loads that castle picture onto page 1 and captures the
// pieces of the matching sections; call release_pieces first, since handles are overwritten.
void cut_palace_pieces(int16_t mask, bool in_palace) {
    begin_sprite_heap();
    for (int16_t i = 0; i <= kPalaceTopLevel; ++i) {
        if (!((mask >> i) & 1)) continue;
        char name[16];
        std::snprintf(name, sizeof name, "castle%d.pic", i);
        load_picture_only(kPalacePage, name);
        for (int16_t j = 1; j <= kPalaceSections; ++j) {
            // In the palace only sections at this level are cut, and the variant's bit 0 picks x
            // 160 and bit 1 y 100, so variant 3 comes from (160, 100); in a preview section j is
            // treated as variant j - 1.
            if (in_palace && level(j) != i) continue;
            const int16_t v = in_palace ? variant(j) : static_cast<int16_t>(j - 1);
            const int16_t qx = in_palace ? static_cast<int16_t>((v & 1) * 160) : static_cast<int16_t>((j & 1) ? 0 : 160);
            const int16_t qy = in_palace ? static_cast<int16_t>((v & 2) * 50) : static_cast<int16_t>(((j - 1) & 2) * 50);
            const bool wide = in_palace ? v == 1 : j != 2;
            for (int16_t k = 0; k < 2; ++k) {
                const int16_t p = palace_pieces[j][k];
                if (p < 0 || p > 4) continue;
                if (wide && p >= 3)
                    g_sprites[j][k] = capture_sprite(static_cast<int16_t>(kPalacePage), kWidePieceX[p - 3], 101,
                                                     kWidePieceWidth, kPieceHeight);
                else
                    g_sprites[j][k] = capture_sprite(static_cast<int16_t>(kPalacePage),
                                                     static_cast<int16_t>(qx + kPieceX[p]), static_cast<int16_t>(qy + 1),
                                                     kPieceWidth[p], kPieceHeight);
            }
        }
    }
    // One heap brackets every capture, so a single release frees them all.
    g_heap = end_sprite_heap();
}

// Ignores sections outside 0..8, k outside 0..1 and unset pieces, and clamps the level to 0..4;
// for example level 2, variant 0, piece 3 is drawn at y + 2 + 2.
void draw_palace_piece(int16_t l, int16_t section, int16_t x, int16_t y, int16_t k) {
    if (section < 0 || section > 8 || k < 0 || k > 1) return;
    const int16_t p = palace_pieces[section][k];
    if (p < 0 || p > 4) return;
    const int16_t lv = l < 0 ? int16_t(0) : l > kPalaceTopLevel ? kPalaceTopLevel : l;
    // The variant is that of the section passed, also when a wall draws a neighbour's piece.
    const int16_t drop = kPieceDrop[lv][variant(section) % 3][p];
    put(x, static_cast<int16_t>(y + lv + drop), g_sprites[section][k]);
}

// The mask holds one bit per level of a built section, so each castle picture is loaded once; the
// castle pictures pass through page 1 for cutting before the background picture replaces them.
void draw_palace(bool sad) {
    int16_t mask = 0;
    for (auto& pair : palace_pieces) pair[0] = pair[1] = -1;
    for (int16_t s = 1; s <= kPalaceSections; ++s)
        if (section_built(s)) {
            mask = static_cast<int16_t>(mask | (1 << level(s)));
            assign_palace_pieces(s, true);
        }
    release_pieces();
    cut_palace_pieces(mask, true);
    load_picture_only(kPalacePage, sad ? "sad.pic" : "cback.pic");
    load_background_level();
    compose_sections();
    // Sections are released before the gardens because draw_gardens opens heaps of its own.
    release_pieces();
    draw_gardens();
    if (!sad) return;
    // The sad version fades to black in full colour, clears the screen and loads "sad.pic" with
    // its palette onto page 0.
    if (full_colour) fade_to_colour(5, 0, 0, 0);
    fill_rect(screen_port, 0, 0, 320, 200, 0);
    load_picture_with_palette(0, "sad.pic");
}

void improve_palace() {
    pointer_off();
    char title[128] = "";
    // The title stops at the first '^' or newline of the keyed text; without the key it stays
    // empty.
    if (read_keyed_text("king.txt", "*PALACE") >= 0) {
        std::snprintf(title, sizeof title, "%s", message_text());
        for (char* p = title; *p; ++p)
            if (*p == '^' || *p == '\n') *p = 0;
    }
    draw_palace(false);
    fill_rect(screen_port, 0, 0, 320, 200, 0);
    stop_cycling();
    const int16_t human_nation = game_state.nation_of_player[game_state.human_player & 7];
    // The anthem plays only for a nation index inside the nation table.
    if (human_nation >= 0 && human_nation < kNationCount) play_game_sound(kNations[human_nation].anthem_tune, 3);
    load_picture_only(0, "cback.pic");
    copy_rect(page_port(kPalacePage), 0, 0, 320, 200, screen_port, 0, 0);
    draw_text_in_colour(title, 20, 16, 15);
    draw_text_in_colour("Which section shall we improve?", 40, 16, 15);

    if (palace_offers_any()) {
        for (int16_t s = 1; s <= kPalaceSections; ++s) {
            if (!palace_offered(s)) continue;
            char number[4];
            std::snprintf(number, sizeof number, "%d", s);
            // Offered sections get their number at x s x 48 - 36, under their place in the
            // picture.
            draw_text_in_colour(number, static_cast<int16_t>(s * 48 - 36), 144, 14);
        }
        for (int16_t i = 0; i < 3; ++i) {
            if (!palace_offered(static_cast<int16_t>(kLeftGarden + i))) continue;
            const char letter[2] = {static_cast<char>('A' + i), 0};
            draw_text_in_colour(letter, static_cast<int16_t>(i * 120 + 40), 160, 14);
        }
        pointer_on();
        int16_t v = choose_entry();
        pointer_off();
        // The style of the entry first chosen; for a garden it is kept, while a section always
        // takes the style picked below.
        int16_t style = game_state.palace_styles[v];
        if (v <= kPalaceSections) {
            // The section may move toward the centre, so the level and the preview use the moved
            // section.
            v = slide_palace_section(v);
            const int16_t n = next_palace_level(v);
            show_variants(v, n);
            pointer_on();
            for (;;) {
                const uint16_t key = wait_choice();
                // Keys 1..3 and a click's x / 107 both give style 0..2.
                if (key >= '1' && key <= '3') {
                    style = static_cast<int16_t>(key - '1');
                    break;
                }
                if (key == 0 && game_mouse.x / 107 <= 2) {
                    style = static_cast<int16_t>(game_mouse.x / 107);
                    break;
                }
            }
            pointer_off();
        }
        // The same level shown in the preview, now stored for the entry that is really improved.
        game_state.palace_levels[v] = next_palace_level(v);
        game_state.palace_styles[v] = style;
        draw_palace(false);
        dissolve_page(kPalacePage, 20);
    }
    // With nothing to offer the palace is shown as it stands.
    flush_input();
    pointer_on();
    wait_for_key_or_click();
    pointer_off();
    play_game_sound(1, 0);
    fill_rect(screen_port, 0, 0, 320, 200, 0);
    redraw_main_screen();
    start_cycling();
    pointer_on();
}

void palace_view() {
    pointer_off();
    draw_palace(false);
    copy_rect(page_port(kPalacePage), 0, 0, 320, 200, screen_port, 0, 0);
    pointer_on();
    wait_for_key_or_click();
    pointer_off();
    redraw_main_screen();
    pointer_on();
}

}  // namespace game
