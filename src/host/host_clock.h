// The one seam through which the program reads the host's clock and sleeps.
// The game runs on SDL's nanosecond clock; tests install a virtual clock
// whose sleep advances time at once.
#pragma once

#include <cstdint>

class HostClock {
public:
    virtual ~HostClock() = default;
    virtual uint64_t now_ns() = 0;
    virtual void sleep_ns(uint64_t ns) = 0;
    // Waits at most `ns` for input. A clock of its own sees no window
    // events, so by default it sleeps a millisecond at most: input fed to
    // the program on that clock is then seen as promptly as a real event.
    virtual void wait_ns(uint64_t ns) { sleep_ns(ns < kWaitStepNs ? ns : kWaitStepNs); }

    static constexpr uint64_t kWaitStepNs = 1'000'000;
};

uint64_t host_now_ns();
void host_sleep_ns(uint64_t ns);
// Sleeps for `ns`, or less when a window event arrives first (the event
// stays queued for the next poll).
void host_wait_ns(uint64_t ns);

// nullptr restores the real clock.
void set_host_clock(HostClock* clock);
