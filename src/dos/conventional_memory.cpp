/*
 * Runs the DOS memory-control-block chain inside the flat PC memory image and maps segment numbers
 * to native addresses. Each block is a header paragraph (mark byte, owner word, size word in
 * paragraphs) followed by its data, so the next header lies at header + size + 1. dos_allocate
 * walks the chain first fit from kFirstArenaHeader, merging free neighbours as it passes. Segments
 * from kNativeSegmentBase up stand for native buffers outside the image: segment_of assigns them
 * on first sight and far_pointer resolves them, fatally when unassigned.
 */
#include "dos/conventional_memory.h"

#include <cstring>

#include "host/process.h"

namespace {

uint8_t* const g_memory = pc_memory();
// Entry i is the base of segment kNativeSegmentBase + i; entries fill from the front and are never
// cleared, so the first null ends the used part.
uint8_t* g_native_segments[kNativeSegmentCount];

constexpr uint8_t kMarkMore = 'M';
constexpr uint8_t kMarkLast = 'Z';
// A 16-bit offset reaches 64 KiB past a segment's base.
constexpr uint32_t kNativeSpan = 0x10000;

// One memory-control block header, addressed by its paragraph.
struct Header {
    uint8_t* p;
    explicit Header(uint32_t paragraph) : p(g_memory + paragraph * 16) {}
    uint8_t mark() const { return p[0]; }
    void set_mark(uint8_t m) { p[0] = m; }
    uint16_t owner() const { return read_word(p + 1); }
    void set_owner(uint16_t o) { write_word(p + 1, o); }
    uint16_t size() const { return read_word(p + 3); }
    void set_size(uint16_t s) { write_word(p + 3, s); }
    bool valid() const { return mark() == kMarkMore || mark() == kMarkLast; }
    bool free() const { return owner() == 0; }
};

void write_header(uint32_t paragraph, uint8_t mark, uint16_t owner, uint16_t size) {
    Header h(paragraph);
    h.set_mark(mark);
    h.set_owner(owner);
    h.set_size(size);
}

// Absorbs the free blocks that follow the block at `paragraph` into it.
void merge_following(uint32_t paragraph) {
    Header h(paragraph);
    while (h.mark() == kMarkMore) {
        // The size has just grown, so this steps past everything merged so far.
        Header next(paragraph + h.size() + 1);
        if (!next.valid() || !next.free()) break;
        h.set_size(uint16_t(h.size() + next.size() + 1));
        h.set_mark(next.mark());
    }
}

bool block_header_of(uint16_t segment, uint32_t* paragraph) {
    if (segment == 0) return false;
    *paragraph = uint32_t(segment) - 1;
    return Header(*paragraph).valid();
}

}  // namespace

uint8_t* conventional_memory() {
    return g_memory;
}

void init_conventional_memory() {
    std::memset(g_memory, 0, kConventionalMemorySize);
    write_word(g_memory + 0x410, 0x0026);
    // The next header lands at 0x19F + 0x3A1E + 1 = 0x3BBE, and the free last block ends at 0x3BBE
    // + 0x6441 + 1 = 0xA000, kVideoSegment.
    write_header(kFirstArenaHeader, kMarkMore, kProgramOwner, 0x3A1E);
    write_header(0x3BBE, kMarkLast, 0, 0x6441);
}

uint16_t dos_allocate(uint16_t paragraphs, uint16_t* segment, uint16_t* largest) {
    uint32_t paragraph = kFirstArenaHeader;
    uint16_t best = 0;
    for (;;) {
        Header h(paragraph);
        if (!h.valid()) return kDosChainDamaged;
        if (h.free()) {
            // Merging before the size test lets adjacent freed blocks serve one request together.
            merge_following(paragraph);
            if (h.size() >= paragraphs) {
                if (h.size() > paragraphs) {
                    // The remainder keeps the old mark so the chain still ends in the same place;
                    // its header costs one paragraph, so a block one paragraph larger than asked
                    // leaves a free block of size 0.
                    write_header(paragraph + paragraphs + 1, h.mark(), 0,
                                 uint16_t(h.size() - paragraphs - 1));
                    h.set_mark(kMarkMore);
                }
                h.set_size(paragraphs);
                h.set_owner(kProgramOwner);
                if (segment) *segment = uint16_t(paragraph + 1);
                return kDosOk;
            }
            // The largest free block seen, after merging, is reported only when no block fits.
            if (h.size() > best) best = h.size();
        }
        if (h.mark() == kMarkLast) {
            if (largest) *largest = best;
            return kDosNoMemory;
        }
        paragraph += uint32_t(h.size()) + 1;
    }
}

