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
};

uint64_t host_now_ns();
void host_sleep_ns(uint64_t ns);

// nullptr restores the real clock.
void set_host_clock(HostClock* clock);
