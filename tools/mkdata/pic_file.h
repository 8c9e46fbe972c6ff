// Picture (.pic) and palette (.pal) files, packed by the game's own writer.
#pragma once

#include <cstdint>
#include <vector>

#include "mkdata/image.h"

// A whole picture file: the full "M0" palette chunk when `palette` is given,
// then the "X0" image chunk exactly as the game's packed writer produces it.
std::vector<uint8_t> encode_pic(const Image& image, const Palette* palette);

// A palette file: the full 0..255 "M0" chunk and an empty "X0" chunk that
// ends the chunk list.
std::vector<uint8_t> encode_pal(const Palette& palette);
