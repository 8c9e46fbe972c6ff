/*
 * Draws unit events on the main map view and shows their messages, filling the UnitScreens hooks
 * once install_unit_screens has run. Squares are turned into view columns and rows with x wrapped,
 * then into pixels; anything outside the view is skipped. Moves slide the sprite across two
 * squares. Battles show the attacker lunging, then a box growing and shrinking over the loser.
 * Messages set the advisor before the box opens.
 */
#include "game/units/unit_moves_screen.h"

#include "game/affairs/newspaper_screen.h"
#include "game/state/game_state.h"
#include "game/state/game_utilities.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/keyed_text.h"
#include "game/ui/main_screen.h"
#include "game/ui/map_squares.h"
#include "game/ui/message_box.h"
#include "game/ui/message_buffer.h"
#include "game/ui/notes.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_display.h"

namespace game {

namespace {

constexpr int16_t kSlideSteps = 17;
constexpr int16_t kAdvanceFrames = 11;
constexpr int16_t kAdvanceTicks = 2;
constexpr int16_t kExplosionFrames = 8;
constexpr int16_t kExplosionTicks = 4;
constexpr uint8_t kExplosionColours[kExplosionFrames] = {15, 14, 14, 12, 12, 4, 4, 0};

// The view column and row of a square, whether or not it is in view.
void view_position(int16_t x, int16_t y, int16_t& column, int16_t& row) {
    // Wrapping may leave the column negative, so kMapWidth is added. The row is never clamped.
    column = wrap_x(int16_t(x - view_x));
    if (column < 0) column = int16_t(column + kMapWidth);
    row = int16_t(y - view_y);
}

bool screen_position(int16_t x, int16_t y, int16_t& sx, int16_t& sy) {
    int16_t column, row;
    view_position(x, y, column, row);
    // Pixels are the view's origin plus kSquareSize per column or row.
    if (column < 0 || column >= kMapViewColumns || row < 0 || row >= kMapViewRows) return false;
    sx = int16_t(kMapViewX + kSquareSize * column);
    sy = int16_t(kMapViewY + kSquareSize * row);
    return true;
}

bool in_view(int16_t x, int16_t y) {
    int16_t sx, sy;
    return is_on_map(x, y) && screen_position(x, y, sx, sy);
}

// Squares within one of the view's edges count as outside: the view moves
// to keep some map around the unit.
void ensure_visible(int16_t x, int16_t y) {
    int16_t column, row;
    view_position(x, y, column, row);
    // The redrawn view starts 7 columns left and 6 rows above the square.
    if (column >= 1 && column < kMapViewColumns - 1 && row >= 1 && row < kMapViewRows - 1) return;
    draw_map_view(game_state.human_player, int16_t(x - 7), int16_t(y - 6));
}

void redraw_square(int16_t x, int16_t y) {
    if (is_on_map(x, y)) draw_square_and_unit(x, y);
}

void animate_move(int16_t player, int16_t unit, int16_t d) {
    const UnitRecord& record = unit_record(player, unit);
    int16_t tx, ty, sx, sy, ex, ey;
    if (!offset_square(record.x, record.y, d, tx, ty)) return;
    if (!screen_position(record.x, record.y, sx, sy) || !screen_position(tx, ty, ex, ey)) return;
    const int16_t dx = kSquareOffsets[d].dx, dy = kSquareOffsets[d].dy;
    // Both squares are redrawn each frame to erase the last sprite. The sprite moves dx and dy
    // pixels per frame, 16 in total at the last frame.
    for (int16_t step = 0; step < kSlideSteps; ++step) {
        draw_square(record.x, record.y);
        draw_square(tx, ty);
        pointer_off();
        draw_unit_sprite(player, unit, int16_t(sx + dx * step), int16_t(sy + dy * step));
        pointer_on();
        wait_ticks(1);
    }
}

void draw_one_unit(int16_t player, int16_t unit) {
    draw_unit(player, unit);
}

void pause(int16_t ticks) {
    wait_ticks(ticks);
}

void battle(const BattleView& view) {
    const UnitRecord& attacker = unit_record(view.attacker_player, view.attacker_unit);
    int16_t sx, sy;
    if (attacker.type != -1 && screen_position(attacker.x, attacker.y, sx, sy)) {
        // Toward the defender, the short way round the seam.
        int16_t dx = int16_t(view.defender_x - attacker.x);
        if (dx > kMapWidth / 2) dx = int16_t(dx - kMapWidth);
        if (dx < -kMapWidth / 2) dx = int16_t(dx + kMapWidth);
        const int16_t step_x = sign(dx), step_y = sign(int16_t(view.defender_y - attacker.y));
        // The sprite moves one pixel per frame toward the defender for 11 frames of 2 ticks, then
        // the square is redrawn.
        for (int16_t frame = 1; frame <= kAdvanceFrames; ++frame) {
            draw_square(attacker.x, attacker.y);
            pointer_off();
            draw_unit_sprite(view.attacker_player, view.attacker_unit, int16_t(sx + step_x * frame),
                             int16_t(sy + step_y * frame));
            pointer_on();
            wait_ticks(kAdvanceTicks);
        }
        redraw_square(attacker.x, attacker.y);
    }
    if (screen_position(view.loser_x, view.loser_y, sx, sy)) {
        for (int16_t frame = 0; frame < kExplosionFrames; ++frame) {
            // The half-size r runs 2, 4, 6, 8 and then 8, 6, 4, 2, giving a box 2r wide centred in
            // the square. Each frame takes its colour from the table.
            const int16_t r = int16_t(frame < 4 ? 2 + 2 * frame : 2 * (kExplosionFrames - frame));
            pointer_off();
            fill_box(int16_t(sx + 8 - r), int16_t(sy + 8 - r), int16_t(sx + 7 + r),
                     int16_t(sy + 7 + r), kExplosionColours[frame]);
            pointer_on();
            wait_ticks(kExplosionTicks);
        }
        redraw_square(view.loser_x, view.loser_y);
    }
}

int16_t message(const char* text, int16_t x, int16_t y, int16_t advisor) {
    dialog_advisor = advisor;
    return message_box(text, x, y);
}

void king_message(const char* key, int16_t x, int16_t y, int16_t advisor) {
    // king_text fills message_buffer, which the box then shows.
    clear_message();
    king_text(key);
    dialog_advisor = advisor;
    message_box(message_buffer, x, y);
}

// Without the city-view pictures the news of a capture is the newspaper's;
// the map view is drawn again after it.
void capture_news(int16_t city, const char* text) {
    clear_message();
    append_message(text);
    newspaper(city);
    draw_map_view(game_state.human_player, view_x, view_y);
}

}  // namespace

// Each hook slot is filled here. The error and help notes go straight to show_error and show_note.
void install_unit_screens() {
    UnitScreens& s = unit_screens();
    s.redraw_square = redraw_square;
    s.ensure_visible = ensure_visible;
    s.in_view = in_view;
    s.animate_move = animate_move;
    s.draw_unit = draw_one_unit;
    s.pause = pause;
    s.battle = battle;
    s.message = message;
    s.error_note = show_error;
    s.help_note = show_note;
    s.king_message = king_message;
    s.capture_news = capture_news;
}

}  // namespace game
