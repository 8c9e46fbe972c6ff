// The window's events as SDL reports them: the close button, exposure, the
// host keys (F11 fullscreen, F12 screenshot), and the keys and mouse passed
// on to the emulated PC's keyboard and mouse (host/input.h) through the sink
// that side registers.
#pragma once

#include <cstdint>

struct InputSink {
    void (*key)(uint16_t code) = nullptr;                             // a translated key
    void (*mouse)(int16_t x, int16_t y, uint16_t buttons) = nullptr;  // screen pixels
    uint16_t (*buttons)() = nullptr;                                  // the buttons held
};
void set_input_sink(const InputSink& sink);

// Handles every pending window event (inside the host service routine);
// true when there was one.
bool poll_events();

// Test seam: called at the start of every poll_events, before the window's
// events are read, so a script can push the events that have come due.
void set_event_feed(void (*feed)());

// Moves the system pointer onto a screen position when the window has the
// mouse focus.
void warp_pointer(int16_t x, int16_t y);
