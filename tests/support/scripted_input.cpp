/*
 * Keeps a time-ordered list of scripted input and pushes each entry into SDL's queue once the host
 * clock reaches its time. The newest ScriptedInput registers the static feed with the host, and
 * the host calls that feed from its event poll. A window must exist, because events are addressed
 * to it. Screen pixel positions are mapped to window positions only at push time, so the window's
 * current layout applies.
 */
#include "support/scripted_input.h"

#include <SDL3/SDL_events.h>

#include <algorithm>

#include "host/host_clock.h"
#include "host/host_window.h"
#include "host/input.h"
#include "host/video.h"

namespace {

// The script the event feed pushes from; each new ScriptedInput replaces the previous one here.
ScriptedInput* g_active = nullptr;
constexpr float kPixelCentre = 0.5f;

}  // namespace

ScriptedInput::ScriptedInput() {
    g_active = this;
    set_event_feed(&ScriptedInput::feed);
}

ScriptedInput::~ScriptedInput() {
    // If an older script is destroyed after a newer one, the newer one's feed stays in place.
    if (g_active != this) return;
    g_active = nullptr;
    set_event_feed(nullptr);
}

// The search starts at next_, so entries already pushed are never moved. Adding an entry at time 5
// to pending times 3, 5 and 8 inserts it after the existing 5.
void ScriptedInput::add(const Entry& entry) {
    // Keep time order; entries of equal time keep the order they were added.
    auto at = std::upper_bound(entries_.begin() + long(next_), entries_.end(), entry.at_ns,
                               [](uint64_t t, const Entry& e) { return t < e.at_ns; });
    entries_.insert(at, entry);
}

void ScriptedInput::key(uint64_t at_ns, SDL_Scancode key, SDL_Keymod modifiers) {
    add({at_ns, Kind::key, key, modifiers, 0, 0, false, 0});
}

void ScriptedInput::move(uint64_t at_ns, int x, int y) {
    add({at_ns, Kind::move, SDL_SCANCODE_UNKNOWN, 0, float(x), float(y), true, 0});
}

void ScriptedInput::press(uint64_t at_ns, int x, int y, uint8_t button) {
    add({at_ns, Kind::press, SDL_SCANCODE_UNKNOWN, 0, float(x), float(y), true, button});
}

void ScriptedInput::release(uint64_t at_ns, int x, int y, uint8_t button) {
    add({at_ns, Kind::release, SDL_SCANCODE_UNKNOWN, 0, float(x), float(y), true, button});
}

void ScriptedInput::click(uint64_t at_ns, int x, int y, uint8_t button) {
    // Press and release share a time; because equal times keep the order they were added, the
    // press is pushed first.
    press(at_ns, x, y, button);
    release(at_ns, x, y, button);
}

void ScriptedInput::move_in_window(uint64_t at_ns, float wx, float wy) {
    add({at_ns, Kind::move, SDL_SCANCODE_UNKNOWN, 0, wx, wy, false, 0});
}

void ScriptedInput::press_in_window(uint64_t at_ns, float wx, float wy, uint8_t button) {
    add({at_ns, Kind::press, SDL_SCANCODE_UNKNOWN, 0, wx, wy, false, button});
}

void ScriptedInput::close_window(uint64_t at_ns) {
    add({at_ns, Kind::quit, SDL_SCANCODE_UNKNOWN, 0, 0, 0, false, 0});
}

void ScriptedInput::push_due() {
    SDL_Window* window = host_window();
    if (!window) return;  // events need the window's event queue
    const SDL_WindowID id = SDL_GetWindowID(window);
    const uint64_t now = host_now_ns();
    // Every entry due by now is pushed in one poll; later entries wait for a later poll.
    while (next_ < entries_.size() && entries_[next_].at_ns <= now) {
        const Entry& e = entries_[next_++];
        float wx = e.x, wy = e.y;
        // Half a pixel is added so the point is the pixel's centre: screen (10, 20) is mapped from
        // (10.5, 20.5).
        if (e.screen) screen_to_window(e.x + kPixelCentre, e.y + kPixelCentre, &wx, &wy);
        SDL_Event event{};
        switch (e.kind) {
            case Kind::key:
                event.type = SDL_EVENT_KEY_DOWN;
                event.key.windowID = id;
                event.key.scancode = e.key;
                event.key.mod = e.modifiers;
                event.key.down = true;
                break;
            case Kind::move:
                event.type = SDL_EVENT_MOUSE_MOTION;
                event.motion.windowID = id;
                event.motion.x = wx;
                event.motion.y = wy;
                break;
            case Kind::press:
            case Kind::release:
                event.type =
                    e.kind == Kind::press ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
                event.button.windowID = id;
                event.button.button = e.button;
                event.button.down = e.kind == Kind::press;
                event.button.clicks = 1;
                event.button.x = wx;
                event.button.y = wy;
                break;
            case Kind::quit:
                event.type = SDL_EVENT_QUIT;
                break;
        }
        SDL_PushEvent(&event);
    }
}

void ScriptedInput::feed() {
    if (g_active) g_active->push_due();
}
