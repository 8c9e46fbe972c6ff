#include "game/affairs/discovery_icon.h"

#include <algorithm>
#include <cstring>

namespace game {

namespace {

constexpr int kIconAdvances = 67;
// The encyclopaedia's order of the advances: the icon of an advance is its
// place in this list.
constexpr int8_t kIconOrder[kIconAdvances] = {
    24, 32, 11, 65, 26, 36, 13, 59, 53, 44, 39, 5,  1,  51, 4,  35, 16, 50, 52, 38, 29, 49, 22,
    0,  21, 10, 33, 60, 19, 37, 45, 12, 15, 43, 30, 40, 2,  41, 17, 27, 18, 3,  61, 56, 57, 6,
    34, 55, 14, 62, 20, 58, 23, 8,  64, 66, 63, 31, 9,  48, 42, 7,  47, 54, 28, 25, 46};
constexpr int16_t kIconWidth = 110, kIconHeight = 68;
constexpr int16_t kIconsPerSheet = 9;
constexpr int16_t kSheetHeight = 200;

}  // namespace

bool discovery_icon(int16_t advance, DiscoveryIcon& icon) {
    const int8_t* at = std::find(kIconOrder, kIconOrder + kIconAdvances, advance);
    if (advance < 0 || at == kIconOrder + kIconAdvances) return false;
    const int16_t i = int16_t(at - kIconOrder);
    std::strcpy(icon.sheet, "iconpg1.pic");
    icon.sheet[6] = char('1' + i / kIconsPerSheet);
    icon.x = int16_t((i % 3) * 111 + 1);
    icon.y = int16_t((i % kIconsPerSheet) / 3 * 69 + 1);
    icon.width = kIconWidth;
    // The bottom row of a sheet runs past its last line.
    icon.height = std::min<int16_t>(kIconHeight, int16_t(kSheetHeight - icon.y));
    return true;
}

}  // namespace game
