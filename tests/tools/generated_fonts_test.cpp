// The generated font file read by the graphics driver's own font table.
#include <gtest/gtest.h>

#include <filesystem>

#include "data_file_readers.h"
#include "dos/driver_slots.h"
#include "support/program_exit.h"
#include "video/fonts.h"

TEST(GeneratedFonts, driver_reads_seven_fonts_with_every_character) {
    catch_program_exits();
    reset_driver_slots();
    mark_slots(0, 50);
    const std::vector<uint8_t> file =
        read_file_bytes(std::filesystem::path(VORRIN_DATA_DIR) / "fonts.dm");
    // Exactly the file's bytes may be read: nothing may reach past it.
    ASSERT_NO_THROW(load_font_table(file.data(), uint32_t(file.size())));
    EXPECT_EQ(font_height(1), 8);
    EXPECT_EQ(font_height(2), 6);
    EXPECT_EQ(font_height(7), 8);
    EXPECT_LE(font_height(5), 24) << "the masthead fits between y 11 and the rule at y 35";
    EXPECT_EQ(font_height(8), 0);
    for (uint16_t font = 1; font <= 7; ++font)
        for (int c = 32; c <= 126; ++c)
            EXPECT_GT(char_width(font, uint8_t(c)), 0) << font << " " << c;
    // "EXTRA!" in font 3 fits in about 46 pixels.
    int extra = 0;
    for (char c : std::string("EXTRA!")) extra += char_width(3, uint8_t(c));
    EXPECT_LE(extra, 46);
    EXPECT_EQ(char_width(1, 0x8F), 0) << "colour changes have no width";
}
