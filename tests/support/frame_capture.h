// Frame capture: page 0 (video memory at 0xA000) through the DAC as a
// picture or PNG, comparison with an expected PNG or a set of pixels, and
// the presented window picture read back from the renderer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "host/png_file.h"
#include "host/video.h"

// 320 x 200 XRGB words: each pixel of page 0 through the current DAC.
PngPicture page0_picture();
// Writes page0_picture() as a PNG; false (with a test failure) on error.
bool save_page0_png(const std::string& path);

struct ExpectedPixel {
    int x, y;
    uint32_t rgb;  // 0xRRGGBB
};

// Every listed pixel of `picture` has its expected colour.
::testing::AssertionResult pixels_match(const PngPicture& picture,
                                        std::span<const ExpectedPixel> expected);
// Page 0 equals the PNG at `expected_path` pixel for pixel. On a difference
// page 0 is written as <name>.actual.png under tests/actual of the build
// directory.
::testing::AssertionResult page0_matches_png(const std::string& expected_path);

// The presented picture (read_window_picture), as a PngPicture so that the
// helpers above apply; empty when there is no window.
PngPicture window_picture();
