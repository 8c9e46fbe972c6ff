/*
 * Draws the game's framed panels, the stone texture and the stone border onto the screen port,
 * copying the graphics from the map page (page 2). draw_panel combines fill_box or fill_stone with
 * draw_bevel and draw_frame: a flat or stone interior sits inside a bevel, and a black frame two
 * pixels wider and taller surrounds both. save_screen and restore_screen copy the whole 320 x 200
 * page 0 to page 1 and back, so a restore brings back only what the latest save stored.
 */
#include "game/ui/ui_drawing.h"

#include <algorithm>

#include "game/state/game_utilities.h"
#include "game/ui/sprite_sets.h"
#include "game/ui/ui_text.h"
#include "video/draw_port.h"
#include "video/drawing.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace game {

uint16_t game_icons[kGameIconCount];
bool stone_panels_enabled = false;

namespace {

// The stone tile is the 32 x 16 area at (288, 120) of the map page.
constexpr uint16_t kMapPage = 2;
constexpr int16_t kStoneX = 288;
constexpr int16_t kStoneY = 120;
constexpr int16_t kStoneWidth = 32;
constexpr int16_t kStoneHeight = 16;

// Copies one 8 x 8 piece of the map page to the screen.
void copy_piece(int16_t from_x, int16_t from_y, int16_t to_x, int16_t to_y) {
    copy_rect(page_port(kMapPage), from_x, from_y, 8, 8, screen_port, to_x, to_y);
}

}  // namespace

void draw_screen_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    draw_line(screen_port, x1, y1, x2, y2, colour);
}

void fill_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    // Turns the inclusive corners into a width and height: (10, 10)..(19, 14) fills 10 x 5 pixels.
    fill_rect(screen_port, x1, y1, int16_t(x2 - x1 + 1), int16_t(y2 - y1 + 1), colour);
}

void draw_frame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour) {
    // The lines end at x + w and y + h, so the frame covers w + 1 by h + 1 pixels.
    int16_t right = int16_t(x + w), bottom = int16_t(y + h);
    draw_screen_line(x, y, right, y, colour);
    draw_screen_line(x, bottom, right, bottom, colour);
    draw_screen_line(right, y, right, bottom, colour);
    draw_screen_line(x, y, x, bottom, colour);
}

void draw_bevel(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t light, uint8_t dark) {
    int16_t right = int16_t(x + w), bottom = int16_t(y + h);
    draw_screen_line(x, y, right, y, dark);
    draw_screen_line(right, y, right, bottom, dark);
    draw_screen_line(x, bottom, right, bottom, light);
    // The left edge starts one row down so that the corner pixel at (x, y) keeps the dark colour
    // the top edge gave it.
    draw_screen_line(x, int16_t(y + 1), x, bottom, light);
}

void fill_stone(int16_t x, int16_t y, int16_t w, int16_t h) {
    DrawPort map = page_port(kMapPage);
    // Walks the area in 32 x 16 steps and cuts the last tile of each row and column to what is
    // left: w = 70 copies widths 32, 32 and 6.
    for (int16_t row = 0; row < h; row = int16_t(row + kStoneHeight)) {
        int16_t rows = std::min<int16_t>(kStoneHeight, int16_t(h - row));
        for (int16_t column = 0; column < w; column = int16_t(column + kStoneWidth)) {
            int16_t columns = std::min<int16_t>(kStoneWidth, int16_t(w - column));
            copy_rect(map, kStoneX, kStoneY, uint16_t(columns), uint16_t(rows), screen_port,
                      int16_t(x + column), int16_t(y + row));
        }
    }
}

void draw_panel(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t colour) {
    // Only colour 7 becomes stone, and only once stone_panels_enabled is set; every other colour
    // fills flat.
    if (colour == 7 && stone_panels_enabled)
        fill_stone(int16_t(x + 1), int16_t(y + 1), w, h);
    else
        fill_box(int16_t(x + 1), int16_t(y + 1), int16_t(x + w), int16_t(y + h), colour);
    // Text drawn on the panel afterwards uses the panel colour as its background.
    screen_port.text_background = colour;
    draw_bevel(int16_t(x + 1), int16_t(y + 1), w, h, 15, 8);
    draw_frame(x, y, int16_t(w + 2), int16_t(h + 2), 0);
}

void draw_stone_panel(int16_t x, int16_t y, int16_t w, int16_t h) {
    fill_stone(x, y, w, h);
    // The bevel spans w - 1 by h - 1 because draw_bevel's lines reach x + w and y + h; this keeps
    // it on the stone's last row and column.
    draw_bevel(x, y, int16_t(w - 1), int16_t(h - 1), 15, 8);
}

void draw_stone_border() {
    // The style's pieces start at x = 192 + 32 * random(2) on the map page: the four corner pieces
    // are in row 120 and the edge pieces in row 128, 8 pixels apart.
    int16_t a = int16_t(192 + 32 * random(2));
    copy_piece(a, 120, 0, 0);
    copy_piece(int16_t(a + 8), 120, 312, 0);
    copy_piece(int16_t(a + 24), 120, 312, 192);
    copy_piece(int16_t(a + 16), 120, 0, 192);
    // Rows 8..184 of the left and right edges, 23 pieces each, fill the space between the corners
    // at y 0 and 192.
    for (int16_t i = 1; i <= 23; ++i) {
        copy_piece(int16_t(a + 24), 128, 0, int16_t(8 * i));
        copy_piece(int16_t(a + 8), 128, 312, int16_t(8 * i));
    }
    // Columns 8..304 of the top and bottom edges, 38 pieces each, fill the space between the
    // corners at x 0 and 312.
    for (int16_t i = 1; i <= 38; ++i) {
        copy_piece(a, 128, int16_t(8 * i), 0);
        copy_piece(int16_t(a + 16), 128, int16_t(8 * i), 192);
    }
}

void save_screen() {
    copy_rect(page_port(0), 0, 0, 320, 200, page_port(1), 0, 0);
}

void restore_screen() {
    copy_rect(page_port(1), 0, 0, 320, 200, page_port(0), 0, 0);
}

void draw_icon(int16_t index, int16_t x, int16_t y) {
    // Indices outside 0..319 draw nothing.
    if (index < 0 || index >= kGameIconCount) return;
    draw_sprite(screen_port, x, y, game_icons[index]);
}

void draw_improvement_icon(int16_t improvement, int16_t x, int16_t y) {
    // Entry 0, an entry past the sprite table and an entry without a cut sprite draw nothing.
    if (improvement < 1 || improvement >= kImprovementIconCount || improvement_icons[improvement] == 0) return;
    draw_sprite_clipped(screen_port, x, y, improvement_icons[improvement]);
}

}  // namespace game
