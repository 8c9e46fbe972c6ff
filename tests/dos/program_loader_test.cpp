/*
 * Tests loading DOS executables into emulated conventional memory and starting them as driver
 * overlays. Each test assembles an executable with Program and writes it into the temporary game
 * directory. It then calls load_overlay, which returns the load segment. run_program afterwards
 * marks the driver's slots and calls the graphics or sound start hook registered in SetUp. Loaded
 * memory is read back through far_pointer, and block sizes come from the paragraph just below the
 * block. fatal_of catches failures as ProgramExit, and TearDown checks that every file handle is
 * free again.
 */
#include "dos/program_loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "dos/file_services.h"
#include "host/process.h"
#include "support/program_exit.h"
#include "temporary_directories.h"

namespace {

using Dirs = TemporaryDirectories;

// A DOS executable assembled in the test: the 28-byte header, the relocation
// table right behind it, padding to the header size, then the image.
struct Program {
    // Load image placed after the header; its size plus the header bytes decide the page fields
    // unless pages or last_page_bytes are set.
    std::vector<uint8_t> image;
    std::vector<std::pair<uint16_t, uint16_t>> relocations;  // offset, segment
    int header_paragraphs = -1;                              // -1: just large enough
    int pages = -1;                                          // -1: from the sizes
    // -1 means the total size modulo 512; an explicit value lets a test write an exact or damaged
    // count.
    int last_page_bytes = -1;

    std::string file() const {
        // With the default size, the header holds the 28 fixed bytes plus 4 per relocation,
        // rounded up to whole paragraphs: one relocation gives 32 bytes, exactly two paragraphs.
        size_t table = 28;
        size_t header_bytes = header_paragraphs >= 0
                                  ? size_t(header_paragraphs) * 16
                                  : (table + 4 * relocations.size() + 15) / 16 * 16;
        // The buffer is never smaller than header plus table, so the writes below stay in bounds
        // even when header_paragraphs is too small; the resize further down then cuts the table
        // back to the declared header.
        std::vector<uint8_t> bytes(std::max(header_bytes, table + 4 * relocations.size()));
        size_t total = header_bytes + image.size();
        auto put = [&](size_t at, uint16_t v) {
            bytes[at] = uint8_t(v);
            bytes[at + 1] = uint8_t(v >> 8);
        };
        bytes[0] = 'M';
        bytes[1] = 'Z';
        // A 1124-byte file leaves 1124 % 512 = 100 bytes in its last page and spans (1124 + 511) /
        // 512 = 3 pages.
        put(2, uint16_t(last_page_bytes >= 0 ? last_page_bytes : total % 512));
        put(4, uint16_t(pages >= 0 ? pages : (total + 511) / 512));
        put(6, uint16_t(relocations.size()));
        put(8, uint16_t(header_bytes / 16));
        // Offset 24 holds where the relocation table starts, here always right behind the 28 fixed
        // bytes.
        put(24, uint16_t(table));
        for (size_t i = 0; i < relocations.size(); ++i) {
            put(table + 4 * i, relocations[i].first);
            put(table + 4 * i + 2, relocations[i].second);
        }
        bytes.resize(header_bytes);
        bytes.insert(bytes.end(), image.begin(), image.end());
        return std::string(bytes.begin(), bytes.end());
    }
};

// Stores v little-endian at offset at; the image must have room for both bytes.
void put_word(std::vector<uint8_t>& image, size_t at, uint16_t v) {
    image[at] = uint8_t(v);
    image[at + 1] = uint8_t(v >> 8);
}

// A driver program: the header fields inside the image, its data segment
// relative to the load segment (relocated by one entry).
Program driver(const char* name, uint16_t first_slot, uint16_t slot_count,
               uint16_t data_paragraph = 0x10, uint16_t data_size = 0x40,
               size_t image_size = 0x200) {
    Program p;
    p.image.assign(image_size, 0);
    // Bytes from 0x40 on get a non-zero pattern, so copied image bytes can be told apart from
    // cleared memory; the tests compare loaded memory from 0x40.
    for (size_t i = 0x40; i < image_size; ++i) p.image[i] = uint8_t(i * 7);
    // The name is copied without a terminator and cut to 12 characters; shorter names leave the
    // rest of the field zero.
    std::memcpy(p.image.data() + kDriverNameOffset, name, std::min<size_t>(12, std::strlen(name)));
    put_word(p.image, kDriverDataSegmentOffset, data_paragraph);
    put_word(p.image, kDriverDataSizeOffset, data_size);
    put_word(p.image, kDriverFirstSlotOffset, first_slot);
    put_word(p.image, kDriverSlotCountOffset, slot_count);
    // This relocation adds the load segment to the data paragraph, so after loading the field
    // reads load segment + data_paragraph.
    p.relocations.push_back({kDriverDataSegmentOffset, 0});
    return p;
}

// What the start hooks saw; both hooks write the same data fields, so these show the latest start
// of either kind.
struct Started {
    int graphics_calls = 0;
    int sound_calls = 0;
    std::string sound_name;
    uint16_t data_segment = 0;
    uint16_t data_size = 0;
};
Started g_started;

void graphics_started(uint16_t data_segment, uint16_t data_size) {
    ++g_started.graphics_calls;
    g_started.data_segment = data_segment;
    g_started.data_size = data_size;
}
void sound_started(const char* name, uint16_t data_segment, uint16_t data_size) {
    ++g_started.sound_calls;
    g_started.sound_name = name;
    g_started.data_segment = data_segment;
    g_started.data_size = data_size;
}

class ProgramLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        catch_program_exits();
        // Memory, slots and loader state are reset for each test, so the first load always lands
        // at kLoadSegment.
        init_conventional_memory();
        reset_driver_slots();
        reset_program_loader();
        set_driver_starts(graphics_started, sound_started);
        g_started = Started{};
    }
    void TearDown() override {
        set_driver_starts(nullptr, nullptr);
        // Every load, failed or not, has closed its files again.
        std::vector<int16_t> handles;
        int16_t handle = -1;
        TemporaryDirectories::write_file(dirs.game() + "/probe", "");
        while (dos_open("probe", 0, &handle) == 0) handles.push_back(handle);
        EXPECT_EQ(handles.size(), size_t(kFileHandleCount));
        for (int16_t h : handles) dos_close(h);
    }

    void install(const char* name, const Program& program) {
        Dirs::write_file(dirs.game() + "/" + name, program.file());
    }
    void install(const char* name, const std::string& bytes) {
        Dirs::write_file(dirs.game() + "/" + name, bytes);
    }
    static std::string memory(uint16_t segment, uint16_t offset, size_t n) {
        const uint8_t* p = far_pointer(segment, offset);
        return std::string(p, p + n);
    }
    // The size, in paragraphs, is the word at offset 3 of the paragraph just below the block.
    static uint16_t block_size(uint16_t segment) { return read_word(far_pointer(segment - 1, 3)); }

    // The fatal message of `action`, or "" when it returns.
    template <typename F>
    static std::string fatal_of(F action) {
        try {
            action();
        } catch (const ProgramExit& e) {
            // Each fatal these tests expect must carry exit status 2.
            EXPECT_EQ(e.status, 2);
            return e.message;
        }
        return "";
    }

    TemporaryDirectories dirs;
};

