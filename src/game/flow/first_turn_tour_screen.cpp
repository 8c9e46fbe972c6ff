#include "game/flow/first_turn_tour_screen.h"

#include <cstdint>

#include "game/state/game_state.h"
#include "game/state/map_layers.h"
#include "game/state/rule_tables.h"
#include "game/ui/map_view.h"
#include "game/ui/ui_drawing.h"
#include "game/ui/ui_input.h"
#include "game/ui/ui_text.h"

namespace game {

namespace {

constexpr uint8_t kLabelColour = 15, kLineColour = 15;
// How far a neighbour's label stands from the centre of its square.
constexpr int16_t kLabelDx = 44, kLabelDy = 30;

// What a square is called on the tour: a hut, the special resource, or the
// terrain.
const char* square_name(int16_t x, int16_t y) {
    const int16_t terrain = terrain_at(x, y);
    if (terrain < 0) return nullptr;
    if (has_hut(terrain, x, y)) return "Village";
    const int16_t row = terrain_row_at(x, y);
    return kTerrain[row >= 0 ? row : terrain].name;
}

// A label centred at (x, y) with a line from its nearer edge to the point.
void label(const char* text, int16_t x, int16_t y, int16_t to_x, int16_t to_y) {
    const int16_t width = text_width(text);
    const int16_t left = static_cast<int16_t>(x - width / 2);
    const int16_t from_x = to_x < left ? left : to_x > left + width ? static_cast<int16_t>(left + width) : to_x;
    const int16_t from_y = to_y < y ? y : static_cast<int16_t>(y + 6);
    draw_screen_line(from_x, from_y, to_x, to_y, kLineColour);
    draw_shadow_text(text, left, y, kLabelColour);
}

}  // namespace

void first_turn_tour() {
    const UnitRecord& unit = game_state.units[game_state.human_player & 7][0];
    if (unit.type == -1) return;
    pointer_off();
    for (int16_t d = 1; d <= 8; ++d) {
        int16_t x, y;
        if (!offset_square(unit.x, unit.y, d, x, y)) continue;
        const char* name = square_name(x, y);
        if (!name) continue;
        const int16_t column = static_cast<int16_t>((x - view_x + kMapWidth) % kMapWidth);
        const int16_t row = static_cast<int16_t>(y - view_y);
        if (column >= kMapViewColumns || row < 0 || row >= kMapViewRows) continue;
        const int16_t cx = static_cast<int16_t>(kMapViewX + kSquareSize * column + kSquareSize / 2);
        const int16_t cy = static_cast<int16_t>(kMapViewY + kSquareSize * row + kSquareSize / 2);
        label(name, static_cast<int16_t>(cx + kSquareOffsets[d].dx * kLabelDx),
              static_cast<int16_t>(cy + kSquareOffsets[d].dy * kLabelDy - 3), cx, cy);
    }
    label("Menu Bar", 120, 24, 100, 4);
    label("Map Window", 268, 40, 308, 12);
    label("Active Unit", 112, 180, 40, 112);
    pointer_on();
    wait_for_key_or_click();
}

}  // namespace game
