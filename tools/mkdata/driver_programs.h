// The driver programs as DOS "MZ" executables: a header that the loader
// relocates, the driver header (name, data segment, data size, slots) and
// the data block at the end of the image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mkdata/image.h"

struct DriverProgram {
    std::string name;  // at most 12 characters, at image offset 0x10
    uint16_t first_slot = 0;
    uint16_t slot_count = 0;
    uint16_t data_size = 0;     // the word at 0x2C
    std::vector<uint8_t> data;  // the data block; zero-padded up to data_size
};

// Image offset of the data block (paragraph 4 of the load segment).
inline constexpr uint16_t kDriverDataParagraph = 4;

std::vector<uint8_t> build_driver_program(const DriverProgram& program);

std::vector<uint8_t> build_misc_overlay();
std::vector<uint8_t> build_graphics_driver(const Palette& default_palette);
std::vector<uint8_t> build_silent_sound_driver();
std::vector<uint8_t> build_adlib_driver(const std::vector<uint8_t>& music_block);