constexpr uint16_t kLoadSegment = 0x3BBF;  // the first free paragraph after start-up

TEST_F(ProgramLoaderTest, image_size_counts_the_last_page_bytes) {
    // A 1092-byte image behind a 2-paragraph header makes the 1124-byte file checked below.
    Program p = driver("MISCOVR.EXE", 0, 0, 0x48, 0x40, 1092);
    p.header_paragraphs = 2;
    ASSERT_EQ(p.file().size(), 1124u);
    std::string file = p.file();
    EXPECT_EQ(uint8_t(file[4]), 3);    // pages
    EXPECT_EQ(uint8_t(file[2]), 100);  // bytes in the last page
    install("misc.exe", p);
    uint16_t s = load_overlay("misc.exe", nullptr);
    EXPECT_EQ(s, kLoadSegment);
    EXPECT_EQ(memory(s, 0x40, 1092 - 0x40), std::string(p.image.begin() + 0x40, p.image.end()));
    // The byte just past the image stays zero, so the loader copies no more than the image size
    // derived from the page fields.
    EXPECT_EQ(*far_pointer(s, 1092), 0);
    // Resident part: data segment 0x48 + 0x40 bytes = 4 paragraphs, plus 8.
    EXPECT_EQ(block_size(s), 0x48 + 4 + 8);
}

