/*
 * Supplies the game's own screens for the player's unit turn: the blinking selected unit or End of
 * Turn label while input is awaited, the unit panel with its stack sprites, the look cursor, the
 * stack chooser and the message boxes. install_player_turn_screens stores these functions in the
 * player_turn_screens() table, and the turn code reaches them through that table. Drawing places
 * squares and pixels from the shared view_x/view_y and mini_map_x0/mini_map_y0 globals, so a
 * square's position depends on where the view and miniature map currently stand.
 */
#include "game/units/unit_turn_screen.h"

#include <algorithm>
#include <string>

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
#include "game/ui/ui_text.h"
#include "game/units/stack_tally.h"
#include "game/units/unit_panel.h"
#include "game/units/unit_squares.h"
#include "game/units/unit_turn.h"
#include "host/input.h"
#include "host/window_events.h"
#include "video/drawing.h"

namespace game {

namespace {

// Ticks per blink phase when no key is waiting; wait_input polls once per tick, so input ends a
// phase early.
constexpr int16_t kBlinkTicks = 10;
// The panel spans x 0..79 and y 97..199, so the stone panel drawn is 199 - 97 + 1 = 103 pixels
// high.
constexpr int16_t kPanelTop = 97, kPanelBottom = 199, kPanelWidth = 80;
constexpr int16_t kPanelLineY = 99, kLineHeight = 8;
// Sprites go left to right from x 8 in 16-pixel steps; past x 56 a new row begins, giving four per
// row (8, 24, 40, 56), and no row starting at y 184 or lower is drawn.
constexpr int16_t kSpriteLeft = 8, kSpriteRight = 56, kSpriteStep = 16, kSpriteRowLimit = 184;
constexpr int16_t kMiniMapY = 8, kKnownMapX = 240;
constexpr int16_t kStackListLimit = 12;
constexpr int16_t kScreenCentreX = 160, kScreenCentreY = 100;

// The column wraps east-west through kMapWidth, so a square one column left of view_x gets column
// kMapWidth - 1 and fails the column test; rows do not wrap and negative rows are rejected.
bool square_on_screen(int16_t x, int16_t y, int16_t& sx, int16_t& sy) {
    const int16_t column = int16_t((x - view_x + kMapWidth) % kMapWidth);
    const int16_t row = int16_t(y - view_y);
    if (column >= kMapViewColumns || row < 0 || row >= kMapViewRows) return false;
    sx = int16_t(kMapViewX + kSquareSize * column);
    sy = int16_t(kMapViewY + kSquareSize * row);
    return true;
}

// Draws the view with its corner 7 columns left and 6 rows above (x, y), which puts that square
// near the middle of the view.
void recentre(int16_t x, int16_t y) {
    draw_map_view(game_state.human_player, int16_t(x - 7), int16_t(y - 6));
}

// The whole main screen first, then the panel of the unit currently selected in the turn state.
void redraw_map() {
    redraw_main_screen();
    draw_unit_panel(game_state.human_player, unit_turn_state.selected);
}

void move_view(int16_t x, int16_t y) {
    draw_map_view(game_state.human_player, x, y);
}

// The double modulo keeps x in 0..kMapWidth-1 even when mini_map_x0 + mx is negative; my is
// shifted by kMiniMapY because the miniature map starts 8 pixels down, and rows outside the map
// are ignored.
void mini_map_click(int16_t mx, int16_t my) {
    const int16_t x = int16_t(((mini_map_x0 + mx) % kMapWidth + kMapWidth) % kMapWidth);
    const int16_t y = int16_t(mini_map_y0 + my - kMiniMapY);
    if (y < 0 || y >= kMapHeight) return;
    recentre(x, y);
}

// The unit's pixel on the miniature map, lit or as the map has it.
void mini_map_mark(int16_t x, int16_t y, bool lit) {
    const int16_t column = int16_t(((x - mini_map_x0) % kMapWidth + kMapWidth) % kMapWidth);
    const int16_t row = int16_t(y - mini_map_y0);
    // The miniature map shows 80 columns by 50 rows; a square outside them is skipped.
    if (row < 0 || row >= 50 || column >= 80) return;
    // Lit draws colour 15; unlit copies the pixel back from the map page at kKnownMapX + x, so the
    // mark is erased to what the map shows.
    const uint8_t colour = lit ? 15 : map_page_pixel(int16_t(kKnownMapX + x), y);
    pointer_off();
    set_pixel(screen_port, column, int16_t(row + kMiniMapY), colour);
    pointer_on();
}

// Redraws the bare square and, when shown, the sprite over it, so alternating calls make the unit
// blink; the miniature map pixel blinks too even when the square is outside the view.
void blink_unit(int16_t player, int16_t unit, bool shown) {
    const UnitRecord& record = unit_record(player, unit);
    int16_t sx, sy;
    if (square_on_screen(record.x, record.y, sx, sy)) {
        pointer_off();
        draw_square(record.x, record.y);
        if (shown) draw_unit_sprite(player, unit, sx, sy);
        pointer_on();
    }
    mini_map_mark(record.x, record.y, shown);
}

void blink_end_of_turn(bool shown) {
    pointer_off();
    draw_text_in_colour("End of Turn", 4, 124, shown ? 7 : 0);
    pointer_on();
}

TurnInput wait_input(int16_t player, int16_t unit) {
    // No selection or an empty record (negative rule type) makes the End of Turn label blink
    // instead of a unit.
    const bool has_unit = unit != kNoUnitSelected && unit_rule_type(unit_record(player, unit)) >= 0;
    TurnInput input;
    bool shown = true;
    for (;;) {
        if (has_unit)
            blink_unit(player, unit, shown);
        else
            blink_end_of_turn(shown);
        // A key already waiting cuts the phase to one tick, so it is read at once.
        const int16_t ticks = key_available() ? 1 : kBlinkTicks;
        for (int16_t t = 0; t < ticks; ++t) {
            poll_mouse();
            if (game_mouse.buttons & 3) {
                // Button 2 is reported whenever its bit is set, even with both buttons down.
                input.button = (game_mouse.buttons & 2) ? 2 : 1;
                input.x = game_mouse.x;
                input.y = game_mouse.y;
                // Waits for the release so one press is not read as several clicks.
                do poll_mouse();
                while (game_mouse.buttons & 3);
                break;
            }
            if (key_available()) {
                input.key = int16_t(read_game_key());
                break;
            }
            wait_ticks(1);
        }
        if (input.key != 0 || input.button != 0) break;
        shown = !shown;
    }
    // Leaves the unit or label drawn, whichever phase the blinking stopped in.
    if (has_unit && unit_rule_type(unit_record(player, unit)) >= 0) blink_unit(player, unit, true);
    if (!has_unit) blink_end_of_turn(true);
    return input;
}

// Shown draws a colour-15 frame on the square; hidden redraws the square with its unit, erasing
// the frame; squares outside the view are ignored.
void look_cursor(int16_t x, int16_t y, bool shown) {
    int16_t sx, sy;
    if (!square_on_screen(x, y, sx, sy)) return;
    pointer_off();
    if (shown)
        draw_frame(sx, sy, kSquareSize, kSquareSize, 15);
    else
        draw_square_and_unit(x, y);
    pointer_on();
}

// take_ring fills members with the stack and at most 12 are listed, two lines each: the name with
// " (V)" for veterans, then the home city's name when its index is valid and the city record is
// live.
int16_t choose_from_stack(int16_t player, int16_t unit) {
    int16_t members[kUnitsPerSlot];
    const int16_t count = std::min<int16_t>(take_ring(player, unit, members), kStackListLimit);
    std::string text;
    for (int16_t i = 0; i < count; ++i) {
        const UnitRecord& record = unit_record(player, members[i]);
        if (unit_rule_type(record) < 0) continue;
        text += " ";
        text += unit_rule(record).name;
        if (record.flags & kUnitVeteran) text += " (V)";
        text += "\n  ";
        if (record.home_city < kCityCount && game_state.cities[record.home_city].status != -1)
            text += game_state.city_names[game_state.cities[record.home_city].name_index];
        text += "\n";
    }
    // A stack of one or none returns the unit without showing a box.
    if (count <= 1) return unit;
    const int16_t choice = message_box_saved(text.c_str(), 96, 24);
    // A cancelled box or an answer outside the listed count gives -1.
    return choice >= 0 && choice < count ? members[choice] : -1;
}

// Setting dialog_default first makes the box open on the preselected option.
int16_t choice(const char* text, int16_t x, int16_t y, int16_t preselect) {
    dialog_default = preselect;
    return message_box_saved(text, x, y);
}

void message(const char* text) {
    message_box_saved(text, 100, 80);
}

// Not asked: shows the note for the key instead. Asked: reads the key's entry from help.txt into
// the message buffer, shows nothing when the entry is missing, substitutes values and shows it
// with no advisor heading.
void help_text(const char* key, bool asked) {
    if (!asked) return show_note(key);
    clear_message();
    if (read_keyed_text("help.txt", key) < 0) return;
    substitute_values();
    dialog_advisor = -1;
    message_box_saved(message_buffer, 32, 32);
}

// The flag is cleared before the full redraw so units and the panel return after the key or click.
void terrain_view() {
    terrain_only_view = true;
    draw_map_view(game_state.human_player, view_x, view_y);
    wait_for_key_or_click();
    terrain_only_view = false;
    redraw_map();
}

void reset_pointer() {
    warp_pointer(kScreenCentreX, kScreenCentreY);
}

void pause(int16_t ticks) {
    wait_ticks(ticks);
}

// Draws one sprite and advances: from sx 56 the next x would be 72, past 56, so it moves to x 8
// one row (16 pixels) lower. Once sy reaches 184, full is set and stays set, and later calls draw
// nothing.
void draw_sprite_row(int16_t player, int16_t unit, int16_t& sx, int16_t& sy, bool& full) {
    if (full) return;
    if (sy >= kSpriteRowLimit) {
        full = true;
        return;
    }
    draw_unit_sprite(player, unit, sx, sy);
    sx = int16_t(sx + kSpriteStep);
    if (sx > kSpriteRight) {
        sx = kSpriteLeft;
        sy = int16_t(sy + kSpriteStep);
    }
}

}  // namespace

void draw_unit_panel(int16_t player, int16_t unit) {
    pointer_off();
    draw_stone_panel(0, kPanelTop, kPanelWidth, int16_t(kPanelBottom - kPanelTop + 1));
    // No selection, an invalid index or an empty record shows End of Turn with its Press Enter
    // hint instead of a unit.
    if (unit == kNoUnitSelected || !is_unit_index(unit) ||
        unit_rule_type(unit_record(player, unit)) < 0) {
        draw_text_in_colour("End of Turn", 4, 124, 7);
        draw_text_transparent("Press Enter", 4, 136, 0);
        draw_text_transparent("to continue", 4, 144, 0);
        pointer_on();
        return;
    }
    int16_t y = kPanelLineY;
    for (const PanelLine& line : unit_panel_lines(player, unit)) {
        draw_text_transparent(line.text.c_str(), line.x, y, 0);
        y = int16_t(y + kLineHeight);
    }
    // Sprites start 4 pixels below the last text line, each line having taken 8 pixels from y 99.
    int16_t sx = kSpriteLeft, sy = int16_t(y + 4);
    bool full = false;
    const UnitRecord& record = unit_record(player, unit);
    const int16_t city = has_city(record.x, record.y) ? city_index_at(record.x, record.y) : -1;
    if (city >= 0) {
        // The defenders the city keeps in its record are drawn through the
        // scratch record, which is freed again afterwards.
        UnitRecord& scratch = game_state.units[player & 7][kScratchUnit];
        for (uint8_t kept : game_state.cities[city].stored_defenders) {
            // Each kept byte holds the type in its low six bits and veteran status in bit 0x40;
            // for example 0x45 is a veteran of type 5. kNoneByte and types past the table are
            // skipped.
            const int16_t type = kept & 0x3F;
            if (kept == kNoneByte || type >= kUnitTypeCount) continue;
            scratch = UnitRecord{};
            scratch.type = int8_t(type);
            scratch.x = record.x;
            scratch.y = record.y;
            scratch.flags = uint8_t(kUnitFortified | ((kept & 0x40) ? kUnitVeteran : 0));
            scratch.goto_x = kNoneByte;
            scratch.next_in_stack = kNoneByte;
            scratch.home_city = uint8_t(city);
            draw_sprite_row(player, kScratchUnit, sx, sy, full);
            scratch.type = -1;
        }
    }
    // Then the other units of the stack, the selected one skipped.
    for_each_in_stack(player, unit, [&](int16_t at) {
        if (at != unit) draw_sprite_row(player, at, sx, sy, full);
    });
    // The "+" at the bottom right shows that more sprites did not fit.
    if (full) draw_text_transparent("+", 74, 192, 0);
    pointer_on();
}

// Overwrites each entry of the table with this file's function, replacing whatever the table held.
void install_player_turn_screens() {
    PlayerTurnScreens& s = player_turn_screens();
    s.wait_input = wait_input;
    s.draw_unit_panel = draw_unit_panel;
    s.recentre = recentre;
    s.redraw_map = redraw_map;
    s.move_view = move_view;
    s.mini_map_click = mini_map_click;
    s.look_cursor = look_cursor;
    s.choose_from_stack = choose_from_stack;
    s.choice = choice;
    s.message = message;
    s.help_text = help_text;
    s.terrain_view = terrain_view;
    s.reset_pointer = reset_pointer;
    s.pause = pause;
}

}  // namespace game
