/*
 * Emulates the BIOS video interrupt and the DOS move-file-pointer function on the host. Each call
 * copies the caller's register block, acts on the copy and writes it back, so `in` and `out` may
 * alias. Text output goes through two replaceable function pointers that start as the host's
 * teletype and write_cells, and set_text_output swaps them. The vector table is only storage:
 * setvect records a routine and getvect hands it back, and this code never calls them.
 */
#include "dos/interrupt_services.h"

#include "dos/file_services.h"
#include "host/process.h"
#include "host/video.h"

namespace {

constexpr uint16_t kVideoInterrupt = 0x10;
constexpr uint8_t kGraphicsMode = 0x13;

InterruptRoutine g_vectors[256];
TeletypeOutput g_teletype = teletype;
CellOutput g_write_cells = write_cells;

// Returns false when the function is not one of ours.
bool video_service(RegisterBlock& r) {
    switch (r.ah) {
        case 0x00:
            set_video_mode(r.al);
            return true;
        case 0x02:
            set_cursor(r.dh, r.dl);
            return true;
        case 0x09:
            g_write_cells(r.al, r.bl, r.cx());
            return true;
        case 0x0E:
            g_teletype(r.al);
            return true;
        case 0x0F:
            r.al = video_mode();
            // Get mode returns the mode in AL and the column count in AH: 40 in graphics mode
            // 0x13, 80 in any other mode, with display page 0 in BH.
            r.ah = r.al == kGraphicsMode ? 40 : 80;
            r.bh = 0;
            return true;
        case 0x10:
            // Only subfunction 0x10, one DAC register, acts: index BL, red DH, green CH, blue CL.
            // Other AH = 0x10 subfunctions are still reported handled, so they log no warning and
            // change nothing.
            if (r.al == 0x10) set_dac_colour(r.bl, r.dh, r.ch, r.cl);
            return true;
        default:
            return false;
    }
}

}  // namespace

uint16_t int86(uint16_t interrupt, const RegisterBlock* in, RegisterBlock* out) {
    RegisterBlock r = *in;
    r.cflag = 0;
    // The carry flag is cleared even when the call is not handled, so an unhandled call looks like
    // a success to the caller.
    if (interrupt != kVideoInterrupt || !video_service(r))
        log_warning("int86(%02Xh) AX=%04X not handled", interrupt, in->ax());
    *out = r;
    return r.ax();
}

uint16_t intdos(const RegisterBlock* in, RegisterBlock* out) {
    RegisterBlock r = *in;
    if (r.ah != 0x42) {
        log_warning("intdos AX=%04X not handled", r.ax());
        r.cflag = 1;
        *out = r;
        return r.ax();
    }
    // CX:DX forms the signed 32-bit offset, e.g. CX = 0x0001 and DX = 0x0000 give 65536. The new
    // position goes back as DX:AX, and an lseek result of -1 gives AX = DX = 0xFFFF with carry
    // set.
    auto offset = int32_t((uint32_t(r.cx()) << 16) | r.dx());
    int32_t position = dos::lseek(int16_t(r.bx()), offset, r.al);
    r.set_ax(uint16_t(position));
    r.set_dx(uint16_t(uint32_t(position) >> 16));
    r.cflag = position < 0;
    *out = r;
    return r.ax();
}

void print_dollar_string(const char* text) {
    for (const char* p = text; *p && *p != '$'; ++p) g_teletype(uint8_t(*p));
}

void set_text_cursor(uint8_t row, uint8_t column) {
    RegisterBlock r{};
    r.ah = 0x02;
    r.bh = 0;
    r.dh = row;
    r.dl = column;
    int86(kVideoInterrupt, &r, &r);
}

InterruptRoutine getvect(uint8_t number) {
    return g_vectors[number];
}
void setvect(uint8_t number, InterruptRoutine routine) {
    g_vectors[number] = routine;
}

void set_text_output(TeletypeOutput teletype_output, CellOutput cell_output) {
    g_teletype = teletype_output ? teletype_output : teletype;
    g_write_cells = cell_output ? cell_output : write_cells;
}
