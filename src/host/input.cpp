#include "host/input.h"

#include <SDL3/SDL.h>

#include "host/host_window.h"
#include "host/process.h"
#include "host/screenshot.h"
#include "host/timing.h"
#include "host/video.h"

namespace {

constexpr int kQueueSlots = 16;  // one slot stays free: at most 15 keys wait
constexpr int16_t kNoScanCode = -1;
constexpr uint16_t kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;
constexpr uint16_t kReportedButtons = kLeftButton | kRightButton;
constexpr int16_t kMouseHomeX = 160, kMouseHomeY = 100;
constexpr float kPixelCentre = 0.5f;
constexpr uint16_t kEchoFlag = 0x100;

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
void (*g_event_feed)() = nullptr;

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

void mouse_update(int x, int y, uint16_t buttons) {
    if (!g_mouse.present) return;
    const bool moved = x != g_mouse.x || y != g_mouse.y;
    if (!moved && !((buttons ^ g_mouse.buttons) & kReportedButtons)) return;
    g_mouse.pressed |= buttons;
    g_mouse.buttons = buttons;
    g_mouse.x = int16_t(x);
    g_mouse.y = int16_t(y);
    if (moved && g_pointer_motion_hook) g_pointer_motion_hook(g_mouse.x, g_mouse.y);
}

uint16_t button_bit(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return kLeftButton;
        case SDL_BUTTON_RIGHT:
            return kRightButton;
        case SDL_BUTTON_MIDDLE:
            return kMiddleButton;
        default:
            return 0;
    }
}

// Host keys: never seen by the game (the translation drops them).
void handle_host_key(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    if (key.scancode == SDL_SCANCODE_F11) toggle_fullscreen();
    if (key.scancode == SDL_SCANCODE_F12) save_screenshot();
}

void handle_event(const SDL_Event& event) {
    int x, y;
    switch (event.type) {
        case SDL_EVENT_QUIT:
            exit_program(0);
        case SDL_EVENT_WINDOW_EXPOSED:
        case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED:
            mark_frame_changed();
            break;
        case SDL_EVENT_KEY_DOWN:
            handle_host_key(event.key);
            if (uint16_t code = translate_key(event.key.scancode, event.key.mod)) queue_key(code);
            break;
        case SDL_EVENT_MOUSE_MOTION:
            window_to_screen(event.motion.x, event.motion.y, &x, &y);
            mouse_update(x, y, g_mouse.buttons);
            break;
        case SDL_EVENT_MOUSE_BUTTON_DOWN:
        case SDL_EVENT_MOUSE_BUTTON_UP: {
            const uint16_t bit = button_bit(event.button.button);
            const uint16_t buttons =
                event.button.down ? (g_mouse.buttons | bit) : uint16_t(g_mouse.buttons & ~bit);
            window_to_screen(event.button.x, event.button.y, &x, &y);
            mouse_update(x, y, buttons);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void init_input() {
    g_head = g_tail = 0;
    g_pending_scan = kNoScanCode;
    g_mouse = Mouse{};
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
    if ((code & 0xFF) == 0) g_pending_scan = int16_t(code >> 8);
    return uint8_t(code);
}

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
    return uint16_t(ch + kEchoFlag);
}

int16_t mouse_start() {
    g_mouse.present = true;
    g_mouse.x = kMouseHomeX;
    g_mouse.y = kMouseHomeY;
    g_mouse.buttons = 0;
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

void warp_pointer(int16_t x, int16_t y) {
    SDL_Window* window = host_window();
    if (!window || SDL_GetMouseFocus() != window) return;
    float wx, wy;
    screen_to_window(x + kPixelCentre, y + kPixelCentre, &wx, &wy);
    SDL_WarpMouseInWindow(window, wx, wy);
}

void set_pointer_motion_hook(void (*hook)(int16_t x, int16_t y)) {
    g_pointer_motion_hook = hook;
}

void poll_events() {
    if (g_event_feed) g_event_feed();
    if (!host_window()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle_event(event);
}

void set_event_feed(void (*feed)()) {
    g_event_feed = feed;
}
