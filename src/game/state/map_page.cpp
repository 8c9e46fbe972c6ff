// The one place that touches the map page's memory. Map layers are plain
// bytes of the page at offset y * 320 + x (a 16-bit offset); an offset past
// the page's 64,000 pixels reads 0 and writes nothing.
#include "game/state/map_layers.h"
#include "video/pages.h"

namespace game {

uint8_t map_page_pixel(int16_t x, int16_t y) {
    uint16_t offset = uint16_t(y * kPageWidth + x);
    return offset < kPageSize ? page_memory(kMapPage)[offset] : 0;
}

void set_map_page_pixel(int16_t x, int16_t y, uint8_t value) {
    uint16_t offset = uint16_t(y * kPageWidth + x);
    if (offset < kPageSize) page_memory(kMapPage)[offset] = value;
}

}  // namespace game