TEST_F(ProgramLoaderTest, relocations_add_the_load_segment) {
    Program p = driver("MISCOVR.EXE", 0, 0);
    put_word(p.image, 0x60, 0x1234);
    put_word(p.image, 0x14 + 16, 0xFFFF);  // (1, 0x14): wraps modulo 65536
    p.relocations.push_back({0x60, 0});
    p.relocations.push_back({0x14, 1});
    install("misc.exe", p);
    uint16_t s = load_overlay("misc.exe", nullptr);
    // Each entry names segment:offset relative to the load segment, and the word there gets the
    // load segment added; 0xFFFF + s wraps to s - 1.
    EXPECT_EQ(read_word(far_pointer(s, 0x60)), uint16_t(0x1234 + s));
    EXPECT_EQ(read_word(far_pointer(s + 1, 0x14)), uint16_t(0xFFFF + s));
    // The driver's own data-segment relocation turns the stored 0x10 into s + 0x10.
    EXPECT_EQ(read_word(far_pointer(s, kDriverDataSegmentOffset)), s + 0x10);
}

TEST_F(ProgramLoaderTest, overlay_marks_its_slots_when_run) {
    install("misc.exe", driver("MISCOVR.EXE", 40, 5));
    // The drive prefix and upper-case name still find the installed misc.exe.
    run_program(load_overlay("a:MISC.EXE", nullptr));
    for (int slot = 38; slot < 47; ++slot)
        EXPECT_EQ(driver_slots().available[slot], slot >= 40 && slot < 45) << slot;
    EXPECT_EQ(g_started.graphics_calls + g_started.sound_calls, 0);
}

TEST_F(ProgramLoaderTest, graphics_driver_gets_its_data_with_the_fonts_behind_it) {
    install("mgraphic.exe", driver("MGRAPHIC.EXE", 0, 40, 0x10, 0x630));
    std::string fonts(40000, '\0');
    // 40000 bytes exceed 32768, so the later part of the fonts lies in a later segment than their
    // start.
    for (size_t i = 0; i < fonts.size(); ++i) fonts[i] = char(i * 13 + 1);
    install("fonts.dm", fonts);
    uint16_t s = load_overlay("mgraphic.exe", "fonts.dm");
    uint16_t data_segment = s + 0x10;
    // The fonts begin right behind the 0x630 bytes of driver data in the data segment.
    EXPECT_EQ(memory(data_segment, 0x630, 100), fonts.substr(0, 100));
    // The fonts start 0x630 / 16 = 0x63 paragraphs into the data segment, and byte 32768 of them
    // lies 2048 paragraphs further on; 40000 bytes take 2500 paragraphs in the block size.
    EXPECT_EQ(memory(data_segment + 0x63 + 2048, 0, 100), fonts.substr(32768, 100));
    // data paragraph 0x10 + 0x63 for the driver data + 2500 for the fonts + 8.
    EXPECT_EQ(block_size(s), 0x10 + 0x63 + 2500 + 8);
    run_program(s);
    EXPECT_EQ(g_started.graphics_calls, 1);
    EXPECT_EQ(g_started.data_segment, data_segment);
    EXPECT_EQ(g_started.data_size, 0x630);
    EXPECT_TRUE(driver_slots().available[0]);
    EXPECT_TRUE(driver_slots().available[39]);
    // First slot 0 with count 40 covers slots 0 to 39, not 40.
    EXPECT_FALSE(driver_slots().available[40]);
}

TEST_F(ProgramLoaderTest, sound_driver_is_recorded_and_started_with_its_file_name) {
    install("ASOUND.DML", driver("ADLIB DRV", 100, 11, 0x20, 30368, 0x300));
    uint16_t s = load_overlay("asound.dml", nullptr);
    // Loading a sound driver records its segment and the name exactly as passed to load_overlay,
    // in lower case.
    EXPECT_EQ(recorded_sound_driver_segment(), s);
    EXPECT_STREQ(recorded_sound_driver_name(), "asound.dml");
    run_program(s);
    EXPECT_EQ(g_started.sound_calls, 1);
    // The start hook gets the recorded file name, not the header name ADLIB DRV.
    EXPECT_EQ(g_started.sound_name, "asound.dml");
    EXPECT_EQ(g_started.data_segment, s + 0x20);
    EXPECT_EQ(g_started.data_size, 30368);
    EXPECT_TRUE(driver_slots().available[100]);
    EXPECT_TRUE(driver_slots().available[110]);
}

TEST_F(ProgramLoaderTest, unrecorded_sound_driver_is_started_under_its_header_name) {
    install("nsound.dml", driver("NOSOUND.DML", 100, 5));
    install("other.dml", driver("OTHER.DML", 100, 5));
    uint16_t first = load_overlay("nsound.dml", nullptr);
    uint16_t second = load_overlay("other.dml", nullptr);
    EXPECT_EQ(recorded_sound_driver_segment(), second);
    // Only the latest sound load stays recorded, so the first driver is started under the name in
    // its own header.
    run_program(first);
    EXPECT_EQ(g_started.sound_name, "NOSOUND.DML");
    run_program(second);
    EXPECT_EQ(g_started.sound_name, "other.dml");
}

