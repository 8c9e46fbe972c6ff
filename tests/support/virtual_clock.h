// A HostClock for tests: time stands still until the test advances it or the
// program sleeps, and a sleep advances it at once.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "host/host_clock.h"

// Thrown from a sleep that would pass the clock's limit, so a test whose
// program waits forever (for a key that never comes) fails instead of
// hanging.
struct VirtualTimeLimit : std::runtime_error {
    VirtualTimeLimit() : std::runtime_error("virtual time limit reached") {}
};

class VirtualClock : public HostClock {
  public:
    static constexpr uint64_t kStartNs = 1'000'000'000;
    static constexpr uint64_t kDefaultLimitNs = 120'000'000'000;  // two minutes

    uint64_t now_ns() override { return now_; }
    void sleep_ns(uint64_t ns) override;

    void advance(uint64_t ns) { now_ += ns; }
    void set_now(uint64_t ns) { now_ = ns; }
    // When false, sleeps are only counted (time stays where it is).
    void set_sleep_advances(bool advances) { sleep_advances_ = advances; }
    // Virtual time after which the next sleep throws VirtualTimeLimit.
    void set_limit(uint64_t ns) { limit_ = ns; }

    uint64_t sleep_count() const { return sleeps_; }
    uint64_t slept_ns() const { return slept_; }
    void reset_sleep_count() { sleeps_ = slept_ = 0; }

  private:
    uint64_t now_ = kStartNs;
    uint64_t limit_ = kStartNs + kDefaultLimitNs;
    bool sleep_advances_ = true;
    uint64_t sleeps_ = 0;
    uint64_t slept_ = 0;
};

// Installs a VirtualClock as the host clock for its lifetime.
class ScopedVirtualClock {
  public:
    ScopedVirtualClock() { set_host_clock(&clock_); }
    ~ScopedVirtualClock() { set_host_clock(nullptr); }
    ScopedVirtualClock(const ScopedVirtualClock&) = delete;
    ScopedVirtualClock& operator=(const ScopedVirtualClock&) = delete;
    VirtualClock& operator*() { return clock_; }
    VirtualClock* operator->() { return &clock_; }

  private:
    VirtualClock clock_;
};
