// Keyboard and mouse as the BIOS and the mouse driver delivered them:
// 16-bit key codes (scan code high, ASCII low) and a mouse in screen pixels.
#pragma once

#include <cstdint>

// Keyboard; every wait goes through the host service routine.
uint8_t read_char();
int16_t key_available();
uint16_t read_key();       // driver slot 91
uint16_t read_key_echo();  // driver slot 92

// Translates an SDL scancode and modifier state to a BIOS key code; 0 when
// the key is dropped.
uint16_t translate_key(uint32_t scancode, uint16_t modifiers);
// Appends a key code to the queue (dropped when 15 are waiting).
void queue_key(uint16_t code);

// Start-up state: empty key queue, no pending scan code, no mouse.
void init_input();

// Mouse.
int16_t mouse_start();
void mouse_stop();
bool mouse_present();
uint16_t read_mouse_presses();
void mouse_position(int16_t* x, int16_t* y);
uint16_t mouse_buttons();
void warp_pointer(int16_t x, int16_t y);

// Called with the new position whenever the mouse moved (while it is
// present), so the graphics driver can move its software pointer when it is
// shown.
void set_pointer_motion_hook(void (*hook)(int16_t x, int16_t y));

// Handles every pending window event (inside the host service routine).
void poll_events();

// Test seam: called at the start of every poll_events, before the window's
// events are read, so a script can push the events that have come due.
void set_event_feed(void (*feed)());
