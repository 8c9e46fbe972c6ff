// Picture (.pic) and palette (.pal) files of the game's own packed format:
// a chunk list with an optional "M0" palette chunk and one "X0" image chunk
// whose pixels are run-length coded and then LZW packed.
#pragma once

#include <cstdint>
#include <vector>

#include "mkdata/image.h"

// The run-length coding the game applies before packing (escape byte 0x90).
std::vector<uint8_t> run_length_code(const std::vector<uint8_t>& pixels);

// The image chunk "X0" for `image`: identifier, length, width, height and
// the packed stream (first byte 11, greedy LZW with entries from 257).
std::vector<uint8_t> pack_image_chunk(const Image& image);

// A whole picture file: the full "M0" palette chunk when `palette` is given,
// then the image chunk.
std::vector<uint8_t> encode_pic(const Image& image, const Palette* palette);

// A palette file: the full 0..255 "M0" chunk and an empty "X0" chunk that
// ends the chunk list.
std::vector<uint8_t> encode_pal(const Palette& palette);
