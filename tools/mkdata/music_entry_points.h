// Where each sequence of the music block must begin: the driver starts
// channels at fixed addresses, and each sequence must fit before the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MusicEntryPoint {
    std::string label;  // "3/0" (command/channel), "jingle 2", "35a/0", "stop"
    uint16_t address;
    uint16_t room;  // bytes up to the next entry point or the instrument table
};

// Every entry point, in address order.
std::vector<MusicEntryPoint> music_entry_points();
