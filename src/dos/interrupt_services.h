// The BIOS video functions and the DOS function the game calls through
// int86 and intdos, the DOS string output, and the interrupt vector table the
// game saves and restores. Unhandled functions log one warning per call and
// change nothing.
#pragma once

#include <cstdint>

// The DOS C library's register union: byte registers low byte first, then
// SI, DI and the carry flag (non-zero = set).
struct RegisterBlock {
    uint8_t al, ah, bl, bh, cl, ch, dl, dh;
    uint16_t si, di, cflag;

    uint16_t ax() const { return uint16_t(al | (ah << 8)); }
    uint16_t bx() const { return uint16_t(bl | (bh << 8)); }
    uint16_t cx() const { return uint16_t(cl | (ch << 8)); }
    uint16_t dx() const { return uint16_t(dl | (dh << 8)); }
    void set_ax(uint16_t v) { al = uint8_t(v), ah = uint8_t(v >> 8); }
    void set_bx(uint16_t v) { bl = uint8_t(v), bh = uint8_t(v >> 8); }
    void set_cx(uint16_t v) { cl = uint8_t(v), ch = uint8_t(v >> 8); }
    void set_dx(uint16_t v) { dl = uint8_t(v), dh = uint8_t(v >> 8); }
};
static_assert(sizeof(RegisterBlock) == 14);

// Interrupt 0x10 with AH = 0x00 (set mode), 0x02 (cursor), 0x09 (write
// character and attribute), 0x0E (teletype), 0x0F (get mode), 0x10 with
// AL = 0x10 (one DAC entry). `out` receives the input registers, carry
// cleared, with the function's results. Returns the resulting AX. `in` and
// `out` may be the same block.
uint16_t int86(uint16_t interrupt, const RegisterBlock* in, RegisterBlock* out);

// AH = 0x42, move file pointer: lseek(BX, CX:DX, AL); DX:AX = new position,
// carry clear, or -1 with carry set. Returns AX.
uint16_t intdos(const RegisterBlock* in, RegisterBlock* out);

// Teletypes the text up to its first '$' (or its end).
void print_dollar_string(const char* text);

void set_text_cursor(uint8_t row, uint8_t column);

using InterruptRoutine = void (*)();
InterruptRoutine getvect(uint8_t number);
void setvect(uint8_t number, InterruptRoutine routine);

// Test seam: routes the text output of int86 and print_dollar_string (the
// host's teletype and write_cells) elsewhere; nullptr restores the host's.
using TeletypeOutput = void (*)(uint8_t ch);
using CellOutput = void (*)(uint8_t ch, uint8_t attribute, uint16_t count);
void set_text_output(TeletypeOutput teletype_output, CellOutput cell_output);
