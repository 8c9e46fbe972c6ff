// Keyboard and mouse as the BIOS and the mouse driver delivered them:
// 16-bit key codes (scan code high, ASCII low) and a mouse in screen pixels.
// The emulated PC's side: the window's events (host/window_events.h) feed it.
#pragma once

#include <cstdint>

#include "host/window_events.h"

// Keyboard; every wait goes through the host service routine.
uint8_t read_char();
int16_t key_available();
uint16_t read_key();       // driver slot 91
uint16_t read_key_echo();  // driver slot 92

// Appends a key code to the queue (dropped when 15 are waiting).
void queue_key(uint16_t code);

// Start-up state: empty key queue, no pending scan code, no mouse; the
// window's keys and mouse now arrive here.
void init_input();

// Mouse.
int16_t mouse_start();
void mouse_stop();
bool mouse_present();
uint16_t read_mouse_presses();
void mouse_position(int16_t* x, int16_t* y);
uint16_t mouse_buttons();

// Called with the new position whenever the mouse moved (while it is
// present), so the graphics driver can move its software pointer when it is
// shown.
void set_pointer_motion_hook(void (*hook)(int16_t x, int16_t y));
