// The start-ups of the driver programs, which the program loader calls when
// it activates one. The graphics and sound layers provide them and sit above
// the loader, so the machine's start-up registers them here, below both.
#pragma once

#include <cstdint>

using GraphicsDriverStart = void (*)(uint16_t data_segment, uint16_t data_size);
using SoundDriverStart = void (*)(const char* name, uint16_t data_segment, uint16_t data_size);

struct DriverStarts {
    GraphicsDriverStart graphics = nullptr;
    SoundDriverStart sound = nullptr;
};

void register_driver_starts(const DriverStarts& starts);
const DriverStarts& driver_starts();
