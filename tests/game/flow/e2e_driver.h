// Drives the whole program in virtual time: each scripted key is given once
// the program has been waiting (the screen unchanged for a while) and the
// step's condition holds, and the screen at that moment is kept.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/harness.h"
#include "host/png_file.h"

namespace game {

// A text found on a screen: its top-left corner and its colour.
struct TextPlace {
    int x = -1, y = -1;
    uint8_t colour = 0;
    bool found() const { return x >= 0; }
};

struct E2eStep {
    std::string name;
    std::function<bool()> ready;  // null: as soon as the program waits
    uint16_t key;                 // BIOS key code; 0 closes the window; kKeyNone gives nothing
    // false: give the key once `ready` holds and the previous key is 1.5 s
    // old, whatever the screen does (a blinking cursor).
    bool wait_for_idle = true;
    // Instead of `key`: these characters (at most 15, the key queue's room).
    std::string typed = {};
    // Instead of `key`: the mouse moves to (mouse_x, mouse_y) of the screen
    // and, with a button (SDL button number), clicks there.
    int mouse_x = -1, mouse_y = -1;
    uint8_t mouse_button = 0;
    // Run as the step is given: sets the mouse point from the game's state
    // (a square of the map view where the view now stands).
    std::function<void(E2eStep&)> aim = nullptr;
};

class E2eTest : public HostTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs game_main with the data set and the steps; returns how it ended.
    RunResult run(const std::vector<E2eStep>& steps);
    // Screen (page 0 indices) when step `name` was given; all black, with a
    // test failure, when the step was never reached.
    const std::vector<uint8_t>& screen_at(const std::string& name) const;
    bool given(const std::string& name) const;
    // With VORRIN_E2E_SCREENS set: the screen of step `name` as a PNG there
    // (through the palette at the end of the run), for review.
    void save_png(const std::string& name) const;
    // Page 0 with the palette when step `name` was given (empty when the
    // step was never given).
    IndexedImage indexed_at(const std::string& name) const;
    // The same screen through its palette, XRGB.
    PngPicture picture_at(const std::string& name) const;
    // The steps never given, by name (empty when the script ran through).
    std::string missing_steps() const;
    // Puts the game's start-up values back, for a second run in one test.
    void reset_game();
    // The names of the steps given so far.
    std::string progress() const;
    // Text of the 80-column text screen row when step `name` was given.
    std::string text_row_at(const std::string& name, int row) const;
    // Where `text`, drawn in `font` of the data set, stands on the screen of
    // step `name`: every pixel of its letters in one colour, the pixels
    // between its strokes (nearly all) in others. Call after the run: the font is
    // read from the data set's file. Texts, not pictures, so that a check
    // survives new art.
    TextPlace find_text(const std::string& name, const std::string& text, int font = 1) const;
    bool shows_text(const std::string& name, const std::string& text, int font = 1) const {
        return find_text(name, text, font).found();
    }
    // Pixels of rectangle (x, y, w, h) that differ between two steps' screens.
    int differing_pixels(const std::string& a, const std::string& b, int x, int y, int w, int h) const;

    std::string save_dir_;
};

// Key codes.
inline constexpr uint16_t kKeyEnter = 0x1C0D;
inline constexpr uint16_t kKeyEscape = 0x011B;
inline constexpr uint16_t kKeyDown = 0x5000;
inline constexpr uint16_t kKeyUp = 0x4800;
// A step that only keeps the screen.
inline constexpr uint16_t kKeyNone = 0xFFFF;
inline constexpr uint16_t kKeyAltH = 0x2300;
inline constexpr uint16_t kKeyAltG = 0x2200;
inline uint16_t key_of(char ch) {
    return uint16_t(uint8_t(ch));
}

// From the start screen to the first turn of a new game: no audio, the
// keyboard, the easiest level and every default, leader "Q"; the last step
// closes the tour of the screen. `before_play` runs while the introduction
// is shown.
std::vector<E2eStep> new_game_steps(std::function<void()> before_play = nullptr);
// Leaving the game from the map through the GAME menu: Alt-G once `ready`
// holds (the map may blink), QUIT to DOS, then "Yes, Quit". Step names end
// in `suffix`.
std::vector<E2eStep> quit_through_menu(std::function<bool()> ready, const std::string& suffix = "");

}  // namespace game
