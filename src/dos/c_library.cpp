/*
 * Implements the header's 16-bit C library routines on the host. One seed drives rand, srand and
 * randomize, and the fixed-time switch lets time, and through it randomize, answer a set value
 * instead of the clock. String and memory routines work byte by byte with 16-bit counts; perror
 * and exit hand off to host logging and the host process exit.
 */
#include "dos/c_library.h"

#include <ctime>

#include "host/process.h"

namespace dos {

namespace {

// Starting at 1 gives an unseeded run the same sequence every time.
uint32_t g_seed = 1;

uint8_t fold(uint8_t c) {
    return (c >= 'A' && c <= 'Z') ? uint8_t(c + ('a' - 'A')) : c;
}

}  // namespace

int16_t rand() {
    // Unsigned wrap-around supplies the modulus 2^32. From seed 1: 214013 + 2531011 = 2745024, and
    // 2745024 >> 16 = 41, so the first call returns 41.
    g_seed = g_seed * 214013u + 2531011u;
    return int16_t((g_seed >> 16) & 0x7FFF);
}

void srand(uint16_t value) {
    g_seed = value;
}

namespace {
bool g_time_fixed = false;
int32_t g_fixed_seconds = 0;
}  // namespace

void set_fixed_time(bool fixed, int32_t seconds) {
    g_time_fixed = fixed;
    g_fixed_seconds = seconds;
}

int32_t time(int32_t* out) {
    auto now = g_time_fixed ? g_fixed_seconds : int32_t(std::time(nullptr));
    if (out) *out = now;
    return now;
}

uint16_t randomize() {
    // Keeping 15 bits of the seconds makes the seed repeat every 32768 seconds.
    auto v = uint16_t(time(nullptr) & 0x7FFF);
    srand(v);
    return v;
}

char* itoa(int16_t value, char* buffer, int16_t radix) {
    char* p = buffer;
    if (radix < 2 || radix > 36) {
        *p = 0;
        return buffer;
    }
    // Other radixes print the bit pattern, so -1 in radix 16 gives "ffff".
    auto rest = uint16_t(value);
    if (radix == 10 && value < 0) {
        *p++ = '-';
        // Negating as uint16 covers -32768 as well: rest stays 32768 and prints as "-32768".
        rest = uint16_t(-rest);
    }
    // 16 binary digits of 0xFFFF plus the terminator are the 17 bytes the header asks for.
    char digits[16];
    int n = 0;
    // The do-while writes "0" for zero; digits come out lowest first and are reversed below.
    do {
        auto d = uint16_t(rest % uint16_t(radix));
        digits[n++] = char(d < 10 ? '0' + d : 'a' + d - 10);
        rest = uint16_t(rest / uint16_t(radix));
    } while (rest != 0);
    while (n > 0) *p++ = digits[--n];
    *p = 0;
    return buffer;
}

int16_t abs(int16_t value) {
    return value < 0 ? int16_t(-value) : value;
}

int16_t clamp(int16_t value, int16_t low, int16_t high) {
    if (value < low) value = low;
    if (value > high) value = high;
    return value;
}

char* strcpy(char* target, const char* source) {
    char* p = target;
    while ((*p++ = *source++) != 0) {
    }
    return target;
}

char* strcat(char* target, const char* source) {
    strcpy(target + strlen(target), source);
    return target;
}

uint16_t strlen(const char* text) {
    uint16_t n = 0;
    while (text[n]) ++n;
    return n;
}

const char* strstr(const char* text, const char* part) {
    // Every start position, the terminator included, is tried, so an empty part matches at the
    // first one.
    for (;; ++text) {
        const char* a = text;
        const char* b = part;
        while (*b && *a == *b) ++a, ++b;
        if (!*b) return text;
        if (!*text) return nullptr;
    }
}

char* strstr(char* text, const char* part) {
    return const_cast<char*>(strstr(static_cast<const char*>(text), part));
}

int16_t stricmp(const char* a, const char* b) {
    for (;; ++a, ++b) {
        uint8_t x = fold(uint8_t(*a)), y = fold(uint8_t(*b));
        // Folded bytes 0 to 255 are subtracted, so "a" against "B" gives 'a' - 'b' = -1.
        if (x != y) return int16_t(x - y);
        if (x == 0) return 0;
    }
}

int16_t strnicmp(const char* a, const char* b, uint16_t n) {
    for (uint16_t i = 0; i < n; ++i) {
        uint8_t x = fold(uint8_t(a[i])), y = fold(uint8_t(b[i]));
        if (x != y) return int16_t(x - y);
        if (x == 0) return 0;
    }
    return 0;
}

char* strupr(char* text) {
    for (char* p = text; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = char(*p - ('a' - 'A'));
    return text;
}

void* memcpy(void* target, const void* source, uint16_t n) {
    auto t = static_cast<uint8_t*>(target);
    auto s = static_cast<const uint8_t*>(source);
    for (uint16_t i = 0; i < n; ++i) t[i] = s[i];
    return target;
}

void* memset(void* target, uint8_t byte, uint16_t n) {
    auto t = static_cast<uint8_t*>(target);
    for (uint16_t i = 0; i < n; ++i) t[i] = byte;
    return target;
}

void perror(const char* text) {
    log_warning("perror: %s", text ? text : "");
}

void exit(int16_t status) {
    exit_program(status);
}

}  // namespace dos