TEST_F(ProgramLoaderTest, other_drivers_are_refused) {
    install("egraphic.exe", driver("EGRAPHIC.EXE", 5, 30));
    uint16_t s = load_overlay("egraphic.exe", nullptr);
    // A driver with an unrecognised header name ends fatally when run, before any of its slots are
    // marked.
    EXPECT_EQ(fatal_of([&] { run_program(s); }),
              "run_program: driver EGRAPHIC.EXE is not supported (vorrin has MCGA/VGA graphics "
              "only)");
    EXPECT_FALSE(driver_slots().available[5]);
}

TEST_F(ProgramLoaderTest, header_name_needs_all_twelve_characters) {
    // An 11-character name leaves the twelfth byte zero, and that name is not accepted as the
    // graphics driver.
    install("mgraphic.exe", driver("MGRAPHIC.EX", 0, 40));
    uint16_t s = load_overlay("mgraphic.exe", nullptr);
    EXPECT_NE(fatal_of([&] { run_program(s); }), "");
    EXPECT_EQ(g_started.graphics_calls, 0);
}

struct LoadFailure {
    const char* what;
    std::string program;  // file contents; empty: no file at all
    std::string data;     // data file contents; "-": no data file given
    const char* message;
};

// Returns a copy with a little-endian word written at offset at, used to damage single header
// fields.
std::string with_word(std::string file, size_t at, uint16_t v) {
    file[at] = char(v & 0xFF);
    file[at + 1] = char(v >> 8);
    return file;
}

TEST_F(ProgramLoaderTest, a_missing_program_is_named_with_the_game_directory_before_the_fatal_line) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(fatal_of([&] { load_overlay("misc.exe", nullptr); }),
              "load_program: 2 - Filename not found");
    const std::string err = testing::internal::GetCapturedStderr();
    // Before the fatal line, stderr names the missing file and the game directory, and suggests a
    // command line with a data directory.
    EXPECT_NE(err.find("vorrin: cannot open misc.exe: it is missing in the game directory \"" +
                       std::string(game_directory()) + "\""),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("vorrin -d build/data"), std::string::npos) << err;
}

TEST_F(ProgramLoaderTest, every_load_failure_is_fatal_with_its_code) {
    // A valid driver file that several cases damage in one field each.
    std::string good = driver("MGRAPHIC.EXE", 0, 40).file();
    Program outside = driver("MISCOVR.EXE", 0, 0);
    // Segment 0x7000 points this relocation far beyond the loaded image.
    outside.relocations.push_back({0x0000, 0x7000});
    Program short_table = driver("MISCOVR.EXE", 0, 0);
    // Offset 6 is the relocation count; 300 entries need 1200 bytes, more than the whole file
    // holds.
    std::string short_table_file = with_word(short_table.file(), 6, 300);
    // With no relocation, a data paragraph and data size of 0xFFFF put the resident end beyond
    // what 16-bit segments reach.
    Program wrapped = driver("MISCOVR.EXE", 0, 0, 0xFFFF, 0xFFFF);
    wrapped.relocations.clear();
    Program below = driver("MISCOVR.EXE", 0, 0, 0x100, 0x10);
    below.relocations.clear();  // data segment 0x100 lies far below the load segment
    const LoadFailure cases[] = {
        {"missing program", "", "-", "load_program: 2 - Filename not found"},
        {"short header", "MZ\x01", "-", "load_program: 11 - Overlay load failed for some reason"},
        {"no signature", "ZM" + good.substr(2), "-",
         "load_program: 11 - Overlay load failed for some reason"},
        {"image smaller than header", with_word(good, 4, 0), "-",
         "load_program: 8 - Not enough memory to load file"},
        {"image larger than memory", with_word(good, 4, 0xFFFF), "-",
         "load_program: 8 - Not enough memory to load file"},
        {"truncated image", good.substr(0, good.size() - 10), "-",
         "load_program: 11 - Overlay image is truncated or unreadable"},
        {"relocation outside the program", outside.file(), "-",
         "load_program: 11 - Overlay load failed for some reason"},
        {"relocation table cut short", short_table_file, "-",
         "load_program: 11 - Overlay load failed for some reason"},
        {"missing data file", good, "", "load_program: 2 - Filename not found"},
        {"data file larger than memory", good, std::string(0x6341 * 16, 'f'),
         "load_program: 8 - Overlay has overrun allocated memory"},
        {"resident end past 64K segments", wrapped.file(), "-",
         "load_program: 8 - Overlay has overrun allocated memory"},
        {"resident end past 64K segments, with data", wrapped.file(), "data",
         "load_program: 8 - Overlay has overrun allocated memory"},
        {"data segment below the program", below.file(), "-",
         "load_program: 8 - Overlay has overrun allocated memory"},
        {"data segment below the program, with data", below.file(), "data",
         "load_program: 8 - Overlay has overrun allocated memory"},
    };
    for (const auto& c : cases) {
        init_conventional_memory();
        // The game directory is recreated for each case, so a file from an earlier case cannot be
        // found.
        std::filesystem::remove_all(dirs.game());
        std::filesystem::create_directory(dirs.game());
        if (!c.program.empty()) install("prog.exe", c.program);
        // An empty data string installs nothing, so data.dat is named but missing.
        if (c.data != "-" && !c.data.empty()) install("data.dat", c.data);
        const char* data = c.data == "-" ? nullptr : "data.dat";
        EXPECT_EQ(fatal_of([&] { load_overlay("prog.exe", data); }), c.message) << c.what;
        // Nothing was written outside the program's block: video memory and
        // the top of conventional memory stay clear.
        EXPECT_EQ(memory(0x9F00, 0x10, 0x20), std::string(0x20, '\0')) << c.what;
        EXPECT_EQ(memory(0xA000, 0, 0x20), std::string(0x20, '\0')) << c.what;
    }
}

