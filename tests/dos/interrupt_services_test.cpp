/*
 * Tests the emulated BIOS video and DOS interrupt calls, the register block they share, the
 * dollar-string printer and the interrupt vector table. SetUp sends text output into two global
 * strings through set_text_output, so teletype characters and repeated cells can be compared as
 * text. TearDown removes those hooks so later tests print nothing here. Each test builds a
 * RegisterBlock with the registers helper and passes it to int86 or intdos. It then checks the
 * returned AX, the output block, and the state read back through getters such as video_mode and
 * get_cursor.
 */
#include "dos/interrupt_services.h"

#include <gtest/gtest.h>

#include <string>

#include "dos/file_services.h"
#include "host/video.h"
#include "temporary_directories.h"

namespace {

// Collects each character passed to the teletype hook, in call order; cleared before every test.
std::string g_printed;
// Records each cell write as character/attribute, then x and the count, in decimal, so AL=0x42,
// BL=0x1E and CX=3 become 66/30x3.
std::string g_cells;

void record_teletype(uint8_t ch) {
    g_printed += char(ch);
}
void record_cells(uint8_t ch, uint8_t attribute, uint16_t count) {
    g_cells += std::to_string(ch) + "/" + std::to_string(attribute) + "x" + std::to_string(count);
}

class InterruptServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_printed.clear();
        g_cells.clear();
        set_text_output(record_teletype, record_cells);
    }
    void TearDown() override { set_text_output(nullptr, nullptr); }

    // Fills only the four general registers; si, di and cflag start at zero from the value
    // initialisation, and tests set them directly when needed.
    static RegisterBlock registers(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        RegisterBlock r{};
        r.set_ax(ax);
        r.set_bx(bx);
        r.set_cx(cx);
        r.set_dx(dx);
        return r;
    }
};

TEST_F(InterruptServicesTest, register_block_has_the_library_layout) {
    RegisterBlock r = registers(0x1234, 0x5678, 0x9ABC, 0xDEF0);
    r.si = 0x1111;
    r.di = 0x2222;
    r.cflag = 1;
    // Reads the block as raw bytes: AX, BX, CX, DX, SI, DI and the carry word, each little-endian,
    // so AX=0x1234 appears as 0x34, 0x12; the 14-byte comparison leaves no room for padding
    // between fields.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
    const uint8_t expected[14] = {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0xF0,
                                  0xDE, 0x11, 0x11, 0x22, 0x22, 0x01, 0x00};
    EXPECT_EQ(std::string(bytes, bytes + 14), std::string(expected, expected + 14));
}

TEST_F(InterruptServicesTest, set_and_get_video_mode) {
    RegisterBlock in = registers(0x0013), out{};
    EXPECT_EQ(int86(0x10, &in, &out), 0x0013);
    EXPECT_EQ(video_mode(), 0x13);
    in = registers(0x0F00, 0x0700);
    // Function 0Fh returns the current mode in AL with 0x28 in AH while mode 0x13 is set, and
    // clears BH.
    EXPECT_EQ(int86(0x10, &in, &out), 0x2813);
    EXPECT_EQ(out.bh, 0);
    in = registers(0x0003);
    EXPECT_EQ(int86(0x10, &in, &out), 0x0003);
    in = registers(0x0F00);
    // After switching to mode 3, the same query gives 0x50 in the high byte.
    EXPECT_EQ(int86(0x10, &in, &out), 0x5003);
}

TEST_F(InterruptServicesTest, dac_entry_from_the_palette_function) {
    // AX=0x1010 sets one DAC entry: BX=5 picks the entry, and DH=0x3F, CH=0x20 and CL=0x10 give
    // red 63, green 32, blue 16.
    RegisterBlock in = registers(0x1010, 0x0105, 0x2010, 0x3F00), out{};
    int86(0x10, &in, &out);
    uint8_t rgb[3];
    get_dac_range(5, 1, rgb);
    EXPECT_EQ(rgb[0], 63);
    EXPECT_EQ(rgb[1], 32);
    EXPECT_EQ(rgb[2], 16);
    // Other palette subfunctions do nothing.
    in = registers(0x1012, 0x0005, 0x0000, 0x0000);
    int86(0x10, &in, &out);
    get_dac_range(5, 1, rgb);
    EXPECT_EQ(rgb[0], 63);
}

TEST_F(InterruptServicesTest, cursor_teletype_and_cells) {
    // Function 02h takes the row from DH and the column from DL, so DX=0x0C22 gives row 12, column
    // 0x22.
    RegisterBlock in = registers(0x0200, 0x0000, 0x0000, 0x0C22), out{};
    int86(0x10, &in, &out);
    uint8_t row = 0, column = 0;
    get_cursor(&row, &column);
    EXPECT_EQ(row, 12);
    EXPECT_EQ(column, 0x22);
    in = registers(0x0E41);
    int86(0x10, &in, &out);
    EXPECT_EQ(g_printed, "A");
    in = registers(0x0942, 0x001E, 0x0003);
    int86(0x10, &in, &out);
    EXPECT_EQ(g_cells, "66/30x3");
    // set_text_cursor changes the same cursor position that function 02h sets and get_cursor
    // reads.
    set_text_cursor(3, 7);
    get_cursor(&row, &column);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 7);
}

