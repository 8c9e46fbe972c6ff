// Loading the game's driver programs (DOS executables) into conventional
// memory, and activating them: each declares the driver entry slots it
// provides in a header inside its image.
#pragma once

#include <cstdint>

#include "host/driver_starts.h"

// Offsets of the driver header inside a loaded image (from the load segment).
inline constexpr uint16_t kDriverNameOffset = 0x10;
inline constexpr uint16_t kDriverNameLength = 12;
inline constexpr uint16_t kDriverDataSegmentOffset = 0x2A;
inline constexpr uint16_t kDriverDataSizeOffset = 0x2C;
inline constexpr uint16_t kDriverFirstSlotOffset = 0x2E;
inline constexpr uint16_t kDriverSlotCountOffset = 0x30;
inline constexpr uint16_t kSoundDriverFirstSlot = 100;

// Loads `program` (and, when given, `data` behind the driver's resident part)
// and returns the load segment. Every failure is fatal:
// "load_program: <code> - <text>".
uint16_t load_overlay(const char* program, const char* data);

// Activates a loaded program by the name in its header: the graphics driver
// receives its data segment, the miscellaneous overlay needs nothing, a sound
// driver (first slot 100) is started; anything else is fatal. Then the
// program's slots become available.
void run_program(uint16_t segment);

// The last loaded program whose first slot is 100: its segment (0 when none)
// and file name without directories (at most 12 characters).
uint16_t recorded_sound_driver_segment();
const char* recorded_sound_driver_name();

// Test seam: replaces the two start-up calls that the graphics and sound
// layers registered with the host (host/driver_starts.h); nullptr restores
// them.
void set_driver_starts(GraphicsDriverStart graphics, SoundDriverStart sound);

// Test seam: forgets the recorded sound driver.
void reset_program_loader();
