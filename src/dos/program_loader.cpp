/*
 * Loads DOS MZ executables into a block of conventional memory, patches their segment relocations,
 * optionally appends a data file, and shrinks the block to what the load used. load_overlay first
 * asks for more memory than can exist to learn the largest free block, then allocates it minus a
 * reserve, loads the image, and records it if its header marks a sound driver. run_program reads
 * the driver header inside a loaded image, calls the graphics or sound start routine, and then
 * marks the declared slots. Every failure ends in fatal_error through load_failure.
 */
#include "dos/program_loader.h"

#include <algorithm>
#include <cstring>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "dos/file_services.h"
#include "host/driver_starts.h"
#include "host/process.h"

namespace {

// A request for 0xFFFF paragraphs must fail, and the failure reports the largest free block size.
constexpr uint16_t kAskEverything = 0xFFFF;
constexpr uint16_t kKeptFree = 256;          // paragraphs left to DOS below the top
constexpr uint16_t kTrailingParagraphs = 8;  // kept after the loaded data
constexpr uint32_t kPieceBytes = 32768;      // largest single read
constexpr uint16_t kHeaderBytes = 28;
constexpr uint16_t kRelocationBytes = 4;

uint16_t g_sound_segment = 0;
char g_sound_name[kDriverNameLength + 1] = {};
GraphicsDriverStart g_graphics_start = nullptr;
SoundDriverStart g_sound_start = nullptr;

[[noreturn]] void load_failure(int code, const char* text) {
    fatal_error("load_program: %d - %s", code, text);
}

[[noreturn]] void load_failed() {
    load_failure(11, "Overlay load failed for some reason");
}

// Rounds up to whole 16-byte paragraphs, e.g. 17 bytes need 2.
uint32_t paragraphs_for(uint32_t bytes) {
    return (bytes + 15) / 16;
}

// Reads `bytes` bytes from the handle into memory from segment:0 on, in
// pieces of at most 32 KB; returns the bytes read (fewer at the end of the
// file, or -1 on a read error).
int64_t read_into(int16_t handle, uint16_t segment, uint32_t bytes) {
    uint32_t done = 0;
    while (done < bytes) {
        // Each piece is at most 32768 bytes. The destination segment advances by done/16 so the
        // offset stays 0; after 65536 bytes, for example, the next piece lands at segment + 4096.
        // A short or empty read ends the loop, so a smaller total means the file ended.
        auto piece = uint16_t(std::min(bytes - done, kPieceBytes));
        uint16_t got = 0;
        if (dos_read(handle, far_pointer(uint16_t(segment + done / 16), 0), piece, &got) != 0)
            return -1;
        if (got == 0) break;
        done += got;
        if (got < piece) break;
    }
    return done;
}

// Closes the file when the load ends, also when a fatal error unwinds through
// a test's exit hook.
class OpenFile {
  public:
    // Opens read-only (mode 0), and a failure is fatal after it is explained, so a constructed
    // OpenFile always holds an open handle. The destructor closes it when the scope ends.
    explicit OpenFile(const char* name) {
        if (uint16_t error = dos_open(name, 0, &handle_); error != 0) {
            explain_unopened_file(name, error);
            load_failure(2, "Filename not found");
        }
    }
    ~OpenFile() { dos_close(handle_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int16_t handle() const { return handle_; }

  private:
    int16_t handle_ = -1;
};

// Returns the text after the last '/' or '\\', or the whole path when it has neither.
const char* file_part(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return name;
}

// Loads the image and applies its relocations; the block at `segment` holds
// `room` paragraphs.
void load_image(const char* program, uint16_t segment, uint16_t room) {
    OpenFile file(program);
    int16_t handle = file.handle();
    uint8_t header[kHeaderBytes];
    uint16_t got = 0;
    if (dos_read(handle, header, kHeaderBytes, &got) != 0 || got < kHeaderBytes ||
        header[0] != 'M' || header[1] != 'Z')
        load_failed();

    // The header words are: bytes used in the last 512-byte page, page count, relocation count,
    // header size in paragraphs, and the relocation table's file offset.
    uint16_t last_page_bytes = read_word(header + 2);
    uint16_t pages = read_word(header + 4);
    uint16_t relocations = read_word(header + 6);
    uint16_t header_paragraphs = read_word(header + 8);
    uint16_t relocation_table = read_word(header + 24);

    // Only the used part of the last page counts. For example, 3 pages with 100 bytes in the last
    // give 3*512 - (512 - 100) = 1124 bytes; a value of 0 means the last page is full. The header
    // is then subtracted, and the rest, rounded up to paragraphs, must fit in room.
    int64_t image = int64_t(pages) * 512;
    if (last_page_bytes != 0) image -= 512 - int64_t(last_page_bytes);
    int64_t header_size = int64_t(header_paragraphs) * 16;
    if (image < header_size || (image - header_size + 15) / 16 > room)
        load_failure(8, "Not enough memory to load file");

    auto load_bytes = uint32_t(image - header_size);
    // The load module starts right after the header, so the image is read from there to segment:0.
    if (dos::lseek(handle, int32_t(header_size), 0) != header_size) load_failed();
    if (read_into(handle, segment, load_bytes) != int64_t(load_bytes))
        load_failure(11, "Overlay image is truncated or unreadable");

    // A relocated word must lie inside the block the program was given.
    uint32_t block_start = uint32_t(segment) * 16;
    uint32_t block_end = block_start + uint32_t(room) * 16;
    for (uint16_t i = 0; i < relocations; ++i) {
        int32_t at = int32_t(relocation_table) + int32_t(i) * kRelocationBytes;
        uint8_t entry[kRelocationBytes];
        if (dos::lseek(handle, at, 0) != at ||
            dos_read(handle, entry, kRelocationBytes, &got) != 0 || got < kRelocationBytes)
            load_failed();
        // Each entry is an offset then a segment relative to the image. The word it names is found
        // at load segment plus entry segment, and gets the load segment added to it. For example,
        // entry 0x0010:0x0004 loaded at 0x2000 patches the word at linear 0x20104.
        auto target_segment = uint16_t(read_word(entry + 2) + segment);
        uint32_t target = uint32_t(target_segment) * 16 + read_word(entry);
        // target + 2 makes both bytes of the patched word lie inside the block.
        if (target < block_start || target + 2 > block_end) load_failed();
        uint8_t* word = conventional_memory() + target;
        write_word(word, uint16_t(read_word(word) + segment));
    }
}

// Reads the data file into memory from segment `end`:0 on, after checking
// that it fits in the block; returns the segment just past it.
uint32_t load_data(const char* data, uint16_t segment, uint16_t room, uint32_t end) {
    OpenFile file(data);
    int16_t handle = file.handle();
    // The size comes from seeking to the end, and the file is rewound before reading.
    int32_t size = dos::lseek(handle, 0, 2);
    if (size < 0 || dos::lseek(handle, 0, 0) != 0) load_failure(2, "Filename not found");
    // The data starts at paragraph `end` and must fit inside the block's room together with the
    // trailing paragraphs. An `end` below the block start is rejected too.
    if (end < segment ||
        end + paragraphs_for(uint32_t(size)) - segment + kTrailingParagraphs > room)
        load_failure(8, "Overlay has overrun allocated memory");
    int64_t got = read_into(handle, uint16_t(end), uint32_t(size));
    if (got < 0) load_failure(2, "Filename not found");
    // Uses the bytes actually read, rounded up, so a shorter file moves the end less than its
    // measured size.
    return end + paragraphs_for(uint32_t(got));
}

}  // namespace

uint16_t load_overlay(const char* program, const char* data) {
    uint16_t segment = 0, largest = 0;
    if (dos_allocate(kAskEverything, &segment, &largest) == kDosOk)
        load_failure(1, "Allocated 1Mb of space????");
    // Leaves 256 paragraphs (4 KB) of the largest block to DOS.
    auto room = uint16_t(largest - kKeptFree);
    if (dos_allocate(room, &segment, nullptr) != kDosOk)
        load_failure(8, "MS-DOS lied to us about how much memory was available");

    load_image(program, segment, room);

    // A first slot of 100 marks a sound driver. Its segment and bare file name are kept, and they
    // replace any earlier recorded sound driver.
    if (read_word(far_pointer(segment, kDriverFirstSlotOffset)) == kSoundDriverFirstSlot) {
        g_sound_segment = segment;
        std::strncpy(g_sound_name, file_part(program), kDriverNameLength);
        g_sound_name[kDriverNameLength] = 0;
    }

    // The resident part ends at the data segment plus the data size; counted
    // without 16-bit wrap so that a damaged header cannot pass the checks.
    uint32_t end = read_word(far_pointer(segment, kDriverDataSegmentOffset)) +
                   paragraphs_for(read_word(far_pointer(segment, kDriverDataSizeOffset)));
    if (data) end = load_data(data, segment, room, end);

    // Checked again because the data segment comes from the image itself. For example, segment
    // 0x2000 and end 0x2500 need 0x508 paragraphs, which must not exceed room.
    if (end < segment || end - segment + kTrailingParagraphs > room)
        load_failure(8, "Overlay has overrun allocated memory");
    auto needed = uint16_t(end - segment + kTrailingParagraphs);
    if (dos_resize(segment, needed, nullptr) != kDosOk)
        load_failure(8, "Unable to shrink overlay memory allocation");
    return segment;
}

void run_program(uint16_t segment) {
    char name[kDriverNameLength + 1] = {};
    // The 12-byte name field is copied into a zero-filled buffer, so it is terminated even when
    // the field is full.
    std::memcpy(name, far_pointer(segment, kDriverNameOffset), kDriverNameLength);
    uint16_t data_segment = read_word(far_pointer(segment, kDriverDataSegmentOffset));
    uint16_t data_size = read_word(far_pointer(segment, kDriverDataSizeOffset));
    uint16_t first_slot = read_word(far_pointer(segment, kDriverFirstSlotOffset));
    uint16_t slot_count = read_word(far_pointer(segment, kDriverSlotCountOffset));

    // "MGRAPHIC.EXE" must match all 12 bytes; "MISCOVR.EXE" is compared on 11, so the field's last
    // byte is free.
    if (std::memcmp(name, "MGRAPHIC.EXE", 12) == 0) {
        const GraphicsDriverStart start =
            g_graphics_start ? g_graphics_start : driver_starts().graphics;
        if (!start) fatal_error("run_program: no graphics driver to start %s", name);
        start(data_segment, data_size);
    } else if (std::memcmp(name, "MISCOVR.EXE", 11) == 0) {
        // The miscellaneous overlay only declares its slots.
    } else {
        if (first_slot != kSoundDriverFirstSlot)
            fatal_error(
                "run_program: driver %s is not supported (vorrin has MCGA/VGA graphics only)",
                name);
        // The sound start gets the recorded file name when this is the recorded segment, otherwise
        // the name from the header.
        const char* driver_name = segment == g_sound_segment ? g_sound_name : name;
        const SoundDriverStart start = g_sound_start ? g_sound_start : driver_starts().sound;
        if (!start) fatal_error("run_program: no sound driver to start %s", name);
        start(driver_name, data_segment, data_size);
    }
    mark_slots(first_slot, slot_count);
}

uint16_t recorded_sound_driver_segment() {
    return g_sound_segment;
}
const char* recorded_sound_driver_name() {
    return g_sound_name;
}

// A nullptr falls back to driver_starts() when run_program runs, not when this is called.
void set_driver_starts(GraphicsDriverStart graphics, SoundDriverStart sound) {
    g_graphics_start = graphics;
    g_sound_start = sound;
}

// Leaves any replaced driver starts in place.
void reset_program_loader() {
    g_sound_segment = 0;
    g_sound_name[0] = 0;
}
