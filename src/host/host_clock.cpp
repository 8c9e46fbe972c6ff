#include "host/host_clock.h"

#include <SDL3/SDL_timer.h>

namespace {

HostClock* g_clock = nullptr;

}  // namespace

uint64_t host_now_ns() { return g_clock ? g_clock->now_ns() : SDL_GetTicksNS(); }

void host_sleep_ns(uint64_t ns) {
    if (g_clock)
        g_clock->sleep_ns(ns);
    else
        SDL_DelayNS(ns);
}

void set_host_clock(HostClock* clock) { g_clock = clock; }
