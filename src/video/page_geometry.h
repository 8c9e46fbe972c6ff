// The size of a graphics page: 320 x 200 colour indices in a block that
// covers every offset a 16-bit page offset can reach.
#pragma once

#include <cstdint>

inline constexpr int kPageWidth = 320;
inline constexpr int kPageHeight = 200;
inline constexpr int kPageSize = kPageWidth * kPageHeight;
inline constexpr int kPageCount = 8;
// A page block covers all 65,536 offsets a 16-bit page offset can reach.
inline constexpr uint16_t kPageParagraphs = 4096;
