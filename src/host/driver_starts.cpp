/*
 * Keeps one copy of the driver start-ups; registering again replaces both pointers.
 */
#include "host/driver_starts.h"

namespace {

DriverStarts g_starts;

}  // namespace

void register_driver_starts(const DriverStarts& starts) {
    g_starts = starts;
}

const DriverStarts& driver_starts() {
    return g_starts;
}
