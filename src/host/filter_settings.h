// How the picture and the text layer are scaled to the window.
#pragma once

#include <cstdint>

enum class GraphicsFilter : uint8_t { nearest = 0, sharp = 1, bilinear = 2, hq4x = 3 };
enum class TextFilter : uint8_t { nearest = 0, sharp = 1, bilinear = 2 };

struct FilterSettings {
    GraphicsFilter graphics = GraphicsFilter::hq4x;
    TextFilter text = TextFilter::sharp;
    bool text_layer = true;
};
