// The marker files of the game's eight disks and the prompt that waits for
// a missing one.
#pragma once

#include <cstdint>

namespace game {

inline constexpr int16_t kDiskCount = 8;
extern const char* const kDiskMarkers[kDiskCount];
// Number of disk marker files found at start (8 with every data file).
extern int16_t disk_groups;

// Mode 0: 1 when the marker of `index` exists, else 0. Mode 1: shows the
// disk prompt until the marker exists (the missing name is logged once),
// then returns 1.
int16_t ensure_disk(int16_t index, int16_t mode);
// The first index 1..7 whose marker is missing, or 8.
int16_t count_disk_groups();
// Logs "<name> is missing" once per name and run (a prompt that waits for a
// file tells the player which one).
void log_missing_file(const char* name);

}  // namespace game
