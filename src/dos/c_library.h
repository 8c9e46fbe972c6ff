// The routines the game took from its DOS C library for numbers, strings,
// random numbers, time and termination, with the library's 16-bit results.
// They live in namespace dos so that they never stand in for the host's own
// C library; game code calls them as dos::rand(), dos::itoa(), ...
#pragma once

#include <cstdint>

namespace dos {

// The linear congruential generator: seed = seed * 214013 + 2531011,
// result = (seed >> 16) & 0x7FFF. The seed starts at 1.
int16_t rand();
void srand(uint16_t value);

// Seconds since 1970 from the host clock; also stored through `out`.
int32_t time(int32_t* out);
// Test seam: with `fixed` set, time() answers `seconds` instead of the host
// clock, so a whole run (its world seed included) repeats exactly.
void set_fixed_time(bool fixed, int32_t seconds);

// Seeds the generator from the clock: v = time & 0x7FFF, srand(v). Returns v,
// which the game keeps as its world seed.
uint16_t randomize();

// Digits of `value` in `radix` (2 to 36, lower-case letters from 10 up). Only
// radix 10 writes a minus sign; other radixes take the value as unsigned.
// The buffer must hold 17 bytes. A radix outside 2 to 36 gives "".
char* itoa(int16_t value, char* buffer, int16_t radix);

int16_t abs(int16_t value);
// max(value, low), then min with high: high wins when low > high.
int16_t clamp(int16_t value, int16_t low, int16_t high);

char* strcpy(char* target, const char* source);
char* strcat(char* target, const char* source);
uint16_t strlen(const char* text);
char* strstr(char* text, const char* part);
const char* strstr(const char* text, const char* part);
// A to Z fold to lower case; the result is the difference of the first
// differing folded characters, 0 when equal.
int16_t stricmp(const char* a, const char* b);
int16_t strnicmp(const char* a, const char* b, uint16_t n);
char* strupr(char* text);
// Forwards, one byte at a time (overlapping copies repeat the first bytes).
void* memcpy(void* target, const void* source, uint16_t n);
void* memset(void* target, uint8_t byte, uint16_t n);

// Logs "perror: <text>" as a warning.
void perror(const char* text);
[[noreturn]] void exit(int16_t status);

}  // namespace dos
