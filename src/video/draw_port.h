// The drawing descriptor the game hands to every drawing operation, and the
// colour word's pixel operations.
#pragma once

#include <cstdint>

struct DrawPort {
    uint16_t page;             // page number, low 3 bits used
    int16_t x_origin;          // added to every x of an operation
    int16_t y_origin;          // added to every y
    int16_t x_limit;           // largest port-local x that clipping draws; negative: none
    int16_t y_limit;           // largest port-local y, likewise
    uint16_t text_flags;       // bit 0: extra font rows; low byte 1: opaque text
    uint16_t text_colour;      // low byte colour, bits 8-9 pixel operation
    uint16_t text_background;  // low byte colour
    uint16_t font;             // font number
};
static_assert(sizeof(DrawPort) == 18);

// A port over the whole of `page`: no origin, the full screen, font 1,
// opaque text in colour 15 on 0.
constexpr DrawPort page_port(uint16_t page) {
    return DrawPort{page, 0, 0, 319, 199, 1, 15, 0, 1};
}

// Bits 8-9 of a colour word.
enum class PixelOperation : uint8_t { copy = 0, and_old = 1, or_old = 2, xor_old = 3 };

inline PixelOperation pixel_operation(uint16_t colour) {
    return PixelOperation((colour >> 8) & 3);
}

inline uint8_t apply_pixel_operation(PixelOperation op, uint8_t old, uint8_t colour) {
    switch (op) {
        case PixelOperation::copy:
            return colour;
        case PixelOperation::and_old:
            return uint8_t(old & colour);
        case PixelOperation::or_old:
            return uint8_t(old | colour);
        case PixelOperation::xor_old:
            return uint8_t(old ^ colour);
    }
    return colour;
}