TEST_F(ProgramLoaderTest, memory_failures_are_fatal) {
    install("misc.exe", driver("MISCOVR.EXE", 0, 0));
    // A free block of 0xFFFF paragraphs would satisfy the "ask for all" call.
    write_word(far_pointer(0x3BBE, 3), 0xFFFF);
    EXPECT_EQ(fatal_of([] { load_overlay("misc.exe", nullptr); }),
              "load_program: 1 - Allocated 1Mb of space????");
    // Memory is reset so the second case starts again from the normal free block.
    init_conventional_memory();
    // Overwriting the first byte of the header paragraph just below kLoadSegment must also end
    // fatally.
    far_pointer(0x3BBE, 0)[0] = 'X';
    EXPECT_EQ(fatal_of([] { load_overlay("misc.exe", nullptr); }),
              "load_program: 8 - MS-DOS lied to us about how much memory was available");
}

// Damaged headers end in a fatal message or a load, never in a write outside
// the program's block (the sanitizers watch the rest).
TEST_F(ProgramLoaderTest, damaged_headers_never_write_outside_the_block) {
    Program p = driver("MGRAPHIC.EXE", 0, 40, 0x10, 0x630);
    // The extra relocation and the fonts file let random damage reach relocation and data loading
    // as well as the header.
    p.relocations.push_back({0x60, 0});
    const std::string good = p.file();
    install("fonts.dm", std::string(5000, 'f'));
    uint32_t state = 12345;
    // A fixed-seed linear congruential generator gives the same damage on every run, so any
    // failing round can be reproduced.
    auto next = [&] { return state = state * 1103515245u + 12345u, (state >> 16) & 0x7FFF; };
    for (int round = 0; round < 200; ++round) {
        init_conventional_memory();
        std::string damaged = good;
        for (int i = 0; i < 3; ++i) {
            // Each round replaces three random bytes within the first 0x60 bytes of the file.
            size_t at = next() % 0x60;  // header, relocation table and driver header
            damaged[at] = char(next());
        }
        install("mgraphic.exe", damaged);
        uint16_t s = 0;
        // Either a fatal or a load is accepted; only the checks on memory outside the block below
        // matter.
        fatal_of([&] { s = load_overlay("mgraphic.exe", "fonts.dm"); });
        EXPECT_EQ(memory(0x9F00, 0x10, 0x20), std::string(0x20, '\0')) << round;
        EXPECT_EQ(memory(0xA000, 0, 0x20), std::string(0x20, '\0')) << round;
    }
}

TEST_F(ProgramLoaderTest, programs_load_one_behind_the_other) {
    install("misc.exe", driver("MISCOVR.EXE", 40, 5));
    install("mgraphic.exe", driver("MGRAPHIC.EXE", 0, 40));
    uint16_t first = load_overlay("misc.exe", nullptr);
    uint16_t second = load_overlay("mgraphic.exe", nullptr);
    // The second block starts one paragraph past the end of the first, and that paragraph holds
    // the second block's size word.
    EXPECT_EQ(second, first + block_size(first) + 1);
}

}  // namespace
