// Shared set-up for the graphics driver's tests: a fresh memory image, the
// driver's slots declared, pages bound, and a fixture font file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "video/draw_port.h"

// One font of a fixture font file. Glyph rows are strings of '#' (set) and
// '.' (clear), one string per row, height + extra rows per character.
struct FixtureFont {
    uint8_t first = 'A';
    uint8_t bytes_per_row = 1;
    uint8_t fixed_width = 0;
    uint8_t spacing = 1;
    uint8_t extra_rows = 0;
    uint8_t height = 0;
    std::vector<uint8_t> widths;                   // one per character
    std::vector<std::vector<std::string>> glyphs;  // one per character
};

std::vector<uint8_t> build_font_file(const std::vector<FixtureFont>& fonts);
// A 5 x 7 font (spacing 1) for the letters and digits the tests draw.
FixtureFont small_fixture_font();

class VideoTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Allocates and binds a page; returns its segment.
    uint16_t bind_page(uint16_t page);
    // Loads a driver data segment (default palette 0..127, fonts behind it)
    // and starts the driver.
    uint16_t start_driver(const std::vector<uint8_t>& font_file);

    static DrawPort full_port(uint16_t page) { return DrawPort{page, 0, 0, 319, 199, 0, 0, 0, 0}; }
};
