/*
 * Buffers BIOS-style key codes in a 16-slot ring that the window's key events fill and the read
 * calls drain, and keeps one mouse state that window events update and the read calls sample.
 * init_input clears both and registers queue_key, mouse_update and mouse_buttons as the window's
 * input sink. An extended key, whose ASCII byte is 0, reaches read_char over two calls: first the
 * 0, then its scan code held in g_pending_scan.
 */
#include "host/input.h"

#include "host/text_screen.h"
#include "host/timing.h"
#include "host/window_events.h"

namespace {

constexpr int kQueueSlots = 16;  // one slot stays free: at most 15 keys wait
constexpr int16_t kNoScanCode = -1;
constexpr uint16_t kLeftButton = 1, kRightButton = 2;
constexpr uint16_t kReportedButtons = kLeftButton | kRightButton;
constexpr int16_t kMouseHomeX = 160, kMouseHomeY = 100;
constexpr uint16_t kEchoFlag = 0x100;

// g_head is the oldest waiting key and g_tail the next free slot; equal indices mean the queue is
// empty.
uint16_t g_queue[kQueueSlots];
int g_head = 0, g_tail = 0;
int16_t g_pending_scan = kNoScanCode;

struct Mouse {
    bool present = false;
    int16_t x = 0, y = 0;
    uint16_t buttons = 0;
    uint16_t pressed = 0;  // since the last read
};
Mouse g_mouse;

void (*g_pointer_motion_hook)(int16_t, int16_t) = nullptr;

bool queue_empty() {
    return g_head == g_tail;
}

uint16_t take_key() {
    uint16_t code = g_queue[g_head];
    g_head = (g_head + 1) % kQueueSlots;
    return code;
}

void wait_for_key() {
    while (queue_empty()) service_and_sleep();
}

// A change of only other button bits is ignored. pressed ORs in every button held at each accepted
// update, so read_mouse_presses reports buttons held since its last call, not only new presses.
void mouse_update(int16_t x, int16_t y, uint16_t buttons) {
    if (!g_mouse.present) return;
    const bool moved = x != g_mouse.x || y != g_mouse.y;
    if (!moved && !((buttons ^ g_mouse.buttons) & kReportedButtons)) return;
    g_mouse.pressed |= buttons;
    g_mouse.buttons = buttons;
    g_mouse.x = x;
    g_mouse.y = y;
    if (moved && g_pointer_motion_hook) g_pointer_motion_hook(g_mouse.x, g_mouse.y);
}

}  // namespace

void init_input() {
    g_head = g_tail = 0;
    g_pending_scan = kNoScanCode;
    g_mouse = Mouse{};
    set_input_sink({queue_key, mouse_update, mouse_buttons});
}

void queue_key(uint16_t code) {
    const int next = (g_tail + 1) % kQueueSlots;
    if (next == g_head) return;
    g_queue[g_tail] = code;
    g_tail = next;
}

uint8_t read_char() {
    if (g_pending_scan != kNoScanCode) {
        const auto scan = uint8_t(g_pending_scan);
        g_pending_scan = kNoScanCode;
        return scan;
    }
    wait_for_key();
    const uint16_t code = take_key();
    // For code 0x4800 this call returns 0, and the next call returns 0x48 without waiting.
    if ((code & 0xFF) == 0) g_pending_scan = int16_t(code >> 8);
    return uint8_t(code);
}

// Returns -1 while a key or a pending scan code waits, else 0; the host is serviced only when no
// scan code is pending.
int16_t key_available() {
    if (g_pending_scan == kNoScanCode) {
        idle_service();
        if (queue_empty()) return 0;
    }
    return -1;
}

uint16_t read_key() {
    service_host();
    wait_for_key();
    return take_key();
}

uint16_t read_key_echo() {
    const uint8_t ch = read_char();
    teletype(ch);
    // Bit 8 marks the echoed character: 'a' (0x61) gives 0x161.
    return uint16_t(ch + kEchoFlag);
}

int16_t mouse_start() {
    g_mouse.present = true;
    g_mouse.x = kMouseHomeX;
    g_mouse.y = kMouseHomeY;
    g_mouse.buttons = 0;
    // Moves the real pointer to the same home position, so the stored position and the window
    // agree from the start.
    warp_pointer(kMouseHomeX, kMouseHomeY);
    return -1;
}

void mouse_stop() {
    g_mouse.present = false;
}
bool mouse_present() {
    return g_mouse.present;
}

uint16_t read_mouse_presses() {
    idle_service();
    const uint16_t pressed = g_mouse.pressed;
    g_mouse.pressed = 0;
    return pressed;
}

void mouse_position(int16_t* x, int16_t* y) {
    *x = g_mouse.x;
    *y = g_mouse.y;
}

uint16_t mouse_buttons() {
    return g_mouse.buttons;
}

void set_pointer_motion_hook(void (*hook)(int16_t x, int16_t y)) {
    g_pointer_motion_hook = hook;
}