uint16_t dos_free(uint16_t segment) {
    uint32_t paragraph;
    if (!block_header_of(segment, &paragraph)) return kDosBadBlock;
    // Neighbours are merged later, when dos_allocate or dos_resize passes over this block.
    Header(paragraph).set_owner(0);
    return kDosOk;
}

uint16_t dos_resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest) {
    uint32_t paragraph;
    if (!block_header_of(segment, &paragraph)) return kDosBadBlock;
    Header h(paragraph);
    if (paragraphs > h.size()) {
        if (h.mark() == kMarkLast) {
            if (largest) *largest = h.size();
            return kDosNoMemory;
        }
        uint32_t next_paragraph = paragraph + h.size() + 1;
        Header next(next_paragraph);
        if (!next.valid() || !next.free()) {
            if (largest) *largest = h.size();
            return kDosNoMemory;
        }
        // The free run after the neighbour is merged into it first, so the block then grows by
        // everything free up to the next owned block.
        merge_following(next_paragraph);
        h.set_size(uint16_t(h.size() + next.size() + 1));
        h.set_mark(next.mark());
        if (paragraphs > h.size()) {
            if (largest) *largest = h.size();
            return kDosNoMemory;
        }
    }
    if (paragraphs == h.size()) return kDosOk;
    // segment is header + 1, so this is the paragraph just past the kept data.
    uint32_t split = uint32_t(segment) + paragraphs;
    write_header(split, h.mark(), 0, uint16_t(h.size() - paragraphs - 1));
    h.set_size(paragraphs);
    h.set_mark(kMarkMore);
    // The cut-off tail joins any free block after it.
    merge_following(split);
    return kDosOk;
}

uint8_t* far_pointer(uint16_t segment, uint16_t offset) {
    if (segment >= kNativeSegmentBase && segment < kNativeSegmentBase + kNativeSegmentCount) {
        uint8_t* base = g_native_segments[segment - kNativeSegmentBase];
        if (!base) fatal_error("segment %04X is not in use", segment);
        return base + offset;
    }
    return g_memory + uint32_t(segment) * 16 + offset;
}

static bool in_image(const uint8_t* p) {
    return p >= g_memory && p < g_memory + kConventionalMemorySize;
}

uint16_t segment_of(const void* address) {
    auto p = static_cast<const uint8_t*>(address);
    // Image addresses round down to their paragraph: byte 0x12345 gives segment 0x1234 and, in
    // offset_of, offset 5.
    if (in_image(p)) return uint16_t((p - g_memory) >> 4);
    for (uint16_t i = 0; i < kNativeSegmentCount; ++i) {
        uint8_t* base = g_native_segments[i];
        if (!base) {
            // An address not within 64 KiB after any known base becomes the base of a new segment;
            // this is the only place entries are added.
            g_native_segments[i] = const_cast<uint8_t*>(p);
            return uint16_t(kNativeSegmentBase + i);
        }
        if (p >= base && uint64_t(p - base) < kNativeSpan) return uint16_t(kNativeSegmentBase + i);
    }
    fatal_error("native segment table full");
}

uint16_t offset_of(const void* address) {
    auto p = static_cast<const uint8_t*>(address);
    if (in_image(p)) return uint16_t((p - g_memory) & 15);
    for (uint8_t* base : g_native_segments) {
        if (!base) break;
        if (p >= base && uint64_t(p - base) < kNativeSpan) return uint16_t(p - base);
    }
    // An address segment_of has not seen gets 0, matching the new segment whose base segment_of
    // would make it.
    return 0;
}

uint8_t* far_copy(uint16_t source_segment, uint16_t source_offset, uint16_t target_segment,
                  uint16_t target_offset, uint16_t length) {
    uint8_t* source = far_pointer(source_segment, source_offset);
    uint8_t* target = far_pointer(target_segment, target_offset);
    for (uint16_t i = 0; i < length; ++i) target[i] = source[i];
    return source + length;
}
