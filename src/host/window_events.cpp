/*
 * Turns SDL window events into host actions and into calls on the registered input sink. Closing
 * exits, and exposure, resizing or lost render targets mark the frame stale. F11 and F12 are
 * handled here, translated keys go to the sink's key callback, and mouse motion and buttons go to
 * its mouse callback in 320 x 200 screen coordinates. poll_events runs the optional event feed and
 * then drains SDL's queue, while warp_pointer maps the other way, from screen to window. Any sink
 * callback may be null, and that input is then dropped.
 */
#include "host/window_events.h"

#include <SDL3/SDL.h>

#include "host/host_window.h"
#include "host/key_translation.h"
#include "host/process.h"
#include "host/screenshot.h"
#include "host/video.h"

namespace {

// One bit per button, so the word handed to the mouse callback can show several buttons held at
// once.
constexpr uint16_t kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;
constexpr float kPixelCentre = 0.5f;

// The sink is held by value, so changing it later takes another set_input_sink call.
InputSink g_sink;
void (*g_event_feed)() = nullptr;

uint16_t current_buttons() {
    return g_sink.buttons ? g_sink.buttons() : 0;
}

void deliver_mouse(int x, int y, uint16_t buttons) {
    if (g_sink.mouse) g_sink.mouse(int16_t(x), int16_t(y), buttons);
}

// Any other SDL button maps to 0, which leaves the held set unchanged below.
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
    // Auto-repeat is ignored, so holding F11 does not flip fullscreen over and over.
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
        case SDL_EVENT_RENDER_TARGETS_RESET:
            mark_frame_stale();
            break;
        case SDL_EVENT_KEY_DOWN:
            // Host keys still go on to translate_key, which yields 0 for keys the game must not
            // see, so nothing reaches the sink for them.
            handle_host_key(event.key);
            if (uint16_t code = translate_key(event.key.scancode, event.key.mod))
                if (g_sink.key) g_sink.key(code);
            break;
        case SDL_EVENT_MOUSE_MOTION:
            window_to_screen(event.motion.x, event.motion.y, &x, &y);
            deliver_mouse(x, y, current_buttons());
            break;
        case SDL_EVENT_MOUSE_BUTTON_DOWN:
        case SDL_EVENT_MOUSE_BUTTON_UP: {
            const uint16_t bit = button_bit(event.button.button);
            const uint16_t held = current_buttons();
            // The event's bit is added to or cleared from the sink's held set: with left held (1),
            // right down gives 3, and a later left up gives 2.
            const uint16_t buttons =
                event.button.down ? uint16_t(held | bit) : uint16_t(held & ~bit);
            window_to_screen(event.button.x, event.button.y, &x, &y);
            deliver_mouse(x, y, buttons);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void set_input_sink(const InputSink& sink) {
    g_sink = sink;
}

void warp_pointer(int16_t x, int16_t y) {
    SDL_Window* window = host_window();
    // The pointer is moved only while it is over this window, so it is never pulled in from
    // another application.
    if (!window || SDL_GetMouseFocus() != window) return;
    float wx, wy;
    // Aiming at the pixel's centre rather than its corner keeps window_to_screen mapping the
    // pointer back to the same pixel.
    screen_to_window(x + kPixelCentre, y + kPixelCentre, &wx, &wy);
    SDL_WarpMouseInWindow(window, wx, wy);
}

bool poll_events() {
    if (g_event_feed) g_event_feed();
    if (!host_window()) return false;
    SDL_Event event;
    bool handled = false;
    while (SDL_PollEvent(&event)) {
        handle_event(event);
        handled = true;
    }
    return handled;
}

void set_event_feed(void (*feed)()) {
    g_event_feed = feed;
}
