// Labelled placeholder pictures: the right size, the pieces the game cuts
// outlined and numbered, and the file's name, so that a missing piece of
// art is plain to see.
#pragma once

#include <string>
#include <vector>

#include "mkdata/data_set.h"

struct PieceRect {
    int x, y, w, h;
};

Image placeholder_picture(const ArtContext& art, const std::string& name, int width, int height,
                          const std::vector<PieceRect>& pieces, uint8_t background = 0);
