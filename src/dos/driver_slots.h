// The driver entry slots: which operations a loaded driver program has
// declared. Every driver operation checks its slot before it runs.
#pragma once

#include <cstdint>

inline constexpr uint16_t kDriverSlotCount = 111;

struct DriverSlotTable {
    bool available[kDriverSlotCount] = {};
};

DriverSlotTable& driver_slots();

// Marks slots first .. first + count - 1, stopping before slot 111.
void mark_slots(uint16_t first, uint16_t count);

// Fatal when slot n has not been declared; traces with VORRIN_TRACE set.
void check_slot(uint16_t n);

// Test seam: clears the table (the game never does) and reads the trace
// switch again at the next check.
void reset_driver_slots();
