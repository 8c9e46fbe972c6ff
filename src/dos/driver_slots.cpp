/*
 * Keeps one process-wide table of declared driver slots: mark_slots sets entries, check_slot ends
 * the program on an undeclared slot and can log each check, and reset_driver_slots empties the
 * table.
 */
#include "dos/driver_slots.h"

#include <cstdlib>

#include "host/process.h"

namespace {

DriverSlotTable g_slots;
int g_trace = -1;  // -1: not yet read from the environment

}  // namespace

DriverSlotTable& driver_slots() {
    return g_slots;
}

void mark_slots(uint16_t first, uint16_t count) {
    // n runs in 32 bits so first + count cannot wrap.
    for (uint32_t n = first; n < uint32_t(first) + count && n < kDriverSlotCount; ++n)
        g_slots.available[n] = true;
}

void check_slot(uint16_t n) {
    if (g_trace < 0) g_trace = std::getenv("VORRIN_TRACE") != nullptr;
    if (g_trace) log_warning("slot %d", n);
    if (n >= kDriverSlotCount || !g_slots.available[n])
        fatal_error("driver slot %d called before its driver was loaded", n);
}

void reset_driver_slots() {
    g_slots = DriverSlotTable{};
    g_trace = -1;
}
