// The graphics driver's pages: up to eight 320 x 200 images of colour
// indices. Page 0 is the screen; page 2 holds the map layers.
#pragma once

#include <cstdint>

inline constexpr int kPageWidth = 320;
inline constexpr int kPageHeight = 200;
inline constexpr int kPageSize = kPageWidth * kPageHeight;
inline constexpr int kPageCount = 8;

// The 64,000 pixels of the page bound to `page`.
uint8_t* page_memory(uint16_t page);