TEST_F(InterruptServicesTest, output_registers_copy_the_input_with_carry_clear) {
    RegisterBlock in = registers(0x0200, 0x1234, 0x5678, 0x0101), out{};
    in.si = 0xAAAA;
    in.di = 0xBBBB;
    // The carry set on input must come back clear, while BX, CX, SI and DI, which the handler does
    // not use, are copied through unchanged.
    in.cflag = 1;
    int86(0x10, &in, &out);
    EXPECT_EQ(out.bx(), 0x1234);
    EXPECT_EQ(out.cx(), 0x5678);
    EXPECT_EQ(out.si, 0xAAAA);
    EXPECT_EQ(out.di, 0xBBBB);
    EXPECT_EQ(out.cflag, 0);
}

TEST_F(InterruptServicesTest, unhandled_functions_warn_and_change_nothing) {
    RegisterBlock in = registers(0x0003), out{};
    in.cflag = 1;
    // Each unhandled call writes one warning line to stderr and returns the input AX unchanged,
    // whichever interrupt number it was.
    testing::internal::CaptureStderr();
    EXPECT_EQ(int86(0x33, &in, &out), 0x0003);
    in = registers(0x1B00);
    EXPECT_EQ(int86(0x10, &in, &out), 0x1B00);
    in = registers(0x3D00, 0x0001);
    EXPECT_EQ(intdos(&in, &out), 0x3D00);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vorrin: int86(33h) AX=0003 not handled\n"
              "vorrin: int86(10h) AX=1B00 not handled\n"
              "vorrin: intdos AX=3D00 not handled\n");
    // out holds the last call's input copied through, with carry set to mark the failure.
    EXPECT_EQ(out.ax(), 0x3D00);
    EXPECT_EQ(out.bx(), 0x0001);
    EXPECT_NE(out.cflag, 0);
}

TEST_F(InterruptServicesTest, intdos_moves_the_file_pointer) {
    TemporaryDirectories dirs;
    // 70000 does not fit in 16 bits, so a position this large needs both DX as the high word and
    // AX as the low word.
    std::string bytes(70000, 'x');
    TemporaryDirectories::write_file(dirs.game() + "/big.dat", bytes);
    int16_t handle = -1;
    ASSERT_EQ(dos_open("big.dat", 0, &handle), 0);
    // AL=2 seeks relative to the end with CX:DX as the signed offset, zero here, so the result is
    // the file size 70000 = 0x11170: AX 0x1170 and DX 1.
    RegisterBlock in = registers(0x4202, uint16_t(handle), 0, 0), out{};
    EXPECT_EQ(intdos(&in, &out), uint16_t(70000 & 0xFFFF));
    EXPECT_EQ(out.dx(), 70000 >> 16);
    EXPECT_EQ(out.cflag, 0);
    in = registers(0x4200, uint16_t(handle), 0x0001, 0x0002);  // 0x10002
    intdos(&in, &out);
    EXPECT_EQ(out.dx(), 1);
    EXPECT_EQ(out.ax(), 2);
    in = registers(0x4201, uint16_t(handle), 0xFFFF, 0xFFFE);  // -2 from the current position
    intdos(&in, &out);
    // 0x10002 minus 2 is 0x10000, so DX is 1 and AX is 0.
    EXPECT_EQ(out.dx(), 1);
    EXPECT_EQ(out.ax(), 0);
    in = registers(0x4200, uint16_t(handle), 0xFFFF, 0xFFFF);  // before the start
    intdos(&in, &out);
    // A seek before the start sets carry and returns 0xFFFF in both AX and DX.
    EXPECT_EQ(out.ax(), 0xFFFF);
    EXPECT_EQ(out.dx(), 0xFFFF);
    EXPECT_NE(out.cflag, 0);
    EXPECT_EQ(dos_close(handle), 0);
}

TEST_F(InterruptServicesTest, dollar_string_stops_at_the_dollar_or_the_end) {
    // Output stops before the first dollar sign, and everything after it is ignored.
    print_dollar_string("ab$cd$");
    EXPECT_EQ(g_printed, "ab");
    g_printed.clear();
    print_dollar_string("no dollar");
    EXPECT_EQ(g_printed, "no dollar");
    g_printed.clear();
    print_dollar_string("$");
    EXPECT_EQ(g_printed, "");
}

// A routine with its own address to store in the vector table and compare against.
void empty_routine() {}

TEST_F(InterruptServicesTest, vectors_start_empty_and_keep_what_is_stored) {
    // Vector 0x60 has never been set, so it reads as null; vector 0x23 may already hold a routine,
    // so the test puts the old one back at the end.
    EXPECT_EQ(getvect(0x60), nullptr);
    InterruptRoutine previous = getvect(0x23);
    setvect(0x23, empty_routine);
    EXPECT_EQ(getvect(0x23), empty_routine);
    setvect(0x23, previous);
    EXPECT_EQ(getvect(0x23), previous);
}

}  // namespace
