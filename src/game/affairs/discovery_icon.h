// Where the picture of an advance sits on the icon sheets "iconpg1.pic" to
// "iconpg8.pic": nine icons of 110 x 68 per sheet in three rows.
#pragma once

#include <cstdint>

namespace game {

struct DiscoveryIcon {
    char sheet[13];  // "iconpg1.pic" with the sheet's digit
    int16_t x, y;
    int16_t width, height;  // clipped to the 320 x 200 sheet
};

// False for an advance without an icon (the placeholders and Future Tech.).
bool discovery_icon(int16_t advance, DiscoveryIcon& icon);

}  // namespace game
