// The sound driver's operations: the AdLib driver plays the music block of
// its data segment; any other sound driver is silent but counts ticks.
#pragma once

#include <cstdint>

inline constexpr uint16_t kAdlibDataSize = 30'368;

// Starts the sound driver loaded as `file_name` (without directories) whose
// data segment holds `data_size` bytes. Only "ASOUND.DML" (any case) makes
// the AdLib driver active: its data size must be 30,368 (fatal otherwise).
void start_sound_driver(const char* file_name, uint16_t data_segment, uint16_t data_size);

// Driver slots 100, 101, 102 and 105.
void sound_reset();
int16_t play_sound(int16_t command, int16_t level);
void stop_sound();
uint16_t sound_position();

bool sound_driver_active();

// Test seams: the chip register shadow, the music block as the sequencer
// sees it, and a full reset to the state before any driver started.
const uint8_t* sound_registers();
uint8_t* sound_block();
void reset_sound_driver();
