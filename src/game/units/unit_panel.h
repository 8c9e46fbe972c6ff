// The text of the unit panel in the lower left of the map screen: who the
// selected unit is, its moves, its home and the square it stands on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// "Moves: 1.2", with "(n)" of the whole range for air units.
std::string unit_moves_text(int16_t player, int16_t unit);

struct PanelLine {
    std::string text;
    int16_t x;
};
// The lines from y 99 down, one every 8 pixels.
std::vector<PanelLine> unit_panel_lines(int16_t player, int16_t unit);

}  // namespace game
