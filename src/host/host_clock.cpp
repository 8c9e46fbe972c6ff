#include "host/host_clock.h"

#include <algorithm>
#include <cstdint>

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_stdinc.h>
#include <SDL3/SDL_timer.h>

namespace {

constexpr uint64_t kNsPerMs = 1'000'000;

HostClock* g_clock = nullptr;

}  // namespace

uint64_t host_now_ns() { return g_clock ? g_clock->now_ns() : SDL_GetTicksNS(); }

void host_sleep_ns(uint64_t ns) {
    if (g_clock)
        g_clock->sleep_ns(ns);
    else
        SDL_DelayNS(ns);
}

void host_wait_ns(uint64_t ns) {
    if (g_clock) {
        g_clock->wait_ns(ns);
        return;
    }
    // SDL waits in whole milliseconds: wait for events through those, then
    // sleep the rest of the time. Without an event queue the wait returns
    // at once and the sleep covers the whole time.
    const uint64_t deadline = SDL_GetTicksNS() + ns;
    const auto ms = static_cast<Sint32>(std::min<uint64_t>(ns / kNsPerMs, INT32_MAX));
    if (ms > 0 && SDL_WaitEventTimeout(nullptr, ms)) return;
    const uint64_t now = SDL_GetTicksNS();
    if (now < deadline) SDL_DelayNS(deadline - now);
}

void set_host_clock(HostClock* clock) { g_clock = clock; }
