#include "host/input.h"

#include "host/timing.h"

uint8_t read_char() { return 0; }
int16_t key_available() { return 0; }
uint16_t read_key() { return 0x011B; }
uint16_t read_key_echo() { return 0x11B; }
uint16_t translate_key(uint32_t, uint16_t) { return 0; }
void queue_key(uint16_t) {}
int16_t mouse_start() { return -1; }
void mouse_stop() {}
bool mouse_present() { return false; }
uint16_t read_mouse_presses() { return 0; }
void mouse_position(int16_t* x, int16_t* y) { *x = *y = 0; }
uint16_t mouse_buttons() { return 0; }
void warp_pointer(int16_t, int16_t) {}
void set_pointer_motion_hook(void (*)(int16_t, int16_t)) {}
void poll_events() {}
