// The real-mode address space the game lives in: one flat image of
// segment:offset memory, the DOS memory-block allocator over it, and
// segment numbers for native objects that live outside the image.
#pragma once

#include <cstdint>

#include "host/pc_memory.h"

inline constexpr uint32_t kConventionalMemorySize = kPcMemorySize;
inline constexpr uint16_t kVideoSegment = 0xA000;
inline constexpr uint16_t kTextSegment = 0xB800;
inline constexpr uint16_t kProgramOwner = 0x01A0;
inline constexpr uint16_t kFirstArenaHeader = 0x019F;
inline constexpr uint16_t kNativeSegmentBase = 0xC000;
inline constexpr uint16_t kNativeSegmentCount = 4096;

// DOS error codes of the allocator.
inline constexpr uint16_t kDosOk = 0;
inline constexpr uint16_t kDosChainDamaged = 7;
inline constexpr uint16_t kDosNoMemory = 8;
inline constexpr uint16_t kDosBadBlock = 9;

struct SegmentAddress {
    uint16_t offset;
    uint16_t segment;
};
static_assert(sizeof(SegmentAddress) == 4);

// The image itself, 16-byte aligned. Byte address = segment * 16 + offset.
uint8_t* conventional_memory();

void init_conventional_memory();

uint16_t dos_allocate(uint16_t paragraphs, uint16_t* segment, uint16_t* largest);
uint16_t dos_free(uint16_t segment);
uint16_t dos_resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest);

uint8_t* far_pointer(uint16_t segment, uint16_t offset);
inline uint8_t* far_pointer(SegmentAddress address) {
    return far_pointer(address.segment, address.offset);
}
uint16_t segment_of(const void* address);
uint16_t offset_of(const void* address);

// Copies forwards byte by byte; returns the native address just past the
// last source byte.
uint8_t* far_copy(uint16_t source_segment, uint16_t source_offset, uint16_t target_segment,
                  uint16_t target_offset, uint16_t length);
