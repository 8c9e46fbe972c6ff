// The emulated PC's memory: one flat image of the real-mode address space
// (byte address = segment * 16 + offset), 16-byte aligned, with the regions
// the hardware itself uses. The DOS layer lays its arena and segments over
// it; the host's clocks, video and text screen read and write it directly.
#pragma once

#include <cstdint>

inline constexpr uint32_t kPcMemorySize = 0x110000;
inline constexpr uint32_t kPcVideoMemory = 0xA0000;  // segment 0xA000
inline constexpr uint32_t kPcTextMemory = 0xB8000;   // segment 0xB800

uint8_t* pc_memory();

// Little-endian words and double words inside the image.
inline uint16_t read_word(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
inline void write_word(uint8_t* p, uint16_t value) {
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}
inline uint32_t read_dword(const uint8_t* p) {
    return uint32_t(read_word(p)) | (uint32_t(read_word(p + 2)) << 16);
}
inline void write_dword(uint8_t* p, uint32_t value) {
    write_word(p, uint16_t(value));
    write_word(p + 2, uint16_t(value >> 16));
}
