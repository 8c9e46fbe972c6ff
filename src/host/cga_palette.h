// The sixteen colours of the text screen, as (red, green, blue).
#pragma once

#include <cstdint>

inline constexpr uint8_t kCgaColours[16][3] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

// The text cursor's colour.
inline constexpr uint8_t kCursorColour[3] = {170, 170, 170};
