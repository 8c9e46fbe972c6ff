// The generated driver programs loaded by the game's own loader from the
// generated game directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data_file_readers.h"
#include "dos/conventional_memory.h"
#include "dos/driver_slots.h"
#include "dos/program_loader.h"
#include "host/process.h"
#include "support/program_exit.h"

namespace {

// Holds what the loader's start callbacks last reported about the graphics and sound drivers.
struct Started {
    uint16_t graphics_segment = 0, graphics_size = 0;
    std::string sound_name;
    uint16_t sound_segment = 0, sound_size = 0;
};
Started g_started;

void graphics_started(uint16_t data_segment, uint16_t data_size) {
    g_started.graphics_segment = data_segment;
    g_started.graphics_size = data_size;
}
void sound_started(const char* name, uint16_t data_segment, uint16_t data_size) {
    g_started.sound_name = name;
    g_started.sound_segment = data_segment;
    g_started.sound_size = data_size;
}

class GeneratedDriversTest : public ::testing::Test {
  protected:
    // Each test gets a fresh save directory from mkdtemp, which TearDown removes. The loader,
    // memory and slots are reset and the record is cleared, so one test's loads never show in
    // another.
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorrin-save-XXXXXX").string();
        save_ = ::mkdtemp(pattern.data());
        set_directories(VORRIN_DATA_DIR, save_.c_str());
        catch_program_exits();
        init_conventional_memory();
        reset_driver_slots();
        reset_program_loader();
        set_driver_starts(graphics_started, sound_started);
        g_started = Started{};
    }
    void TearDown() override {
        set_driver_starts(nullptr, nullptr);
        std::filesystem::remove_all(save_);
    }
    std::string save_;
};

}  // namespace

// The loads run in start-up order on the same memory, so the final check sees what misc.exe, the
// graphics driver and the sound driver left free together.
TEST_F(GeneratedDriversTest, start_up_loads_every_driver_and_declares_the_game_slots) {
    run_program(load_overlay("misc.exe", nullptr));
    EXPECT_TRUE(driver_slots().available[91]);
    EXPECT_TRUE(driver_slots().available[92]);

    // The start screen asks for "Mgraphic.exe".
    run_program(load_overlay("Mgraphic.exe", "fonts.dm"));
    for (int slot :
         {0, 1, 2, 3, 4, 6, 7, 10, 12, 13, 14, 18, 19, 20, 21, 25, 27, 28, 31, 32, 33, 34, 35, 37})
        EXPECT_TRUE(driver_slots().available[slot]) << slot;
    EXPECT_EQ(g_started.graphics_size, 0x630);
    const std::vector<uint8_t> fonts =
        read_file_bytes(std::filesystem::path(VORRIN_DATA_DIR) / "fonts.dm");
    // The bytes at offset 0x630 of the reported segment, the same value as the checked data size,
    // must equal the font file byte for byte.
    const uint8_t* placed = far_pointer(g_started.graphics_segment, 0x630);
    EXPECT_EQ(std::vector<uint8_t>(placed, placed + fonts.size()), fonts);
    const uint8_t* palette = far_pointer(g_started.graphics_segment, 0x50);
    EXPECT_EQ(palette[15 * 3], 63);  // colour 15 white

    run_program(load_overlay("asound.dml", nullptr));
    EXPECT_EQ(g_started.sound_name, "asound.dml");
    EXPECT_EQ(g_started.sound_size, 30368);
    for (int slot : {100, 101, 102, 105}) EXPECT_TRUE(driver_slots().available[slot]) << slot;

    // What is left must hold pages 1 and 2 and the memory check's 9,150
    // paragraphs, or the game runs with fewer terrain pictures.
    uint16_t segment = 0, largest = 0;
    // Asking for 0xFFFF paragraphs fails, and the failed call reports the largest free block,
    // which must hold at least 8,000 plus 9,150 paragraphs.
    EXPECT_NE(dos_allocate(0xFFFF, &segment, &largest), kDosOk);
    EXPECT_GE(largest, 8000 + 9150);
}

// Loaded on fresh memory with no graphics driver before it, the silent driver still reports its
// name and declares slots 100 and 105.
TEST_F(GeneratedDriversTest, silent_driver_loads_as_a_sound_driver) {
    run_program(load_overlay("nsound.dml", nullptr));
    EXPECT_EQ(g_started.sound_name, "nsound.dml");
    EXPECT_TRUE(driver_slots().available[100]);
    EXPECT_TRUE(driver_slots().available[105]);
}
