#include "support/virtual_clock.h"

namespace {

// With time standing still, this many sleeps mean the program is stuck.
constexpr uint64_t kStandingSleepLimit = 1'000'000;

}  // namespace

void VirtualClock::sleep_ns(uint64_t ns) {
    ++sleeps_;
    slept_ += ns;
    if (!sleep_advances_) {
        if (sleeps_ > kStandingSleepLimit) throw VirtualTimeLimit();
        return;
    }
    if (now_ + ns > limit_) throw VirtualTimeLimit();
    now_ += ns;
}
