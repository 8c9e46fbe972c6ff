// A headless screen for the toolkit's tests: the host with a virtual clock,
// the graphics driver's slots, pages 1 to 3 bound, a small font file of
// five fonts, and the toolkit's settings at their start values.
#pragma once

#include <cstdint>
#include <vector>

#include "support/harness.h"

// Five test fonts: every printable character of fonts 1 to 4 is a block of
// 4 set pixels on rows 1..5 (a space is empty) advancing 6 pixels; fonts 1,
// 3 and 4 are 8 rows high, font 2 is 6 rows; font 5 has 16-pixel blocks
// advancing 18 pixels, 14 rows high. A space advances 3 pixels.
const std::vector<uint8_t>& test_font_file();

class UiTest : public HostTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Host clock time `ms` milliseconds from now.
    uint64_t at(uint64_t ms) { return clock->now_ns() + ms * 1'000'000; }
    static uint8_t pixel(int x, int y);
    // Fills the whole of page `page` with a colour.
    static void fill_page(uint16_t page, uint8_t colour);
    // Number of pixels of `colour` in the rectangle.
    static int count_colour(int x, int y, int w, int h, uint8_t colour);

    // Puts `key` into the key queue once the host clock reaches `at_ns`,
    // keeping a copy of the screen as it was at that moment (what a waiting
    // screen showed). Replaces the scripted input's event feed.
    void answer_at(uint64_t at_ns, uint16_t key);
    static uint8_t answered_pixel(int x, int y);
    static int answered_count(int x, int y, int w, int h, uint8_t colour);
    static bool answered();

    ScriptedInput input;
};
